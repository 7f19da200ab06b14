#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "core/message_sink.h"
#include "core/window_id.h"
#include "core/window_places.h"
#include "library/file_dialogs.h"
#include "library/phantom_files.h"
#include "midi/ports/composite_ports.h"
#include "midi/ports/virtual_cable.h"
#include "session/session.h"
#include "sim/simulated_device.h"

namespace vexlo {

class ComputerKeyboard;
class HelpWindow;
class MainWindow;
class MidiSetupWindow;
class RtMidiInput;
class RtMidiOutput;
class SplashWindow;
class SupportWindow;

// The name the simulated instrument has in the device lists.
inline constexpr const char* kSimulatedInstrumentName = "Simulated MicroWave XT";

struct AppOptions {
  // Empty: the program's folder when it is writable, else the per-user data folder.
  std::filesystem::path data_dir;
  // Empty: the system's per-user data folder of the program. Rescue copies go
  // here when the data folder cannot be written.
  std::filesystem::path user_data_dir;
  // Without RtMidi the device lists hold only the simulated instrument.
  bool with_midi_devices = true;
  // Ports chosen by device name for this run; empty keeps the configured port.
  std::string midi_in;
  std::string midi_out;
  std::string keyboard_in;
  // When set, a picture of the main window is saved here once it is shown,
  // and the program then shuts down.
  QString screenshot;
  // Windows opened once the main window is shown, as the user's menu would.
  std::vector<WindowId> open_windows;
  // When set, every visible top-level window is saved as DIR/ID.png once
  // they are shown, and the program then shuts down.
  QString screenshot_dir;
  // Files opened once the main window is shown, as if dropped on it.
  std::vector<std::filesystem::path> open_files;
  // Stand-ins for the modal windows; null shows the Qt dialogs.
  MessageSink* messages = nullptr;
  FileDialogs* file_dialogs = nullptr;
};

// The data folder: `chosen` when given, else the program's folder when it is
// writable and not an installed prefix's bin folder (a portable install),
// else the per-user data folder.
std::filesystem::path DataDirFor(const std::filesystem::path& chosen, const std::filesystem::path& program_dir,
                                 bool program_dir_writable, const std::filesystem::path& user_data_dir);

// The data folder a run with these options uses (see DataDirFor).
std::filesystem::path DataDirOf(const AppOptions& options);

// Why the program closes. Nobody is at the screen to answer a message when a
// signal (SIGTERM, SIGINT) asked for it.
enum class QuitReason { kUser, kSignal };

// Owns the program-wide data, the ports, the services around them and every
// window, and runs start-up and shutdown in their order.
class Application : public QObject {
  Q_OBJECT
 public:
  explicit Application(AppOptions options, QObject* parent = nullptr);
  ~Application() override;

  // Start-up up to the start-up window: configuration, the start-up window
  // and its timer, the hidden MIDI setup window with the ports opened. The
  // timer then loads the main window on its 2nd tick and shows it on its 10th.
  void Start();
  // The same start-up with the timer's ticks run at once instead of every
  // 200 ms: returns with the main window loaded and shown.
  void StartAtOnce();

  // Closes the program as the main window's closing does; before the main
  // window exists, the shutdown runs on its own. A shutdown by signal shows
  // no message and waits for nothing.
  void RequestQuit(QuitReason reason = QuitReason::kUser);

  Session& Context() { return *session_; }
  Workspace& GetWorkspace() { return workspace_; }
  SimInstrument& Sim() { return device_.Instrument(); }
  MainWindow* Main() { return main_.get(); }
  MidiSetupWindow* MidiSetup() { return midi_setup_.get(); }
  HelpWindow* Help();
  SupportWindow* Support();
  // Opens files as if dropped on the main window, and brings it to the front;
  // before the main window is shown, once it is.
  void OpenFiles(const std::vector<std::filesystem::path>& files);
  // Opens the window as its menu entry does, making it on first use; null
  // before the main window is there.
  QWidget* OpenWindow(WindowId id);
  // The window if it has been made, else null.
  QWidget* Window(WindowId id);
  // 0, or 1 when the picture or the working files could not be saved.
  int ExitCode() const { return exit_code_; }
  bool ShutDown() const { return shut_down_; }

 signals:
  // The main window has been shown (the 10th tick).
  void MainWindowShown();
  // The shutdown is complete; the process may end.
  void Finished();

 private:
  void Prepare();
  void OnSplashTick();
  void LoadMainWindow();
  void ShowMainWindow();
  void SaveScreenshot();
  void SaveScreenshots();
  // A picture of the window as `file`; a failure is told and fails the exit status.
  void SavePicture(QWidget& window, const QString& file);
  // The window, made on first use.
  QWidget* Made(WindowId id);
  // Shows a secondary window where the user left it last run, or over the main window.
  void ShowPlacedWindow(QWidget& window, WindowId id);
  // The places of the secondary windows shown in this run, for the next one.
  void SaveWindowPlaces();
  void Shutdown();
  // Puts the working banks, settings and Phantom banks that could not be
  // saved into a rescue copy and tells what failed and where the copy is, on
  // standard error and, unless a signal closes the program, in a message.
  void ReportNotSaved(bool banks_saved, bool settings_saved, bool sim_saved, bool phantoms_saved);
  // On the terminal, and in a message unless a signal ends the program; the exit status tells it too.
  void ReportShutdownFailure(const std::string& text);
  // Sounds and the multi under edit nobody answered for go into a rescue folder, named on standard error.
  void RescueUnstoredEdits();
  void ReportUnwritableDataDir();
  void ChoosePortsByName();
  void RestoreConfiguredPorts();
  void LoadSimMemory();
  void SaveSimMemory();
  void ResetSimulatedInstrument();

  AppOptions options_;

  // Entry 0 of every list: the simulated instrument. The keyboard input has a
  // cable of its own, listing the same name, whose device side stays idle.
  VirtualCable cable_{kSimulatedInstrumentName};
  VirtualCable keyboard_cable_{kSimulatedInstrumentName};
  SimulatedDevice device_{cable_};
  std::unique_ptr<RtMidiOutput> midi_out_;
  std::unique_ptr<RtMidiInput> midi_in_;
  std::unique_ptr<RtMidiInput> keyboard_in_;
  std::unique_ptr<CompositeOutput> output_;
  std::unique_ptr<CompositeInput> input_;
  std::unique_ptr<CompositeInput> keyboard_;

  std::unique_ptr<MessageSink> own_messages_;
  std::unique_ptr<FileDialogs> own_file_dialogs_;
  MessageSink& messages_;
  FileDialogs& file_dialogs_;


  std::unique_ptr<Session> session_;
  // Short names for the session's parts the start-up and shutdown work on.
  Workspace& workspace_;
  ObserverList& observers_;
  ConfigFile& config_;

  // The configured ports that the command line overrode for this run, and
  // the entries it chose instead.
  struct PortOverride {
    int Settings::*port;
    int configured;
    int chosen;
  };
  std::vector<PortOverride> port_overrides_;
  std::optional<int> configured_keyboard_active_;

  // Windows last, so they go before the services they hold references to.
  std::unique_ptr<SplashWindow> splash_;
  std::unique_ptr<MidiSetupWindow> midi_setup_;
  std::unique_ptr<MainWindow> main_;
  WindowPlaces window_places_;
  // The other windows made so far.
  std::map<WindowId, std::unique_ptr<QWidget>> windows_;
  int opened_beside_ = 0;  // windows placed beside the main window this run, each a step further
  // Plays the instrument from the keys of every window once the main window is there.
  std::unique_ptr<ComputerKeyboard> computer_keyboard_;

  // Files to open once the main window is shown and placed; opened at once from then on.
  std::vector<std::filesystem::path> pending_files_;
  bool files_open_at_once_ = false;

  int ticks_ = 0;
  bool started_ = false;
  bool banks_read_ = false;
  // The Phantom banks kept in the data folder; written at exit once read.
  PhantomBankFiles phantom_files_;
  bool phantoms_read_ = false;
  bool sim_memory_read_ = false;
  bool shut_down_ = false;
  bool data_dir_writable_ = true;
  QuitReason quit_reason_ = QuitReason::kUser;
  int exit_code_ = 0;
};

}  // namespace vexlo
