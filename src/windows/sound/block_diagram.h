#pragma once

#include <array>
#include <memory>

#include <QTimer>
#include <QWidget>

#include "midi/display_scroller.h"
#include "session/session.h"
#include "windows/session_window.h"

class QPushButton;

namespace vexlo {

class PanelLabel;

// "Block Diagram": a strip laid out like the instrument's signal flow whose
// buttons open the section and envelope editors, with a panic button and a
// text it scrolls over the instrument's display. It stays on top without
// taking the focus.
class BlockDiagram : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  static constexpr int kTag = 24;
  static constexpr int kButtonCount = 18;
  static constexpr int kPanelCount = 4;

  explicit BlockDiagram(Session& session, QWidget* parent = nullptr);
  ~BlockDiagram() override;

  QPushButton* Button(int i) const { return buttons_[i]; }
  PanelLabel* Panel(int i) const { return panels_[i]; }
  QPushButton* ExpandButton() const { return expand_; }
  PanelLabel* Panic() const { return panic_; }
  PanelLabel* Message() const { return message_; }
  bool DisplayRunning() const { return display_timer_.isActive(); }
  // One tick of the display timer, as the timer runs it.
  void DisplayTick();

  void Refresh() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Collapse(bool collapsed);
  void SwitchDisplay();
  void StopDisplay();
  // A right press in Multi mode asks which instrument to show first.
  bool AskInstrument(QMouseEvent* event);

  std::array<QPushButton*, kButtonCount> buttons_{};
  std::array<PanelLabel*, kPanelCount> panels_{};
  QPushButton* expand_ = nullptr;
  PanelLabel* panic_ = nullptr;
  PanelLabel* message_ = nullptr;
  QTimer display_timer_;
  std::unique_ptr<DisplayScroller> scroller_;
};

}  // namespace vexlo
