#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QMainWindow>

#include "library/db/sound_library.h"
#include "session/session.h"
#include "windows/session_window.h"

class QCheckBox;
class QComboBox;
class QItemSelection;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;

namespace vexlo {

class LibraryImportJob;
class LibraryRowsModel;

// "Sound Library": every sound the library holds, narrowed by words, a
// category and favourites. Selecting a row auditions the sound (no bank slot
// changes); folders are imported in the background while the window stays
// usable.
class LibraryWindow : public QMainWindow, public SessionWindow {
  Q_OBJECT

 public:
  explicit LibraryWindow(Session& session, QWidget* parent = nullptr);
  ~LibraryWindow() override;

  void Refresh() override;
  // WorkspaceObserver: what was recorded while the window is shown appears in its list.
  void LibraryRecorded() override;

  QTableView* List() const { return list_; }
  bool Importing() const { return job_ != nullptr; }

 private:
  void OpenLibrary();
  void FillCategories();
  // Runs the query the controls make and shows its rows and their count.
  void Search();
  void Selected(const QItemSelection& selected);
  std::vector<std::int64_t> SelectedIds() const;
  // A change of the selected sounds; a failed write is told on the status line.
  void ChangeSelected(const std::function<void(SoundLibrary&, std::span<const std::int64_t>)>& change);
  void ToggleFavourite();
  void FillCategoryMenu();
  void ImportFolder();
  void ImportEnded(const QString& summary);
  void Tell(const QString& text);

  std::optional<SoundLibrary> library_;
  QLineEdit* search_ = nullptr;
  QComboBox* category_ = nullptr;
  QCheckBox* favourites_ = nullptr;
  QTableView* list_ = nullptr;
  LibraryRowsModel* rows_ = nullptr;
  QPushButton* favourite_ = nullptr;
  QPushButton* set_category_ = nullptr;
  QMenu* category_menu_ = nullptr;
  QPushButton* import_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QLabel* notice_ = nullptr;
  QLabel* count_ = nullptr;
  std::unique_ptr<LibraryImportJob> job_;
};

}  // namespace vexlo
