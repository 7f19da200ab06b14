#pragma once

#include <array>
#include <map>

#include <QWidget>

#include "session/session.h"
#include "sound/section_table.h"
#include "sound/wave_envelope_edit.h"
#include "windows/session_window.h"

class QCheckBox;
class QLabel;
class QSlider;
class QTimer;

namespace vexlo {

class PanelLabel;
class ParameterControl;
class SectionRestore;
class WaveEnvelopeDrawing;

// The Wave Envelope window: the eight segments drawn with draggable points,
// a time and a level bar for each, two group sliders moving all eight at
// once, the trigger, the key-on and key-off loops, and the buttons opening
// the LFO, DADSR and Ramp macros. Every change goes through WaveEnvelopeEdit;
// what changes anywhere shows here from the edit path's notice. Restore and
// the background's "Revert Section" are SectionRestore's.
class WaveEnvelopeWindow : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  static constexpr int kTag = 23;

  explicit WaveEnvelopeWindow(Session& session, QWidget* parent = nullptr);

  WaveEnvelopeDrawing* Drawing() const { return drawing_; }
  ParameterControl* Control(int p) const;
  QSlider* LoopPoint(int p) const { return loop_points_.at(p); }
  QCheckBox* KeyOnLoop() const { return key_on_; }
  QCheckBox* KeyOffLoop() const { return key_off_; }
  QSlider* GroupTime() const { return group_time_; }
  QSlider* GroupLevel() const { return group_level_; }
  QLabel* TimeSum() const { return time_sum_; }
  // The drawing, the loop marks and the time sum from the sound.
  void Redraw();

  // Instrument, caption, restore memory, every control from the sound; the
  // refresh 10 ms later shows it again.
  void Refresh() override;
  // Every control back to the values of when the window opened or came to
  // the current instrument's present sound, as one step.
  void Restore();

  // WorkspaceObserver
  void ParameterChanged(int p, int instrument) override;
  void SoundUnderEditChanged(const StoredSound& shown) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // The right button on the background or the drawing at `global`.
  void BackgroundMenu(const QPoint& global);

 private:
  QWidget* BuildLoopFrame(const QString& title, const QString& tip, int loop, int start, int end);
  QSlider* BuildGroupSlider(Qt::Orientation orientation, const QString& tip, bool times);
  void ShowValue(int p);
  // The restore memory and every control from the sound under edit of the window's instrument.
  void ShowSound();
  void ShowValues();
  void GroupMoved(bool times, int position);
  void NoteGroup(bool times);
  // Opens one macro window and closes the other two.
  void OpenMacro(WindowId id);

  WaveEnvelopeEdit edit_;
  WaveEnvelopeDrawing* drawing_ = nullptr;
  std::map<int, ParameterControl*> controls_;  // times, levels, trigger
  std::map<int, QSlider*> loop_points_;
  std::map<int, PanelLabel*> loop_panels_;
  QCheckBox* key_on_ = nullptr;
  QCheckBox* key_off_ = nullptr;
  QSlider* group_time_ = nullptr;
  QSlider* group_level_ = nullptr;
  QLabel* time_sum_ = nullptr;
  QTimer* refresh_ = nullptr;
  // The eight values and the group slider's position noted when it was taken hold of.
  std::array<int, kWaveSegments> noted_{};
  int noted_position_ = 0;
  SectionRestore* restore_ = nullptr;
  int instrument_ = 0;
  bool redraw_pending_ = false;
};

}  // namespace vexlo
