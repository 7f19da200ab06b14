#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include <QPoint>
#include <QWidget>

#include "genetics/breeding.h"
#include "session/session.h"
#include "windows/session_window.h"

class QCheckBox;
class QLineEdit;
class QMenu;
class QMimeData;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace vexlo {

class PanelLabel;
class RecordList;

// Breeds 64 kids from two sounds of the working banks, or a sound dropped on
// a parent list (from the Sound Library, a Phantom bank), which takes the
// line after the banks' slots. A chosen parent, kid
// or top offspring is sent to the instrument's edit buffer; kids and top
// offspring drag onto the main window's sound grids (and into a Phantom
// sound bank) as whole records. The window lives, hidden when closed, until
// the program ends, and with it the kids.
class GeneticsWindow : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  static constexpr int kTag = 20;

  explicit GeneticsWindow(Session& session, QWidget* parent = nullptr);

  void Refresh() override;

  // WorkspaceObserver: the parent lists follow the working banks.
  void SoundStored(const StoredSound& stored) override;
  void BanksInstalled() override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void BuildParents(QLayout& into);
  QWidget* BuildBreeding();
  QWidget* BuildExclusion();
  void FillParents();
  // A parent list's line: the grid row's label, two blanks, the name.
  QString ParentLine(int bank, int row) const;
  void FillKids();
  void AddTopLine(const Bytes& record);
  void FillTopList();

  // The record of a parent list's selected entry; nothing when none is selected.
  std::optional<Bytes> SelectedParent(int parent) const;
  void ParentChosen(int parent, int row);
  // A sound dropped on parent list `parent` becomes its chosen entry.
  void ParentDropped(int parent, const Bytes& record);
  void Breed(BreedMode mode);
  void KidChosen(int row);
  void TopChosen(int row);
  // Sends the record to the edit buffer and silences every note.
  void Audition(const Bytes& record, const std::string& label);
  void MoveKidToTop();
  // A kid of the last breeding (by its number) goes into the sound library
  // as bred; a record that is no kid of it (dropped from elsewhere) does not.
  void AppendTop(const Bytes& record, std::optional<int> kid);
  // The number of the first kid of the last breeding with this record.
  std::optional<int> KidNumber(const Bytes& record) const;
  void ShowFileMenu(QPoint global);
  void SaveTopOffspring();
  void ClearTopOffspring();
  void RenameAll();
  WizardRange ShownWizardRange() const;
  void WizardEdited();
  void RunWizard();
  void ToggleMark(int row);
  void SectionToggled(int section, bool on);
  void ResetMarks();
  void ShowMark(int p);
  QMimeData* KidDrag(const Bytes& record) const;
  // A file dropped from a file manager on a parent list: its one sound
  // becomes that parent, as a dragged sound does.
  void FilesDropped(int parent, const std::vector<std::filesystem::path>& files);

  Workspace& ws_;
  GeneticsRandom random_;
  ExclusionMarks marks_;
  std::optional<Kids> kids_;
  // How the kids were bred: the sound library keeps it with each kid kept.
  struct Breeding {
    BreedMode mode = BreedMode::kRandom;
    Bytes mother;
    Bytes father;
  };
  Breeding bred_;

  std::array<RecordList*, 2> parents_{};
  // The sound dropped on each parent list, shown after the banks' slots.
  std::array<std::optional<Bytes>, 2> dropped_parents_;
  std::array<QPushButton*, 4> breed_buttons_{};
  QCheckBox* chaos_ = nullptr;
  QCheckBox* auto_write_ = nullptr;
  QPushButton* wizard_button_ = nullptr;
  QWidget* wizard_panel_ = nullptr;
  std::array<QLineEdit*, 2> wizard_range_{};
  QProgressBar* progress_ = nullptr;
  RecordList* kids_list_ = nullptr;
  RecordList* top_list_ = nullptr;
  PanelLabel* file_panel_ = nullptr;
  QLineEdit* rename_text_ = nullptr;
  QTableWidget* marks_grid_ = nullptr;
  std::vector<QCheckBox*> section_boxes_;
};

}  // namespace vexlo
