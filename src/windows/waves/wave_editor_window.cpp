/*
 * Builds the wave and wavetable editor window and keeps it in step with an editing model (editor_)
 * and the shared wave stores (waves_). Controls forward each user action to editor_, then redraw
 * from what editor_ reports: ShowSteps and ShowStep fill the step grid, ShowChoice syncs the wave
 * lists and drawing, and ShowTemplates refills a template grid. Whenever a list or check box is
 * set from the model, a QSignalBlocker keeps its handler from writing the value back. As a
 * listener of waves_, the window redraws steps when TableStored or WaveStored report new data.
 * Auto wave sending makes the drawing busy until a single-shot timer fires AutoWaveEnded.
 */
#include "windows/waves/wave_editor_window.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/parameter_numbers.h"
#include "waves/wave_editing.h"
#include "waves/wave_files.h"
#include "widgets/named_button.h"
#include "windows/waves/wave_drawing.h"

namespace vexlo {
namespace {

// wv_list_ rows map directly to wave numbers 0..kWaveLabels-1. uw_list_ and suw_list_ start at
// kFirstUserWave, so their row is the wave number minus kFirstUserWave.
constexpr int kWaveLabels = WaveEditorModel::kWaveListLength;  // WVList: 0..1249
// Step row heights (18 + 4 = 22) and the picture column width (64 + 8 = 72) are derived from this
// size.
constexpr QSize kStepPicture(64, 18);

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A read-only two-column grid, position then name, with one whole row selectable at a time. It
// starts with no rows; ShowTemplates fills it. With integer division, column 0 gets 34 pixels and
// the grid at least 193.
QTableWidget* TemplateGrid(const char* name, const QString& heading, const QString& tip, QWidget* parent) {
  auto* grid = new QTableWidget(0, 2, parent);
  grid->setObjectName(name);
  grid->setToolTip(tip);
  grid->setHorizontalHeaderLabels({"", heading});
  grid->verticalHeader()->hide();
  grid->setColumnWidth(0, 400 / 15 + 8);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves on to the next control; the arrows walk the rows.
  grid->setTabKeyNavigation(false);
  grid->setMinimumWidth(2900 / 15);
  return grid;
}

}  // namespace

// files_ is given editor_, which must already be constructed; members are initialized in the order
// they are declared, not the order written here.
WaveEditorWindow::WaveEditorWindow(Session& session, QWidget* parent)
    : QMainWindow(parent),
      SessionWindow(*this, session),
      waves_(session.waves),
      editor_(session.workspace, session.edit_path, session.waves),
      files_(editor_, session.waves.stores, session.workspace, session.file_dialogs, session.ports.Input(),
             session.ports.Keyboard(), session.messages) {
  setObjectName("wave-wavetable-editor");
  setWindowTitle("Wave/Wavetable Editor");
  // Single shot: each AutoWave start leads to exactly one AutoWaveEnded, kAutoSendMs later.
  auto_timer_.setSingleShot(true);
  auto_timer_.setInterval(kAutoSendMs);
  connect(&auto_timer_, &QTimer::timeout, this, &WaveEditorWindow::AutoWaveEnded);

  // Must run before BuildWavePart, which connects to paste_wave_, an action made here.
  BuildMenus();
  auto* body = new QWidget(this);
  auto* columns = new QHBoxLayout(body);
  columns->addWidget(BuildTablePart());
  columns->addWidget(BuildWaveLists());
  columns->addWidget(BuildWavePart(), 1);
  columns->addWidget(BuildTemplates());
  setCentralWidget(body);

  // Registered only after every widget exists; the destructor makes the matching RemoveListener
  // call.
  waves_.AddListener(this);
  // Fills the step grid and the drawing from editor_'s starting state.
  ShowSteps();
  ShowWave();
  // Wide enough for the whole toolbar.
  resize(std::max(sizeHint().width(), findChild<QToolBar*>("Toolbar1")->sizeHint().width() + 16), 640);
}

WaveEditorWindow::~WaveEditorWindow() {
  waves_.RemoveListener(this);
}

// Actions kept in locals are reused as the toolbar buttons' default actions, so a menu item and
// its button trigger the same slot and share one enabled state.
void WaveEditorWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  // Loads go through LoadFile, which redraws the steps or a template grid after a successful load;
  // saves go straight to files_.
  file->addAction("&Load WaveTable from Disk", this, [this] { LoadFile(WaveFileKind::kWavetable); });
  file->addAction("&Save WaveTable As", this, [this] { files_.Save(WaveFileKind::kWavetable); });
  QAction* load_tables = file->addAction("&Load All User WaveTables from Disk", this,
                                         [this] { LoadFile(WaveFileKind::kUserWavetables); });
  QAction* save_tables = file->addAction("&Save All User WaveTables As", this,
                                         [this] { files_.Save(WaveFileKind::kUserWavetables); });
  QAction* load_waves = file->addAction("&Load All User Waves  from Disk", this,
                                        [this] { LoadFile(WaveFileKind::kUserWaves); });
  QAction* save_waves = file->addAction("&Save All User Waves As", this,
                                        [this] { files_.Save(WaveFileKind::kUserWaves); });
  file->addSeparator();
  file->addAction("E&xit", this, &QWidget::close);

  QMenu* tables = menuBar()->addMenu("&WaveTables");
  QAction* copy_table = tables->addAction("&Copy WaveTable", this, &WaveEditorWindow::CopyTable);
  paste_table_ = tables->addAction("&Paste WaveTable", this, &WaveEditorWindow::PasteTable);
  // Stays disabled until CopyTable has run once.
  paste_table_->setEnabled(false);
  QAction* initial_table = tables->addAction("&Initial WaveTable", this, &WaveEditorWindow::InitialTable);
  tables->addSeparator();
  // RunSequence only sets the transfer mode on waves_ and opens the receive or transmit window.
  // This "all tables" item has no toolbar button.
  tables->addAction("Get All Microwave WaveTables", this,
                    [this] { RunSequence(WaveSequence::kAllTables, WindowId::kWaveReceive); });
  QAction* get_tables = tables->addAction("Get All User WaveTables", this,
                                          [this] { RunSequence(WaveSequence::kUserTables, WindowId::kWaveReceive); });
  QAction* send_tables = tables->addAction("Send All User WaveTables", this,
                                           [this] { RunSequence(WaveSequence::kUserTables, WindowId::kWaveTransmit); });

  QMenu* wave_menu = menuBar()->addMenu("Wa&ves");
  QAction* copy_wave = wave_menu->addAction("&Copy Wave", this, &WaveEditorWindow::CopyWave);
  paste_wave_ = wave_menu->addAction("&Paste Wave", this, &WaveEditorWindow::PasteWave);
  paste_wave_->setEnabled(false);
  wave_menu->addSeparator();
  wave_menu->addAction("Get All MicroWave Waves", this,
                       [this] { RunSequence(WaveSequence::kAllWaves, WindowId::kWaveReceive); });
  QAction* get_waves = wave_menu->addAction("Get All &User Waves", this,
                                            [this] { RunSequence(WaveSequence::kUserWaves, WindowId::kWaveReceive); });
  QAction* send_waves = wave_menu->addAction("Send All User Waves", this,
                                             [this] { RunSequence(WaveSequence::kUserWaves, WindowId::kWaveTransmit); });
  // Belongs to no menu: it is reached through its toolbar button ("nwv") and through the popup and
  // operations list, which call ResetWave directly.
  auto* initial_wave = new QAction("I&nitialize Wave", this);
  connect(initial_wave, &QAction::triggered, this, [this] { ApplyWaveOperation(ResetWave); });

  QToolBar* bar = addToolBar("Tools");
  bar->setObjectName("Toolbar1");
  bar->setMovable(false);
  // Each row gives a button its object name, its shorter text, its tip and the action it triggers.
  const struct {
    const char* key;
    const char* text;
    const char* tip;
    QAction* action;
  } buttons[] = {
      {"nwt", "New WT", "New WaveTable", initial_table},
      {"owt", "Open WTs", "Load WaveTable Bank", load_tables},
      {"swt", "Save WTs", "Save  WaveTable Bank", save_tables},
      {"cwt", "Copy WT", "Copy Current WaveTable", copy_table},
      {"pwt", "Paste WT", "Paste WaveTable", paste_table_},
      {"rwt", "Get WTs", "Receive User WaveTable Bank", get_tables},
      {"twt", "Send WTs", "Transmit User WaveTable Bank", send_tables},
      {"nwv", "New Wave", "Initial Wave", initial_wave},
      {"owv", "Open Waves", "Load User Wave Bank", load_waves},
      {"swv", "Save Waves", "Save User Wave Bank", save_waves},
      {"cwv", "Copy Wave", "Copy Wave", copy_wave},
      {"pwv", "Paste Wave", "Paste Wave", paste_wave_},
      {"rwv", "Get Waves", "Receive User Wave Bank", get_waves},
      {"wvt", "Send Waves", "Transmit  User Wave Bank", send_waves},
  };
  for (const auto& b : buttons) {
    // The separator splits the wavetable buttons from the wave buttons. The key is compared as a
    // std::string because comparing two const char* would compare pointers.
    if (b.key == std::string("nwv")) bar->addSeparator();
    QToolButton* tool = new QToolButton(bar);
    tool->setObjectName(b.key);
    // setDefaultAction copies the action's text and tip, so the button's own text and tip are set
    // after it.
    tool->setDefaultAction(b.action);
    tool->setText(b.text);
    tool->setToolTip(b.tip);
    bar->addWidget(tool);
  }
}

QWidget* WaveEditorWindow::BuildTablePart() {
  auto* part = new QWidget(this);
  auto* layout = new QVBoxLayout(part);
  layout->setContentsMargins(0, 0, 0, 0);
  // Fills with every wavetable name, so the combo index is the wavetable number. activated fires
  // only on a user's choice, so setting the index from code, as Refresh does, never calls
  // ChooseWavetable.
  wt_list_ = new QComboBox(part);
  wt_list_->setObjectName("WTlist");
  wt_list_->setToolTip("Select Wavetable");
  for (const std::string& name : WavetableNames()) wt_list_->addItem(Text(name));
  connect(wt_list_, &QComboBox::activated, this, &WaveEditorWindow::ChooseWavetable);
  layout->addWidget(wt_list_);

  // Columns: step number, a zero-width column 1, wave number and step picture.
  steps_ = new QTableWidget(kStepsPerTable, 4, part);
  steps_->setObjectName("PFGrid");
  steps_->setToolTip("Click left column to reset step / click right column to select step");
  steps_->setHorizontalHeaderLabels({"Step", "", "Wave", ""});
  steps_->verticalHeader()->hide();
  steps_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  steps_->setSelectionMode(QAbstractItemView::NoSelection);
  steps_->setTabKeyNavigation(false);
  steps_->setIconSize(kStepPicture);
  steps_->setColumnWidth(kStepColumn, 40);
  steps_->setColumnWidth(1, 0);
  steps_->setColumnWidth(kWaveColumn, 48);
  steps_->setColumnWidth(kPictureColumn, kStepPicture.width() + 8);
  // Every cell gets an item up front, so ShowStep and StepClicked can use item() without null
  // checks.
  for (int row = 0; row < kStepsPerTable; ++row) {
    steps_->setRowHeight(row, kStepPicture.height() + 4);
    for (int column = 0; column < 4; ++column) steps_->setItem(row, column, new QTableWidgetItem);
    steps_->item(row, kStepColumn)->setText(QString::number(row));
  }
  // The fixed width is the sum of the column widths (40 + 0 + 48 + 72) plus the vertical scroll
  // bar and a small margin.
  steps_->setFixedWidth(40 + 48 + kStepPicture.width() + 8 + steps_->verticalScrollBar()->sizeHint().width() + 6);
  connect(steps_, &QTableWidget::cellClicked, this, &WaveEditorWindow::StepClicked);
  layout->addWidget(steps_, 1);
  // Shown in place of the step grid when ChooseWavetable reports that the table is not known.
  arithmetic_ = new QLabel("ARITHMETICALY GENERATED", part);
  arithmetic_->setObjectName("ARLab");
  arithmetic_->setAlignment(Qt::AlignCenter);
  arithmetic_->setWordWrap(true);
  arithmetic_->hide();
  layout->addWidget(arithmetic_, 1);

  ut_list_ = new QComboBox(part);
  ut_list_->setObjectName("UTList");
  ut_list_->setToolTip("Choose WaveTable storage location");
  // User tables only, so the index is the table number minus kFirstUserWavetable; SetTablePlace
  // receives that index as is.
  for (int t = kFirstUserWavetable; t < kWavetableCount; ++t) ut_list_->addItem(Text(WavetableNames()[t]));
  // Connected after the items are added, so filling the combo, which makes index 0 current, sends
  // nothing to editor_.
  connect(ut_list_, &QComboBox::currentIndexChanged, this, [this](int index) { editor_.SetTablePlace(index); });
  layout->addWidget(ut_list_);
  auto* send_row = new QHBoxLayout;
  auto* send = NamedButton(part, "SendToUWTCom", "Send to User WaveTable",
                           "Send the wavetable to the user wavetable chosen above");
  connect(send, &QPushButton::clicked, this, &WaveEditorWindow::SendToUserTable);
  auto_table_ = new QCheckBox("Auto", part);
  auto_table_->setObjectName("SwTCheck");
  auto_table_->setToolTip("Send the wavetable after each change");
  send_row->addWidget(send, 1);
  send_row->addWidget(auto_table_);
  layout->addLayout(send_row);
  // ShowAutoSends then re-reads both flags from editor_, so both boxes show what editor_ holds
  // after the change.
  connect(auto_table_, &QCheckBox::toggled, this, [this](bool on) {
    editor_.SetAutoTableSend(on);
    ShowAutoSends();
  });
  return part;
}

QWidget* WaveEditorWindow::BuildWaveLists() {
  auto* part = new QWidget(this);
  auto* layout = new QVBoxLayout(part);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel("Waves", part));
  wv_list_ = new QListWidget(part);
  wv_list_->setObjectName("WVList");
  wv_list_->setToolTip("ROM Wave address");
  wv_list_->setUniformItemSizes(true);
  // Uniform item sizes spare the list from measuring each of its kWaveLabels rows.
  for (int w = 0; w < kWaveLabels; ++w) wv_list_->addItem(Text(WaveLabel(w)));
  // currentRowChanged gives -1 when the list loses its current row; that case is ignored.
  // ShowChoice sets the row with signals blocked, so this runs only for a user's choice.
  connect(wv_list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    editor_.ChooseWave(row);
    ShowChoice();
  });
  layout->addWidget(wv_list_, 2);
  layout->addWidget(new QLabel("User waves", part));
  uw_list_ = new QListWidget(part);
  uw_list_->setObjectName("UWList");
  uw_list_->setToolTip("RAM Wave address (user)");
  uw_list_->setUniformItemSizes(true);
  for (int w = kFirstUserWave; w < kWaveLabels; ++w) uw_list_->addItem(Text(WaveLabel(w)));
  // Here the row is counted from kFirstUserWave, not the wave number.
  connect(uw_list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    editor_.ChooseUserWave(row);
    ShowChoice();
  });
  layout->addWidget(uw_list_, 1);
  // Sized to fit the sample text "U-1249" plus room for the scroll bar.
  part->setFixedWidth(wv_list_->fontMetrics().horizontalAdvance("U-1249") + 48);
  return part;
}

QWidget* WaveEditorWindow::BuildWavePart() {
  auto* part = new QWidget(this);
  auto* layout = new QVBoxLayout(part);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* labels = new QGridLayout;
  const struct {
    const char* caption;
    const char* name;
    QLabel** label;
  } rows[] = {{"Step:", "StepNo", &step_no_},
              {"Wave:", "WaveNo", &wave_no_},
              {"Sample:", "SampleNo", &sample_no_},
              {"Value:", "SampVal", &samp_val_}};
  // All four caption and value pairs share one grid row: captions in even columns, values in odd.
  for (int i = 0; i < 4; ++i) {
    labels->addWidget(new QLabel(rows[i].caption, part), 0, 2 * i);
    *rows[i].label = new QLabel(part);
    (*rows[i].label)->setObjectName(rows[i].name);
    (*rows[i].label)->setFrameShape(QFrame::Panel);
    (*rows[i].label)->setFrameShadow(QFrame::Sunken);
    (*rows[i].label)->setMinimumWidth(56);
    labels->addWidget(*rows[i].label, 0, 2 * i + 1);
  }
  // Shows 0 until StepClicked sets it.
  step_no_->setText("0");
  layout->addLayout(labels);

  auto* frame = new QWidget(part);
  frame->setObjectName("Waves");
  // A context-menu request on the frame outside the drawing opens the same popup; the drawing
  // emits MenuRequested itself on a right press.
  frame->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* frame_layout = new QVBoxLayout(frame);
  frame_layout->setContentsMargins(0, 0, 0, 0);
  drawing_ = new WaveDrawing(frame);
  drawing_->setObjectName("PicStartWave");
  drawing_->setToolTip("Click and drag to draw/edit waveform");
  frame_layout->addWidget(drawing_, 1);
  hss_ = new QScrollBar(Qt::Horizontal, frame);
  hss_->setObjectName("HSS");
  // One position per sample, 0..63; the value indexes editor_.Wave() in the valueChanged handler
  // below and in ShowWave.
  hss_->setRange(0, kSamplesPerWave - 1);
  // A value control: it takes the focus as a slider does, and the arrow keys move it.
  hss_->setFocusPolicy(Qt::StrongFocus);
  frame_layout->addWidget(hss_);
  layout->addWidget(frame, 1);
  connect(drawing_, &WaveDrawing::SampleDrawn, this, &WaveEditorWindow::Drawn);
  // Pointed only updates the labels; samples reach editor_ through SampleDrawn and Drawn.
  connect(drawing_, &WaveDrawing::Pointed, this, [this](int sample, int value) {
    sample_no_->setText(QString::number(sample));
    samp_val_->setText(QString::number(value));
  });
  // A stroke that wrote samples counts as one change, so auto sending starts once per stroke
  // rather than once per sample.
  connect(drawing_, &WaveDrawing::StrokeEnded, this, &WaveEditorWindow::WaveChanged);
  connect(hss_, &QScrollBar::valueChanged, this, [this](int v) {
    sample_no_->setText(QString::number(v));
    // The value label updates only while wv_list_ has a current row.
    if (wv_list_->currentRow() >= 0) samp_val_->setText(QString::number(editor_.Wave()[v]));
  });

  auto* popup = new QMenu(this);
  popup->setObjectName("WavePopup");
  popup->addAction("&Copy Wave", this, &WaveEditorWindow::CopyWave);
  QAction* popup_paste = popup->addAction("&Paste Wave", this, &WaveEditorWindow::PasteWave);
  popup->addAction("&Invert Wave", this, [this] { ApplyWaveOperation(InvertWave); });
  popup->addAction("I&nitialize Wave", this, [this] { ApplyWaveOperation(ResetWave); });
  // QAction::changed fires when paste_wave_ is enabled or disabled, so the popup's paste item
  // follows it.
  connect(paste_wave_, &QAction::changed, popup_paste, [this, popup_paste] { popup_paste->setEnabled(paste_wave_->isEnabled()); });
  popup_paste->setEnabled(false);
  // The drawing reports global positions, but the frame's request is in frame coordinates and is
  // mapped to global first.
  connect(drawing_, &WaveDrawing::MenuRequested, popup, [popup](QPoint at) { popup->popup(at); });
  connect(frame, &QWidget::customContextMenuRequested, popup,
          [popup, frame](QPoint at) { popup->popup(frame->mapToGlobal(at)); });

  auto* bottom = new QHBoxLayout;
  auto* operations = new QListWidget(part);
  operations->setObjectName("WaveMenu");
  operations->addItems({"RESET", "INVERT", "REVERSE"});
  // Tall enough for exactly its three rows.
  operations->setFixedHeight(operations->sizeHintForRow(0) * 3 + 2 * operations->frameWidth() + 4);
  operations->setFixedWidth(operations->fontMetrics().horizontalAdvance("REVERSE") + 32);
  connect(operations, &QListWidget::itemClicked, this, [this, operations](QListWidgetItem* item) {
    // In the same order as the items RESET, INVERT and REVERSE; the clicked item's row picks the
    // operation, so an added item needs an added entry here.
    static void (*const kOperations[])(WaveSamples&) = {ResetWave, InvertWave, ReverseWave};
    ApplyWaveOperation(kOperations[operations->row(item)]);
  });
  bottom->addWidget(operations);
  auto* store = new QVBoxLayout;
  suw_list_ = new QComboBox(part);
  suw_list_->setObjectName("SUWList");
  suw_list_->setToolTip("Choose Wave storage location");
  for (int w = kFirstUserWave; w < kWaveLabels; ++w) suw_list_->addItem(Text(WaveLabel(w)));
  // Like ut_list_: the index counts from kFirstUserWave and goes to SetWavePlace as is.
  connect(suw_list_, &QComboBox::currentIndexChanged, this, [this](int index) { editor_.SetWavePlace(index); });
  store->addWidget(suw_list_);
  auto* send_row = new QHBoxLayout;
  auto* send = NamedButton(part, "SendToUVCom", "Send to User Wave", "Send the wave to the user wave chosen above");
  connect(send, &QPushButton::clicked, this, &WaveEditorWindow::SendToUserWave);
  auto_wave_ = new QCheckBox("Auto", part);
  auto_wave_->setObjectName("SWvCheck");
  auto_wave_->setToolTip("Send the wave and the wavetable after each change");
  connect(auto_wave_, &QCheckBox::toggled, this, [this](bool on) {
    editor_.SetAutoWaveSend(on);
    ShowAutoSends();
  });
  send_row->addWidget(send, 1);
  send_row->addWidget(auto_wave_);
  store->addLayout(send_row);
  store->addStretch();
  bottom->addLayout(store, 1);
  layout->addLayout(bottom);
  return part;
}

QWidget* WaveEditorWindow::BuildTemplates() {
  auto* part = new QWidget(this);
  auto* layout = new QVBoxLayout(part);
  layout->setContentsMargins(0, 0, 0, 0);
  const struct {
    bool tables;
    const char* grid_name;
    const char* heading;
    const char* grid_tip;
    const char* add_name;
    const char* add_tip;
    const char* file_name;
    QTableWidget** grid;
  } parts[] = {
      {true, "TBGrid", "WaveTableTmp", "Double-Click to Apply WaveTable", "BankAdd0",
       "Add current WaveTable to templates", "BankFL0", &table_grid_},
      {false, "WBGrid", "Wave Templates", "Double-Click to Apply sequence", "BankAdd1",
       "Add current pattern to templates", "BankFL1", &wave_grid_},
  };
  // Both halves are built the same way; the tables flag picks the wavetable or the wave side for
  // each handler.
  for (const auto& p : parts) {
    *p.grid = TemplateGrid(p.grid_name, p.heading, p.grid_tip, part);
    layout->addWidget(*p.grid, 1);
    auto* row = new QHBoxLayout;
    auto* add = NamedButton(part, p.add_name, "Add", p.add_tip);
    auto* files = NamedButton(part, p.file_name, "File", "Load /Save From File");
    row->addWidget(add);
    row->addWidget(files);
    layout->addLayout(row);
    const bool tables = p.tables;
    // The conditional picks one of two member-function pointers of the same type.
    connect(add, &QPushButton::clicked, this, tables ? &WaveEditorWindow::AddTableTemplate : &WaveEditorWindow::AddWaveTemplate);
    // One menu per half, made once and popped up just below its File button.
    QMenu* menu = TemplateFileMenu(tables);
    connect(files, &QPushButton::clicked, menu, [menu, files] { menu->popup(files->mapToGlobal(QPoint(0, files->height()))); });
    // Double-clicking a row applies the template at that row.
    connect(*p.grid, &QTableWidget::cellDoubleClicked, this,
            [this, tables](int r, int) { tables ? ApplyTableTemplate(r) : ApplyWaveTemplate(r); });
  }
  return part;
}

// Only moves the combo to editor_'s current wavetable; the steps are not redrawn.
void WaveEditorWindow::Refresh() {
  const QSignalBlocker quiet(wt_list_);
  wt_list_->setCurrentIndex(editor_.CurrentWavetable());
}

void WaveEditorWindow::ParameterChanged(int p, int instrument) {
  // Reacts only to the wavetable parameter of the current instrument.
  if (p == param::kWavetable && instrument == session_.workspace.current_instrument) Refresh();
}

void WaveEditorWindow::ChooseWavetable(int table) {
  // known decides whether the step grid or the arithmetic label shows.
  const bool known = editor_.ChooseWavetable(table);
  {
    // Blocked so that syncing the place does not call SetTablePlace back.
    const QSignalBlocker quiet(ut_list_);
    ut_list_->setCurrentIndex(editor_.TablePlace());
  }
  steps_->setVisible(known);
  arithmetic_->setVisible(!known);
  if (known) ShowSteps();
}

void WaveEditorWindow::TableStored(int table, bool show) {
  // When show is false, nothing is redrawn.
  if (!show) return;
  // The steps are redrawn only when editor_.ShowTable reports true.
  if (editor_.ShowTable(waves_.stores.Table(table))) ShowSteps();
  // The answer for the chosen table shows its steps, unless the instrument generates that table.
  if (table == wt_list_->currentIndex() && IsFetchedWavetable(table)) {
    steps_->show();
    arithmetic_->hide();
  }
}

void WaveEditorWindow::WaveStored(int wave) {
  // Redraws only the steps that use the stored wave: if wave 300 sits in steps 2 and 7, only those
  // two rows change.
  for (int step = 0; step < kStepsPerTable; ++step) {
    if (editor_.Table()[step] == wave) ShowStep(step);
  }
}

void WaveEditorWindow::ShowSteps() {
  for (int step = 0; step < kStepsPerTable; ++step) ShowStep(step);
}

void WaveEditorWindow::ShowStep(int step) {
  const int wave = editor_.Table()[step];
  steps_->item(step, kWaveColumn)->setText(QString::number(wave));
  QTableWidgetItem* picture = steps_->item(step, kPictureColumn);
  // IsStoredWave is checked first, so waves_.stores.Wave is only called for a stored wave number.
  const Bytes* slot = IsStoredWave(wave) ? &waves_.stores.Wave(wave) : nullptr;
  // A slot without a full kWaveDumpLength dump has its picture cleared; the row still shows the
  // wave number.
  if (slot != nullptr && HoldsDump(*slot, kWaveDumpLength)) {
    picture->setIcon(QIcon(StepPicture(ReadWaveSamples(*slot), kStepPicture)));
  } else {
    picture->setIcon(QIcon());
  }
}

void WaveEditorWindow::StepClicked(int row, int column) {
  QFont plain = steps_->font();
  QFont bold = plain;
  bold.setBold(true);
  // The row of the old current step is un-bolded before editor_ can change the current step.
  for (int c = 0; c < 4; ++c) steps_->item(editor_.CurrentStep(), c)->setFont(plain);
  step_no_->setText(QString::number(row));
  // Only the clicked cell is bolded, not its whole row.
  steps_->item(row, column)->setFont(bold);
  // A click in the step column empties that step and redraws its row without selecting it; a click
  // elsewhere selects the step, and the choice is redrawn only when SelectStep reports true.
  if (column == kStepColumn) {
    editor_.EmptyStep(row);
    ShowStep(row);
  } else if (editor_.SelectStep(row)) {
    ShowChoice();
  }
}

void WaveEditorWindow::ShowChoice() {
  const int wave = editor_.ChosenWave();
  // With no chosen wave (negative), nothing is shown or synced.
  if (wave < 0) return;
  {
    // Each list is set with signals blocked, so its handler does not call ChooseWave or
    // ChooseUserWave again.
    const QSignalBlocker quiet(wv_list_);
    wv_list_->setCurrentRow(wave);
  }
  // uw_list_ moves only when the chosen wave is a user wave.
  if (editor_.UserWave() >= 0) {
    const QSignalBlocker quiet(uw_list_);
    uw_list_->setCurrentRow(editor_.UserWave());
  }
  {
    const QSignalBlocker quiet(suw_list_);
    suw_list_->setCurrentIndex(editor_.WavePlace());
  }
  wave_no_->setText(Text(WaveLabel(wave) + " "));
  ShowWave();
  // Redraws the current step's row, since its wave number and picture may have changed.
  ShowStep(editor_.CurrentStep());
}

void WaveEditorWindow::ShowWave() {
  drawing_->SetWave(editor_.Wave());
  // The sample labels follow the scroll bar's position, not the last mouse position.
  sample_no_->setText(QString::number(hss_->value()));
  samp_val_->setText(QString::number(editor_.Wave()[hss_->value()]));
}

void WaveEditorWindow::ShowAutoSends() {
  // Without blocking, setChecked would re-enter the toggled handlers and call editor_ back.
  const QSignalBlocker quiet_wave(auto_wave_);
  const QSignalBlocker quiet_table(auto_table_);
  auto_wave_->setChecked(editor_.AutoWaveSend());
  auto_table_->setChecked(editor_.AutoTableSend());
}

void WaveEditorWindow::Drawn(int index, int value) {
  // ShowWave then loads editor_'s wave into the drawing, replacing the drawing's own copy, so the
  // drawing shows what editor_ stored.
  editor_.SetSample(index, value);
  ShowWave();
}

void WaveEditorWindow::ApplyWaveOperation(void (*operation)(WaveSamples&)) {
  // The changed wave is then handled like the end of a drawn stroke.
  editor_.Apply(operation);
  WaveChanged();
}

void WaveEditorWindow::WaveChanged() {
  ShowWave();
  // Auto sending starts only when editor_'s auto wave send flag is on.
  if (editor_.AutoWaveSend()) AutoWave();
}

void WaveEditorWindow::AutoWave() {
  // The wait cursor set here is undone by restoreOverrideCursor in AutoWaveEnded.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  editor_.StartAutoSend();
  // While busy, drags still report the position but write no samples and end no stroke.
  drawing_->SetBusy(true);
  ShowChoice();
  // The steps of the wave just stored show it.
  ShowSteps();
  auto_timer_.start();
}

void WaveEditorWindow::AutoWaveEnded() {
  // The drawing takes no input while EndAutoSend runs and the choice is redrawn; only then does it
  // become active and writable again.
  drawing_->setEnabled(false);
  editor_.EndAutoSend();
  ShowChoice();
  auto_timer_.stop();
  QApplication::restoreOverrideCursor();
  drawing_->setEnabled(true);
  drawing_->SetBusy(false);
}

void WaveEditorWindow::SendToUserWave() {
  editor_.SendToUserWave();
  // Every step row is redrawn after the send.
  ShowSteps();
}

void WaveEditorWindow::SendToUserTable() { editor_.SendToUserTable(); }

void WaveEditorWindow::CopyWave() {
  editor_.CopyWave();
  // Enabling paste_wave_ also enables the popup's paste item through its changed signal.
  paste_wave_->setEnabled(true);
}

void WaveEditorWindow::PasteWave() {
  // Only a paste that editor_ reports as done counts as a change, so it can start auto sending.
  if (editor_.PasteWave()) WaveChanged();
}

void WaveEditorWindow::CopyTable() {
  editor_.CopyTable();
  paste_table_->setEnabled(true);
}

void WaveEditorWindow::PasteTable() {
  // The steps are redrawn only when editor_ reports that the paste happened.
  if (editor_.PasteTable()) ShowSteps();
}

void WaveEditorWindow::InitialTable() {
  editor_.InitialTable();
  ShowSteps();
}

void WaveEditorWindow::RunSequence(WaveSequence mode, WindowId window) {
  // The mode is set before the window opens, so it is already in place when the window appears.
  waves_.SetMode(mode);
  session_.windows.Open(window);
}

void WaveEditorWindow::LoadFile(WaveFileKind kind) {
  // A failed or cancelled load redraws nothing.
  if (!files_.Load(kind)) return;
  // Template files refresh their grid; every other kind refreshes the step grid.
  if (kind == WaveFileKind::kWavetableTemplates || kind == WaveFileKind::kWaveTemplates) {
    ShowTemplates(kind == WaveFileKind::kWavetableTemplates);
  } else {
    ShowSteps();
  }
}

void WaveEditorWindow::AddTableTemplate() {
  // The new template is named after the current wavetable's name in wt_list_.
  editor_.AddTableTemplate(wt_list_->currentText().toStdString());
  ShowTemplates(true);
}

void WaveEditorWindow::AddWaveTemplate() {
  editor_.AddWaveTemplate();
  ShowTemplates(false);
}

void WaveEditorWindow::ApplyTableTemplate(int row) {
  // The steps are redrawn only when editor_ reports that the template was applied.
  if (editor_.ApplyTableTemplate(row)) ShowSteps();
}

void WaveEditorWindow::ApplyWaveTemplate(int row) {
  // An applied wave template is handled like a drawn change, including auto sending.
  if (editor_.ApplyWaveTemplate(row)) WaveChanged();
}

void WaveEditorWindow::ShowTemplates(bool tables) {
  QTableWidget* grid = tables ? table_grid_ : wave_grid_;
  const TemplateList& list = editor_.Templates(tables);
  // Setting the count to 0 first drops every old row and item before the grid is rebuilt.
  grid->setRowCount(0);
  grid->setRowCount(list.Count());
  for (int r = 0; r < list.Count(); ++r) {
    grid->setItem(r, 0, new QTableWidgetItem(Text(TemplatePosition(r))));
    // Template names are read as Latin-1 bytes.
    grid->setItem(r, 1, new QTableWidgetItem(QString::fromLatin1(list.Name(r).c_str())));
  }
}

QMenu* WaveEditorWindow::TemplateFileMenu(bool tables) {
  // kind is captured by value in the save and load actions below.
  const WaveFileKind kind = tables ? WaveFileKind::kWavetableTemplates : WaveFileKind::kWaveTemplates;
  auto* menu = new QMenu(this);
  menu->setObjectName(tables ? "TableTemplateMenu" : "WaveTemplateMenu");
  menu->addAction(tables ? "&Save WaveTable Templates" : "&Save Wave Templates", this,
                  [this, kind] { files_.Save(kind); });
  menu->addAction(tables ? "&Load WaveTable Templates" : "&Load Wave Templates", this,
                  [this, kind] { LoadFile(kind); });
  // The list is cleared in editor_ and the grid redrawn empty.
  menu->addAction(tables ? "&Clear WaveTable Templates" : "&Clear Wave Templates", this, [this, tables] {
    editor_.Templates(tables).Clear();
    ShowTemplates(tables);
  });
  return menu;
}

}  // namespace vexlo
