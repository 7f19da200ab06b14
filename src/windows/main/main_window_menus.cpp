// The menus and the toolbar of the main window.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "core/edit_mode.h"
#include "core/parameter_numbers.h"
#include "core/version.h"
#include "core/window_id.h"
#include "library/bank_files.h"
#include "library/file_commands.h"
#include "library/librarian_ops.h"
#include "library/snapshots.h"
#include "midi/messages.h"
#include "waves/wave_files.h"
#include "widgets/toolbar_icons.h"
#include "windows/main/main_window.h"
#include "windows/midi/receive_sysex_window.h"
#include "windows/midi/send_sysex_window.h"

namespace vexlo {

namespace {

// An entry whose window comes with later work: shown, never enabled.
QAction* Later(QMenu* menu, const QString& text, const QKeySequence& shortcut = {}) {
  // No slot is connected to the entry here, so it carries only its caption and shortcut. With the
  // default empty sequence, the entry has no shortcut.
  QAction* entry = menu->addAction(text);
  entry->setShortcut(shortcut);
  entry->setEnabled(false);
  return entry;
}

}  // namespace

// The builders run in menu-bar order, because each one appends its menus at the right end of the
// bar. BuildEditMenus creates actions_.compare, which BuildToolbar puts on the toolbar, so this
// has to run before BuildToolbar.
void MainWindow::BuildMenus() {
  BuildFileMenu();
  BuildEditMenus();
  BuildModeAndMidiMenus();
  BuildLaterMenus();
  BuildOptionsAndHelpMenus();
}

void MainWindow::BuildFileMenu() {
  QMenu* file = menuBar()->addMenu("&File");
  file->addAction("&Patch View", QKeySequence("Ctrl+Z"), this, Opener(WindowId::kPatchView));
  file->addSeparator();
  QMenu* initialize = file->addMenu("Initialize");
  // Returns a closure that keeps the two flags for later, so each entry initializes its own banks
  // when chosen. For example, sound_banks(true, false) makes InitializeSoundBanks(..., true,
  // false) run on the "Sound Bank A" entry.
  const auto sound_banks = [this](bool a, bool b) {
    return [this, a, b] { InitializeSoundBanks(session_.workspace, session_.observers, a, b); };
  };
  // These four entries are kept in actions_, unlike the file entries below, so other members can
  // reach them after the menu is built.
  actions_.init_bank_a = initialize->addAction("Sound Bank A", this, sound_banks(true, false));
  actions_.init_bank_b = initialize->addAction("Sound Bank B", this, sound_banks(false, true));
  actions_.init_banks_ab = initialize->addAction("Sound Bank A + B", this, sound_banks(true, true));
  actions_.init_multi_bank = initialize->addAction(
      "Multi Bank", this, [this] { InitializeMultiBank(session_.workspace, session_.observers); });
  file->addSeparator();
  // The list also holds the separator that follows the four multi entries, so anything applied to
  // the list as a group reaches that separator too.
  actions_.multi_file_entries = {
      file->addAction("Load All Multies", this, [this] { files_.LoadMultiBank(); }),
      file->addAction("Load Single Multi", QKeySequence("Ctrl+Q"), this, &MainWindow::LoadSingleMultiEntry),
      file->addAction("Save All Multies", this, [this] { files_.SaveMultiBank(); }),
      file->addAction("Save Single Multi", QKeySequence("Ctrl+D"), this, [this] { files_.SaveSingleMulti(); }),
      file->addSeparator(),
  };
  // The sound file entries are not kept anywhere: they stay as built.
  file->addAction("Load All Sounds", this, [this] { files_.LoadSoundBanks(); });
  file->addAction("Load Single Sound", QKeySequence("Ctrl+O"), this, &MainWindow::LoadSingleSoundEntry);
  file->addAction("Save All Sounds", this, [this] { files_.SaveSoundBanks(); });
  file->addAction("Save Single Sound", QKeySequence("Ctrl+S"), this, [this] { files_.SaveSingleSound(); });
  file->addSeparator();
  // Closes the main window itself through QWidget::close.
  file->addAction("&Exit", this, &QWidget::close);
}

void MainWindow::BuildEditMenus() {
  // One Undo and one Redo head both Edit menus: the history covers the sound
  // banks, the multi bank and the sounds under edit alike. Ctrl+Z opens the
  // patch view, so Undo takes Alt+Backspace, the other Undo key of desktop
  // programs; Redo the usual Ctrl+Y and Ctrl+Shift+Z. An edit is made in any
  // window, so its Undo works from every window.
  actions_.undo = new QAction(this);
  actions_.undo->setShortcut(QKeySequence("Alt+Backspace"));
  connect(actions_.undo, &QAction::triggered, this, &MainWindow::UndoEntry);
  actions_.redo = new QAction(this);
  actions_.redo->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
  connect(actions_.redo, &QAction::triggered, this, &MainWindow::RedoEntry);
  actions_.revert = new QAction("Revert to Stored Sound", this);
  connect(actions_.revert, &QAction::triggered, this, [this] { session_.edit_path.Revert(); });
  actions_.compare = new QAction("Compare", this);
  actions_.compare->setObjectName("Compare");
  actions_.compare->setCheckable(true);
  actions_.compare->setShortcut(QKeySequence(Qt::Key_F6));
  connect(actions_.compare, &QAction::triggered, this, &MainWindow::CompareEntry);
  // With ApplicationShortcut these keys fire while any window of the application is active, not
  // only the main window. Revert is left out because it has no shortcut.
  for (QAction* entry : {actions_.undo, actions_.redo, actions_.compare}) {
    entry->setShortcutContext(Qt::ApplicationShortcut);
  }
  // Runs once all four shared actions exist, so their state is set before any menu shows them.
  RefreshEditEntries();

  // Both Edit menus carry the same title and mnemonic. The object names "SoundEdit" and
  // "MultiEdit", and the pointers kept in actions_, are what tell them apart.
  QMenu* sound = menuBar()->addMenu("&Edit");
  sound->setObjectName("SoundEdit");
  actions_.sound_edit = sound;
  sound->addActions({actions_.undo, actions_.redo, actions_.revert, actions_.compare});
  sound->addSeparator();
  actions_.copy_sound = sound->addAction("&Copy Sound", QKeySequence("Ctrl+C"), this, &MainWindow::CopySoundEntry);
  actions_.paste_sound = sound->addAction("&Paste Sound", QKeySequence("Ctrl+V"), this, &MainWindow::PasteSoundEntry);
  sound->addSeparator();
  // Each pair gives a caption and the window that Opener opens for it. The loop below adds the
  // entries in this order.
  const struct {
    const char* text;
    WindowId window;
  } editors[] = {{"&Sound Parameters", WindowId::kSoundParameters}, {"Wave &Envelope", WindowId::kWaveEnvelope},
                 {"&Modulation", WindowId::kModulationMatrix},        {"M&odifiers", WindowId::kModifiers},
                 {"&Arpeggiator", WindowId::kArpeggiator}};
  for (const auto& editor : editors) sound->addAction(editor.text, this, Opener(editor.window));
  // Has no action of its own.
  Later(sound, "&Filter");
  // Entry states are recomputed each time the menu is about to open, instead of being kept current
  // on every change.
  connect(sound, &QMenu::aboutToShow, this, &MainWindow::RefreshEnabling);

  QMenu* multi = menuBar()->addMenu("&Edit");
  multi->setObjectName("MultiEdit");
  actions_.multi_edit = multi;
  // Only Undo and Redo are shared with the multi menu. Revert and Compare stay in the sound Edit
  // menu.
  multi->addActions({actions_.undo, actions_.redo});
  multi->addSeparator();
  actions_.copy_multi = multi->addAction("&Copy Multi", QKeySequence("Ctrl+B"), this, &MainWindow::CopyMultiEntry);
  actions_.paste_multi = multi->addAction("&Paste Multi", QKeySequence("Ctrl+N"), this, &MainWindow::PasteMultiEntry);
  multi->addSeparator();
  // Each entry shows the Multi window as it is.
  const auto multi_window = Opener(WindowId::kMultiEdit);
  for (const char* entry : {"Midi &Channel", "&Volume", "&Transpose", "&Detune", "&Output", "&Panning", "Pan&Mod"}) {
    multi->addAction(entry, this, multi_window);
  }
  multi->addSeparator();
  multi->addAction("Velocity &Zones", this, multi_window);
  multi->addAction("Key&board Zones", this, multi_window);
  connect(multi, &QMenu::aboutToShow, this, &MainWindow::RefreshEnabling);
}

void MainWindow::BuildModeAndMidiMenus() {
  QMenu* mode = menuBar()->addMenu("Mo&de");
  // "Program" switches to kSoundMode, the same mode that the toolbar's "Sound" button uses.
  actions_.program_mode =
      mode->addAction("Program", QKeySequence("Shift+F1"), this, [this] { ModeEntry(kSoundMode); });
  actions_.multi_mode = mode->addAction("Multi", QKeySequence("Shift+F2"), this, [this] { ModeEntry(kMultiMode); });
  mode->addSeparator();
  actions_.edit_sound_in_multi =
      mode->addAction("&Edit Sound In Multi", QKeySequence("Ctrl+E"), this, &MainWindow::EditSoundInMulti);

  QMenu* midi = menuBar()->addMenu("&Midi");
  midi->addAction("Midi &Setup", this, &MainWindow::MidiSetupRequested);
  midi->addAction("MIDI &Monitor…", this, Opener(WindowId::kMidiMonitor));
  connect(midi, &QMenu::aboutToShow, this, &MainWindow::RefreshEnabling);

  // device_id is read when an entry fires, not when the menu is built, so a later change in the
  // settings reaches every request.
  const auto device = [this] { return session_.workspace.settings.device_id; };
  QMenu* get = midi->addMenu("&Get Data");
  actions_.get_data = get;
  get->addAction("&Current Sound", this, [this, device] { Request(msg::SoundRequest(device(), msg::kEditBuffer, 0)); });
  get->addAction("All S&ound Data", this, [this, device] { Request(msg::SoundRequest(device(), msg::kAll, 0)); });
  actions_.get_current_multi = get->addAction(
      "Cu&rrent Multi", this, [this, device] { Request(msg::MultiRequest(device(), msg::kEditBuffer, 0)); });
  actions_.get_all_multis = get->addAction(
      "All M&ulti Data", this, [this, device] { Request(msg::MultiRequest(device(), msg::kAll, 0)); });
  // Each submenu re-runs RefreshEnabling on opening, just as its parent Midi menu does.
  connect(get, &QMenu::aboutToShow, this, &MainWindow::RefreshEnabling);

  QMenu* send = midi->addMenu("&Send Data");
  send->addAction("&Current Sound", this, &MainWindow::SendCurrentSound);
  send->addAction("All S&ound Data", this, [this] {
    // The first argument is whether the joined banks have the full length. If JoinSoundBanks
    // yields fewer bytes than kSoundBanksLength, it is false, and kSoundBanksNotComplete is passed
    // along with the dump window id.
    OpenBulkTransfer(JoinSoundBanks(session_.workspace.sound_banks).size() == kSoundBanksLength,
                     WindowId::kSoundBanksDump, kSoundBanksNotComplete);
  });
  actions_.send_current_multi = send->addAction("Cu&rrent Multi", this, &MainWindow::SendCurrentMultiEntry);
  actions_.send_all_multis = send->addAction("All M&ulti Data", this, [this] {
    OpenBulkTransfer(JoinMultiBank(session_.workspace.multi_bank).size() == kMultiBankLength,
                     WindowId::kMultiBanksDump, kMultiBankNotComplete);
  });
  connect(send, &QMenu::aboutToShow, this, &MainWindow::RefreshEnabling);

  midi->addSeparator();
  midi->addAction("Send SysEx &File…", this, [this] {
    // The window is opened first so that Shown() can find it. If Shown() still returns null, the
    // file chooser is skipped.
    session_.windows.Open(WindowId::kSendSysexFile);
    if (SendSysexWindow* window = SendSysexWindow::Shown()) window->ChooseFile();
  });
  midi->addAction("&Receive SysEx To File…", this, [this] {
    session_.windows.Open(WindowId::kReceiveSysexToFile);
    ReceiveSysexWindow* window = ReceiveSysexWindow::Shown();
    // When the window is already recording, the file chooser is not offered again.
    if (window != nullptr && !window->Recording()) window->ChooseFile();
  });
}

void MainWindow::BuildLaterMenus() {
  QMenu* snaps = menuBar()->addMenu("S&naps");
  // The one place of the function keys F2, F3, F7 and F8: they work in every
  // window of the program, as the computer keyboard's other keys do.
  QAction* add_snapshot = snaps->addAction("&Add Snap Shot", QKeySequence(Qt::Key_F7), this, [this] {
    AddSnapshot(session_.workspace, session_.observers);
    // The beep is the only sign that a snapshot was taken, because this entry opens no window.
    QApplication::beep();
  });
  QAction* view_snapshots = snaps->addAction("&View Snap Shots", QKeySequence(Qt::Key_F8), this,
                                             Opener(WindowId::kSnapshots));
  for (QAction* entry : {add_snapshot, view_snapshots}) entry->setShortcutContext(Qt::ApplicationShortcut);

  QMenu* librarians = menuBar()->addMenu("&Librarians");
  librarians->addAction("&Wave Library", this, [this] {
    session_.windows.Open(WindowId::kWaveEditor);
    const Workspace& ws = session_.workspace;
    // This is the wavetable parameter of the current instrument's sound under edit. A value
    // outside 0..kWavetableCount-1, such as -1, still opens the window but requests no table.
    const int table = ws.edit_sounds[param::kWavetable][ws.current_instrument];
    if (table >= 0 && table < kWavetableCount) session_.waves.RequestWavetable(table);
  });
  // Checked from the first opening on.
  const auto phantom_entry = [this, librarians](const QString& text, const char* shortcut, WindowId id) {
    QAction* entry = librarians->addAction(text, QKeySequence(shortcut));
    entry->setCheckable(true);
    connect(entry, &QAction::triggered, this, [this, entry, id] {
      entry->setChecked(true);
      session_.windows.Open(id);
    });
  };
  phantom_entry("Phantom &Sound Banks", "Ctrl+P", WindowId::kPhantomSoundBanks);
  phantom_entry("Phantom &Multi Banks", "Ctrl+M", WindowId::kPhantomMultiBanks);
  librarians->addAction("Sound &Library…", this, Opener(WindowId::kLibrary));
  QAction* record = librarians->addAction("&Record Sounds in the Library");
  record->setObjectName("RecordLibrary");
  record->setStatusTip("Sounds and multis received, loaded, bred and put into Phantom banks go into the Sound Library");
  record->setCheckable(true);
  connect(record, &QAction::toggled, this,
          [this](bool checked) { session_.workspace.settings.record_library = checked ? 1 : 0; });
  // The setting may have been read after the menu was made.
  connect(librarians, &QMenu::aboutToShow, this, [this, record] {
    // Blocking the signals keeps toggled from firing while the box is synced, so the sync does not
    // write the setting straight back.
    const QSignalBlocker quiet(record);
    record->setChecked(session_.workspace.settings.record_library != 0);
  });
  // Also synced once at build time, so the box is right even before the menu first opens.
  record->setChecked(session_.workspace.settings.record_library != 0);

  // Genetics is a plain action on the menu bar with no dropdown, so choosing its title opens the
  // window directly.
  connect(menuBar()->addAction("&Genetics"), &QAction::triggered, this, Opener(WindowId::kGenetics));

  QMenu* tools = menuBar()->addMenu("&Tools");
  // F2 and F3 open the same windows as the toolbar's Joystick and Piano buttons, from any window
  // of the application.
  tools->addAction("Joystick", QKeySequence(Qt::Key_F2), this, Opener(WindowId::kJoystickControls))
      ->setShortcutContext(Qt::ApplicationShortcut);
  tools->addAction("Mouse Piano", QKeySequence(Qt::Key_F3), this, Opener(WindowId::kMousePiano))
      ->setShortcutContext(Qt::ApplicationShortcut);
  tools->addAction("z101", this, Opener(WindowId::kZ101));
  tools->addAction("zSynth", this, Opener(WindowId::kZSynth));
}

void MainWindow::BuildOptionsAndHelpMenus() {
  QMenu* options = menuBar()->addMenu("&Options");
  actions_.off_line = options->addAction("OFF LINE Editing");
  actions_.off_line->setCheckable(true);
  connect(actions_.off_line, &QAction::toggled, this, [this](bool checked) {
    // The change takes effect at once: enabling is refreshed here instead of waiting for a menu to
    // open.
    session_.workspace.off_line = checked;
    RefreshEnabling();
  });
  actions_.instrument_settings_separator = options->addSeparator();
  actions_.instrument_settings = options->addAction("Show/Hide Instrument Settings");
  actions_.instrument_settings->setCheckable(true);
  connect(actions_.instrument_settings, &QAction::triggered, this, &MainWindow::ToggleInstrumentSettings);

  QMenu* help = menuBar()->addMenu("&Help");
  help->addAction("&Help Contents", QKeySequence(Qt::Key_F1), this, [this] { emit HelpRequested(0); });
  help->addAction("&Getting Started", this, [this] { emit HelpRequested(1); });
  help->addAction("Keyboard Assignment", this, [this] { emit HelpRequested(3); });
  help->addAction("How &to...", this, &MainWindow::SupportRequested);
  // "Ver." is only the caption until the first opening. Each time Help is about to show, the text
  // is replaced with VersionText(). This entry and "How to..." both emit SupportRequested.
  actions_.version = help->addAction("Ver.", this, &MainWindow::SupportRequested);
  connect(help, &QMenu::aboutToShow, this,
          [this] { actions_.version->setText(QString::fromStdString(VersionText())); });
}

void MainWindow::BuildToolbar() {
  toolbar_ = addToolBar("Toolbar");
  toolbar_->setObjectName("Toolbar1");
  toolbar_->setMovable(false);
  // The toolbar takes no keyboard focus.
  toolbar_->setFocusPolicy(Qt::NoFocus);
  // The helper gives each button an object name, a caption, an optional icon and a tooltip, and
  // returns the action so the caller can connect it. Open, Save, Get and Dump get empty tips here,
  // and ShowToolbarForMode fills them in.
  const auto button = [this](const char* key, const QIcon& icon, const QString& text, const QString& tip) {
    QAction* action = toolbar_->addAction(icon, text);
    action->setObjectName(key);
    action->setToolTip(tip);
    return action;
  };
  actions_.to_multi = button("MmodePL", {}, "Multi", "Change to Multi Mode");
  connect(actions_.to_multi, &QAction::triggered, this, [this] { ModeEntry(kMultiMode); });
  actions_.to_sound = button("PmodePL", {}, "Sound", "Change to Sound Mode");
  connect(actions_.to_sound, &QAction::triggered, this, [this] { ModeEntry(kSoundMode); });
  toolbar_->addSeparator();

  // The mode is read at click time, so Open, Save, Get and Dump follow the current mode without
  // being rebuilt. For example, Open in multi mode loads the multi bank, and otherwise it loads
  // the sound banks.
  const auto multi_mode = [this] { return InMultiMode(session_.workspace); };
  actions_.open = button("openPL", ToolbarIcon(ToolbarPicture::kOpen), "Open", {});
  connect(actions_.open, &QAction::triggered, this,
          [this, multi_mode] { multi_mode() ? files_.LoadMultiBank() : files_.LoadSoundBanks(); });
  actions_.save = button("savePL", ToolbarIcon(ToolbarPicture::kSave), "Save", {});
  connect(actions_.save, &QAction::triggered, this,
          [this, multi_mode] { multi_mode() ? files_.SaveMultiBank() : files_.SaveSoundBanks(); });
  actions_.get = button("getprgPL", ToolbarIcon(ToolbarPicture::kReceive), "Get", {});
  connect(actions_.get, &QAction::triggered, this, [this, multi_mode] {
    const int device = session_.workspace.settings.device_id;
    Request(multi_mode() ? msg::MultiRequest(device, msg::kEditBuffer, 0)
                         : msg::SoundRequest(device, msg::kEditBuffer, 0));
  });
  actions_.dump = button("dumpprgPL", ToolbarIcon(ToolbarPicture::kSend), "Dump", {});
  connect(actions_.dump, &QAction::triggered, this,
          [this, multi_mode] { multi_mode() ? SendCurrentMultiEntry() : SendCurrentSound(); });
  // This is the same Compare action created in BuildEditMenus, so its check state is shared by the
  // toolbar and the menu.
  toolbar_->addAction(actions_.compare);
  toolbar_->addSeparator();

  actions_.write_sound = button("writeS", {}, "Write S", "Write Sound To MicroWave");
  connect(actions_.write_sound, &QAction::triggered, this, Opener(WindowId::kWriteSound));
  actions_.write_multi = button("writeM", {}, "Write M", "Write Multi to MicroWave");
  connect(actions_.write_multi, &QAction::triggered, this, Opener(WindowId::kWriteMulti));
  QAction* global = button("globalPL", ToolbarIcon(ToolbarPicture::kInstrument), "Global", "MicroWave Global Settings");
  connect(global, &QAction::triggered, this, Opener(WindowId::kGlobalSettings));
  QAction* setup = button("midisetPL", {}, "Midi", "Editor's Midi Setup and Test");
  connect(setup, &QAction::triggered, this, &MainWindow::MidiSetupRequested);
  connect(button("joystick", {}, "Joystick", "Joystick"), &QAction::triggered, this,
          Opener(WindowId::kJoystickControls));
  connect(button("piano", {}, "Piano", "Mouse Piano"), &QAction::triggered, this, Opener(WindowId::kMousePiano));
}

void MainWindow::ShowToolbarForMode(bool multi_mode) {
  // In each mode exactly one of the two mode buttons is visible, and exactly one of the two write
  // buttons. For example, multi_mode true shows "Sound" and "Write M" and hides "Multi" and "Write
  // S".
  actions_.to_multi->setVisible(!multi_mode);
  actions_.to_multi->setToolTip("Change to Multi Mode");
  actions_.to_sound->setVisible(multi_mode);
  actions_.write_sound->setVisible(!multi_mode);
  actions_.write_multi->setVisible(multi_mode);
  // Only the tooltips change with the mode. The triggered handlers of these four buttons choose
  // their path themselves through multi_mode().
  if (multi_mode) {
    actions_.open->setToolTip("Load Multi Bank from Disk");
    actions_.save->setToolTip("Save Multi Bank to Disk");
    actions_.get->setToolTip("Receive Current Multi from MicroWave");
    actions_.dump->setToolTip("Dump Multi Sound to MicroWave");
  } else {
    actions_.open->setToolTip("Load Sound Banks from Disk");
    actions_.save->setToolTip("Save Sound Banks to Disk");
    actions_.get->setToolTip("Receive Current Sound from MicroWave's EDIT BUFFER");
    actions_.dump->setToolTip("Dump Current Sound to MicroWave");
  }
}

}  // namespace vexlo
