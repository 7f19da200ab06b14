#include "windows/library/library_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include "core/texts.h"
#include "library/audition.h"
#include "library/file_commands.h"
#include "windows/library/library_import_job.h"
#include "windows/library/library_rows_model.h"

namespace vexlo {

namespace {

// Every sound that matches: the list holds them all, and scrolls.
constexpr int kEveryRow = 1 << 30;

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

LibraryWindow::LibraryWindow(Session& session, QWidget* parent) : QMainWindow(parent), SessionWindow(*this, session) {
  setObjectName("LIBRARY");
  setWindowTitle("Sound Library");
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);

  auto* filters = new QHBoxLayout;
  search_ = new QLineEdit(central);
  search_->setObjectName("Search");
  search_->setPlaceholderText("Name, tag or note");
  search_->setClearButtonEnabled(true);
  auto* search_label = new QLabel("&Search:", central);
  search_label->setBuddy(search_);
  category_ = new QComboBox(central);
  category_->setObjectName("CategoryFilter");
  category_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  auto* category_label = new QLabel("C&ategory:", central);
  category_label->setBuddy(category_);
  favourites_ = new QCheckBox("Favourites &only", central);
  favourites_->setObjectName("FavouritesOnly");
  filters->addWidget(search_label);
  filters->addWidget(search_, 1);
  filters->addWidget(category_label);
  filters->addWidget(category_);
  filters->addWidget(favourites_);
  layout->addLayout(filters);

  rows_ = new LibraryRowsModel(this);
  list_ = new QTableView(central);
  list_->setObjectName("Sounds");
  list_->setModel(rows_);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves on to the next control; the arrows walk the rows.
  list_->setTabKeyNavigation(false);
  list_->setWordWrap(false);
  list_->verticalHeader()->hide();
  list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
  list_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  list_->horizontalHeader()->setSectionResizeMode(LibraryRowsModel::kName, QHeaderView::Stretch);
  layout->addWidget(list_, 1);

  auto* actions = new QHBoxLayout;
  favourite_ = new QPushButton("&Favourite", central);
  favourite_->setObjectName("Favourite");
  favourite_->setToolTip("Marks the selected sounds as favourites, or unmarks them (F)");
  set_category_ = new QPushButton("Set Ca&tegory", central);
  set_category_->setObjectName("SetCategory");
  category_menu_ = new QMenu(set_category_);
  set_category_->setMenu(category_menu_);
  import_ = new QPushButton("&Import Folder…", central);
  import_->setObjectName("ImportFolder");
  progress_ = new QProgressBar(central);
  progress_->setObjectName("ImportProgress");
  progress_->hide();
  cancel_ = new QPushButton("Cancel", central);
  cancel_->setObjectName("CancelImport");
  cancel_->hide();
  actions->addWidget(favourite_);
  actions->addWidget(set_category_);
  actions->addStretch(1);
  actions->addWidget(import_);
  actions->addWidget(progress_);
  actions->addWidget(cancel_);
  layout->addLayout(actions);
  setCentralWidget(central);

  statusBar()->setObjectName("Status");
  notice_ = new QLabel(this);
  notice_->setObjectName("Notice");
  // A long notice is cut, not widening the window; its tool tip holds it whole.
  notice_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  count_ = new QLabel(this);
  count_->setObjectName("Count");
  statusBar()->addWidget(notice_, 1);
  statusBar()->addPermanentWidget(count_);

  // F in the list, where a letter has no other use.
  auto* favourite_key = new QAction(list_);
  favourite_key->setShortcut(QKeySequence(Qt::Key_F));
  favourite_key->setShortcutContext(Qt::WidgetShortcut);
  list_->addAction(favourite_key);
  connect(favourite_key, &QAction::triggered, this, &LibraryWindow::ToggleFavourite);
  connect(favourite_, &QPushButton::clicked, this, &LibraryWindow::ToggleFavourite);
  connect(category_menu_, &QMenu::aboutToShow, this, &LibraryWindow::FillCategoryMenu);
  connect(search_, &QLineEdit::textChanged, this, &LibraryWindow::Search);
  connect(category_, &QComboBox::currentIndexChanged, this, &LibraryWindow::Search);
  connect(favourites_, &QCheckBox::toggled, this, &LibraryWindow::Search);
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &LibraryWindow::Selected);
  connect(import_, &QPushButton::clicked, this, &LibraryWindow::ImportFolder);
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (job_ != nullptr) job_->Cancel();
    cancel_->setEnabled(false);
  });

  OpenLibrary();
  Refresh();
  resize(640, 480);
}

// The import's thread ends before the window's parts go.
LibraryWindow::~LibraryWindow() { job_.reset(); }

void LibraryWindow::OpenLibrary() {
  try {
    library_.emplace(session_.workspace.data_dir / SoundLibrary::kFileName);
    Tell(Text(library_->notice()));
  } catch (const SqliteError& error) {
    Tell(Text(std::string("The sound library could not be opened: ") + error.what()));
  }
  const bool writable = library_ && !library_->read_only();
  for (QWidget* control : {static_cast<QWidget*>(favourite_), static_cast<QWidget*>(set_category_),
                           static_cast<QWidget*>(import_)}) {
    control->setEnabled(writable);
  }
  for (QAction* key : list_->actions()) key->setEnabled(writable);
}

void LibraryWindow::Refresh() {
  FillCategories();
  Search();
}

void LibraryWindow::LibraryRecorded() {
  if (isVisible()) Search();
}

void LibraryWindow::Tell(const QString& text) {
  notice_->setText(text);
  notice_->setToolTip(text);
}

void LibraryWindow::FillCategories() {
  if (!library_) return;
  const QVariant chosen = category_->currentData();
  const QSignalBlocker quiet(category_);
  category_->clear();
  category_->addItem("All");
  category_->addItem("No category", QString());
  for (const std::string& name : library_->Categories()) category_->addItem(Text(name), Text(name));
  const int again = chosen.isValid() ? category_->findData(chosen) : 0;
  category_->setCurrentIndex(again < 0 ? 0 : again);
}

void LibraryWindow::Search() {
  if (!library_) return;
  LibraryQuery query;
  query.text = search_->text().toStdString();
  if (const QVariant chosen = category_->currentData(); chosen.isValid()) query.category = chosen.toString().toStdString();
  query.favourites_only = favourites_->isChecked();
  query.limit = kEveryRow;
  try {
    rows_->SetRows(library_->Search(query));
  } catch (const SqliteError& error) {
    Tell(Text(std::string("The sound library could not be read: ") + error.what()));
    return;
  }
  const int shown = rows_->rowCount();
  const int total = library_->SoundCount();
  const QString sounds = total == 1 ? "sound" : "sounds";
  count_->setText(shown == total ? QString("%1 %2").arg(total).arg(sounds)
                                 : QString("%1 of %2 %3").arg(shown).arg(total).arg(sounds));
}

void LibraryWindow::Selected(const QItemSelection& selected) {
  // Only the row just picked plays: not one a wider selection takes in.
  const QModelIndex current = list_->currentIndex();
  if (!library_ || !current.isValid() || !selected.contains(current)) return;
  const LibraryRow& row = rows_->Rows()[static_cast<std::size_t>(current.row())];
  const std::int64_t id = row.id;
  const std::vector<Bytes> records = library_->Records(std::span(&id, 1));
  if (records.empty()) return;
  AuditionSound(session_.edit_path, records.front(), "Library: " + StatusName(row.name));
}

std::vector<std::int64_t> LibraryWindow::SelectedIds() const {
  std::vector<std::int64_t> ids;
  for (const QModelIndex& index : list_->selectionModel()->selectedRows()) {
    ids.push_back(rows_->Rows()[static_cast<std::size_t>(index.row())].id);
  }
  return ids;
}

void LibraryWindow::ChangeSelected(const std::function<void(SoundLibrary&, std::span<const std::int64_t>)>& change) {
  const std::vector<std::int64_t> ids = SelectedIds();
  if (!library_ || ids.empty()) return;
  try {
    change(*library_, ids);
  } catch (const SqliteError& error) {
    Tell(Text(std::string("The sound library could not be changed: ") + error.what()));
  }
  Search();
}

void LibraryWindow::ToggleFavourite() {
  // Favourites all unless every one is already: then none of them.
  bool all = true;
  for (const QModelIndex& index : list_->selectionModel()->selectedRows()) {
    all = all && rows_->Rows()[static_cast<std::size_t>(index.row())].favourite;
  }
  ChangeSelected([all](SoundLibrary& library, std::span<const std::int64_t> ids) { library.SetFavourite(ids, !all); });
}

void LibraryWindow::FillCategoryMenu() {
  category_menu_->clear();
  if (!library_) return;
  const auto add = [this](const QString& text, const std::string& category) {
    category_menu_->addAction(text, this, [this, category] {
      ChangeSelected([&category](SoundLibrary& library, std::span<const std::int64_t> ids) {
        library.SetCategory(ids, category);
      });
    });
  };
  for (const std::string& name : library_->Categories()) add(Text(name), name);
  category_menu_->addSeparator();
  add("Guess from the Name", "");
  category_menu_->setEnabled(!SelectedIds().empty());
}

void LibraryWindow::ImportFolder() {
  if (!library_ || job_ != nullptr) return;
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::kFolder;
  request.title = "Import Folder into the Sound Library";
  const std::optional<std::filesystem::path> folder = FileDialogSteps(
      session_.file_dialogs, session_.ports.Input(), session_.ports.Keyboard(), session_.workspace.work_dir, request);
  if (!folder) return;
  job_ = std::make_unique<LibraryImportJob>();
  connect(job_.get(), &LibraryImportJob::Progressed, this, [this](int done, int total) {
    progress_->setRange(0, total);
    progress_->setValue(done);
  });
  connect(job_.get(), &LibraryImportJob::Finished, this, &LibraryWindow::ImportEnded);
  // No file count until the folder has been walked.
  progress_->setRange(0, 0);
  progress_->show();
  cancel_->setEnabled(true);
  cancel_->show();
  import_->setEnabled(false);
  Tell("Importing " + QString::fromStdString(PrintableText(folder->string())) + "…");
  job_->Start(session_.workspace.data_dir / SoundLibrary::kFileName, {*folder});
}

void LibraryWindow::ImportEnded(const QString& summary) {
  job_.reset();
  progress_->hide();
  cancel_->hide();
  import_->setEnabled(true);
  Tell(summary);
  Refresh();
}

}  // namespace vexlo
