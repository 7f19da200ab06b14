/*
 * Builds the program's main window: a sound panel stacked over a multi panel, a column of editor
 * buttons with a remote slider, the multi bank grid, two sound bank grids, a status bar, menus and
 * a toolbar. Pop-up menu choices and grid events go to workspace operations such as select, drop,
 * copy, paste and initialize. Observer notices (stored sounds and multis, installed banks, status
 * texts, mode changes) keep the grids, bold marks and entry states in step. SwitchMode swaps
 * panels, menus and buttons, and RefreshEnabling recomputes entry states after each change. Load
 * must follow construction to fill the grids, show the current location and place the window.
 */
#include "windows/main/main_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/config_file.h"
#include "core/edit_mode.h"
#include "core/sound_record.h"
#include "core/texts.h"
#include "core/window_id.h"
#include "library/dropped_records.h"
#include "library/librarian_ops.h"
#include "library/unstored_edits.h"
#include "midi/messages.h"
#include "multi/multi_record.h"
#include "widgets/record_drag.h"
#include "widgets/slider.h"
#include "windows/main/bank_grid.h"
#include "windows/main/popup_menus.h"
#include "windows/main/sound_panel.h"
#include "windows/multi/multi_panel.h"
#include "windows/sound/section_restore.h"

namespace vexlo {

namespace {

constexpr int kTwipsPerPixel = 15;
// 900 / 15 = 60 pixels for the editor button column.
constexpr int kMenuPanelWidth = 900 / kTwipsPerPixel;
// Shown by Load when the banks hold only initial sounds.
constexpr const char* kFirstStartHint =
    "Only initial sounds here: Midi > Get Data > All Sound Data fetches the instrument's sounds";

// One button of the editor column: its caption, its tool tip and the window it opens.
struct EditorButton {
  const char* caption;
  const char* tool_tip;
  WindowId window;
};
// Six entries, read by index into buttons Pmenu1 to Pmenu6.
const EditorButton kEditorButtons[] = {
    {"Param", "Sound Parameters", WindowId::kSoundParameters}, {"W-Env", "Wave Envelope", WindowId::kWaveEnvelope},
    {"Mod", "Modulation", WindowId::kModulationMatrix},        {"Modif", "Modifiers", WindowId::kModifiers},
    {"Arp", "Arpeggiator", WindowId::kArpeggiator},            {"Filter", "Filter", WindowId::kFilter}};

QString Latin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

QPushButton* PanelButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // Reached with Tab; a click leaves the focus in the grid.
  button->setFocusPolicy(Qt::TabFocus);
  // Fixed height; at least as wide as its hint.
  button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  return button;
}

}  // namespace

MainWindow::MainWindow(Session& session, QWidget* parent)
    : QMainWindow(parent),
      SessionWindow(*this, session),
      files_(session.workspace, session.file_dialogs, session.ports.Input(), session.ports.Keyboard(), session.observers,
             session.messages) {
  setObjectName("RCmain");
  // Created before the central area, whose grid and panel connections call into it.
  popups_ = new PopupMenus(session_, this);
  BuildCentralArea();
  BuildStatusBar();
  BuildMenus();
  BuildToolbar();
  AcceptFileDrops();

  connect(popups_, &PopupMenus::CopySoundChosen, this, &MainWindow::CopySoundEntry);
  connect(popups_, &PopupMenus::PasteSoundChosen, this, &MainWindow::PasteSoundEntry);
  // Save entries go straight to the file operations and use no grid state.
  connect(popups_, &PopupMenus::SaveSoundChosen, this, [this] { files_.SaveSingleSound(); });
  connect(popups_, &PopupMenus::LoadSoundChosen, this, &MainWindow::LoadSoundFromPopup);
  connect(popups_, &PopupMenus::InitializeSoundChosen, this, &MainWindow::InitializeSoundFromPopup);
  connect(popups_, &PopupMenus::CopyMultiChosen, this, &MainWindow::CopyMultiEntry);
  connect(popups_, &PopupMenus::PasteMultiChosen, this, &MainWindow::PasteMultiEntry);
  connect(popups_, &PopupMenus::SaveMultiChosen, this, [this] { files_.SaveSingleMulti(); });
  connect(popups_, &PopupMenus::LoadMultiChosen, this, &MainWindow::LoadSingleMultiAndSend);
  connect(popups_, &PopupMenus::InitializeMultiChosen, this, [this] {
    // Nothing is initialized while no multi row is selected.
    const int row = multi_grid_->SelectedRow();
    if (row >= 0) InitializeMulti(session_.workspace, session_.ports.Output(), session_.observers, row);
  });
  connect(popups_, &PopupMenus::EditInstrumentSoundChosen, this, [this](int instrument) {
    // Set before EditSoundInMulti, which takes the sound of current_instrument.
    session_.workspace.current_instrument = instrument;
    EditSoundInMulti();
  });
  connect(popups_, &PopupMenus::InstrumentPasted, this, [this](int i) { multi_panel_->ShowMultiInstrument(i); });
  connect(popups_, &PopupMenus::InstrumentSwitchChosen, this, &MainWindow::SwitchInstrument);
  // The other windows' questions which instrument to show.
  connect(&session_.windows, &WindowRequests::InstrumentSwitchRequested, this, &MainWindow::InstrumentSwitchRequested);
  connect(&session_.windows, &WindowRequests::ChannelsMenuRequested, this, &MainWindow::InstrumentMenuRequested);

  // Clicks on the second status label are caught by eventFilter, which rebuilds the parameter
  // tables.
  status_b_->installEventFilter(this);
}

void MainWindow::BuildCentralArea() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);

  // The sound panel lies over the multi panel; the mode shows one of them.
  auto* panels = new QWidget(central);
  // Both panels share cell 0,0. The sound panel is added last and lies on top; SwitchMode and
  // ShowSoundOfMulti hide one of them.
  auto* stack = new QGridLayout(panels);
  stack->setContentsMargins(0, 0, 0, 0);
  multi_panel_ = new MultiPanel(session_, panels);
  sound_panel_ = new SoundPanel(session_, panels);
  stack->addWidget(multi_panel_, 0, 0, Qt::AlignTop | Qt::AlignLeft);
  stack->addWidget(sound_panel_, 0, 0, Qt::AlignTop | Qt::AlignLeft);
  layout->addWidget(panels);
  connect(multi_panel_, &MultiPanel::InstrumentSelected, this, &MainWindow::InstrumentSelected);
  // The section labels of the sound panel, by row: voicing and quality share the last.
  sound_panel_->SetSectionEditorsAvailable(true);
  connect(sound_panel_, &SoundPanel::EditorRequested, this, [this](int row) {
    static constexpr WindowId kRowWindows[] = {WindowId::kOsc1, WindowId::kOsc2, WindowId::kWave1, WindowId::kWave2,
                                               WindowId::kMixer};
    // Rows 0 to 4 open one window each; any other row, for example 5, opens both Quality and
    // Voice.
    if (row >= 0 && row < 5) {
      session_.windows.Open(kRowWindows[row]);
    } else {
      session_.windows.Open(WindowId::kQuality);
      session_.windows.Open(WindowId::kVoice);
    }
  });
  connect(multi_panel_, &MultiPanel::ChannelsMenuRequested, this, &MainWindow::InstrumentMenuRequested);
  connect(multi_panel_, &MultiPanel::ControllerWindowRequested, this, Opener(WindowId::kMultiControls));
  multi_panel_->SetMultiWindowAvailable(true);
  multi_panel_->SetControllerWindowAvailable(true);
  connect(multi_panel_, &MultiPanel::MultiWindowRequested, this, Opener(WindowId::kMultiEdit));

  auto* lower = new QHBoxLayout;
  lower->setSpacing(2);
  menu_panel_ = new QFrame(central);
  menu_panel_->setObjectName("MenuP");
  menu_panel_->setFrameShape(QFrame::StyledPanel);
  menu_panel_->setFixedWidth(kMenuPanelWidth);
  auto* menu_layout = new QVBoxLayout(menu_panel_);
  menu_layout->setContentsMargins(2, 2, 2, 2);
  // Names run from 1: Pmenu1 opens Param, Pmenu6 opens Filter.
  for (int i = 0; i < 6; ++i) {
    const EditorButton& entry = kEditorButtons[i];
    QPushButton* button = PanelButton("Pmenu" + QString::number(i + 1), entry.caption, menu_panel_);
    button->setToolTip(entry.tool_tip);
    connect(button, &QPushButton::clicked, this, Opener(entry.window));
    menu_layout->addWidget(button);
  }
  remote_slider_ = new Slider(Qt::Vertical, menu_panel_);
  remote_slider_->setObjectName("vs1");
  // Disabled until SetControllerToSlider gives it a target.
  remote_slider_->setRange(0, 127);
  remote_slider_->setToolTip("Remote slider: moves the slider that has the focus");
  remote_slider_->setEnabled(false);
  remote_slider_->setMinimumHeight(60);
  connect(remote_slider_, &QSlider::valueChanged, this, [this](int value) {
    // Moves made while the workspace refreshes, or with no target, go nowhere.
    if (!session_.workspace.refreshing && remote_target_ != nullptr) remote_target_->Move(value);
  });
  menu_layout->addWidget(remote_slider_, 1, Qt::AlignHCenter);
  lower->addWidget(menu_panel_);

  multi_grid_ = new BankGrid("MlGrid", "", central);
  // A drag from a row carries that row's record; BankGrid starts no drag for a record that is not
  // whole.
  multi_grid_->SetRecordSource([this](int row) { return session_.workspace.multi_bank[row]; }, kMultiRecordMime);
  // Only drags from this grid itself are refused.
  multi_grid_->AcceptRecordDrops(kMultiRecordMime, {});
  connect(multi_grid_, &BankGrid::RecordDropped, this, [this](const Bytes& record, int row, bool write) {
    // write carries whether the drag's source asked for writing to the instrument.
    DropMulti(session_.workspace, session_.ports.Output(), session_.observers, record, row, write);
  });
  connect(multi_grid_, &BankGrid::CellEntered, this, &MainWindow::MultiCellEntered);
  connect(multi_grid_, &BankGrid::MenuRequested, this, [this](const QPoint& global) {
    popups_->PopUpMulti(global, multi_grid_->SelectedRow());
  });
  lower->addWidget(multi_grid_, 1);

  auto* banks = new QVBoxLayout;
  auto* grids = new QHBoxLayout;
  for (int bank = 0; bank < kBankCount; ++bank) {
    // Bank 0's rows take the prefix A and bank 1's the prefix B.
    auto* grid = new BankGrid("PrGrid" + QString::number(bank), bank == 0 ? "A" : "B", central);
    // bank is captured by value, so each grid reads and drops into its own bank.
    grid->SetRecordSource([this, bank](int row) { return session_.workspace.sound_banks[bank][row]; },
                          kSoundRecordMime);
    connect(grid, &BankGrid::RecordDropped, this, [this, bank](const Bytes& record, int row, bool write) {
      DropSound(session_.workspace, session_.ports.Output(), session_.observers, record, bank, row, write);
    });
    connect(grid, &BankGrid::CellEntered, this,
            [this, bank](int row, int column) { BankCellEntered(bank, row, column); });
    connect(grid, &BankGrid::MenuRequested, this, [this, grid](const QPoint& global) {
      // The sound pop-up learns only whether a row is selected.
      popups_->PopUpSound(global, grid->SelectedRow() >= 0);
    });
    grids->addWidget(grid);
    bank_grids_[bank] = grid;
  }
  // Records come from the Phantom banks and Genetics, not from one working bank to the other.
  bank_grids_[0]->AcceptRecordDrops(kSoundRecordMime, {bank_grids_[1]});
  bank_grids_[1]->AcceptRecordDrops(kSoundRecordMime, {bank_grids_[0]});
  banks->addLayout(grids, 1);
  auto* buttons = new QHBoxLayout;
  QPushButton* block_diagram = PanelButton("SSCommand1", "Block Diagram", central);
  QPushButton* phantom_sounds = PanelButton("PhantomS", "Phantom Sounds", central);
  phantom_multi_button_ = PanelButton("PhantomM", "Phantom Multies", central);
  // Each of the three buttons opens its own window, picked by comparing the pointer.
  for (QPushButton* button : {block_diagram, phantom_sounds, phantom_multi_button_}) {
    const WindowId id = button == block_diagram    ? WindowId::kBlockDiagram
                        : button == phantom_sounds ? WindowId::kPhantomSoundBanks
                                                   : WindowId::kPhantomMultiBanks;
    connect(button, &QPushButton::clicked, this, Opener(id));
    buttons->addWidget(button);
  }
  // Shown only in multi mode, together with Phantom Multies.
  edit_multi_button_ = PanelButton("EditMult", "Edit Multi", central);
  connect(edit_multi_button_, &QPushButton::clicked, this, Opener(WindowId::kMultiEdit));
  buttons->addWidget(edit_multi_button_);
  banks->addLayout(buttons);
  // The bank area gets stretch 2 against the multi grid's 1; the menu panel keeps its fixed width.
  lower->addLayout(banks, 2);
  layout->addLayout(lower, 1);

  setCentralWidget(central);
}

void MainWindow::BuildStatusBar() {
  progress_ = new QProgressBar(this);
  progress_->setObjectName("pbar");
  // KeyboardLevel writes values into this 0 to 127 range.
  progress_->setRange(0, 127);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  progress_->setMaximumWidth(100);
  status_a_ = new QLabel(this);
  status_a_->setObjectName("StatA");
  // Takes the room there is; a long text never widens the window.
  status_a_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  status_b_ = new QLabel(this);
  status_b_->setObjectName("StatB");
  status_b_->setMinimumWidth(80);
  status_b_->setToolTip("Click to rebuild the parameter tables");
  statusBar()->addWidget(progress_);
  statusBar()->addWidget(status_a_, 1);
  statusBar()->addWidget(status_b_);
}

void MainWindow::SetControllerToSlider(ControllerToSlider* slider) {
  remote_target_ = slider;
  // A null target disables the slider.
  remote_slider_->setEnabled(slider != nullptr);
}

void MainWindow::Load() {
  setWindowTitle("Vexlo");
  // State 1 is reset to 0 before ToggleInstrumentSettings runs, so the toggle starts from 0.
  if (session_.workspace.settings.instrument_settings_state == 1) {
    session_.workspace.settings.instrument_settings_state = 0;
    ToggleInstrumentSettings();
  }
  // The grids get their names before the current location is marked.
  BanksInstalled();
  MultiBankInstalled();
  // The panels show the current location from the start, not empty values.
  TakeUpCurrentLocation(session_.workspace, session_.observers);
  SwitchMode(session_.workspace.EditMode());
  if (OnlyInitialSounds(session_.workspace.sound_banks)) session_.observers.StatusText(kFirstStartHint);
  PlaceWindow();
  // Keys play notes from the start; the name box takes them only when clicked.
  bank_grids_[session_.workspace.current_bank]->setFocus();
  // Asks the instrument for its mode with the configured device id.
  session_.ports.Output().SendSysex(msg::ModeRequest(session_.workspace.settings.device_id));
}

void MainWindow::PlaceWindow() {
  // The size the layout asks for in the saved mode is the designed one.
  adjustSize();
  const QRect screen_area = screen()->availableGeometry();
  // Converts to twips in top, left, width, height order. For example, x = 100 and y = 50 give left
  // 1500 and top 750.
  const WindowRect designed{y() * kTwipsPerPixel, x() * kTwipsPerPixel, width() * kTwipsPerPixel,
                            height() * kTwipsPerPixel};
  const WindowRect placed = ApplyWindowPosition(session_.workspace.settings, screen_area.width() * kTwipsPerPixel,
                                                screen_area.height() * kTwipsPerPixel, designed);
  // Converted back with integer division.
  resize(placed.width / kTwipsPerPixel, placed.height / kTwipsPerPixel);
  // A window never moved is placed by the window manager.
  if (placed.top != designed.top || placed.left != designed.left) {
    move(placed.left / kTwipsPerPixel, placed.top / kTwipsPerPixel);
  }
}

void MainWindow::RecordWindowPosition() {
  // A window never shown, minimized or maximized keeps the place read at start.
  if (!isVisible() || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) return;
  Settings& settings = session_.workspace.settings;
  // The window rectangle is saved in twips, the unit PlaceWindow reads.
  settings.window_top = y() * kTwipsPerPixel;
  settings.window_left = x() * kTwipsPerPixel;
  settings.window_width = width() * kTwipsPerPixel;
  settings.window_height = height() * kTwipsPerPixel;
}

void MainWindow::SwitchMode(int mode) {
  Workspace& ws = session_.workspace;
  const bool multi = mode == kMultiMode;
  // A mode change from the instrument has set EditMode already.
  const bool back_to_sound_mode = !multi && shown_mode_ == kMultiMode;
  // For example, a window showing multi mode that switches to sound mode gives changed = true.
  const bool changed = shown_mode_ != (multi ? kMultiMode : kSoundMode);
  shown_mode_ = multi ? kMultiMode : kSoundMode;
  // Any mode other than kMultiMode counts as sound mode.
  ws.settings.edit_mode = multi ? kMultiMode : kSoundMode;
  // Sound mode always edits instrument 0.
  if (!multi) ws.current_instrument = 0;
  // Instrument 1 of the multi played some other sound: the sound under edit is
  // the current location's again, its name and its values alike.
  if (back_to_sound_mode && TakeUpCurrentSound(ws, session_.observers)) ShowCurrentLocation();
  // A parameter shown before belongs to the other mode's data.
  if (changed) {
    session_.observers.StatusText(multi ? "Multi mode" : "Sound mode");
    session_.observers.StatusTextB("");
  }

  // The multi buttons, entries and panel show only in multi mode; the sound entries and editor
  // column show only in sound mode.
  edit_multi_button_->setVisible(multi);
  phantom_multi_button_->setVisible(multi);
  actions_.sound_edit->menuAction()->setVisible(!multi);
  actions_.multi_edit->menuAction()->setVisible(multi);
  for (QAction* entry : actions_.multi_file_entries) entry->setVisible(multi);
  actions_.instrument_settings->setVisible(multi);
  actions_.instrument_settings_separator->setVisible(multi);
  menu_panel_->setVisible(!multi);
  sound_panel_->setVisible(!multi);
  multi_panel_->setVisible(multi);
  ShowToolbarForMode(multi);
  RefreshEnabling();

  // SoundModeEntered is emitted on every call that ends in sound mode, even when the mode did not
  // change.
  if (multi) {
    multi_panel_->ShowMulti();
  } else {
    sound_panel_->ShowSoundPanel();
    emit SoundModeEntered();
  }
}

void MainWindow::ModeEntry(int mode) {
  // Multi mode already: the entry returns from an instrument's sound to the
  // plain multi view. The Sound entry always changes the mode, so the grids
  // never select for an instrument while the window looks like Sound mode.
  if (mode == kMultiMode && InMultiMode(session_.workspace)) {
    ShowSoundOfMulti(false);
    return;
  }
  // Worked out before SwitchMode changes the workspace's edit mode.
  const bool back_to_sound_mode = mode == kSoundMode && InMultiMode(session_.workspace);
  SwitchMode(mode);
  Workspace& ws = session_.workspace;
  // Tells the instrument the new mode.
  session_.ports.Output().SendSysex(msg::ModeChange(ws.settings.device_id, ws.EditMode()));
  // The instrument plays the sound the panel shows, as after a click on its row.
  if (back_to_sound_mode) session_.edit_path.SelectSound(ws.current_bank, ws.current_sound);
}

void MainWindow::EditSoundInMulti() {
  // The grid marks move only when TakeInstrumentSound reports a change; the sound view shows
  // either way.
  if (TakeInstrumentSound(session_.workspace, session_.observers, session_.workspace.current_instrument)) ShowCurrentLocation();
  ShowSoundOfMulti(true);
}

void MainWindow::ShowCurrentLocation() {
  const Workspace& ws = session_.workspace;
  // With two banks, 1 - bank is the other one; it loses its mark.
  bank_grids_[1 - ws.current_bank]->ClearBold();
  BankGrid* grid = bank_grids_[ws.current_bank];
  // Silently, so no CellEntered fires and SelectSound is not called again.
  grid->SelectRowSilently(ws.current_sound);
  grid->Model().SetBold(ws.current_sound, 1);
}

void MainWindow::ShowSoundOfMulti(bool shown) {
  actions_.write_sound->setVisible(shown);
  actions_.to_multi->setVisible(shown);
  // The Multi entry's tool tip is set only while an instrument's sound is shown.
  if (shown) actions_.to_multi->setToolTip("Back to the Multi");
  menu_panel_->setVisible(shown);
  // The sound panel lies over the multi panel and shows the instrument's sound.
  if (shown) sound_panel_->ShowSoundPanel();
  sound_panel_->setVisible(shown);
  multi_panel_->setVisible(!shown);
  RefreshEnabling();
}

// The menu panel is visible in multi mode only while an instrument's sound is shown.
// isVisibleTo(this) keeps this test true even while the window itself is hidden.
bool MainWindow::SoundOfMultiShown() const { return InMultiMode(session_.workspace) && menu_panel_->isVisibleTo(this); }

void MainWindow::RefreshEnabling() {
  const Workspace& ws = session_.workspace;
  const bool multi = InMultiMode(ws);
  const int multi_row = multi_grid_->SelectedRow();
  // Copy needs a whole record at the current location.
  actions_.copy_sound->setEnabled(!multi && IsWholeRecord(ws.sound_banks[ws.current_bank][ws.current_sound]));
  actions_.paste_sound->setEnabled(!multi && IsWholeRecord(ws.copied_sound));
  // multi_row is checked before it indexes the multi bank.
  actions_.copy_multi->setEnabled(multi && multi_row >= 0 && IsWholeRecord(ws.multi_bank[multi_row]));
  actions_.paste_multi->setEnabled(multi && multi_row >= 0 && IsWholeRecord(ws.copied_multi));
  actions_.program_mode->setEnabled(multi);
  // In multi mode the Multi entry is useful only to leave an instrument's sound (see ModeEntry).
  actions_.multi_mode->setEnabled(!multi || SoundOfMultiShown());
  actions_.edit_sound_in_multi->setEnabled(multi);
  for (QAction* entry : {actions_.init_bank_a, actions_.init_bank_b, actions_.init_banks_ab}) entry->setEnabled(!multi);
  actions_.init_multi_bank->setEnabled(multi);
  actions_.get_data->setEnabled(!ws.off_line);
  for (QAction* entry : {actions_.get_current_multi, actions_.get_all_multis, actions_.send_current_multi,
                        actions_.send_all_multis}) {
    entry->setEnabled(multi);
  }
  RefreshEditEntries();
}

void MainWindow::BankCellEntered(int bank, int row, int column) {
  // Cells entered while the workspace refreshes are ignored.
  if (session_.workspace.refreshing || row < 0) return;
  bank_grids_[bank]->Model().SetBold(row, column);
  bank_grids_[1 - bank]->ClearBold();
  // The edit path selects the new sound before the entries are re-enabled.
  session_.edit_path.SelectSound(bank, row);
  // The multi panel that would show the instrument's new sound lies hidden.
  if (SoundOfMultiShown()) {
    const Workspace& ws = session_.workspace;
    // Instruments count from 1 in the text: instrument 0 reads "Inst 1".
    session_.observers.StatusText("Inst " + std::to_string(ws.current_instrument + 1) + " now plays " +
                              BankRowText(bank, row));
  }
  RefreshEnabling();
}

void MainWindow::MultiCellEntered(int row, int column) {
  if (session_.workspace.refreshing || row < 0) return;
  SelectMulti(session_.workspace, session_.ports.Output(), session_.observers, row);
  // A multi row entered clears both sound grids' marks.
  for (BankGrid* grid : bank_grids_) grid->ClearBold();
  multi_grid_->Model().SetBold(row, column);
  RefreshEnabling();
}

void MainWindow::InstrumentSelected(int instrument) {
  Workspace& ws = session_.workspace;
  ws.current_instrument = instrument;
  for (BankGrid* grid : bank_grids_) grid->ClearBold();
  // The instrument's bank and sound come from the multi under edit. Out-of-range values leave both
  // grids unmarked and nothing selected.
  const int bank = ws.edit_multi[MultiInstrumentByte(instrument, kInstBank)];
  const int sound = ws.edit_multi[MultiInstrumentByte(instrument, kInstSound)];
  if (bank < 0 || bank >= kBankCount || sound < 0 || sound >= kSoundsPerBank) return;
  // refreshing is set around the selection, so any cell entry it causes is ignored by
  // BankCellEntered.
  ws.refreshing = true;
  bank_grids_[bank]->SelectRowSilently(sound);
  ws.refreshing = false;
}

void MainWindow::InstrumentMenuRequested(int instrument, const QPoint& global) {
  popups_->PopUpChannels(global, instrument, Latin1(multi_panel_->InstrumentName(instrument)));
}

void MainWindow::InstrumentSwitchRequested(QObject* window, int /*tag*/, QPoint global) {
  // qobject_cast gives null for an object that is not a widget; the pop-up then gets no revert
  // entry.
  switching_window_ = qobject_cast<QWidget*>(window);
  // Only a direct child SectionRestore counts.
  const auto* section = switching_window_ != nullptr
                            ? switching_window_->findChild<SectionRestore*>(QString(), Qt::FindDirectChildrenOnly)
                            : nullptr;
  popups_->PopUpInstrumentSwitch(global, section != nullptr ? section->RevertEntry() : nullptr);
}

void MainWindow::SwitchInstrument(int instrument) {
  session_.workspace.current_instrument = instrument;
  // The instrument's sound becomes the sound under edit, as "Edit Sound" makes it.
  if (TakeInstrumentSound(session_.workspace, session_.observers, instrument)) ShowCurrentLocation();
  // dynamic_cast of a null pointer gives null, so no window is refreshed when none asked.
  if (auto* window = dynamic_cast<SessionWindow*>(switching_window_.data())) window->Refresh();
}

void MainWindow::SoundStored(const StoredSound& stored) {
  // Only the stored row's name cell changes and is repainted.
  bank_grids_[stored.bank]->Model().SetName(stored.sound, stored.name);
  RefreshEnabling();
}

void MainWindow::BanksInstalled() {
  for (int bank = 0; bank < kBankCount; ++bank) {
    const SoundBank& sounds = session_.workspace.sound_banks[bank];
    // One change notice per bank's name column.
    bank_grids_[bank]->Model().SetNames([&sounds](int row) { return SoundName(sounds[row]); });
  }
  RefreshEnabling();
}

void MainWindow::MultiStored(const StoredMulti& stored) {
  multi_grid_->Model().SetName(stored.multi, stored.name);
  // Once a row is selected it follows the multi under edit, which a step of
  // the history may bring back.
  if (multi_grid_->SelectedRow() >= 0) multi_grid_->SelectRowSilently(stored.multi);
  RefreshEnabling();
}

void MainWindow::MultiBankInstalled() {
  const MultiBank& multis = session_.workspace.multi_bank;
  multi_grid_->Model().SetNames([&multis](int row) { return MultiName(multis[row]); });
  RefreshEnabling();
}

// The Undo entry names the Phantom step and is enabled for its key.
void MainWindow::PhantomBankChanged(bool, int) { RefreshEditEntries(); }

// Reports from the instrument use the same path as the Mode entries, but nothing is sent back.
void MainWindow::ModeChangeReceived(int mode) { SwitchMode(mode); }

void MainWindow::StatusText(const std::string& text) {
  // A narrow window cuts a long text; the tool tip keeps it whole.
  status_a_->setText(QString::fromStdString(text));
  status_a_->setToolTip(status_a_->text());
  // Every step of the history shows a status text.
  RefreshEditEntries();
}

void MainWindow::SoundUnderEditChanged(const StoredSound&) {
  // An Undo may have taken the location back: the grid marks where it is.
  const Workspace& ws = session_.workspace;
  BankGrid* grid = bank_grids_[ws.current_bank];
  // The location counts as marked only when both the selection and the bold cell are on the
  // current sound.
  const bool marked = grid->SelectedRow() == ws.current_sound && grid->Model().Bold().row() == ws.current_sound;
  // In multi mode the grids follow the instruments, not the location.
  if (!InMultiMode(ws) && !marked) ShowCurrentLocation();
  RefreshEditEntries();
}

void MainWindow::ParameterChanged(int, int) { RefreshEditEntries(); }

void MainWindow::StatusTextB(const std::string& text) { status_b_->setText(QString::fromStdString(text)); }

// QProgressBar leaves the value unchanged for values outside 0 to 127.
void MainWindow::KeyboardLevel(int value) { progress_->setValue(value); }

void MainWindow::CloseWithoutQuestion() {
  // closeEvent then skips the question about unstored edits.
  ask_before_closing_ = false;
  close();
}

bool MainWindow::SettleUnstoredEdits() {
  const UnstoredEdits unstored = FindUnstoredEdits(session_.workspace);
  if (unstored.Empty()) return true;
  // The choices are indexed 0 store, 1 discard and 2 cancel.
  const int choice = session_.messages.Choose(UnstoredQuestion(session_.workspace, unstored),
                                          {StoreChoice(session_.workspace, unstored), "Discard", "Cancel"});
  if (choice == 0) {
    for (const UnstoredSound& sound : unstored.sounds) {
      // Each unstored sound is stored at its own instrument, bank and row.
      session_.edit_path.StoreSound(sound.instrument, sound.bank, sound.sound);
    }
    if (unstored.multi) StoreMultiUnderEdit(session_.workspace, session_.observers);
  }
  // Nobody could be asked: the shutdown keeps them in a rescue folder.
  unstored_settled_ = choice == 0 || choice == 1;
  // Only Cancel (2) stops the close; any other result lets it go on.
  return choice != 2;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A refused close keeps the window open and records nothing.
  if (ask_before_closing_ && !SettleUnstoredEdits()) {
    event->ignore();
    return;
  }
  // Before the shutdown writes the configuration.
  RecordWindowPosition();
  // Emitted after the position is recorded, so listeners see the final settings.
  emit Closing();
  event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == status_b_ && event->type() == QEvent::MouseButtonRelease) {
    // Consumed, so the label itself never sees the release.
    session_.workspace.tables.BuildTables();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// Keys that reach the window are accepted and do nothing further.
void MainWindow::keyPressEvent(QKeyEvent* event) { event->accept(); }

void MainWindow::keyReleaseEvent(QKeyEvent* event) { event->accept(); }

}  // namespace vexlo
