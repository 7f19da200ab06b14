/*
 * Runs the program from start to exit: it builds composite MIDI ports that join the simulated
 * instrument's virtual cable with real devices, the session, the splash and every window, and it
 * runs the shutdown that saves the user's data. Prepare reads the caches, configuration, library
 * and window places, applies the port names given on the command line, loads the simulated memory
 * and only then opens the ports. Splash ticks then load the main window at tick 2 and show it at
 * tick 10. Shutdown runs once, guarded by shut_down_, and writes back only data that was read
 * (banks_read_, phantoms_read_, sim_memory_read_), so files it never loaded are left as they are.
 */
#include "app/application.h"

#include <chrono>
#include <ctime>
#include <iostream>
#include <system_error>
#include <utility>

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include "app/help_window.h"
#include "app/qt_file_dialogs.h"
#include "app/qt_message_sink.h"
#include "app/splash_window.h"
#include "app/support_window.h"
#include "app/window_catalog.h"
#include "core/file_io.h"
#include "core/program_folder.h"
#include "core/texts.h"
#include "core/window_places.h"
#include "library/bank_files.h"
#include "library/db/sound_library.h"
#include "library/phantom_ops.h"
#include "library/rescue_copy.h"
#include "library/unstored_edits.h"
#include "library/working_banks.h"
#include "midi/ports/find_device.h"
#include "midi/ports/rtmidi_input.h"
#include "midi/ports/rtmidi_output.h"
#include "play/all_notes_off.h"
#include "sim/sim_memory.h"
#include "waves/wave_files.h"
#include "widgets/window_placement.h"
#include "windows/main/main_window.h"
#include "windows/midi/midi_setup_window.h"
#include "windows/play/computer_keyboard.h"

namespace vexlo {
namespace {

constexpr const char* kClientName = "Vexlo";
// Splash ticks at which the main window is shown and, below, loaded; StartAtOnce calls
// OnSplashTick up to ten times in a row instead of waiting for the timer.
constexpr int kShowTick = 10;
constexpr int kLoadTick = 2;
// How long the exit waits for the sound library to take what is still
// queued: long enough for a bank or two, short enough that a library another
// program holds does not keep the program from ending.
constexpr std::chrono::seconds kLibraryExitWait(3);

// The simulated port always comes first, and the device port is added only when it exists, which
// happens only with with_midi_devices; so a composite always holds the cable's port.
template <class Port>
std::vector<Port*> Parts(Port& simulated, Port* devices) {
  std::vector<Port*> parts{&simulated};
  if (devices != nullptr) parts.push_back(devices);
  return parts;
}

// For example {"A", "B"} gives "A", "B" with each name in quotes, and an empty list gives none.
std::string Quoted(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "\"" : ", \"") + name + "\"";
  return list.empty() ? "none" : list;
}

// Runs `task` once, on the first exposure of `window`.
class OnFirstExposure : public QObject {
 public:
  OnFirstExposure(QWindow* window, std::function<void()> task) : QObject(window), task_(std::move(task)) {
    window->installEventFilter(this);
  }

 protected:
  // Only an Expose event that leaves the window exposed counts. The filter removes itself first so
  // the task runs once, and the task is queued with the QWindow as context, so Qt drops it if that
  // window is destroyed first.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      // After the exposure is handled, so the window's place is final.
      QTimer::singleShot(0, parent(), std::move(task_));
      // Deleted later rather than inside its own eventFilter; returning the base result lets the
      // window still handle the event.
      deleteLater();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> task_;
};

// With no native handle yet, or a window already exposed, the task only waits for the next turn of
// the event loop; otherwise a filter waits for the first exposure.
void RunWhenExposed(QWidget& window, std::function<void()> task) {
  QWindow* handle = window.windowHandle();
  if (handle == nullptr || handle->isExposed()) {
    QTimer::singleShot(0, &window, std::move(task));
    return;
  }
  new OnFirstExposure(handle, std::move(task));
}

std::filesystem::path SystemUserDataDir() {
  // encodeName gives the path in the local file-name encoding.
  return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).toStdString();
}

std::filesystem::path ProgramDataDir(const std::filesystem::path& user_data_dir) {
  const QString program_dir = QCoreApplication::applicationDirPath();
  // The chosen folder is passed empty, so DataDirFor decides between the program folder and the
  // user data folder alone.
  return DataDirFor({}, QFile::encodeName(program_dir).toStdString(), QFileInfo(program_dir).isWritable(),
                    user_data_dir);
}

std::tm LocalTimeNow() {
  // localtime_r fills local for the rescue folder's name.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return local;
}

// A message text as one block for standard error.
std::string ForTerminal(std::string text) {
  // Each kLineBreak, taken as two characters, becomes a single newline.
  for (std::size_t at = text.find(kLineBreak); at != std::string::npos; at = text.find(kLineBreak, at)) {
    text.replace(at, 2, "\n");
  }
  return text;
}

// Losing the user's banks silently is the one thing the shutdown must not do.
std::string NotSavedText(const std::vector<std::string>& unsaved, const std::filesystem::path& folder,
                         const std::optional<std::filesystem::path>& rescue) {
  std::string what;
  // For example {"a", "b", "c"} gives "The a, the b and the c", and a single name gives "The a".
  for (std::size_t k = 0; k < unsaved.size(); ++k) {
    what += k == 0 ? "The " : k + 1 == unsaved.size() ? " and the " : ", the ";
    what += unsaved[k];
  }
  const std::string text = what + " could not be saved in the folder" + kLineBreak + folder.string() + kLineBreak;
  if (!rescue) return text + "No rescue copy could be written either: the changes of this session are lost.";
  return text + "A rescue copy of them is in the folder" + kLineBreak + rescue->string() + kLineBreak +
         "Copy the files back into the data folder to keep this session's changes.";
}

std::string SimMemoryDamagedText(const std::filesystem::path& file, const std::filesystem::path& kept_as) {
  // A file left in place is overwritten at exit, because LoadSimMemory marked the memory as read
  // whatever the result.
  const std::string kept = kept_as.empty() ? std::string("It could not be put aside and is replaced at exit.")
                                           : "The damaged file is kept as" + std::string(kLineBreak) + kept_as.string();
  return "The memory of the simulated instrument could not be read from" + std::string(kLineBreak) + file.string() +
         kLineBreak + "It starts with its factory content. " + kept;
}

std::string SimMemoryNotSavedText(const std::filesystem::path& folder) {
  return std::string("Vexlo could not save the memory of the simulated instrument (") + kSimMemoryFile +
         ") in the folder" + kLineBreak + folder.string() + kLineBreak +
         "What it was sent in this session is not kept there.";
}

}  // namespace

std::filesystem::path DataDirFor(const std::filesystem::path& chosen, const std::filesystem::path& program_dir,
                                 bool program_dir_writable, const std::filesystem::path& user_data_dir) {
  // A folder chosen explicitly wins over both others.
  if (!chosen.empty()) return chosen;
  return KeepsDataInProgramFolder(program_dir, program_dir_writable) ? program_dir : user_data_dir;
}

std::filesystem::path DataDirOf(const AppOptions& options) {
  // Explicit data_dir first; otherwise the user data folder from the options, or the system's when
  // none is given, goes to ProgramDataDir.
  if (!options.data_dir.empty()) return options.data_dir;
  return ProgramDataDir(options.user_data_dir.empty() ? SystemUserDataDir() : options.user_data_dir);
}

// The initialisers depend on declaration order: output_ and input_ take the cables' program ports,
// messages_ and file_dialogs_ refer either to objects passed in the options or to the ones made
// here, and session_ is built from all of these.
Application::Application(AppOptions options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      midi_out_(options_.with_midi_devices ? std::make_unique<RtMidiOutput>(kClientName) : nullptr),
      midi_in_(options_.with_midi_devices ? std::make_unique<RtMidiInput>(kClientName) : nullptr),
      keyboard_in_(options_.with_midi_devices ? std::make_unique<RtMidiInput>(kClientName) : nullptr),
      output_(std::make_unique<CompositeOutput>(Parts<MidiOutput>(cable_.ProgramOut(), midi_out_.get()))),
      input_(std::make_unique<CompositeInput>(Parts<MidiInput>(cable_.ProgramIn(), midi_in_.get()))),
      keyboard_(std::make_unique<CompositeInput>(Parts<MidiInput>(keyboard_cable_.ProgramIn(), keyboard_in_.get()))),
      own_messages_(options_.messages != nullptr ? nullptr : std::make_unique<QtMessageSink>()),
      own_file_dialogs_(options_.file_dialogs != nullptr ? nullptr : std::make_unique<QtFileDialogs>()),
      messages_(options_.messages != nullptr ? *options_.messages : *own_messages_),
      file_dialogs_(options_.file_dialogs != nullptr ? *options_.file_dialogs : *own_file_dialogs_),
      // Ports report errors on their own threads; the message waits for the user-interface thread.
      session_(std::make_unique<Session>(*output_, *input_, *keyboard_, messages_, file_dialogs_)),
      workspace_(session_->workspace),
      observers_(session_->observers),
      config_(session_->config) {
  // Filled here so that rescue copies (RescueParents) and DataDirOf use the same user folder.
  if (options_.user_data_dir.empty()) options_.user_data_dir = SystemUserDataDir();
  workspace_.data_dir = DataDirOf(options_);
  pending_files_ = options_.open_files;
  std::error_code error;
  // A folder that cannot be made is only logged here; CanWriteIn then reports it as not writable,
  // and the user is told once the main window is shown.
  std::filesystem::create_directories(workspace_.data_dir, error);
  if (error) {
    std::cerr << "vexlo: the data folder " << workspace_.data_dir << " could not be made: " << error.message()
              << "\n";
  }
  // Told once the main window is there; the shutdown would find out too late.
  data_dir_writable_ = CanWriteIn(workspace_.data_dir);
}

Application::~Application() {
  // Shutdown closes the ports itself; this covers an Application destroyed without one.
  if (!shut_down_) session_->ports.Close();
}

void Application::Start() {
  Prepare();
  // Only once the ports are open: a port message shown while they open waits
  // for the user, and the main window must not load under it.
  splash_->StartTimer();
}

void Application::StartAtOnce() {
  // Runs the ticks synchronously: the main window loads at tick 2 and shows at tick 10, and the
  // loop stops if a shutdown starts in between.
  Prepare();
  while (ticks_ < kShowTick && !shut_down_) OnSplashTick();
}

void Application::Prepare() {
  // Guards against a second start, which would read everything and open the ports again.
  if (started_) return;
  started_ = true;
  // Closing a window only hides it while the program runs: Qt's close keeps
  // every window this object owns until the object goes.
  // The parameter tables were built with the Workspace.
  WavetableNames();
  session_->waves.stores.ReadCaches(workspace_.data_dir);
  NoteNames();
  NumberTexts();
  std::error_code error;
  // On failure current_path returns an empty path, which becomes work_dir.
  workspace_.work_dir = std::filesystem::current_path(error);
  config_.Load(session_->ConfigPath(), workspace_.settings);
  session_->library.Start(workspace_.data_dir / SoundLibrary::kFileName);
  window_places_ = ReadWindowPlaces(workspace_.data_dir / kWindowPlacesFile);
  // Before ports.Start, so the ports open on the devices named on the command line.
  ChoosePortsByName();

  splash_ = std::make_unique<SplashWindow>();
  // Each timer tick of the splash advances ticks_ by one through OnSplashTick.
  connect(splash_.get(), &SplashWindow::Ticked, this, &Application::OnSplashTick);
  splash_->ShowCentred();

  midi_setup_ = std::make_unique<MidiSetupWindow>(*session_);
  connect(midi_setup_.get(), &MidiSetupWindow::SimulatedInstrumentResetRequested, this,
          &Application::ResetSimulatedInstrument);
  // Before the ports open, so the instrument answers the main window's ModeRequest from its memory.
  LoadSimMemory();
  const DeviceLists lists = session_->ports.Start(workspace_.settings);
  midi_setup_->FillDeviceLists(lists);
}

void Application::OnSplashTick() {
  if (shut_down_) return;
  ++ticks_;
  // Both checks compare for equality, so loading and showing each happen once even if ticks go on.
  if (ticks_ == kLoadTick) LoadMainWindow();
  if (ticks_ == kShowTick) ShowMainWindow();
}

void Application::LoadMainWindow() {
  // Marked as read only after the read, so a shutdown before this point does not write empty banks
  // over the files.
  ReadWorkingBanks(workspace_);
  banks_read_ = true;
  const std::optional<std::string> damaged_phantoms = phantom_files_.Load(workspace_.data_dir, workspace_.phantom);
  phantoms_read_ = true;
  observers_.RecordsSeen(PhantomRecords(workspace_.phantom));
  if (damaged_phantoms) {
    std::cerr << "vexlo: " << ForTerminal(*damaged_phantoms) << "\n";
    // A damaged Phantom file is reported both on standard error and in a message box, and loading
    // goes on.
    messages_.ShowMessage(*damaged_phantoms);
  }
  main_ = std::make_unique<MainWindow>(*session_);
  connect(main_.get(), &MainWindow::Closing, this, &Application::Shutdown);
  connect(main_.get(), &MainWindow::MidiSetupRequested, this, [this] { OpenWindow(WindowId::kMidiSetup); });
  connect(main_.get(), &MainWindow::HelpRequested, this, [this](int topic) {
    Help()->SetTopic(topic);
    OpenWindow(WindowId::kHelp);
  });
  connect(main_.get(), &MainWindow::SupportRequested, this, [this] { OpenWindow(WindowId::kSupportInformation); });
  connect(&session_->windows, &WindowRequests::OpenRequested, this, &Application::OpenWindow);
  connect(&session_->windows, &WindowRequests::CloseRequested, this, [this](WindowId id) {
    // Only hides the window, which stays in windows_ for the next OpenWindow.
    if (QWidget* window = Window(id)) window->close();
  });
  connect(main_.get(), &MainWindow::SoundModeEntered, this, [this] {
    // The multi editor is closed whenever the main window enters Sound mode.
    if (QWidget* multi = Window(WindowId::kMultiEdit)) multi->close();
  });
  main_->SetControllerToSlider(&session_->slider);
  main_->Load();
  computer_keyboard_ = std::make_unique<ComputerKeyboard>(session_->key_player);
  // Installed on the whole application, so the computer keyboard plays notes whichever window has
  // focus.
  qApp->installEventFilter(computer_keyboard_.get());
}

void Application::ShowMainWindow() {
  // The timer stops first, so no later tick reaches ShowMainWindow again.
  splash_->StopTimer();
  main_->show();
  splash_->close();
  emit MainWindowShown();
  // After the picture is saved, SaveScreenshot quits the program.
  if (!options_.screenshot.isEmpty()) RunWhenExposed(*main_, [this] { SaveScreenshot(); });
  // The windows asked for open over the main window once the window manager
  // has placed it (it is exposed then), and are pictured after that.
  if (!options_.open_windows.empty() || !options_.screenshot_dir.isEmpty()) {
    RunWhenExposed(*main_, [this] {
      for (const WindowId id : options_.open_windows) OpenWindow(id);
      if (!options_.screenshot_dir.isEmpty()) QTimer::singleShot(0, this, &Application::SaveScreenshots);
    });
  }
  // After the windows asked for: a file may open a Phantom bank window over them.
  RunWhenExposed(*main_, [this] {
    // Set before the pending files are taken, so that OpenFiles handles them at once instead of
    // queuing them again.
    files_open_at_once_ = true;
    if (!pending_files_.empty()) OpenFiles(std::exchange(pending_files_, {}));
  });
  if (!data_dir_writable_) ReportUnwritableDataDir();
}

void Application::ReportUnwritableDataDir() {
  const std::string folder = workspace_.data_dir.string();
  std::cerr << "vexlo: the data folder " << folder << " cannot be written\n";
  observers_.StatusText("The data folder " + folder + " cannot be written: banks and settings are not saved");
  messages_.ShowMessage("The data folder" + std::string(kLineBreak) + folder + kLineBreak +
                        "cannot be written: your banks and settings will not be saved there.");
}

void Application::SaveScreenshot() {
  if (shut_down_ || main_ == nullptr) return;
  SavePicture(*main_, options_.screenshot);
  RequestQuit();
}

void Application::SaveScreenshots() {
  if (shut_down_ || main_ == nullptr) return;
  const QDir folder(options_.screenshot_dir);
  // A folder that cannot be made sets exit code 1, but the windows are still pictured.
  if (!folder.mkpath(QStringLiteral("."))) {
    std::cerr << "vexlo: the folder " << QFile::encodeName(options_.screenshot_dir).toStdString()
              << " could not be made\n";
    exit_code_ = 1;
  }
  for (const WindowNames& names : AllWindows()) {
    QWidget* window = Window(names.id);
    // Only windows made and visible at that moment are pictured.
    if (window == nullptr || !window->isVisible()) continue;
    SavePicture(*window, folder.filePath(QString::fromUtf8(names.name) + ".png"));
  }
  RequestQuit();
}

// The suffix becomes Qt's format name (for example "jpg"), and an empty suffix means PNG; a
// failure to encode or to write sets exit code 1.
void Application::SavePicture(QWidget& window, const QString& file) {
  // Off screen, each window keeps what it painted, so copying it spares a
  // second painting; a real screen's copy would show what overlaps it.
  const QPixmap picture = QGuiApplication::platformName() == QLatin1String("offscreen")
                              ? window.screen()->grabWindow(window.winId())
                              : window.grab();
  // PNG unless the file's suffix names another format Qt writes; written whole like every file.
  const QString suffix = QFileInfo(file).suffix();
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  if (picture.save(&buffer, suffix.isEmpty() ? "PNG" : suffix.toLatin1().constData()) &&
      WriteFileAtomically(QFile::encodeName(file).toStdString(), Bytes(encoded.constData(), encoded.size()))) {
    return;
  }
  std::cerr << "vexlo: the picture could not be saved as " << QFile::encodeName(file).toStdString() << "\n";
  exit_code_ = 1;
}

void Application::OpenFiles(const std::vector<std::filesystem::path>& files) {
  if (shut_down_) return;
  // Files that arrive before the main window is exposed are collected and opened together by
  // ShowMainWindow.
  if (!files_open_at_once_ || main_ == nullptr) {
    pending_files_.insert(pending_files_.end(), files.begin(), files.end());
    return;
  }
  // A minimised main window is restored, raised and activated first, so the files open in a window
  // the user can see.
  if (main_->isMinimized()) main_->showNormal();
  main_->raise();
  main_->activateWindow();
  main_->OpenFiles(files);
}

// The main and MIDI setup windows are members of their own; every other window is in windows_ once
// made, and nullptr means it has not been made yet.
QWidget* Application::Window(WindowId id) {
  if (id == WindowId::kMain) return main_.get();
  if (id == WindowId::kMidiSetup) return midi_setup_.get();
  const auto made = windows_.find(id);
  return made == windows_.end() ? nullptr : made->second.get();
}

QWidget* Application::Made(WindowId id) {
  if (QWidget* window = Window(id)) return window;
  std::unique_ptr<QWidget> made = MakeWindow(id, *session_);
  // A window is stored only when MakeWindow made one, so a nullptr is never kept and is asked for
  // again next time.
  return made == nullptr ? nullptr : (windows_[id] = std::move(made)).get();
}

QWidget* Application::OpenWindow(WindowId id) {
  // No secondary window opens before the main window exists.
  if (main_ == nullptr) return nullptr;
  QWidget* window = Made(id);
  KeepAboveMain(*window, *main_);
  // A window without a placement is only raised and activated; one with a placement is shown
  // through ShowPlacedWindow.
  if (!PlacementOf(id)) {
    window->raise();
    window->activateWindow();
  } else {
    ShowPlacedWindow(*window, id);
  }
  return window;
}

void Application::ShowPlacedWindow(QWidget& window, WindowId id) {
  // The first showing of a run goes where the user left the window last time.
  if (!HasBeenPlaced(window)) {
    if (const auto saved = window_places_.find(std::string(WindowName(id))); saved != window_places_.end()) {
      const WindowPlace& place = saved->second;
      RestoreSecondaryWindow(window, *main_, QRect(place.left, place.top, place.width, place.height));
    }
  }
  const bool first = !HasBeenPlaced(window);
  ShowSecondaryWindow(window, *main_, *PlacementOf(id), opened_beside_);
  // opened_beside_ counts the windows first shown beside the main window in this run, and each
  // later one gets it through ShowSecondaryWindow.
  if (first && PlacementOf(id) == FirstPlace::kBeside) ++opened_beside_;
}

void Application::SaveWindowPlaces() {
  // Entries read at start are updated, not replaced, so windows not opened in this run keep their
  // earlier places.
  for (const WindowNames& names : AllWindows()) {
    const QWidget* window = Window(names.id);
    if (window == nullptr || !PlacementOf(names.id) || !HasBeenPlaced(*window)) continue;
    const QRect place = window->geometry();
    window_places_[std::string(names.name)] = {place.left(), place.top(), place.width(), place.height()};
  }
  // Only where the windows were: nothing of the user's data is lost without it.
  if (!window_places_.empty() && !WriteWindowPlaces(workspace_.data_dir / kWindowPlacesFile, window_places_)) {
    std::cerr << "vexlo: the places of the windows could not be saved in " << workspace_.data_dir.string() << "\n";
  }
}

HelpWindow* Application::Help() { return static_cast<HelpWindow*>(Made(WindowId::kHelp)); }

SupportWindow* Application::Support() { return static_cast<SupportWindow*>(Made(WindowId::kSupportInformation)); }

void Application::RequestQuit(QuitReason reason) {
  if (shut_down_) {
    // A shutdown waiting on its message for a click: a signal does not wait.
    if (reason == QuitReason::kSignal) {
      quit_reason_ = reason;
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    }
    return;
  }
  quit_reason_ = reason;
  // The main window's closing runs the shutdown; before it exists, the shutdown runs alone.
  if (main_ != nullptr) main_->CloseWithoutQuestion();
  // CloseWithoutQuestion leads to Shutdown through the Closing signal; when there is no main
  // window, or that closing did not run it, Shutdown runs directly.
  if (!shut_down_) Shutdown();
}

void Application::Shutdown() {
  if (shut_down_) return;
  // Set first, so a RequestQuit or OnSplashTick that comes while the shutdown shows a message does
  // nothing further.
  shut_down_ = true;
  if (splash_ != nullptr) splash_->StopTimer();

  // Sent while the ports are still open, so no note is left sounding.
  AllNotesOff(session_->ports.Output());
  // Before config_.Save, so port choices made on the command line are not written to the
  // configuration.
  RestoreConfiguredPorts();
  const bool settings_saved = config_.Save(session_->ConfigPath(), workspace_.settings);

  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Banks never read are not the user's: there is nothing of theirs to keep.
  const bool banks_saved = !banks_read_ || WriteWorkingBanks(workspace_);
  // The simulated instrument keeps what it was sent; a memory never read is not the user's, and its file stays.
  const bool sim_saved = !sim_memory_read_ || WriteSimMemory(workspace_.data_dir / kSimMemoryFile, device_.Instrument());
  const bool phantoms_saved = !phantoms_read_ || phantom_files_.Save(workspace_.data_dir, workspace_.phantom);
  if (!banks_saved || !settings_saved || !sim_saved || !phantoms_saved) {
    ReportNotSaved(banks_saved, settings_saved, sim_saved, phantoms_saved);
  }
  // Unstored edits can only exist once the main window has been made.
  if (main_ != nullptr && !main_->UnstoredSettled()) RescueUnstoredEdits();
  // Finish returns how many queued records the library had not taken after three seconds.
  if (const std::size_t unrecorded = session_->library.Finish(kLibraryExitWait); unrecorded != 0) {
    std::cerr << "vexlo: the sound library did not take the last " << unrecorded
              << " records in time; they are not recorded in it\n";
  }

  SaveWindowPlaces();
  // Every window but the main window, which is closing itself.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // The main window is skipped because its own close is what led here.
    if (window != main_.get() && window->isVisible()) window->close();
  }
  // Closed after all saving, so nothing is sent on them while the data is still being written.
  session_->ports.Close();
  QGuiApplication::restoreOverrideCursor();
  emit Finished();
}

void Application::ReportNotSaved(bool banks_saved, bool settings_saved, bool sim_saved, bool phantoms_saved) {
  std::string text;
  // Working banks, settings and Phantom banks go into one rescue copy together, while the
  // simulated memory gets only a message.
  if (!banks_saved || !settings_saved || !phantoms_saved) {
    std::vector<RescueFile> files =
        UnsavedFiles(workspace_, banks_saved, config_.Contents(workspace_.settings), settings_saved);
    std::vector<std::string> unsaved;
    if (!banks_saved) {
      unsaved.push_back(std::string("working banks (") + kWorkingSoundFile + ", " + kWorkingMultiFile + ")");
    }
    if (!settings_saved) unsaved.push_back(std::string("settings (") + ConfigFile::kFileName + ")");
    if (!phantoms_saved) {
      unsaved.push_back(std::string("Phantom banks (") + kPhantomFolder + ")");
      for (RescueFile& file : phantom_files_.Unsaved(workspace_.phantom)) files.push_back(std::move(file));
    }
    const std::optional<std::filesystem::path> rescue =
        WriteRescueCopy(files, RescueFolderName(LocalTimeNow()), RescueParents(options_.user_data_dir));
    // For example, with the banks and the simulated memory both unsaved, the text is NotSavedText
    // followed by a line break and SimMemoryNotSavedText.
    text = NotSavedText(unsaved, workspace_.data_dir, rescue);
  }
  if (!sim_saved) text += (text.empty() ? "" : kLineBreak) + SimMemoryNotSavedText(workspace_.data_dir);
  ReportShutdownFailure(text);
}

void Application::RescueUnstoredEdits() {
  // The unstored edits are only logged on standard error; exit code 1 is set only when their
  // rescue copy could not be written.
  const UnstoredEdits unstored = FindUnstoredEdits(workspace_);
  if (unstored.Empty()) return;
  const std::vector<RescueFile> files = UnstoredFiles(workspace_, unstored);
  const std::optional<std::filesystem::path> rescue =
      WriteRescueCopy(files, RescueFolderName(LocalTimeNow()), RescueParents(options_.user_data_dir));
  std::string names;
  for (const RescueFile& file : files) names += (names.empty() ? "" : ", ") + file.name;
  if (rescue) {
    std::cerr << "vexlo: edits that were not stored are kept in " << rescue->string() << ": " << names
              << "\n";
  } else {
    exit_code_ = 1;
    std::cerr << "vexlo: edits that were not stored could not be kept: " << names << "\n";
  }
}

void Application::ReportShutdownFailure(const std::string& text) {
  // Exit code 1 in every case; after a signal there is no message box, since no one may be there
  // to click it.
  exit_code_ = 1;
  std::cerr << "vexlo: " << ForTerminal(text) << "\n";
  if (quit_reason_ == QuitReason::kSignal) return;
  // The arrow cursor replaces Shutdown's wait cursor while the message waits for the user.
  QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  messages_.ShowMessage(text);
  QGuiApplication::restoreOverrideCursor();
}

void Application::LoadSimMemory() {
  const std::filesystem::path file = workspace_.data_dir / kSimMemoryFile;
  const SimMemoryRead read = ReadSimMemory(file, device_.Instrument());
  // Set whatever the result: a missing or damaged file still lets the shutdown write the memory as
  // it is then.
  sim_memory_read_ = true;
  if (read.result == SimMemoryRead::kDamaged) messages_.ShowMessage(SimMemoryDamagedText(file, read.kept_as));
}

void Application::SaveSimMemory() {
  // Saved at once, so a factory reset is kept even if the program later ends without its shutdown.
  if (WriteSimMemory(workspace_.data_dir / kSimMemoryFile, device_.Instrument())) return;
  QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  messages_.ShowMessage(SimMemoryNotSavedText(workspace_.data_dir));
  QGuiApplication::restoreOverrideCursor();
}

void Application::ResetSimulatedInstrument() {
  device_.Instrument().ResetToFactory();
  observers_.StatusText("The simulated instrument holds its factory content again.");
  SaveSimMemory();
}

// For each port named on the command line, the list of devices in that direction is fetched once,
// and the name must match exactly one entry; if not, the configured port stays and the error lists
// the devices there are.
void Application::ChoosePortsByName() {
  struct Request {
    const std::string& name;
    int Settings::*port;
    const char* option;
    bool output;
  };
  const Request requests[] = {
      {options_.midi_in, &Settings::midi_in_port, "--midi-in", false},
      {options_.midi_out, &Settings::midi_out_port, "--midi-out", true},
      {options_.keyboard_in, &Settings::keyboard_in_port, "--keyboard-in", false},
  };
  std::optional<std::vector<std::string>> inputs;
  std::optional<std::vector<std::string>> outputs;
  Settings& settings = workspace_.settings;
  for (const Request& request : requests) {
    if (request.name.empty()) continue;
    std::optional<std::vector<std::string>>& list = request.output ? outputs : inputs;
    if (!list) list = request.output ? output_->ListDevices() : input_->ListDevices();
    const std::optional<int> entry = FindDevice(*list, request.name);
    if (!entry) {
      std::cerr << "vexlo: " << request.option << " \"" << request.name << "\" names no single MIDI "
                << (request.output ? "output" : "input") << "; the configured port is used. The "
                << (request.output ? "outputs" : "inputs") << " are: " << Quoted(*list) << "\n";
      continue;
    }
    // Keeps the configured value and the chosen one, so RestoreConfiguredPorts can tell whether
    // the user changed the port since.
    port_overrides_.push_back({request.port, settings.*request.port, *entry});
    settings.*request.port = *entry;
    // Naming a keyboard input means using it.
    if (request.port == &Settings::keyboard_in_port) {
      // The configured remap setting is kept so the shutdown can put it back.
      configured_keyboard_active_ = settings.keyboard_remap_active;
      settings.keyboard_remap_active = 1;
    }
  }
}

void Application::RestoreConfiguredPorts() {
  // The command line chose ports for this run only; a choice made since in
  // the MIDI setup window stays.
  Settings& settings = workspace_.settings;
  for (const PortOverride& override : port_overrides_) {
    // For example, --midi-out chose device 3 over the configured 1: if the setting still holds 3
    // it goes back to 1, but if the user picked 5 in the setup window, 5 stays.
    if (settings.*override.port != override.chosen) continue;
    settings.*override.port = override.configured;
    // The remap setting is restored only together with the keyboard input it was switched on for.
    if (override.port == &Settings::keyboard_in_port && configured_keyboard_active_) {
      settings.keyboard_remap_active = *configured_keyboard_active_;
    }
  }
}

}  // namespace vexlo
