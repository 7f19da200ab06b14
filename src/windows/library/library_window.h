#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <QMainWindow>

#include "library/db/library_listing.h"
#include "library/db/sound_library.h"
#include "session/session.h"
#include "windows/session_window.h"

class QAction;
class QCheckBox;
class QComboBox;
class QItemSelection;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QProgressBar;
class QPushButton;
class QTableView;
class QSplitter;
class QTableWidget;

namespace vexlo {

class LibraryImportJob;
class LibraryList;
class LibraryRowsModel;

// "Sound Library": every sound the library holds, narrowed by words, a
// category, favourites and duplicates. Selecting a row auditions the sound
// (no bank slot changes); the selected sounds take a category, tags, a
// rating, a note, are exported, fill a Phantom bank or are deleted (a step
// of the one history); a row drags its sound to the bank grids, the Phantom
// banks and the Genetics parents. Folders are imported in the background
// while the window stays usable.
class LibraryWindow : public QMainWindow, public SessionWindow {
  Q_OBJECT

 public:
  explicit LibraryWindow(Session& session, QWidget* parent = nullptr);
  ~LibraryWindow() override;

  void Refresh() override;
  // WorkspaceObserver: a deletion undone or redone, a Phantom bank renamed;
  // Undo follows the steps other windows make.
  void LibraryChanged() override;
  void PhantomBankChanged(bool multis, int bank) override;
  void BanksInstalled() override;
  // WorkspaceObserver: what was recorded while the window is shown appears in its list.
  void LibraryRecorded() override;

  LibraryList* List() const { return list_; }
  bool Importing() const { return job_ != nullptr; }
  // The library is opened and its sounds read on a thread of their own, so
  // the window shows at once however many there are, and lists them as soon
  // as that thread has counted them and read the first screenful.
  bool Opening() const { return opening_.joinable(); }

 private:
  void BuildMenus();
  QWidget* BuildActions();
  QWidget* BuildSimilar();
  // Opens the library on a thread of its own; meanwhile the list shows a
  // listing of the file, which that thread reads first.
  void OpenLibrary();
  // On the user-interface thread, when the opening thread has read the listing.
  void Listed(std::unique_ptr<LibraryListing> listing);
  // On the user-interface thread, when the opening thread is done.
  void LibraryOpened(std::optional<SoundLibrary> library, const std::string& failure);
  void FillCategories();
  void FillPhantomBanks();
  // Runs the query the controls make and shows its rows and their count.
  void Search();
  void ShowCount();
  void Selected(const QItemSelection& selected);
  // What may be done with the selection as it is now.
  void EnableActions();
  std::vector<std::int64_t> SelectedIds() const;
  // The records of the selected sounds, top to bottom.
  std::vector<Bytes> SelectedRecords();
  // A change of the selected sounds; a failed write is told on the status line.
  void ChangeSelected(const std::function<void(SoundLibrary&, std::span<const std::int64_t>)>& change);
  void ToggleFavourite();
  void FillCategoryMenu();
  void ChangeTag(bool add);
  void SetNote();
  void DeleteSelected();
  void ExportSelected();
  void FillPhantomBank();
  void ShowSimilar();
  QMimeData* DragData(int row);
  void ImportFolder();
  // Imports the files and folders in the background; `what` names them in the notice.
  void Import(std::vector<std::filesystem::path> paths, const std::string& what);
  // Files and folders dropped from a file manager are imported.
  void FilesDropped(const std::vector<std::filesystem::path>& paths);
  void ImportEnded(const QString& summary);
  void Tell(const QString& text);
  void ShowUndo();

  std::unique_ptr<LibraryListing> listing_;
  std::optional<SoundLibrary> library_;
  QLineEdit* search_ = nullptr;
  QComboBox* category_ = nullptr;
  QCheckBox* favourites_ = nullptr;
  QCheckBox* duplicates_ = nullptr;
  LibraryList* list_ = nullptr;
  LibraryRowsModel* rows_ = nullptr;
  QPushButton* favourite_ = nullptr;
  QPushButton* set_category_ = nullptr;
  QMenu* category_menu_ = nullptr;
  QPushButton* rating_ = nullptr;
  QLineEdit* tag_ = nullptr;
  QPushButton* add_tag_ = nullptr;
  QPushButton* remove_tag_ = nullptr;
  QLineEdit* note_ = nullptr;
  std::int64_t noted_ = 0;  // the sound whose note note_ shows; 0 for none
  QPushButton* set_note_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* similar_ = nullptr;
  QPushButton* export_ = nullptr;
  QComboBox* phantom_bank_ = nullptr;
  QComboBox* phantom_slot_ = nullptr;
  QPushButton* fill_phantom_ = nullptr;
  QPushButton* import_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QLabel* similar_caption_ = nullptr;
  QTableWidget* similar_list_ = nullptr;
  QSplitter* splitter_ = nullptr;  // the list above, the similar sounds below
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  QLabel* notice_ = nullptr;
  QLabel* count_ = nullptr;
  std::unique_ptr<LibraryImportJob> job_;
  std::thread opening_;
};

}  // namespace vexlo
