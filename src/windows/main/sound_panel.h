#pragma once

#include <map>

#include <QPointer>
#include <QWidget>

#include "core/window_id.h"
#include "core/workspace_observer.h"
#include "session/session.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace vexlo {

class PanelLabel;
class ParameterControl;
class PopupList;
class PopupSlider;

// The main window's compact view of the sound under edit ("SoundP"): its name
// box, location label, the values of the oscillator, wave, mix, quality and
// voice sections, and the four play parameters. Every change goes through
// EditPath::SendParameter; nothing reacts while Refreshing is raised.
class SoundPanel : public QWidget, public WorkspaceObserver {
  Q_OBJECT

 public:
  explicit SoundPanel(Session& session, QWidget* parent = nullptr);
  ~SoundPanel() override;

  // Fills every control from EditSounds of the current instrument.
  void ShowSoundPanel();

  // The section labels and the wavetable panel open windows of their own;
  // until those exist the panel keeps them inert.
  void SetSectionEditorsAvailable(bool available);
  void SetWavetableWindowAvailable(bool available);

  // WorkspaceObserver
  void SoundUnderEditChanged(const StoredSound& stored) override;
  void BanksInstalled() override;
  void ParameterChanged(int p, int instrument) override;

 signals:
  // A section label was clicked: row 0 Osc 1, 1 Osc 2, 2 Wave 1, 3 Wave 2,
  // 4 Mix, 5 voicing and quality.
  void EditorRequested(int which);
  void WavetableWindowRequested();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The controls of each of the section's parameters the panel shows.
  void ShowSection(WindowId section);
  void ShowWave1();  // with the wavetable
  void ShowPlayParameters();
  // The one control of parameter p, after a change made anywhere.
  void ShowParameter(int p);
  void ShowControl(int p);

  void BuildControls();
  PanelLabel* AddValue(int p);
  ParameterControl* AddCheck(int p, const char* caption, const char* tool_tip);
  QPushButton* AddButton(int p, const char* name);
  PanelLabel* AddSectionLabel(const char* name, int row, const char* caption, const char* tool_tip);

  int Value(int p) const;
  void ShowValue(int p);
  void ShowCheck(int p);

  void ButtonClicked(int p);
  void OpenPopupSlider(int p);
  void PopupSliderMoved(int p, const QString& text);
  void OpenPlayParameterChooser(int p);
  void PlayParameterChosen(QListWidgetItem* item);
  // A typed name into the bank slot and the sound under edit; the grid follows.
  void NameEdited();
  // By the name box: a typed name not stored yet, a sound under edit that
  // differs from its bank slot, or one that came from no slot.
  void ShowEditMark();

  Session& session_;
  Workspace& ws_;

  QLineEdit* name_box_ = nullptr;  // CurSndT
  QLabel* location_ = nullptr;     // CurSndN
  enum class EditMark { kNone, kEdited, kNotStored, kNameNotStored };
  struct ShownEditMark {
    EditMark mark = EditMark::kNone;
    int bank = -1;
    int sound = -1;
    std::string origin;
    bool operator==(const ShownEditMark&) const = default;
  };
  ShownEditMark shown_mark_;
  QLabel* edit_mark_ = nullptr;
  std::map<int, PanelLabel*> values_;      // sp(p)
  std::map<int, ParameterControl*> checks_;  // their boxes are oCsx(p)
  std::map<int, QPushButton*> buttons_;    // Clip, Alloc, assig
  std::map<int, PanelLabel*> play_;        // sv(58..61)
  std::vector<PanelLabel*> section_labels_;
  PanelLabel* wavetable_ = nullptr;        // WavTbl
  PopupList* chooser_ = nullptr;           // PlayPar
  int chooser_parameter_ = 0;
  bool pending_refresh_ = false;  // a sound arrived while the panel was hidden
  QPointer<PopupSlider> popup_slider_;
};

}  // namespace vexlo
