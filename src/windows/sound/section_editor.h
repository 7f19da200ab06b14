#pragma once

#include <map>
#include <vector>

#include <QWidget>

#include "session/session.h"
#include "sound/section_table.h"
#include "windows/session_window.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vexlo {

class ParameterControl;
class SectionRestore;

// A section editor window built from its table: the section's sliders with
// their value panels, lists and check boxes, the caption row, "Restore" and
// "Done". Activation shows the sound under edit of the current instrument;
// Restore and the background's "Revert Section" are SectionRestore's. Every
// change goes through the edit path, and a change made anywhere shows here at
// once.
class SectionEditor : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  SectionEditor(const SectionTable& table, Session& session, QWidget* parent = nullptr);

  const SectionTable& Table() const { return table_; }
  ParameterControl* Control(int p) const;

  // The activation steps: instrument, caption, restore memory, controls.
  void Refresh() override;
  // The restored controls back to the values of when the window opened or
  // came to the current instrument's present sound, as one step.
  void Restore();

  // WorkspaceObserver
  void ParameterChanged(int p, int instrument) override;
  void SoundUnderEditChanged(const StoredSound& shown) override;

 protected:
  // For windows that place the table's controls themselves (Control(p)),
  // with Buttons() where they like; they swallow typed characters once
  // their children are made.
  enum class Placing { kTable, kByWindow };
  SectionEditor(const SectionTable& table, Session& session, Placing placing, QWidget* parent = nullptr);
  // "Restore" and "Done" in a row, right-aligned.
  QLayout* Buttons();

  void mousePressEvent(QMouseEvent* event) override;
  // The right button on the background (or a drawing standing for it) at `global`.
  void BackgroundMenu(const QPoint& global);

  // What a window adds to the table's rules: after the controls show the
  // sound, before the user's change to v is stored and sent, and after it.
  virtual void AfterShowing() {}
  virtual void BeforeChange(int /*p*/, int /*v*/) {}
  virtual void AfterChange(int /*p*/) {}

  int Value(int p) const;
  // The instrument of the last activation.
  int Instrument() const { return instrument_; }
  // The column beside the sliders, where a window adds its own widgets.
  QVBoxLayout* Side() const { return side_; }
  // A button in the side column that opens the window `id`.
  QPushButton* AddWindowButton(const QString& caption, const QString& tool_tip, WindowId id);

 private:
  void Build(Placing placing);
  // The restore memory and every control from the sound under edit of the window's instrument.
  void ShowSound();
  // The column beside the sliders: lists, check boxes, window buttons.
  QVBoxLayout* side_ = nullptr;

  const SectionTable& table_;
  std::map<int, ParameterControl*> controls_;
  SectionRestore* restore_ = nullptr;
  int instrument_ = 0;
};

}  // namespace vexlo
