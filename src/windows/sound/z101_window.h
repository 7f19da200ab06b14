#pragma once

#include <array>

#include <QWidget>

#include "session/session.h"
#include "sound/z101_model.h"
#include "windows/session_window.h"

class QAbstractSlider;
class QGroupBox;
class QLabel;
class QSlider;

namespace vexlo {

// The z101 front panel: a small monophonic synthesizer whose knobs, sliders
// and switches turn into sound parameters through their curves, sent through
// the edit path as they move; the display shows the last control's name and
// value. The bender and the X/Y pad send pitch bend. The panel shows its own
// positions only; closing it brings back its opening positions, which are
// those of the sound "Initialize Patch" sends.
class Z101Window : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  static constexpr int kTag = 28;

  explicit Z101Window(Session& session, QWidget* parent = nullptr);
  ~Z101Window() override;

  QAbstractSlider* Control(Z101Panel::Control c) const { return controls_[c]; }
  // Every control at its opening position; nothing is sent.
  void Load();
  void InitializePatch();
  // The caption names the instrument the panel plays in Multi mode.
  void Refresh() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  enum class Kind { kSlider, kSwitch, kSideways, kKnob };
  QWidget* Make(Z101Panel::Control c, Kind kind, const QString& name, const QString& caption,
                const QStringList& labels, QWidget* parent);
  QGroupBox* Section(const QString& title, const std::vector<QWidget*>& columns);
  QWidget* Performance();
  void Moved(Z101Panel::Control c, int b);
  void Run(const Z101Panel::Step& step);
  void SendPitchBend(int v);
  void PadAt(double y, double height, const char* lcd);

  Z101Panel panel_;
  std::array<QAbstractSlider*, Z101Panel::kControlCount> controls_{};
  QSlider* bender_ = nullptr;
  QLabel* lcd_ = nullptr;
  bool loading_ = false;
};

}  // namespace vexlo
