#pragma once

#include <array>
#include <string>
#include <vector>

#include <QPoint>
#include <QWidget>

#include "core/window_id.h"
#include "session/session.h"
#include "windows/session_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSlider;

namespace vexlo {

class PanelLabel;
class ZonePicture;

// "Multi Edit": the multi under edit instrument by instrument (sound, status,
// channel, output, volume, panning, pan modulation, transposition, detune,
// arpeggiator, velocity and key zones) and the multi's own name, volume,
// controllers W, X, Y, Z and arpeggiator tempo. Every change goes through the
// edit path's multi route; its notice shows the change here and on the main
// window's multi panel, and a change made there shows here.
class MultiEditor : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  explicit MultiEditor(Session& session, QWidget* parent = nullptr);

  // The activation steps: every control from EditMulti, the name and number
  // from the current multi.
  void Refresh() override;

  // WorkspaceObserver
  void MultiParameterChanged(int instrument, int index) override;
  void MultiStored(const StoredMulti& stored) override;
  void MultiBankInstalled() override;
  void InstrumentSoundChosen(int instrument, const std::string& panel, const std::string& menu) override;
  void SoundUnderEditChanged(const StoredSound& stored) override;
  void BanksInstalled() override;

 protected:

 private:
  // A value of an instrument shown by a scroll bar and its panel.
  struct ScrollColumn {
    const char* scroll;  // objectName prefix of the scroll bar
    const char* panel;   // and of its panel
    int n;               // the instrument value
    int min;
    int max;
  };
  struct Row {
    PanelLabel* name = nullptr;  // InsNam
    QCheckBox* status = nullptr;  // InsStt
    std::vector<QScrollBar*> scrolls;  // in the order of the columns
    std::vector<PanelLabel*> panels;
    PanelLabel* output = nullptr;  // InsOut
    PanelLabel* arp = nullptr;     // Arp
    PanelLabel* velocity_low = nullptr;   // InsLV
    PanelLabel* velocity_high = nullptr;  // InsHV
    PanelLabel* key_low = nullptr;        // InsLK
    PanelLabel* key_high = nullptr;       // InsHK
  };
  static const std::vector<ScrollColumn>& Columns();

  void Build();
  QWidget* BuildInstrumentTable();
  QWidget* BuildZones(bool keys);
  QWidget* BuildMultiControls();
  QPushButton* WindowButton(const QString& name, const QString& caption, const QString& tool_tip, WindowId id);
  // The scroll bar of instrument i's value n; null for a value shown by a panel alone.
  QScrollBar* ScrollOf(int i, int n) const;

  // Row i's controls from EditMulti, without a change being taken.
  void ShowInstrument(int i);
  void ShowZones(int i);
  void ShowCommon(int index);
  void ShowNameAndNumber();
  // InsNam of the current instrument in green, the others in cyan.
  void ShowSelectedInstrument();

  int Value(int i, int n) const;
  void Change(int i, int n, int v);
  void ScrollChanged(int i, int column, int v);
  void PanelClicked(int i, int n, Qt::MouseButton button);
  void NameClicked(int i);
  void ZoneDragged(bool keys, int i, Qt::MouseButton button, int x);
  void ZoneReleased(bool keys, int i, Qt::MouseButton button);
  void ZoneReset(int i, int n);
  void ControllerChanged(int k, int v);
  void NameEdited(const QString& text);

  Workspace& ws_;
  std::array<Row, kInstrumentCount> rows_;
  ZonePicture* velocity_picture_ = nullptr;  // VelPic
  ZonePicture* key_picture_ = nullptr;       // KbdPic
  QLabel* number_ = nullptr;        // CurMltN
  QLineEdit* name_box_ = nullptr;   // CurMltT
  std::array<QScrollBar*, 4> controllers_{};  // Mcon(1..4)
  std::array<PanelLabel*, 4> controller_panels_{};  // Mltwxyz(1..4)
  QScrollBar* tempo_ = nullptr;       // ArpV
  PanelLabel* tempo_panel_ = nullptr;  // ArpMp
  QSlider* volume_ = nullptr;         // Mltvol
  QLabel* volume_text_ = nullptr;     // Mltvp
  bool renaming_ = false;  // a rename of the current multi is under way (one undo step)
};

}  // namespace vexlo
