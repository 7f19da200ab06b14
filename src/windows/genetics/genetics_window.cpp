/*
 * Breeds new sounds from two parents. The parents are picked from the workspace's bank slots, or
 * from a dropped sound kept in an extra row after the slots. The user audits and renames the kids,
 * and can copy a parameter range from Mommy into every kid. Kids can be moved or dragged into
 * ws_.top_offspring, which can be saved as a library. kids_ holds the last brood, and bred_ holds
 * the mode and parents that made it. A kid later appended to the top list reports its breeding
 * origin from these. marks_ holds the per-parameter exclusion marks that Breed passes to
 * BreedKids, shown and toggled in the grid and section boxes.
 */
#include "windows/genetics/genetics_window.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/config_file.h"
#include "core/edit_mode.h"
#include "core/file_io.h"
#include "core/texts.h"
#include "library/dropped_file.h"
#include "library/file_commands.h"
#include "library/library_files.h"
#include "play/all_notes_off.h"
#include "widgets/file_drop.h"
#include "widgets/panel_label.h"
#include "widgets/record_drag.h"
#include "widgets/record_list.h"

namespace vexlo {

namespace {

// Why the dropped `files`, the first of them read as `first`, make no
// parent; empty when they are one file of one sound.
std::string NoParentIn(const std::vector<std::filesystem::path>& files, const DroppedFile& first) {
  // DoesNotFit's reason comes first. Only a file that fits as a sound is then checked for being
  // exactly one file holding exactly one sound. For example, two dropped files, or one file of
  // many sounds, get the one-sound message.
  std::string refused = DoesNotFit(first, RecordKind::kSound);
  if (refused.empty() && (files.size() > 1 || first.sounds.size() > 1)) {
    refused = "A parent is one sound: drop a file that holds one.";
  }
  return refused;
}

// Texts that Breed and RunWizard show in message boxes when a needed parent, data or kid is
// missing.
constexpr const char* kSelectParents = "Please select Parent 1 and 2!";
constexpr const char* kNoData = "No Data, Dump the sound first!";
constexpr const char* kSelectMommy = "Please select Mommy!";
constexpr const char* kNoKids = "There is no kids!";

// One breeding button: its caption, its tool tip and the mode Breed is called with. BuildBreeding
// reads four entries by index, in this order.
struct BreedButton {
  const char* caption;
  const char* tool_tip;
  BreedMode mode;
};
constexpr BreedButton kBreedButtons[] = {
    {"Mix", "Randomly mix parent parameters", BreedMode::kMix},
    {"Morph", "Blend from mother to father", BreedMode::kMorph},
    {"Mutate", "Randomly mix from range between parent parameters", BreedMode::kMutate},
    {"Random", "Build with random parameters", BreedMode::kRandom},
};

// Least width in pixels of every record list, and its least height counted in text lines by
// FixListSize.
constexpr int kListWidth = 190;
constexpr int kListRows = 12;

// Names in records are taken byte for byte as Latin-1, so each byte becomes one character.
QString Latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// n with `digits` digits, leading zeros.
QString Digits(int n, int digits) { return QString::number(n).rightJustified(digits, QLatin1Char('0')); }

void FixListSize(RecordList& list) {
  list.setMinimumWidth(kListWidth);
  list.setMinimumHeight(kListRows * list.fontMetrics().height());
}

}  // namespace

// marks_ is given the workspace's tables. The lists are filled only after the three Build steps
// have created them.
GeneticsWindow::GeneticsWindow(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window),
      SessionWindow(*this, session),
      ws_(session.workspace),
      marks_(session.workspace.tables) {
  setObjectName("genetics");
  setWindowTitle("Genetics");
  auto* layout = new QHBoxLayout(this);
  BuildParents(*layout);
  // Only the breeding column gets a stretch factor, so extra width goes to it.
  layout->addWidget(BuildBreeding(), 1);
  layout->addWidget(BuildExclusion());
  FillParents();
  FillTopList();
}

// Builds the Mommy (0) and Daddy (1) lists. Each lambda captures the index, so choices, dragged
// sound records and dropped files land on that list's own parent. A dropped file is read once to
// decide whether to refuse it, with the reason sent to the status text. FilesDropped reads it
// again when it lands.
void GeneticsWindow::BuildParents(QLayout& into) {
  auto* column = new QVBoxLayout;
  const char* captions[] = {"Mommy:", "Daddy:"};
  const char* tool_tips[] = {"Source 1", "Source 2"};
  for (int parent = 0; parent < 2; ++parent) {
    column->addWidget(new QLabel(captions[parent], this));
    auto* list = new RecordList("PrList" + QString::number(parent), this);
    list->setToolTip(tool_tips[parent]);
    FixListSize(*list);
    connect(list, &RecordList::RowChosen, this, [this, parent](int row) { ParentChosen(parent, row); });
    list->SetDropTarget([](const QMimeData& data) { return DroppedRecord(data, kSoundRecordMime).has_value(); },
                        [this, parent](const QMimeData& data) {
                          ParentDropped(parent, *DroppedRecord(data, kSoundRecordMime));
                        });
    FileDropTarget::Install(
        *list->viewport(), [this, parent](const auto& files, QPoint) { FilesDropped(parent, files); },
        {[](const std::vector<std::filesystem::path>& files) {
           return [refused = NoParentIn(files, ReadDroppedFile(files.front()))](QPoint) { return refused; };
         },
         [this](const std::string& why) { session_.observers.StatusText(why); }});
    column->addWidget(list, 1);
    parents_[parent] = list;
  }
  // The caller passes a box layout; the cast relies on that to nest the column.
  static_cast<QBoxLayout&>(into).addLayout(column);
}

QWidget* GeneticsWindow::BuildBreeding() {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);

  auto* buttons = new QHBoxLayout;
  // The button index m also names the object (GenR0 to GenR3) and the slot in breed_buttons_. The
  // lambda captures the mode by value.
  for (int m = 0; m < 4; ++m) {
    auto* button = new QPushButton(kBreedButtons[m].caption, box);
    button->setObjectName("GenR" + QString::number(m));
    button->setToolTip(kBreedButtons[m].tool_tip);
    const BreedMode mode = kBreedButtons[m].mode;
    connect(button, &QPushButton::clicked, this, [this, mode] { Breed(mode); });
    buttons->addWidget(button);
    breed_buttons_[m] = button;
  }
  column->addLayout(buttons);

  auto* options = new QHBoxLayout;
  chaos_ = new QCheckBox("Chaos Gene", box);
  chaos_->setObjectName("Chaos");
  chaos_->setToolTip("One more gene per kid, taken from either parent");
  auto_write_ = new QCheckBox("Auto Drag and Write", box);
  auto_write_->setObjectName("AutoWrite");
  auto_write_->setToolTip("A kid dropped on a sound bank row is also written to the MicroWave's memory");
  options->addWidget(chaos_);
  options->addWidget(auto_write_);
  options->addStretch(1);
  column->addLayout(options);

  auto* wizard_row = new QHBoxLayout;
  wizard_button_ = new QPushButton("Wizard", box);
  wizard_button_->setObjectName("Wizard");
  wizard_button_->setToolTip("Replace Kids parameters with Mommy's parameters");
  wizard_button_->setCheckable(true);
  wizard_row->addWidget(wizard_button_);
  wizard_panel_ = new QWidget(box);
  wizard_panel_->setObjectName("WizardPanel");
  auto* wizard = new QHBoxLayout(wizard_panel_);
  wizard->setContentsMargins(0, 0, 0, 0);
  const char* range_captions[] = {"from", "to"};
  const char* range_texts[] = {"0", "255"};
  // Two range fields, from (0) and to (255); each edit is normalized by WizardEdited.
  for (int i = 0; i < 2; ++i) {
    wizard->addWidget(new QLabel(range_captions[i], wizard_panel_));
    auto* field = new QLineEdit(range_texts[i], wizard_panel_);
    field->setObjectName("Text1_" + QString::number(i));
    field->setMaximumWidth(fontMetrics().horizontalAdvance("00000") + 12);
    connect(field, &QLineEdit::textEdited, this, &GeneticsWindow::WizardEdited);
    wizard->addWidget(field);
    wizard_range_[i] = field;
  }
  auto* go = new QPushButton(">>", wizard_panel_);
  go->setObjectName("WizardGo");
  go->setToolTip("Copy Mommy's parameters from..to into every kid");
  connect(go, &QPushButton::clicked, this, &GeneticsWindow::RunWizard);
  wizard->addWidget(go);
  wizard_panel_->hide();
  // The Wizard toggle shows or hides the range panel directly. RunWizard unchecks it after
  // applying, which hides the panel again.
  connect(wizard_button_, &QPushButton::toggled, wizard_panel_, &QWidget::setVisible);
  wizard_row->addWidget(wizard_panel_);
  wizard_row->addStretch(1);
  column->addLayout(wizard_row);

  progress_ = new QProgressBar(box);
  progress_->setObjectName("Progress");
  // The bar runs from 0 to kKidCount-1. It starts empty and is set to full by Breed and RunWizard.
  progress_->setRange(0, kKidCount - 1);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  progress_->setMaximumHeight(fontMetrics().height());
  column->addWidget(progress_);

  auto* lists = new QGridLayout;
  auto* top_caption = new QHBoxLayout;
  top_caption->addWidget(new QLabel("Top Offspring", box));
  file_panel_ = new PanelLabel(box);
  file_panel_->setObjectName("BankFL");
  file_panel_->setText(" File ");
  file_panel_->setToolTip("Load /Save From File");
  file_panel_->SetClickable(true);
  connect(file_panel_, &PanelLabel::Clicked, this,
          [this] { ShowFileMenu(file_panel_->mapToGlobal(QPoint(0, file_panel_->height()))); });
  top_caption->addStretch(1);
  top_caption->addWidget(file_panel_);
  lists->addLayout(top_caption, 0, 0);
  lists->addWidget(new QLabel("The Kids:", box), 0, 2);

  top_list_ = new RecordList("TopList", box);
  FixListSize(*top_list_);
  connect(top_list_, &RecordList::RowChosen, this, &GeneticsWindow::TopChosen);
  connect(top_list_, &RecordList::MenuRequested, this, &GeneticsWindow::ShowFileMenu);
  // A row outside top_offspring gives no drag data.
  top_list_->SetDragSource([this](int row) -> QMimeData* {
    if (row < 0 || row >= static_cast<int>(ws_.top_offspring.size())) return nullptr;
    return KidDrag(ws_.top_offspring[row]);
  });
  // A sound dragged onto the top list is appended. If it equals a current kid byte for byte,
  // KidNumber gives its index, so AppendTop also reports its breeding origin.
  top_list_->SetDropTarget([](const QMimeData& data) { return DroppedRecord(data, kSoundRecordMime).has_value(); },
                           [this](const QMimeData& data) {
                             const Bytes record = *DroppedRecord(data, kSoundRecordMime);
                             AppendTop(record, KidNumber(record));
                           });
  lists->addWidget(top_list_, 1, 0);

  auto* move = new QPushButton("<<", box);
  move->setObjectName("SSPanel3");
  move->setToolTip("Move Selected Kid to Top Offspring");
  move->setMaximumWidth(fontMetrics().horizontalAdvance("<<") + 24);
  connect(move, &QPushButton::clicked, this, &GeneticsWindow::MoveKidToTop);
  lists->addWidget(move, 1, 1, Qt::AlignVCenter);

  kids_list_ = new RecordList("Kids", box);
  kids_list_->setToolTip("Resultant Offspring");
  FixListSize(*kids_list_);
  connect(kids_list_, &RecordList::RowChosen, this, &GeneticsWindow::KidChosen);
  kids_list_->SetDragSource([this](int row) -> QMimeData* {
    // Only whole records among the current kids can be dragged; empty or short ones give no drag
    // data.
    if (!kids_ || row < 0 || row >= kKidCount || !IsWholeRecord((*kids_)[row])) return nullptr;
    return KidDrag((*kids_)[row]);
  });
  lists->addWidget(kids_list_, 1, 2);
  lists->setRowStretch(1, 1);
  column->addLayout(lists, 1);

  auto* rename = new QHBoxLayout;
  rename_text_ = new QLineEdit(box);
  rename_text_->setObjectName("ReText");
  rename_text_->setToolTip("Rename All Kids");
  rename_text_->setPlaceholderText("Rename All Kids");
  auto* ok = new QPushButton("OK", box);
  ok->setObjectName("ReTextOK");
  connect(ok, &QPushButton::clicked, this, &GeneticsWindow::RenameAll);
  connect(rename_text_, &QLineEdit::returnPressed, this, &GeneticsWindow::RenameAll);
  rename->addWidget(rename_text_, 1);
  rename->addWidget(ok);
  column->addLayout(rename);
  return box;
}

QWidget* GeneticsWindow::BuildExclusion() {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new QLabel("Exclude from breeding (Mommy's value is kept):", box));

  // One row per parameter: its three-digit number, an X column for the exclusion mark, and the
  // parameter's name from the workspace tables.
  marks_grid_ = new QTableWidget(kParameterCount, 3, box);
  marks_grid_->setObjectName("PPGrid");
  marks_grid_->verticalHeader()->hide();
  marks_grid_->setHorizontalHeaderLabels({"No.", "X", "Parameter"});
  marks_grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  marks_grid_->setSelectionMode(QAbstractItemView::NoSelection);
  // Tab reaches it and leaves it; the arrows pick a row and Enter marks it,
  // while a click still leaves the focus where it was.
  marks_grid_->setFocusPolicy(Qt::TabFocus);
  marks_grid_->setTabKeyNavigation(false);
  const int row_height = fontMetrics().height() + 2;
  marks_grid_->verticalHeader()->setDefaultSectionSize(row_height);
  for (int p = 0; p < kParameterCount; ++p) {
    marks_grid_->setItem(p, 0, new QTableWidgetItem(Digits(p, 3)));
    auto* mark = new QTableWidgetItem;
    mark->setTextAlignment(Qt::AlignCenter);
    marks_grid_->setItem(p, 1, mark);
    marks_grid_->setItem(p, 2, new QTableWidgetItem(QString::fromStdString(ws_.tables.ParameterName(p))));
    ShowMark(p);
  }
  marks_grid_->setColumnWidth(0, fontMetrics().horizontalAdvance("0000") + 8);
  marks_grid_->setColumnWidth(1, fontMetrics().horizontalAdvance("XX") + 8);
  marks_grid_->setColumnWidth(2, fontMetrics().horizontalAdvance("Modifier 1 Source 1 ") + 8);
  marks_grid_->horizontalHeader()->setStretchLastSection(true);
  marks_grid_->setMinimumWidth(marks_grid_->columnWidth(0) + marks_grid_->columnWidth(1) +
                               marks_grid_->columnWidth(2) + 24);
  connect(marks_grid_, &QTableWidget::cellClicked, this, [this](int row, int) { ToggleMark(row); });
  // Enter on the focused grid toggles the current row's mark. WidgetShortcut keeps the shortcut
  // from firing while another widget has the focus.
  auto* mark_current = new QAction(marks_grid_);
  mark_current->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  mark_current->setShortcutContext(Qt::WidgetShortcut);
  marks_grid_->addAction(mark_current);
  connect(mark_current, &QAction::triggered, this, [this] { ToggleMark(marks_grid_->currentRow()); });
  column->addWidget(marks_grid_, 1);

  auto* sections = new QGridLayout;
  const std::vector<ExclusionSection>& table = ExclusionSections();
  constexpr int kColumns = 3;
  // Section boxes go in rows of three: section i goes to row i/3, column i%3. For example, the
  // fifth (i = 4) goes to row 1, column 1. SectionToggled uses the same index to find the section
  // in ExclusionSections().
  for (std::size_t i = 0; i < table.size(); ++i) {
    auto* check = new QCheckBox(table[i].caption, box);
    check->setObjectName(QStringLiteral("Section_") + table[i].caption);
    const int section = static_cast<int>(i);
    connect(check, &QCheckBox::toggled, this, [this, section](bool on) { SectionToggled(section, on); });
    sections->addWidget(check, section / kColumns, section % kColumns);
    section_boxes_.push_back(check);
  }
  column->addLayout(sections);
  auto* reset = new QPushButton("Reset", box);
  reset->setObjectName("ResetC");
  reset->setToolTip("Reset Exclude Filters");
  connect(reset, &QPushButton::clicked, this, &GeneticsWindow::ResetMarks);
  column->addWidget(reset, 0, Qt::AlignRight);
  return box;
}

void GeneticsWindow::Refresh() { FillParents(); }

void GeneticsWindow::mousePressEvent(QMouseEvent* event) {
  // In multi mode, a right click that reaches the window itself offers the instrument switch at
  // the cursor. The event still goes on to QWidget.
  if (event->button() == Qt::RightButton && InMultiMode(ws_)) {
    session_.windows.InstrumentSwitch(*this, kTag, event->globalPosition().toPoint());
  }
  QWidget::mousePressEvent(event);
}

void GeneticsWindow::SoundStored(const StoredSound& stored) {
  // The flat index bank * kSoundsPerBank + sound matches the row order FillParents uses. Lists
  // with fewer rows than that are left alone.
  const int n = stored.bank * kSoundsPerBank + stored.sound;
  for (RecordList* list : parents_) {
    if (n < list->count()) list->item(n)->setText(ParentLine(stored.bank, stored.sound));
  }
}

void GeneticsWindow::BanksInstalled() { FillParents(); }

void GeneticsWindow::FillParents() {
  for (RecordList* list : parents_) {
    // On the first fill (fewer rows than slots), one row is appended per bank slot. Later calls
    // rewrite only rows whose text changed, so the selection and the dropped-parent row after the
    // slots stay.
    const bool filled = list->count() >= kBankCount * kSoundsPerBank;
    for (int n = 0; n < kBankCount * kSoundsPerBank; ++n) {
      const QString line = ParentLine(n / kSoundsPerBank, n % kSoundsPerBank);
      if (!filled) {
        list->addItem(line);
      } else if (list->item(n)->text() != line) {
        list->item(n)->setText(line);
      }
    }
  }
}

QString GeneticsWindow::ParentLine(int bank, int row) const {
  // Bank and row label, two spaces, then the name of the sound in that slot.
  return QString::fromStdString(BankRowText(bank, row)) + "  " + Latin1(SoundName(ws_.sound_banks[bank][row]));
}

void GeneticsWindow::FillKids() {
  kids_list_->clear();
  if (!kids_) return;
  // Two-digit index from 00, e.g. kid 7 shows as "07", then its name.
  for (int k = 0; k < kKidCount; ++k) kids_list_->addItem(Digits(k, 2) + "   " + Latin1(SoundName((*kids_)[k])));
}

void GeneticsWindow::AddTopLine(const Bytes& record) {
  // Lines are numbered from 001 by the row they land on, so numbers match positions in
  // top_offspring.
  top_list_->addItem(Digits(top_list_->count() + 1, 3) + "  " + Latin1(SoundName(record)));
}

void GeneticsWindow::FillTopList() {
  top_list_->clear();
  for (const Bytes& record : ws_.top_offspring) AddTopLine(record);
}

std::optional<Bytes> GeneticsWindow::SelectedParent(int parent) const {
  const RecordList* list = parents_[parent];
  const int n = list->currentRow();
  // Returns nothing unless a row is both current and selected. The row after all bank slots gives
  // that list's dropped sound.
  if (n < 0 || list->selectedItems().isEmpty()) return std::nullopt;
  if (n >= kBankCount * kSoundsPerBank) return dropped_parents_[parent];
  return ws_.sound_banks[n / kSoundsPerBank][n % kSoundsPerBank];
}

void GeneticsWindow::FilesDropped(int parent, const std::vector<std::filesystem::path>& files) {
  // A file is a parent as a dragged sound is: no bank slot changes.
  const DroppedFile file = ReadDroppedFile(files.front());
  // A refused drop shows the reason and leaves the parent as it was. Otherwise the file's first
  // sound is used, which NoParentIn has made its only one.
  if (const std::string refused = NoParentIn(files, file); !refused.empty()) {
    session_.messages.ShowMessage(refused);
    return;
  }
  ParentDropped(parent, file.sounds.front());
}

void GeneticsWindow::ParentChosen(int parent, int row) {
  // The extra row plays the dropped sound as a one-off record. A bank row is played from its slot,
  // so the edit path is told where it came from.
  if (row == kBankCount * kSoundsPerBank && dropped_parents_[parent]) {
    Audition(*dropped_parents_[parent], "Dropped parent");
    return;
  }
  if (row < 0 || row >= kBankCount * kSoundsPerBank) return;
  // An empty slot is refused by the edit path: nothing is sent.
  const int bank = row / kSoundsPerBank;
  const int sound = row % kSoundsPerBank;
  session_.edit_path.Listen(ws_.sound_banks[bank][sound], SoundOrigin::Slot(bank, sound));
}

// The dropped sound takes the row after all bank slots, added the first time and relabelled after
// that. Selecting it makes it this list's parent for the next Breed, and it is also auditioned.
void GeneticsWindow::ParentDropped(int parent, const Bytes& record) {
  RecordList* list = parents_[parent];
  const int row = kBankCount * kSoundsPerBank;
  const QString line = "Drop  " + Latin1(SoundName(record));
  if (list->count() > row) {
    list->item(row)->setText(line);
  } else {
    list->addItem(line);
  }
  dropped_parents_[parent] = record;
  list->setCurrentRow(row);
  list->scrollToItem(list->item(row));
  ParentChosen(parent, row);
}

void GeneticsWindow::Breed(BreedMode mode) {
  Bytes mother;
  Bytes father;
  // Random mode breeds from empty mother and father without looking at the lists. Other modes need
  // both parents selected and whole.
  if (mode != BreedMode::kRandom) {
    const std::optional<Bytes> m = SelectedParent(0);
    const std::optional<Bytes> f = SelectedParent(1);
    if (!m || !f) {
      session_.messages.ShowMessageBox(kSelectParents);
      return;
    }
    if (!IsWholeRecord(*m) || !IsWholeRecord(*f)) {
      session_.messages.ShowMessageBox(kNoData);
      return;
    }
    mother = *m;
    father = *f;
  }
  // The options carry the Chaos box and the exclusion marks. random_ is the window's own
  // generator, kept across breeds. bred_ keeps the mode and parents so a kid moved to the top list
  // later can name its origin.
  kids_ = BreedKids(mode, mother, father, {chaos_->isChecked(), &marks_}, ws_.tables, random_);
  bred_ = {mode, mother, father};
  FillKids();
  progress_->setValue(kKidCount - 1);
  kids_list_->setFocus(Qt::OtherFocusReason);
}

void GeneticsWindow::Audition(const Bytes& record, const std::string& label) {
  // Nothing more is sent when the edit path refuses the record. After it listens, all notes are
  // switched off on the output port.
  if (!session_.edit_path.Listen(record, SoundOrigin::Other(label, record))) return;
  AllNotesOff(session_.ports.Output());
}

void GeneticsWindow::KidChosen(int row) {
  if (kids_ && row >= 0 && row < kKidCount) Audition((*kids_)[row], "Kid " + std::to_string(row + 1));
}

void GeneticsWindow::TopChosen(int row) {
  if (row >= 0 && row < static_cast<int>(ws_.top_offspring.size())) Audition(ws_.top_offspring[row], "Top offspring " + std::to_string(row + 1));
}

void GeneticsWindow::MoveKidToTop() {
  const int row = kids_list_->currentRow();
  // Needs a current, selected kid. Its index is passed so the move reports its breeding origin.
  if (!kids_ || row < 0 || row >= kKidCount || kids_list_->selectedItems().isEmpty()) return;
  AppendTop((*kids_)[row], row);
}

void GeneticsWindow::AppendTop(const Bytes& record, std::optional<int> kid) {
  // Incomplete records are ignored. Only records known as current kids are reported as seen with a
  // bred origin; any other sound is just listed.
  if (!IsWholeRecord(record)) return;
  ws_.top_offspring.push_back(record);
  AddTopLine(record);
  if (!kid) return;
  session_.observers.RecordsSeen(
      {{RecordKind::kSound, record, OriginKind::kBred, BredPlace(bred_.mode, bred_.mother, bred_.father, *kid)}});
}

std::optional<int> GeneticsWindow::KidNumber(const Bytes& record) const {
  if (!kids_) return std::nullopt;
  // Byte-for-byte search among the current kids; when two kids are equal, the first one's index is
  // returned.
  const auto kid = std::find(kids_->begin(), kids_->end(), record);
  if (kid == kids_->end()) return std::nullopt;
  return static_cast<int>(kid - kids_->begin());
}

void GeneticsWindow::ShowFileMenu(QPoint global) {
  auto* menu = new QMenu(this);
  menu->setObjectName("TopOffspringMenu");
  // The menu deletes itself when closed, so each request builds a new one. Save is greyed while
  // the top list is empty.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* save = menu->addAction("Save Top Offspring As...", this, &GeneticsWindow::SaveTopOffspring);
  save->setObjectName("SaveTopOffspring");
  save->setEnabled(!ws_.top_offspring.empty());
  menu->addAction("Clear Top Offspring", this, &GeneticsWindow::ClearTopOffspring)->setObjectName("ClearTopOffspring");
  menu->popup(global);
}

void GeneticsWindow::SaveTopOffspring() {
  if (ws_.top_offspring.empty()) return;
  LibrarySave save = PrepareLibrarySave(RecordKind::kSound, ws_.top_offspring);
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::kSave;
  request.title = "Save MicroWave Sound Library";
  request.filter = save.filter;
  request.default_extension = save.default_extension;
  // The dialog steps get the input and keyboard ports and the work folder. A cancelled dialog (no
  // path) ends quietly; a failed write shows the message with the path.
  const std::optional<std::filesystem::path> path =
      FileDialogSteps(session_.file_dialogs, session_.ports.Input(), session_.ports.Keyboard(), ws_.work_dir, request);
  if (!path) return;
  if (!WriteFileAtomically(*path, save.contents)) {
    session_.messages.ShowMessage(std::string(kFileNotWritten) + kLineBreak + path->string());
    return;
  }
  session_.observers.StatusText("Top Offspring saved in " + path->filename().string());
}

void GeneticsWindow::ClearTopOffspring() {
  // The workspace list and the shown list are cleared together, so rows and indexes stay in step.
  ws_.top_offspring.clear();
  top_list_->clear();
}

void GeneticsWindow::RenameAll() {
  if (!kids_) return;
  // The new name is taken as Latin-1 bytes, the encoding the lists read names in. Characters
  // outside Latin-1 are replaced in the conversion.
  const QByteArray text = rename_text_->text().toLatin1();
  RenameKids(*kids_, std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
  FillKids();
}

WizardRange GeneticsWindow::ShownWizardRange() const {
  // Both fields go through ConfigNumber, then NormalizedWizardRange, so callers always get a
  // normalized from/to pair.
  return NormalizedWizardRange(ConfigNumber(wizard_range_[0]->text().toStdString()),
                               ConfigNumber(wizard_range_[1]->text().toStdString()));
}

void GeneticsWindow::WizardEdited() {
  const WizardRange range = ShownWizardRange();
  // Typed text gives way to the numbers it stands for.
  const int values[] = {range.from, range.to};
  for (int i = 0; i < 2; ++i) {
    const QString shown = QString::number(values[i]);
    // Text is compared first, so setText runs only when the shown number differs. setText does not
    // emit textEdited, so this handler does not call itself.
    if (wizard_range_[i]->text() != shown) wizard_range_[i]->setText(shown);
  }
}

void GeneticsWindow::RunWizard() {
  // The order of checks decides the message: no Mommy first, then no kids, then an incomplete
  // Mommy record.
  const std::optional<Bytes> mother = SelectedParent(0);
  if (!mother) {
    session_.messages.ShowMessageBox(kSelectMommy);
    return;
  }
  if (!kids_) {
    session_.messages.ShowMessageBox(kNoKids);
    return;
  }
  if (!IsWholeRecord(*mother)) {
    session_.messages.ShowMessageBox(kNoData);
    return;
  }
  ApplyWizard(*kids_, *mother, ShownWizardRange());
  FillKids();
  progress_->setValue(kKidCount - 1);
  wizard_button_->setChecked(false);
}

void GeneticsWindow::ShowMark(int p) {
  QTableWidgetItem* mark = marks_grid_->item(p, 1);
  mark->setText(marks_.Marked(p) ? "X" : "");
  // Colour changes only for fixed rows, and to grey in all three columns.
  if (marks_.Fixed(p)) {
    // Marked for good: shown as not to be clicked.
    const QColor fixed = palette().color(QPalette::Disabled, QPalette::Text);
    for (int column = 0; column < 3; ++column) marks_grid_->item(p, column)->setForeground(fixed);
  }
}

void GeneticsWindow::ToggleMark(int row) {
  // This also covers currentRow() of -1 when Enter is pressed with no current row.
  if (row < 0 || row >= kParameterCount) return;
  marks_.Toggle(row);
  ShowMark(row);
}

void GeneticsWindow::SectionToggled(int section, bool on) {
  const ExclusionSection& entry = ExclusionSections()[section];
  // Every parameter of the section takes the box's state, then the grid scrolls so the section's
  // top row comes first in view.
  for (int p : entry.parameters) {
    marks_.Set(p, on);
    ShowMark(p);
  }
  marks_grid_->scrollTo(marks_grid_->model()->index(entry.top_row, 0), QAbstractItemView::PositionAtTop);
}

void GeneticsWindow::ResetMarks() {
  marks_.Reset();
  for (int p = 0; p < kParameterCount; ++p) ShowMark(p);
  for (QCheckBox* box : section_boxes_) {
    // Signals are blocked while unchecking, so SectionToggled does not run and change the marks
    // Reset just set.
    const QSignalBlocker blocker(box);
    box->setChecked(false);
  }
}

QMimeData* GeneticsWindow::KidDrag(const Bytes& record) const {
  if (!IsWholeRecord(record)) return nullptr;
  // The drag data records whether Auto Drag and Write is checked when the drag starts.
  return RecordMimeData(kSoundRecordMime, record, auto_write_->isChecked());
}

}  // namespace vexlo
