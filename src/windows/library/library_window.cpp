/*
 * Builds and drives the Sound Library window: a search bar above a LibraryList fed by a
 * LibraryRowsModel, a Similar pane that stays hidden until first used, buttons that change, export
 * or place the selected sounds, and an import shown in the status bar. The library opens on a
 * thread in two steps. First a listing is posted so the list fills early. Then the SoundLibrary
 * itself goes to LibraryOpened, where a search replaces the listing. Every change to the selected
 * sounds goes through ChangeSelected and then Search, which reloads the matches and the enabled
 * state. An import's end refreshes the whole window.
 */
#include "windows/library/library_window.h"

#include <algorithm>
#include <cstdio>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/file_io.h"
#include "core/parameter_table.h"
#include "core/sound_record.h"
#include "core/texts.h"
#include "library/audition.h"
#include "library/db/library_deletion.h"
#include "library/db/sound_export.h"
#include "library/file_commands.h"
#include "library/file_kind.h"
#include "library/librarian_ops.h"
#include "library/library_files.h"
#include "library/phantom_ops.h"
#include "widgets/file_drop.h"
#include "widgets/named_button.h"
#include "widgets/record_drag.h"
#include "widgets/undo_entries.h"
#include "windows/library/library_import_job.h"
#include "windows/library/library_list.h"
#include "windows/library/library_rows_model.h"

namespace vexlo {

namespace {

// Every sound that matches: the list holds them all, and scrolls.
constexpr int kEveryRow = 1 << 30;
// The nearest sounds "Similar" lists, and the differing parameters named for each.
constexpr int kSimilarCount = 10;
constexpr int kDifferencesNamed = 4;

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString Sounds(std::size_t count) { return QString::fromStdString(Counted(count, "sound", "sounds")); }

// "Filter 1 Cutoff, Osc 2 Octave and 3 more"
QString DifferingText(const std::vector<int>& differing) {
  const ParameterTable& table = SharedParameterTable();
  QStringList names;
  // Six differing parameters name the first four and add " and 2 more". Three name all three and
  // add nothing.
  const int named = std::min(kDifferencesNamed, static_cast<int>(differing.size()));
  for (int k = 0; k < named; ++k) names << Text(table.ParameterName(differing[static_cast<std::size_t>(k)]));
  QString text = names.join(", ");
  if (static_cast<int>(differing.size()) > named) text += QString(" and %1 more").arg(differing.size() - named);
  return text;
}

}  // namespace

LibraryWindow::LibraryWindow(Session& session, QWidget* parent) : QMainWindow(parent), SessionWindow(*this, session) {
  // First of all, so that the listing is read while the controls are made
  // and the window shows its first painting with the sounds in it.
  OpenLibrary();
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
  duplicates_ = new QCheckBox("D&uplicates only", central);
  duplicates_->setObjectName("DuplicatesOnly");
  duplicates_->setToolTip("Sounds whose parameters another sound shares, under any name, each group together");
  filters->addWidget(search_label);
  filters->addWidget(search_, 1);
  filters->addWidget(category_label);
  filters->addWidget(category_);
  filters->addWidget(favourites_);
  filters->addWidget(duplicates_);
  layout->addLayout(filters);

  rows_ = new LibraryRowsModel(this);
  list_ = new LibraryList(central);
  list_->setObjectName("Sounds");
  list_->setModel(rows_);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves on to the next control; the arrows walk the rows.
  list_->setTabKeyNavigation(false);
  list_->setWordWrap(false);
  list_->verticalHeader()->hide();
  // Each row is the font's height plus 4 pixels, so the height is known without measuring any
  // cell.
  list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
  // Widths from the texts a column holds, not measured over the rows: a
  // list of 100,000 sounds would be read whole for that.
  QHeaderView* header = list_->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setSectionResizeMode(LibraryRowsModel::kName, QHeaderView::Stretch);
  // A column's width is the wider of its widest expected text and its header title, plus 20 pixels
  // of margin.
  const auto fit = [&](int column, const QString& widest) {
    const int text = std::max(list_->fontMetrics().horizontalAdvance(widest),
                              header->fontMetrics().horizontalAdvance(rows_->headerData(column, Qt::Horizontal).toString()));
    list_->setColumnWidth(column, text + 20);
  };
  fit(LibraryRowsModel::kCategory, "Sequence");
  fit(LibraryRowsModel::kRating, "*****");
  fit(LibraryRowsModel::kFavourite, "Yes");
  fit(LibraryRowsModel::kPlaces, "999");
  fit(LibraryRowsModel::kGroup, "99999");
  // Search shows the group column only while Duplicates only is checked.
  list_->setColumnHidden(LibraryRowsModel::kGroup, true);
  list_->setToolTip("Drag a sound to a bank row, a Phantom bank or a Genetics parent");
  // The drag reads the row's record from the library when the drag starts, not when the list is
  // filled.
  list_->SetDragData([this](int row) { return DragData(row); });

  splitter_ = new QSplitter(Qt::Vertical, central);
  splitter_->addWidget(list_);
  splitter_->addWidget(BuildSimilar());
  splitter_->setStretchFactor(0, 3);
  splitter_->setStretchFactor(1, 1);
  layout->addWidget(splitter_, 1);
  layout->addWidget(BuildActions());
  setCentralWidget(central);
  BuildMenus();

  statusBar()->setObjectName("Status");
  notice_ = new QLabel(this);
  notice_->setObjectName("Notice");
  // A long notice is cut, not widening the window; its tool tip holds it whole.
  notice_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  count_ = new QLabel(this);
  count_->setObjectName("Count");
  // An import's progress stands in the status bar: in the row of buttons it
  // would widen the window.
  progress_ = new QProgressBar(this);
  progress_->setObjectName("ImportProgress");
  progress_->hide();
  cancel_ = NamedButton(this, "CancelImport", "Cancel");
  cancel_->hide();
  // The button disables itself, so clicks during the file in hand do nothing more. ImportEnded
  // hides it.
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (job_ != nullptr) job_->Cancel();
    cancel_->setEnabled(false);
  });
  statusBar()->addWidget(notice_, 1);
  statusBar()->addPermanentWidget(progress_);
  statusBar()->addPermanentWidget(cancel_);
  statusBar()->addPermanentWidget(count_);

  // F in the list, where a letter has no other use.
  auto* favourite_key = new QAction(list_);
  favourite_key->setShortcut(QKeySequence(Qt::Key_F));
  // WidgetShortcut makes F act only while the list has focus, so an F typed in the search field
  // stays text.
  favourite_key->setShortcutContext(Qt::WidgetShortcut);
  list_->addAction(favourite_key);
  connect(favourite_key, &QAction::triggered, this, &LibraryWindow::ToggleFavourite);
  // Each filter change runs a new search. Until the library is open, Search returns at once.
  connect(search_, &QLineEdit::textChanged, this, &LibraryWindow::Search);
  connect(category_, &QComboBox::currentIndexChanged, this, &LibraryWindow::Search);
  connect(favourites_, &QCheckBox::toggled, this, &LibraryWindow::Search);
  connect(duplicates_, &QCheckBox::toggled, this, &LibraryWindow::Search);
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &LibraryWindow::Selected);

  // Files dropped on the list or anywhere else in the window both go to FilesDropped.
  FileDropTarget::Install(*list_->viewport(), [this](const auto& paths, QPoint) { FilesDropped(paths); });
  FileDropTarget::Install(*this, [this](const auto& paths, QPoint) { FilesDropped(paths); });

  // Before the library is open, EnableActions disables every control that writes. Import stays off
  // until LibraryOpened finds a writable library.
  EnableActions();
  Tell("Opening the sound library…");
  import_->setEnabled(false);
  resize(760, 560);
}

// The import's and the opening's threads end before the window's parts go;
// what the opening posted is dropped with the window.
LibraryWindow::~LibraryWindow() {
  // Destroying the job requests its stop and joins its thread, so the file in hand finishes first.
  job_.reset();
  // Still joinable only if the window goes before LibraryOpened, which joins the thread itself,
  // has run.
  if (opening_.joinable()) opening_.join();
}

void LibraryWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->addAction("&Import Folder…", this, &LibraryWindow::ImportFolder);
  file->addAction("&Export Selected…", this, &LibraryWindow::ExportSelected);
  QMenu* edit = menuBar()->addMenu("&Edit");
  // The program's one history: a deletion here is a step of it like any other.
  undo_ = edit->addAction("Undo", QKeySequence::Undo, this,
                          [this] { UndoStep(session_.workspace, session_.edit_path, session_.observers); });
  redo_ = edit->addAction("Redo", QKeySequence::Redo, this,
                          [this] { RedoStep(session_.workspace, session_.edit_path, session_.observers); });
  undo_->setObjectName("Undo");
  redo_->setObjectName("Redo");
  ShowUndo();
  // The labels are refreshed as the menu opens, because another window may have added a step
  // since.
  connect(edit, &QMenu::aboutToShow, this, &LibraryWindow::ShowUndo);
  edit->addSeparator();
  // Del anywhere in the window but where text is typed, which keeps it.
  edit->addAction("&Delete", QKeySequence::Delete, this, &LibraryWindow::DeleteSelected);
}

QWidget* LibraryWindow::BuildActions() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);

  auto* row1 = new QHBoxLayout;
  favourite_ = NamedButton(box, "Favourite", "&Favourite");
  favourite_->setToolTip("Marks the selected sounds as favourites, or unmarks them (F)");
  set_category_ = NamedButton(box, "SetCategory", "Set Ca&tegory");
  category_menu_ = new QMenu(set_category_);
  set_category_->setMenu(category_menu_);
  rating_ = NamedButton(box, "Rating", "&Rating");
  auto* ratings = new QMenu(rating_);
  // Six choices, from 0 ("No Rating") to 5 stars, each setting that rating on every selected
  // sound.
  for (int stars = 0; stars <= 5; ++stars) {
    QAction* rate = ratings->addAction(stars == 0 ? QString("No Rating") : QString(stars, QLatin1Char('*')), this,
                                       [this, stars] {
                                         ChangeSelected([stars](SoundLibrary& library, auto ids) {
                                           library.SetRating(ids, stars);
                                         });
                                       });
    // Rating0 to Rating5 let each choice be found by name.
    rate->setObjectName(QString("Rating%1").arg(stars));
  }
  rating_->setMenu(ratings);
  delete_ = NamedButton(box, "Delete", "&Delete");
  delete_->setToolTip("Deletes the selected sounds from the library (Edit › Undo brings them back)");
  similar_ = NamedButton(box, "Similar", "Si&milar");
  similar_->setToolTip("Lists the sounds nearest to the selected one, with the parameters that differ");
  export_ = NamedButton(box, "Export", "&Export…");
  export_->setToolTip("Saves the selected sounds as a sound library (.zsl), or a bank file (.zsb) when they are 256");
  for (QWidget* button : {favourite_, set_category_, rating_, delete_, similar_, export_}) row1->addWidget(button);
  row1->addStretch(1);
  import_ = NamedButton(box, "ImportFolder", "&Import Folder…");
  row1->addWidget(import_);
  grid->addLayout(row1, 0, 0, 1, 2);

  auto* tags = new QHBoxLayout;
  tag_ = new QLineEdit(box);
  tag_->setObjectName("Tag");
  tag_->setPlaceholderText("A tag");
  auto* tag_label = new QLabel("Ta&g:", box);
  tag_label->setBuddy(tag_);
  add_tag_ = NamedButton(box, "AddTag", "Add");
  remove_tag_ = NamedButton(box, "RemoveTag", "Remove");
  tags->addWidget(tag_label);
  tags->addWidget(tag_, 1);
  tags->addWidget(add_tag_);
  tags->addWidget(remove_tag_);
  grid->addLayout(tags, 1, 0);

  auto* note = new QHBoxLayout;
  note_ = new QLineEdit(box);
  note_->setObjectName("Note");
  note_->setPlaceholderText("A note on the one selected sound");
  auto* note_label = new QLabel("&Note:", box);
  note_label->setBuddy(note_);
  set_note_ = NamedButton(box, "SetNote", "Set");
  note->addWidget(note_label);
  note->addWidget(note_, 1);
  note->addWidget(set_note_);
  grid->addLayout(note, 1, 1);

  auto* phantom = new QHBoxLayout;
  phantom_bank_ = new QComboBox(box);
  phantom_bank_->setObjectName("PhantomBank");
  phantom_slot_ = new QComboBox(box);
  phantom_slot_->setObjectName("PhantomSlot");
  // One entry for each Phantom sound slot. The index chosen is the first slot that Fill writes.
  for (int slot = 0; slot < kPhantomSoundSlots; ++slot) {
    phantom_slot_->addItem(Text(PhantomSlotLabel(RecordKind::kSound, slot)));
  }
  auto* phantom_label = new QLabel("Fill &Phantom bank:", box);
  phantom_label->setBuddy(phantom_bank_);
  fill_phantom_ = NamedButton(box, "FillPhantom", "Fill");
  fill_phantom_->setToolTip("Puts the selected sounds into the Phantom bank, one slot after another");
  phantom->addWidget(phantom_label);
  phantom->addWidget(phantom_bank_, 1);
  phantom->addWidget(new QLabel("from", box));
  phantom->addWidget(phantom_slot_);
  phantom->addWidget(fill_phantom_);
  phantom->addStretch(1);
  grid->addLayout(phantom, 2, 0, 1, 2);

  connect(favourite_, &QPushButton::clicked, this, &LibraryWindow::ToggleFavourite);
  connect(category_menu_, &QMenu::aboutToShow, this, &LibraryWindow::FillCategoryMenu);
  connect(delete_, &QPushButton::clicked, this, &LibraryWindow::DeleteSelected);
  connect(similar_, &QPushButton::clicked, this, &LibraryWindow::ShowSimilar);
  connect(export_, &QPushButton::clicked, this, &LibraryWindow::ExportSelected);
  connect(add_tag_, &QPushButton::clicked, this, [this] { ChangeTag(true); });
  connect(remove_tag_, &QPushButton::clicked, this, [this] { ChangeTag(false); });
  connect(tag_, &QLineEdit::returnPressed, this, [this] { ChangeTag(true); });
  connect(set_note_, &QPushButton::clicked, this, &LibraryWindow::SetNote);
  connect(note_, &QLineEdit::returnPressed, this, &LibraryWindow::SetNote);
  connect(fill_phantom_, &QPushButton::clicked, this, &LibraryWindow::FillPhantomBank);
  connect(import_, &QPushButton::clicked, this, &LibraryWindow::ImportFolder);
  return box;
}

QWidget* LibraryWindow::BuildSimilar() {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  similar_caption_ = new QLabel(box);
  similar_caption_->setObjectName("SimilarCaption");
  similar_list_ = new QTableWidget(0, 3, box);
  similar_list_->setObjectName("SimilarSounds");
  similar_list_->setHorizontalHeaderLabels({"Name", "Distance", "Differs in"});
  similar_list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  similar_list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  similar_list_->setSelectionMode(QAbstractItemView::SingleSelection);
  similar_list_->setTabKeyNavigation(false);
  similar_list_->verticalHeader()->hide();
  similar_list_->horizontalHeader()->setStretchLastSection(true);
  column->addWidget(similar_caption_);
  column->addWidget(similar_list_, 1);
  // Picking a similar sound auditions it, as a row of the list does.
  connect(similar_list_, &QTableWidget::currentCellChanged, this, [this](int row) {
    // The row is -1 when the table is cleared or emptied.
    if (row < 0 || !library_) return;
    // The id was stored in UserRole by ShowSimilar.
    const std::int64_t id = similar_list_->item(row, 0)->data(Qt::UserRole).toLongLong();
    const std::vector<Bytes> records = library_->Records(std::span(&id, 1));
    if (!records.empty()) AuditionSound(session_.edit_path, records.front(), "Library: " + StatusName(SoundName(records.front())));
  });
  // Hidden until ShowSimilar first fills it, and then opened to half the splitter.
  box->hide();
  return box;
}

void LibraryWindow::OpenLibrary() {
  // The path is copied into the thread, which touches the window only through the calls it posts
  // to the user-interface thread.
  opening_ = std::thread([this, file = session_.workspace.data_dir / SoundLibrary::kFileName] {
    try {
      // A listing that cannot be read is not fatal: the library is still tried below, and its
      // error is what the user sees.
      auto listing = std::make_shared<std::unique_ptr<LibraryListing>>(std::make_unique<LibraryListing>(file));
      QMetaObject::invokeMethod(this, [this, listing] { Listed(std::move(*listing)); }, Qt::QueuedConnection);
    } catch (const SqliteError&) {
      // A new, damaged or locked file: the list waits for the library, which tells what it found.
    }
    // Shared, so the queued lambda can carry the library, or its absence, to LibraryOpened.
    auto library = std::make_shared<std::optional<SoundLibrary>>();
    std::string failure;
    try {
      library->emplace(file);
      // The search copy and the records Similar compares are read here too:
      // the first list and the first Similar then cost nothing more.
      (*library)->Find({});
      (*library)->LoadRecords();
    } catch (const SqliteError& error) {
      // Reset, so a library that failed partway is not handed over.
      library->reset();
      failure = error.what();
    }
    // Posted whether or not the library opened, so LibraryOpened always runs and joins this
    // thread.
    QMetaObject::invokeMethod(
        this, [this, library, failure] { LibraryOpened(std::move(*library), failure); }, Qt::QueuedConnection);
  });
}

void LibraryWindow::Listed(std::unique_ptr<LibraryListing> listing) {
  listing_ = std::move(listing);
  // Posted before the library, so the list shows the listing first. The listing stays until the
  // first search replaces it.
  rows_->SetListing(listing_.get());
  ShowCount();
}

void LibraryWindow::LibraryOpened(std::optional<SoundLibrary> library, const std::string& failure) {
  // This post was the thread's last step, so the join waits at most for the thread to return.
  opening_.join();
  if (library) {
    library_.emplace(std::move(*library));
    Tell(Text(library_->notice()));
  } else {
    Tell(Text("The sound library could not be opened: " + failure));
  }
  // Import is enabled only for a library that opened and can be written.
  import_->setEnabled(library_ && !library_->read_only());
  // Refresh ends in Search. When the library opened, SetMatches sets the model's listing to null
  // and compares the new ids with the listing's rows.
  Refresh();
  // The library's own list has taken the listing's place; without a library the list is empty.
  if (rows_->Listing() != nullptr) {
    rows_->SetListing(nullptr);
    count_->clear();
  }
  // Freed only now, because that comparison read the listing and the model no longer points at it.
  listing_.reset();
}

void LibraryWindow::Refresh() {
  FillCategories();
  FillPhantomBanks();
  Search();
}

void LibraryWindow::LibraryChanged() { Search(); }

void LibraryWindow::PhantomBankChanged(bool multis, int /*bank*/) {
  // The bank combo lists only sound banks, so a change to the multis banks needs no refill.
  if (!multis) FillPhantomBanks();
  ShowUndo();
}

void LibraryWindow::BanksInstalled() { ShowUndo(); }

void LibraryWindow::ShowUndo() { ShowUndoEntries(*undo_, *redo_, session_.workspace.history); }

void LibraryWindow::LibraryRecorded() {
  // A hidden window skips the search, so a recording made elsewhere costs it nothing.
  if (isVisible()) Search();
}

void LibraryWindow::Tell(const QString& text) {
  notice_->setText(text);
  notice_->setToolTip(text);
}

void LibraryWindow::FillCategories() {
  if (!library_) return;
  // The chosen category is kept by its data, so it is chosen again after the refill when it still
  // exists.
  const QVariant chosen = category_->currentData();
  // Blocked, so clearing and refilling do not fire a search for each step.
  const QSignalBlocker quiet(category_);
  category_->clear();
  category_->addItem("All");
  // "All" has no data, which leaves the query unfiltered. "No category" carries an empty string,
  // which filters for sounds without one.
  category_->addItem("No category", QString());
  for (const std::string& name : library_->Categories()) category_->addItem(Text(name), Text(name));
  // With "All" chosen the data is invalid, giving index 0. A category that has gone returns -1,
  // which also falls back to "All".
  const int again = chosen.isValid() ? category_->findData(chosen) : 0;
  category_->setCurrentIndex(again < 0 ? 0 : again);
}

void LibraryWindow::FillPhantomBanks() {
  // At the first fill the combo is empty and returns -1, so bank 0 is chosen.
  const int chosen = std::max(phantom_bank_->currentIndex(), 0);
  const QSignalBlocker quiet(phantom_bank_);
  phantom_bank_->clear();
  for (int bank = 0; bank < kPhantomBankCount; ++bank) {
    const std::string& name = session_.workspace.phantom.sounds[static_cast<std::size_t>(bank)].name;
    const std::string text = PhantomBankText(RecordKind::kSound, bank) + (name.empty() ? "" : ": " + PrintableText(name));
    phantom_bank_->addItem(Text(text));
  }
  phantom_bank_->setCurrentIndex(chosen);
}

void LibraryWindow::Search() {
  if (!library_) return;
  LibraryQuery query;
  query.text = search_->text().toStdString();
  // Only "All" has no data, so only "All" leaves query.category unset.
  if (const QVariant chosen = category_->currentData(); chosen.isValid()) query.category = chosen.toString().toStdString();
  query.favourites_only = favourites_->isChecked();
  query.duplicates_only = duplicates_->isChecked();
  query.limit = kEveryRow;
  try {
    rows_->SetMatches(*library_, library_->Find(query));
  } catch (const SqliteError& error) {
    Tell(Text(std::string("The sound library could not be read: ") + error.what()));
    // On a read error the list keeps its previous rows and the controls keep their state.
    return;
  }
  // Hidden again when Duplicates only is unchecked, because then every group is empty.
  list_->setColumnHidden(LibraryRowsModel::kGroup, !query.duplicates_only);
  ShowCount();
  // Ctrl+Z follows the history, whichever window made its last step.
  ShowUndo();
  EnableActions();
}

void LibraryWindow::ShowCount() {
  const int shown = rows_->rowCount();
  const int total = rows_->Total();
  // With 40 of 1200 sounds shown, the text is "40 of " followed by the counted total. When every
  // sound is shown, only the count is given.
  QString count = shown == total ? Sounds(static_cast<std::size_t>(total))
                                 : QString("%1 of %2").arg(shown).arg(Sounds(static_cast<std::size_t>(total)));
  if (const int groups = rows_->Groups(); groups > 0) {
    // Three duplicate groups add " in 3 groups".
    count += QString(" in %1 %2").arg(groups).arg(groups == 1 ? "group" : "groups");
  } else if (duplicates_->isChecked()) {
    // An empty list says why, rather than look broken.
    count += ": no two with the same parameters";
  }
  count_->setText(count);
}

void LibraryWindow::Selected(const QItemSelection& selected) {
  EnableActions();
  // Only the row just picked plays: not one a wider selection takes in.
  const QModelIndex current = list_->currentIndex();
  // selected holds only the rows that this change added, so widening a selection with Shift plays
  // nothing unless the current row is new.
  if (!library_ || !current.isValid() || !selected.contains(current)) return;
  const LibraryRow row = rows_->Row(current.row());
  const std::int64_t id = row.id;
  const std::vector<Bytes> records = library_->Records(std::span(&id, 1));
  if (records.empty()) return;
  AuditionSound(session_.edit_path, records.front(), "Library: " + StatusName(row.name));
  ShowUndo();
}

void LibraryWindow::EnableActions() {
  const bool writable = library_ && !library_->read_only();
  const std::vector<std::int64_t> ids = SelectedIds();
  const bool any = !ids.empty();
  for (QWidget* control : std::initializer_list<QWidget*>{favourite_, set_category_, rating_, add_tag_, remove_tag_,
                                                           delete_}) {
    control->setEnabled(writable && any);
  }
  // The list's actions are the F key, which writes a favourite.
  for (QAction* key : list_->actions()) key->setEnabled(writable);
  // Export and Fill only read records, so a read-only library still allows them.
  export_->setEnabled(any);
  fill_phantom_->setEnabled(any);
  similar_->setEnabled(ids.size() == 1);
  // The note of the one sound selected, as it is stored; none for several.
  // A note being typed stays while that sound stays selected.
  const bool one = ids.size() == 1;
  note_->setEnabled(writable && one);
  set_note_->setEnabled(writable && one);
  const std::int64_t noted = one ? ids.front() : 0;
  // noted_ holds the id whose note is shown, or 0. While the same sound stays selected, the text
  // being typed is not overwritten.
  if (noted == noted_) return;
  noted_ = noted;
  std::optional<SoundDetails> details;
  if (one && library_) details = library_->Details(noted);
  note_->setText(details ? Text(PrintableText(details->note)) : QString());
}

std::vector<std::int64_t> LibraryWindow::SelectedIds() const {
  QModelIndexList chosen = list_->selectionModel()->selectedRows();
  // Sorted by row, so ids follow the list's order rather than the order of the clicks. Fill puts
  // the sounds into slots in this order.
  std::sort(chosen.begin(), chosen.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  std::vector<std::int64_t> ids;
  for (const QModelIndex& index : chosen) ids.push_back(rows_->Id(index.row()));
  return ids;
}

std::vector<Bytes> LibraryWindow::SelectedRecords() {
  // An empty result, on no library or a read error, is what every caller takes as "nothing to do".
  if (!library_) return {};
  try {
    return library_->Records(SelectedIds());
  } catch (const SqliteError& error) {
    Tell(Text(std::string("The sound library could not be read: ") + error.what()));
    return {};
  }
}

void LibraryWindow::ChangeSelected(const std::function<void(SoundLibrary&, std::span<const std::int64_t>)>& change) {
  const std::vector<std::int64_t> ids = SelectedIds();
  if (!library_ || ids.empty()) return;
  try {
    change(*library_, ids);
  } catch (const SqliteError& error) {
    Tell(Text(std::string("The sound library could not be changed: ") + error.what()));
  }
  // Searched even after a failed change, so the list shows what the library holds.
  Search();
}

void LibraryWindow::ToggleFavourite() {
  // Favourites all unless every one is already: then none of them.
  bool all = true;
  for (const QModelIndex& index : list_->selectionModel()->selectedRows()) {
    all = all && rows_->Row(index.row()).favourite;
  }
  ChangeSelected([all](SoundLibrary& library, std::span<const std::int64_t> ids) { library.SetFavourite(ids, !all); });
}

void LibraryWindow::FillCategoryMenu() {
  category_menu_->clear();
  if (!library_) return;
  const auto add = [this](const QString& text, const std::string& category) {
    // The category is copied into the action's lambda. The inner lambda may take it by reference,
    // because ChangeSelected calls it before returning.
    category_menu_->addAction(text, this, [this, category] {
      ChangeSelected([&category](SoundLibrary& library, std::span<const std::int64_t> ids) {
        library.SetCategory(ids, category);
      });
    });
  };
  for (const std::string& name : library_->Categories()) add(Text(name), name);
  category_menu_->addSeparator();
  // An empty category string is what this entry passes to SetCategory.
  add("Guess from the Name", "");
  category_menu_->setEnabled(!SelectedIds().empty());
}

void LibraryWindow::ChangeTag(bool add) {
  const std::string tag = tag_->text().trimmed().toStdString();
  const std::size_t count = SelectedIds().size();
  // Return in the tag field bypasses the buttons, so their enabled state is checked here, for
  // example when the library is read-only or nothing is selected.
  if (tag.empty() || count == 0 || !add_tag_->isEnabled()) return;
  ChangeSelected([&](SoundLibrary& library, std::span<const std::int64_t> ids) {
    if (add) {
      library.AddTag(ids, tag);
    } else {
      library.RemoveTag(ids, tag);
    }
  });
  // count was taken before the change, because the search that ChangeSelected runs may drop the
  // sounds from the list.
  Tell(QString(add ? "Tagged %1 “%2”" : "Took the tag “%2” from %1").arg(Sounds(count), Text(PrintableText(tag))));
}

void LibraryWindow::SetNote() {
  const std::vector<std::int64_t> ids = SelectedIds();
  // Return in the note field is checked the same way, so only one selected sound in a writable
  // library gets a note.
  if (ids.size() != 1 || !set_note_->isEnabled()) return;
  const QByteArray note = note_->text().toUtf8();
  ChangeSelected([&](SoundLibrary& library, std::span<const std::int64_t>) {
    library.SetNote(ids.front(), note.toStdString());
  });
  Tell("The note is stored");
}

void LibraryWindow::DeleteSelected() {
  const std::vector<std::int64_t> ids = SelectedIds();
  if (!library_ || ids.empty() || !delete_->isEnabled()) return;
  try {
    // The deletion is recorded in the workspace history, which is how Edit › Undo restores the
    // sounds.
    const int deleted = DeleteSounds(*library_, session_.workspace.data_dir / SoundLibrary::kFileName, ids,
                                     session_.workspace.history);
    Tell(QString("Deleted %1 from the library; Edit › Undo brings them back").arg(Sounds(static_cast<std::size_t>(deleted))));
  } catch (const SqliteError& error) {
    Tell(Text(std::string("The sound library could not be changed: ") + error.what()));
  }
  Search();
}

void LibraryWindow::ExportSelected() {
  const std::vector<Bytes> records = SelectedRecords();
  if (records.empty()) return;
  const LibrarySave save = PrepareLibrarySave(RecordKind::kSound, records);
  // Too many for any file is told before a name is asked for.
  if (const std::optional<std::string> refused = SoundExportRefusal("." + save.default_extension, records.size())) {
    session_.messages.ShowMessage("The selected sounds cannot be exported: " + *refused + ".");
    return;
  }
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::kSave;
  request.title = save.title;
  request.filter = save.filter;
  request.default_extension = save.default_extension;
  const std::optional<std::filesystem::path> path = FileDialogSteps(
      session_.file_dialogs, session_.ports.Input(), session_.ports.Keyboard(), session_.workspace.work_dir, request);
  if (!path) return;
  // Checked again with the extension actually chosen, because the user may have typed another.
  if (const std::optional<std::string> refused = SoundExportRefusal(LowerExtension(*path), records.size())) {
    session_.messages.ShowMessage("The selected sounds cannot be exported to " +
                                  PrintableText(path->filename().string()) + ": " + *refused + ".");
    return;
  }
  if (!WriteFileAtomically(*path, save.contents)) {
    session_.messages.ShowMessage(std::string(kFileNotWritten) + kLineBreak + path->string());
    return;
  }
  Tell(QString("Saved %1 in %2").arg(Sounds(records.size()), Text(PrintableText(path->filename().string()))));
}

void LibraryWindow::FillPhantomBank() {
  const std::vector<Bytes> records = SelectedRecords();
  if (records.empty()) return;
  const int bank = phantom_bank_->currentIndex();
  const int slot = phantom_slot_->currentIndex();
  if (bank < 0 || slot < 0) return;
  const PhantomBank& now = session_.workspace.phantom.sounds[static_cast<std::size_t>(bank)];
  const int count = static_cast<int>(records.size());
  // If kPhantomSoundSlots were 128, ten sounds from slot 125 would give fits 3, so the question
  // covers only slots 125 to 127.
  const int fits = std::min(count, kPhantomSoundSlots - slot);
  // Nothing a musician keeps there is overwritten unasked.
  if (const int filled = FilledSlots(now, slot, fits); filled > 0) {
    // The label of the last slot that will be written, for the "from … to …" range in the
    // question.
    const std::string last = PhantomSlotLabel(RecordKind::kSound, slot + fits - 1);
    const std::string question = PhantomSlotText(RecordKind::kSound, bank, slot) + (fits > 1 ? " to " + last : "") +
                                 ": " + std::to_string(filled) + (filled == 1 ? " slot holds" : " slots hold") +
                                 " a sound already. Overwrite?";
    if (!session_.messages.Ask(question)) return;
  }
  int put = 0;
  ChangePhantomBank(session_.workspace, session_.observers, RecordKind::kSound, bank,
                    "Fill " + PhantomBankText(RecordKind::kSound, bank) + " from the Library", [&](PhantomBank& changed) {
                      // PutRecords returns how many records went in, and the lambda reports
                      // whether any did.
                      put = PutRecords(changed, slot, records);
                      return put > 0;
                    });
  QString told = QString("Put %1 into %2").arg(Sounds(static_cast<std::size_t>(put)),
                                                Text(PhantomSlotText(RecordKind::kSound, bank, slot)));
  // The sounds past the bank's last slot are counted for the user, not put anywhere.
  if (put < count) told += QString("; %1 did not fit").arg(count - put);
  Tell(told);
}

void LibraryWindow::ShowSimilar() {
  const std::vector<Bytes> records = SelectedRecords();
  if (records.size() != 1) return;
  std::vector<SimilarSound> similar;
  try {
    // A non-empty result from SelectedRecords means library_ is set.
    similar = library_->Similar(records.front(), kSimilarCount);
  } catch (const SqliteError& error) {
    Tell(Text(std::string("The sound library could not be read: ") + error.what()));
    return;
  }
  // Blocked, so refilling the table does not set a current cell and audition a sound.
  const QSignalBlocker quiet(similar_list_);
  similar_list_->setRowCount(static_cast<int>(similar.size()));
  for (int row = 0; row < static_cast<int>(similar.size()); ++row) {
    const SimilarSound& sound = similar[static_cast<std::size_t>(row)];
    auto* name = new QTableWidgetItem(Text(sound.row.name).trimmed());
    // The library id goes with the name, so picking the row can read its record.
    name->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(sound.row.id));
    char distance[32];
    // The distance is shown with two decimals, for example 3.14159 as "3.14".
    std::snprintf(distance, sizeof distance, "%.2f", sound.distance);
    auto* how_far = new QTableWidgetItem(distance);
    how_far->setTextAlignment(Qt::AlignCenter);
    const QString differs = sound.differing.empty() ? QString("the same parameters") : DifferingText(sound.differing);
    similar_list_->setItem(row, 0, name);
    similar_list_->setItem(row, 1, how_far);
    similar_list_->setItem(row, 2, new QTableWidgetItem(differs));
  }
  similar_list_->resizeColumnsToContents();
  similar_caption_->setText("Nearest to " + Text(StatusName(SoundName(records.front()))) + ":");
  if (QWidget* box = similar_list_->parentWidget(); !box->isVisible()) {
    // Opened, it takes half the height: a sliver would show two of its sounds.
    box->show();
    const int height = splitter_->height();
    // The list gets height minus half: 401 pixels split into 201 and 200.
    splitter_->setSizes({height - height / 2, height / 2});
  }
}

QMimeData* LibraryWindow::DragData(int row) {
  // Returning null for a row outside the model, or without a library, starts no drag.
  if (!library_ || row < 0 || row >= rows_->rowCount()) return nullptr;
  const std::int64_t id = rows_->Id(row);
  const std::vector<Bytes> records = library_->Records(std::span(&id, 1));
  if (records.empty()) return nullptr;
  return RecordMimeData(kSoundRecordMime, records.front(), false);
}

void LibraryWindow::ImportFolder() {
  // Only one import runs at a time, and only into an open, writable library.
  if (!library_ || library_->read_only() || job_ != nullptr) return;
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::kFolder;
  request.title = "Import Folder into the Sound Library";
  const std::optional<std::filesystem::path> folder = FileDialogSteps(
      session_.file_dialogs, session_.ports.Input(), session_.ports.Keyboard(), session_.workspace.work_dir, request);
  if (folder) Import({*folder}, PrintableText(folder->string()));
}

void LibraryWindow::FilesDropped(const std::vector<std::filesystem::path>& paths) {
  if (!library_) {
    session_.messages.ShowMessage(Opening() ? "The sound library is still being opened: drop the files again in a moment."
                                            : "The sound library is not open: nothing was imported.");
    return;
  }
  if (library_->read_only()) {
    session_.messages.ShowMessage("The sound library is read-only: nothing was imported.");
    return;
  }
  if (job_ != nullptr) {
    session_.messages.ShowMessage("An import is running: drop the files again when it has finished.");
    return;
  }
  // One file is named by its file name; three are told as "3 dropped files".
  Import(paths, paths.size() == 1 ? PrintableText(paths.front().filename().string())
                                  : std::to_string(paths.size()) + " dropped files");
}

void LibraryWindow::Import(std::vector<std::filesystem::path> paths, const std::string& what) {
  if (!library_ || job_ != nullptr) return;
  // The job has no Qt parent: job_ alone owns it, and resetting job_ cancels and joins it.
  job_ = std::make_unique<LibraryImportJob>();
  // Emitted on the job's thread, so this runs queued on the user-interface thread, where the
  // progress bar may be touched.
  connect(job_.get(), &LibraryImportJob::Progressed, this, [this](int done, int total) {
    progress_->setRange(0, total);
    progress_->setValue(done);
  });
  connect(job_.get(), &LibraryImportJob::Finished, this, &LibraryWindow::ImportEnded);
  // No file count until the folders have been walked.
  progress_->setRange(0, 0);
  progress_->show();
  cancel_->setEnabled(true);
  cancel_->show();
  import_->setEnabled(false);
  Tell("Importing " + QString::fromStdString(what) + "…");
  // Started after both connections, so no signal is emitted before a receiver exists.
  job_->Start(session_.workspace.data_dir / SoundLibrary::kFileName, std::move(paths));
}

void LibraryWindow::ImportEnded(const QString& summary) {
  // Finished is the job's last signal, so destroying the job here waits at most for its thread to
  // return.
  job_.reset();
  progress_->hide();
  cancel_->hide();
  import_->setEnabled(true);
  Tell(summary);
  // Refresh reloads the categories and the search, so newly imported sounds and categories appear.
  Refresh();
}

}  // namespace vexlo
