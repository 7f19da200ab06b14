#pragma once

#include <array>
#include <string>
#include <vector>

#include <QPoint>
#include <QWidget>

#include "core/sound_record.h"
#include "core/workspace_observer.h"
#include "session/session.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QSlider;

namespace vexlo {

class PanelLabel;

// The main window's view of the multi under edit ("MultiP"): the multi's
// name and number, eight instrument rows, the multi volume, the controllers
// W, X, Y, Z and the arpeggiator tempo.
class MultiPanel : public QWidget, public WorkspaceObserver {
  Q_OBJECT

 public:
  explicit MultiPanel(Session& session, QWidget* parent = nullptr);
  ~MultiPanel() override;

  // Shows EditMulti, with the name of MultiBank[CurrentMulti].
  void ShowMulti();
  // Unpacks a record into EditMulti first, then shows it with its own name.
  void ShowMulti(const Bytes& record);
  // Row i from EditMulti, and instrument i's entry of the instrument-switch menu.
  void ShowMultiInstrument(int i);

  // The instrument-switch menu entry of instrument i: "Inst (1) " + its name panel.
  std::string InstrumentMenuEntry(int i) const { return menu_entries_[i]; }
  // The text of InsNam(i), as bytes.
  std::string InstrumentName(int i) const;

  // Hidden settings leave the names and channels and show the multi display.
  void SetInstrumentSettingsVisible(bool visible);
  bool InstrumentSettingsVisible() const { return settings_visible_; }

  // The instrument controls and the multi display open the Multi window, the
  // W/X/Y/Z and tempo panels the multi controller window; until those exist
  // they stay inert.
  void SetMultiWindowAvailable(bool available);
  void SetControllerWindowAvailable(bool available);

  // WorkspaceObserver
  void MultiStored(const StoredMulti& stored) override;
  void MultiBankInstalled() override;
  void MultiShown(const Bytes& record) override { ShowMultiRecord(record, false); }
  void MultiParameterChanged(int instrument, int index) override;
  void InstrumentSoundChosen(int instrument, const std::string& panel, const std::string& menu) override;
  void SoundUnderEditChanged(const StoredSound& stored) override;

 signals:
  // InsNam(i) was clicked: instrument i is now CurrentInstrument.
  void InstrumentSelected(int i);
  // The right button went down on InsNam(i).
  void ChannelsMenuRequested(int i, QPoint global_pos);
  // tag: the column's Multi window tag (2..9), 0 when the control sets none.
  void MultiWindowRequested(int tag);
  void ControllerWindowRequested();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Row {
    PanelLabel* name = nullptr;  // InsNam
    // InsCh, InsVol, InsTrn, InsDtn, InsOut, InsPan, InsPmd, InsLV, InsHV, InsLK, InsHK
    std::vector<PanelLabel*> values;
    QCheckBox* status = nullptr;  // InsStt
    QCheckBox* mute = nullptr;    // partmute
  };

  void BuildControls();
  void ShowMultiRecord(const Bytes& record, bool unpack);
  void BuildTable(QWidget* table);
  void SelectInstrument(int i);
  // InsNam of CurrentInstrument in green, the others in cyan.
  void ShowSelectedInstrument();
  void ShowInstrumentName(int i, const std::string& panel, const std::string& menu);
  void ShowDisplay();
  // By the name box: "edited" while the multi under edit differs from its
  // slot, "not stored" while the slot holds no multi.
  void ShowEditMark();
  void StatusReleased(int i);
  void MuteReleased(int i);
  void VolumeChanged(int value);
  void NameEdited();
  int Global(int index) const;
  int Instrument(int i, int n) const;

  Session& session_;
  Workspace& ws_;

  QLineEdit* name_box_ = nullptr;  // CurMltT
  QLabel* number_ = nullptr;       // CurMltN
  QLabel* edit_mark_ = nullptr;
  QLabel* header_ = nullptr;
  std::array<Row, kInstrumentCount> rows_;
  std::vector<QWidget*> settings_columns_;  // volume to mute, hidden with the settings
  QFrame* display_frame_ = nullptr;
  PanelLabel* display_ = nullptr;  // LCD
  QLabel* controls_label_ = nullptr;
  QSlider* volume_ = nullptr;      // Mltvol
  QLabel* volume_text_ = nullptr;  // Mltvp
  std::array<PanelLabel*, 4> controllers_{};  // Mltwxyz
  PanelLabel* tempo_panel_ = nullptr;  // ArpM
  QLabel* tempo_ = nullptr;            // ArpMp
  std::array<std::string, kInstrumentCount> menu_entries_;
  bool settings_visible_ = true;
};

}  // namespace vexlo
