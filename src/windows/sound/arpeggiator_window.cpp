/*
 * Edits the arpeggiator parameters of one instrument's edit sound and keeps a list of pattern
 * templates. Every control sends its change through the session's edit path; values are read back
 * from edit_sounds for instrument_, which Refresh sets from the current instrument, by ShowAll on
 * a refresh or a change of the sound under edit and by ParameterChanged for one parameter. The
 * sixteen step boxes are drawn from the stored pattern by DrawSteps and packed four to a parameter
 * by StepClicked. Templates live in templates_ until saved: ADD, a bank or a file fill it, the
 * grid shows it, and Apply merges a template's pattern into the packed edit sound and edits it as
 * a whole.
 */
#include "windows/sound/arpeggiator_window.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/edit_mode.h"
#include "library/file_commands.h"
#include "library/pattern_templates.h"
#include "sound/arpeggiator_steps.h"
#include "widgets/panel_label.h"
#include "windows/parameter_control.h"

namespace vexlo {

namespace {

constexpr int kDirection = 97;
constexpr int kNoteOrder = 98;
constexpr int kReset = 100;
// Texts for Active values 0, 1 and 2; any other stored value is shown as its number.
const char* const kActiveTexts[] = {"OFF", "ON", "HOLD"};
const QColor kBankIdle(0xE0, 0xE0, 0xE0);
const QColor kBankChosen(0xFF, 0x80, 0x00);

// A horizontal slider row for parameter p whose value panel takes its text from panel.
SectionRow Bar(int p, int min, int max, std::string tip, PanelText panel) {
  SectionRow row;
  row.p = p;
  row.min = min;
  row.max = max;
  row.tool_tip = std::move(tip);
  row.horizontal = true;
  row.panel = std::move(panel);
  return row;
}

SectionRow List(int p, std::string caption, std::vector<std::string> items) {
  SectionRow row;
  row.p = p;
  row.kind = RowKind::kList;
  row.caption = std::move(caption);
  // The highest value is the last item's index, e.g. 15 for the sixteen clock divisions.
  row.max = static_cast<int>(items.size()) - 1;
  row.items = std::move(items);
  return row;
}

// Pads to three digits, so row 7 reads "007".
QString ThreeDigits(int n) { return QString("%1").arg(n, 3, 10, QChar('0')); }

}  // namespace

ArpeggiatorWindow::ArpeggiatorWindow(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), SessionWindow(*this, session) {
  setObjectName("arpeggiator");
  setWindowTitle("Arpeggiator");
  CloseOnEscape();
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;

  auto* top = new QGridLayout;
  active_ = new QPushButton(this);
  active_->setObjectName("AAct");
  active_->setToolTip("Enable/disable/lock arpeggiator");
  connect(active_, &QPushButton::clicked, this,
          [this] { session_.edit_path.SendParameter(kActive, (std::clamp(Value(kActive), 0, 2) + 1) % 3); });
  velocity_ = new QPushButton(this);
  velocity_->setObjectName("AvelN");
  velocity_->setToolTip("Velocity follows root/last note");
  connect(velocity_, &QPushButton::clicked, this,
          [this] { session_.edit_path.SendParameter(kVelocity, velocity_->text() == "Root" ? 1 : 0); });
  const auto add = [this](const SectionRow& row, const char* name) {
    auto* control = new ParameterControl(row, session_, this);
    control->setObjectName(name);
    if (control->Slider() != nullptr) control->Slider()->setMinimumWidth(160);
    // Registered by parameter so that ShowAll and ParameterChanged can find the control; the
    // buttons and the step boxes have none.
    controls_[row.p] = control;
    return control;
  };
  ParameterControl* tempo = add(Bar(kTempo, 1, 127, "Tempo",
                                    [](const ParameterTable&, int v) {
                                      // Values 0 and 1 read EXT; from 2 on the tempo is 2v + 46,
                                      // so 2 gives 50 bpm and 127 gives 300 bpm.
                                      return v <= 1 ? std::string("EXT") : std::to_string(2 * v + 46) + " bpm";
                                    }),
                                "ArpL93");
  tempo->Slider()->setPageStep(10);
  ParameterControl* range = add(Bar(kRange, 1, 10, "Octave range", nullptr), "ArpL95");
  ParameterControl* pattern = add(Bar(kPattern, 0, 16, "Pattern", [](const ParameterTable&, int v) {
                                    return ArpeggiatorPatternText(v);
                                  }), "ArpPatV");
  ParameterControl* length = add(Bar(kLength, 0, 15, "User pattern length", [](const ParameterTable&, int v) {
                                   // Stored 0 to 15, shown as 1 to 16 steps.
                                   return std::to_string(v + 1);
                                 }), "ArpL101");
  top->addWidget(new QLabel("Arpeggiator", this), 0, 0);
  top->addWidget(active_, 0, 1);
  top->addWidget(new QLabel("Tempo", this), 1, 0);
  top->addWidget(tempo, 1, 1);
  top->addWidget(new QLabel("Range", this), 2, 0);
  top->addWidget(range, 2, 1);
  top->addWidget(new QLabel("Pattern", this), 3, 0);
  top->addWidget(pattern, 3, 1);
  // Relies on ParameterControl naming its value label sv plus the parameter number; widened to fit
  // "USER PATTERN" with a margin.
  pattern_label_ = pattern->findChild<QLabel*>(QString("sv%1").arg(kPattern));
  pattern_label_->setMinimumWidth(pattern_label_->fontMetrics().horizontalAdvance("USER PATTERN") + 12);
  length_label_ = new QLabel("Length", this);
  top->addWidget(length_label_, 4, 0);
  top->addWidget(length, 4, 1);
  top->addWidget(new QLabel("Velocity", this), 5, 0);
  top->addWidget(velocity_, 5, 1);
  SectionRow reset;
  reset.p = kReset;
  reset.kind = RowKind::kCheck;
  reset.caption = "Reset";
  reset.tool_tip = "Reset note order on pattern start";
  reset.max = 1;
  top->addWidget(add(reset, "Ares"), 6, 1);
  left->addLayout(top);

  auto* steps = new QGroupBox("User Pattern", this);
  auto* step_row = new QHBoxLayout(steps);
  for (int s = 0; s < 16; ++s) {
    auto* box = new QCheckBox(steps);
    box->setObjectName(QString("Pat%1").arg(s));
    box->setToolTip(QString("Step %1").arg(s + 1));
    connect(box, &QCheckBox::clicked, this, [this, s] { StepClicked(s); });
    step_row->addWidget(box);
    // A gap after every fourth box but the last, so each group of four, one parameter, stands
    // apart.
    if (s % 4 == 3 && s < 15) step_row->addSpacing(8);
    steps_[s] = box;
  }
  left->addWidget(steps);

  auto* lists = new QHBoxLayout;
  lists->addWidget(add(List(kClock, "Clock", {"1/1", "1/2_ ", "1/2t", "1/2", "1/4_", "1/4t", "1/4", "1/8_", "1/8t",
                                              "1/8", "1/16_", "1/16t", "1/16", "1/32_", "1/32t", "1/32"}),
                       "StpClk"),
                   0, Qt::AlignTop);
  lists->addWidget(add(List(kDirection, "Direction", {"UP", "DOWN", "ALTER", "RANDOM"}), "ADir"), 0, Qt::AlignTop);
  lists->addWidget(add(List(kNoteOrder, "Note Order", {"NOTE", "N.REV", "PLAYED", "P.REV"}), "NoteOrd"), 0,
                   Qt::AlignTop);
  left->addLayout(lists);
  left->addStretch(1);
  layout->addLayout(left);
  layout->addWidget(BuildTemplates(), 1);
}

QWidget* ArpeggiatorWindow::BuildTemplates() {
  auto* box = new QGroupBox("Pattern Templates", this);
  auto* column = new QVBoxLayout(box);
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton("ADD", box);
  add->setObjectName("BankAdd");
  add->setToolTip("Add current pattern to templates");
  connect(add, &QPushButton::clicked, this, &ArpeggiatorWindow::AddCurrent);
  buttons->addWidget(add);
  for (int b = 0; b < 4; ++b) {
    auto* bank = new QPushButton(QString::number(b + 1), box);
    bank->setObjectName(QString("BankX%1").arg(b));
    bank->setToolTip("Load From Bank");
    bank->setFixedWidth(bank->fontMetrics().horizontalAdvance("88") + 16);
    // Only the two working banks are there to collect from.
    bank->setVisible(b < kBankCount);
    connect(bank, &QPushButton::clicked, this, [this, b] { CollectBank(b); });
    buttons->addWidget(bank);
    banks_[b] = bank;
  }
  auto* file = new QPushButton("File", box);
  file->setObjectName("BankFL");
  file->setToolTip("Load /Save From File");
  auto* menu = new QMenu(file);
  menu->addAction("&Save Pattern Templates", this, &ArpeggiatorWindow::Save);
  menu->addAction("&Load Pattern Templates", this, &ArpeggiatorWindow::Load);
  menu->addAction("&Clear Pattern Templates", this, &ArpeggiatorWindow::Clear);
  // Opens the menu just below the button.
  connect(file, &QPushButton::clicked, this, [file, menu] { menu->popup(file->mapToGlobal(QPoint(0, file->height()))); });
  buttons->addWidget(file);
  buttons->addStretch(1);
  column->addLayout(buttons);

  grid_ = new QTableWidget(0, 2, box);
  grid_->setObjectName("LBGrid");
  grid_->setToolTip("Double-Click to Apply sequence");
  grid_->setHorizontalHeaderLabels({"No", "Name"});
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setColumnWidth(0, grid_->fontMetrics().horizontalAdvance("0000") + 8);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Names are renamed with F2 or the menu; a double click applies.
  grid_->setEditTriggers(QAbstractItemView::EditKeyPressed);
  // Tab moves on to the next control; the arrows walk the rows.
  grid_->setTabKeyNavigation(false);
  grid_->setMinimumWidth(grid_->fontMetrics().horizontalAdvance("000 MMMMMMMMMMMMMMMM") + 40);
  // Rows index templates_ directly, as ShowTemplates fills one row per template in order.
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { Apply(row); });
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Only the name column is editable; ShowTemplates blocks the grid's signals, so refilling the
    // grid does not land here.
    if (item->column() == 1) Rename(item->row(), item->text());
  });
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const int row = grid_->rowAt(at.y());
    // A click below the last row opens no menu.
    if (row < 0) return;
    QMenu menu(this);
    menu.addAction("&Rename", this, [this, row] { grid_->editItem(grid_->item(row, 1)); });
    menu.addAction("&Delete", this, [this, row] { Delete(row); });
    menu.exec(grid_->viewport()->mapToGlobal(at));
  });
  auto* remove = new QAction("Delete", grid_);
  remove->setShortcut(QKeySequence::Delete);
  // Only while the grid has the focus, so the Delete key in other controls is left alone.
  remove->setShortcutContext(Qt::WidgetShortcut);
  connect(remove, &QAction::triggered, this, [this] { Delete(grid_->currentRow()); });
  grid_->addAction(remove);
  column->addWidget(grid_, 1);
  return box;
}

ParameterControl* ArpeggiatorWindow::Control(int p) const {
  const auto found = controls_.find(p);
  // Null for a parameter with no ParameterControl, such as the Active and Velocity buttons or the
  // step groups.
  return found == controls_.end() ? nullptr : found->second;
}

// Reads the instrument the window last refreshed for, which can differ from the current instrument
// until the next Refresh.
int ArpeggiatorWindow::Value(int p) const { return session_.workspace.edit_sounds[p][instrument_]; }

void ArpeggiatorWindow::Refresh() {
  const Workspace& ws = session_.workspace;
  instrument_ = ws.current_instrument;
  setWindowTitle(QString::fromStdString(CaptionInMode("Arpeggiator", ws, instrument_)));
  ShowAll();
}

void ArpeggiatorWindow::ShowAll() {
  const int active = Value(kActive);
  active_->setText(active >= 0 && active <= 2 ? kActiveTexts[active] : QString::number(active));
  velocity_->setText(Value(kVelocity) == 0 ? "Root" : "Last");
  for (const auto& [p, control] : controls_) ShowControl(*control);
  ShowPattern(Value(kPattern));
  DrawSteps();
}

void ArpeggiatorWindow::SoundUnderEditChanged(const StoredSound& shown) {
  // A change to another instrument's sound leaves the window as it is.
  if (shown.instrument == instrument_) ShowAll();
}

void ArpeggiatorWindow::ShowControl(ParameterControl& control) {
  const int p = control.Parameter();
  // Opening the window changes no sound: the value stays stored until the slider moves.
  const bool starts_at_one = p == kTempo || p == kRange;
  // A stored 0 for Tempo shows as 1, EXT, without being sent.
  control.Show(starts_at_one ? std::max(Value(p), 1) : Value(p));
}

void ArpeggiatorWindow::ShowPattern(int pattern) {
  // The length applies only to the user pattern, so it and its label are hidden for every other
  // pattern.
  Control(kLength)->setVisible(pattern == kArpeggiatorUserPattern);
  length_label_->setVisible(pattern == kArpeggiatorUserPattern);
}

// Drawn from the stored pattern, as the pattern label is, so the two agree
// however the sound got here.
void ArpeggiatorWindow::DrawSteps() {
  const int pattern = Value(kPattern);
  const ArpeggiatorGroups groups =
      ArpeggiatorSteps(pattern, {Value(kSteps), Value(kSteps + 1), Value(kSteps + 2), Value(kSteps + 3)});
  const bool user = pattern == kArpeggiatorUserPattern;
  const int length = Value(kLength);
  for (int s = 0; s < 16; ++s) {
    const QSignalBlocker blocker(steps_[s]);
    // Step s is bit 3 - s % 4 of group s / 4, the first step of a group being the high bit: a
    // group value of 10 (binary 1010) checks its first and third boxes.
    steps_[s]->setChecked((groups[s / 4] >> (3 - s % 4)) & 1);
    // A user pattern of stored length 3 shows steps 0 to 3; the other patterns show all sixteen.
    steps_[s]->setVisible(!user || s <= length);
  }
}

void ArpeggiatorWindow::StepClicked(int s) {
  if (Value(kPattern) != kArpeggiatorUserPattern) {
    // The user pattern comes first; the click only shows it.
    session_.edit_path.SendParameter(kPattern, kArpeggiatorUserPattern);
    ShowPattern(kArpeggiatorUserPattern);
    DrawSteps();
  }
  const int g = s / 4;
  int value = 0;
  // Packs the clicked box's group, first box highest: on, off, on, on gives 11.
  for (int j = 0; j < 4; ++j) value = 2 * value + (steps_[4 * g + j]->isChecked() ? 1 : 0);
  // An unchanged group, e.g. after the switch to the user pattern redrew the boxes, sends nothing.
  if (value == Value(kSteps + g)) return;
  session_.edit_path.SendParameter(kSteps + g, value);
  DrawSteps();
}

void ArpeggiatorWindow::ParameterChanged(int p, int instrument) {
  // Only parameters from Active to the last step group, and only for this window's instrument,
  // concern it.
  if (p < kActive || p > kSteps + 3 || instrument != instrument_) return;
  const int v = Value(p);
  if (p == kActive) active_->setText(v >= 0 && v <= 2 ? kActiveTexts[v] : QString::number(v));
  if (p == kVelocity) velocity_->setText(v == 0 ? "Root" : "Last");
  if (ParameterControl* control = Control(p)) ShowControl(*control);
  if (p == kPattern) ShowPattern(v);
  // Redrawn for each of these parameters, as the pattern, the length and the steps all change what
  // the boxes show.
  DrawSteps();
}

void ArpeggiatorWindow::ShowTemplates() {
  const QSignalBlocker blocker(grid_);
  grid_->setRowCount(static_cast<int>(templates_.size()));
  for (int row = 0; row < grid_->rowCount(); ++row) {
    auto* number = new QTableWidgetItem(ThreeDigits(row + 1));
    // Numbers count from 1 and cannot be edited.
    number->setFlags(number->flags() & ~Qt::ItemIsEditable);
    grid_->setItem(row, 0, number);
    grid_->setItem(row, 1, new QTableWidgetItem(QString::fromLatin1(TemplateName(templates_[row]))));
  }
}

void ArpeggiatorWindow::AddCurrent() {
  // Packed from the current instrument's edit sound and named by that sound's own name.
  const Bytes sound = PackEditSound(session_.workspace.edit_sounds, session_.workspace.current_instrument);
  templates_.push_back(MakePatternTemplate(SoundName(sound), sound));
  ShowTemplates();
}

void ArpeggiatorWindow::CollectBank(int bank) {
  // Only the working banks can be collected; the bank buttons past them are hidden.
  if (bank < 0 || bank >= kBankCount) return;
  for (int b = 0; b < 4; ++b) {
    QPalette palette = banks_[b]->palette();
    // The chosen bank's number turns orange and the others light grey.
    palette.setColor(QPalette::ButtonText, b == bank ? kBankChosen : kBankIdle);
    banks_[b]->setPalette(palette);
  }
  std::vector<Bytes> records;
  for (const Bytes& sound : session_.workspace.sound_banks[bank]) {
    // A bank entry that is not a whole record gets an empty name.
    records.push_back(MakePatternTemplate(IsWholeRecord(sound) ? SoundName(sound) : std::string(), sound));
  }
  // Replaces the list, dropping templates added before.
  templates_ = std::move(records);
  ShowTemplates();
}

void ArpeggiatorWindow::Apply(int row) {
  if (row < 0 || row >= static_cast<int>(templates_.size())) return;
  Workspace& ws = session_.workspace;
  const Bytes sound = PackEditSound(ws.edit_sounds, ws.current_instrument);
  // A template with no pattern changes nothing.
  if (!HasPattern(templates_[row])) return;
  session_.edit_path.EditWhole("Pattern template", ApplyPatternTemplate(sound, templates_[row]));
  // Redraws every control from the edited sound.
  Refresh();
}

void ArpeggiatorWindow::Save() {
  if (templates_.empty()) {
    session_.messages.ShowMessage("Nothing to save!");
    return;
  }
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::kSave;
  request.title = "Pattern Templates";
  request.filter = "Save Pattern Templates (*.zpt)|*.zpt|";
  request.default_extension = kPatternTemplateExtension;
  Workspace& ws = session_.workspace;
  const auto file = FileDialogSteps(session_.file_dialogs, session_.ports.Input(), session_.ports.Keyboard(),
                                    ws.work_dir, request);
  // Cancelling, or a path shorter than five characters, ends without a message.
  if (!file || file->string().size() < 5) return;
  if (!WritePatternTemplates(*file, templates_)) {
    session_.messages.ShowMessage(std::string(kFileNotWritten) + kLineBreak + file->string());
  }
}

void ArpeggiatorWindow::Load() {
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::kOpen;
  request.title = "Pattern Templates";
  request.filter = "Load Pattern Templates (*.zpt)|*.zpt|";
  request.default_extension = kPatternTemplateExtension;
  Workspace& ws = session_.workspace;
  for (;;) {
    const auto file = FileDialogSteps(session_.file_dialogs, session_.ports.Input(), session_.ports.Keyboard(),
                                      ws.work_dir, request);
    if (!file) return;
    // A file without the template extension reopens the dialog; only cancelling or a matching file
    // ends the loop.
    if (!QString::fromStdString(file->string()).toLower().endsWith(kPatternTemplateExtension)) continue;
    // An unreadable file leaves the list as it was.
    if (std::optional<std::vector<Bytes>> records = ReadPatternTemplates(*file)) {
      templates_ = std::move(*records);
      ShowTemplates();
    }
    return;
  }
}

void ArpeggiatorWindow::Clear() {
  templates_.clear();
  ShowTemplates();
}

void ArpeggiatorWindow::Delete(int row) {
  if (row < 0 || row >= static_cast<int>(templates_.size())) return;
  templates_.erase(templates_.begin() + row);
  ShowTemplates();
}

bool ArpeggiatorWindow::Rename(int row, const QString& name) {
  if (row < 0 || row >= static_cast<int>(templates_.size())) return false;
  // Characters above 0xFF have no Latin-1 byte, so such a name is refused with a message.
  const bool latin1 = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() <= 0xFF; });
  if (!latin1) {
    session_.messages.ShowMessage("A template name takes Latin-1 characters only.");
  } else {
    Bytes& record = templates_[row];
    Bytes renamed = name.toLatin1().left(kTemplateNameLength).toStdString();
    renamed.resize(kTemplateNameLength, ' ');
    // The name fills exactly the first kTemplateNameLength bytes, cut short or padded with spaces,
    // and the rest of the record stays as it was.
    record = renamed + record.substr(std::min(record.size(), kTemplateNameLength));
  }
  // Also after a refused name, so the grid shows the stored name again.
  ShowTemplates();
  return latin1;
}

void ArpeggiatorWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton && InMultiMode(session_.workspace)) {
    // In Multi mode a right click opens the instrument switch at the pointer; the press is still
    // handled as usual afterwards.
    session_.windows.InstrumentSwitch(*this, kTag, event->globalPosition().toPoint());
  }
  QWidget::mousePressEvent(event);
}

}  // namespace vexlo
