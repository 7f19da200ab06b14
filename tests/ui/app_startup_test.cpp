/*
 * Drives the whole Application through AppTest's StartApp and StopApp to check start-up and
 * shutdown. Covered are the files of a first start, what survives a restart, where the main and
 * secondary windows are placed, and the reports and rescue copies made when the data folder or a
 * bank file cannot be written. Further tests cover quits by signal, the start-up window, and the
 * help, support and MIDI setup windows, while two plain tests cover DataDirFor's choice of folder
 * and FindDevice's name matching. Widgets are found by object name, action text or shortcut, and
 * UiFixture::Settle lets queued MIDI traffic be answered before state is read.
 */
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QRect>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>

#include "app/help_window.h"
#include "app/qt_message_sink.h"
#include "app/splash_window.h"
#include "app/support_window.h"
#include "core/file_io.h"
#include "core/sound_record.h"
#include "core/window_places.h"
#include "library/bank_files.h"
#include "midi/ports/find_device.h"
#include "ui/app_fixture.h"
#include "windows/main/bank_grid.h"
#include "windows/main/main_window.h"
#include "windows/main/sound_panel.h"
#include "windows/midi/midi_setup_window.h"
#include "windows/multi/multi_panel.h"

namespace vexlo::test {
namespace {

// Returns the first action under the window, in findChildren order, whose shortcut equals the
// keys, or nullptr when none does.
QAction* ActionWithShortcut(QWidget* window, const QKeySequence& keys) {
  for (QAction* action : window->findChildren<QAction*>()) {
    if (action->shortcut() == keys) return action;
  }
  return nullptr;
}

// Same search by the action's text, which includes any mnemonic ampersand, as the callers pass it.
QAction* ActionWithText(QWidget* window, const QString& text) {
  for (QAction* action : window->findChildren<QAction*>()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

TEST_F(AppTest, FirstStartWritesTheConfigurationAndTheWorkingBanks) {
  Application& app = StartApp();

  ASSERT_NE(app.Main(), nullptr);
  EXPECT_TRUE(app.Main()->isVisible());
  EXPECT_FALSE(app.MidiSetup()->isVisible());
  EXPECT_EQ(ConfigLines().size(), 37u);
  EXPECT_EQ(ConfigLines()[0], "[Vexlo]");
  EXPECT_EQ(FileLength(Folder() / kWorkingSoundFile), kSoundBanksLength);
  // Defaults of a first start: the simulated instrument on both ports, Sound mode.
  const Settings& settings = app.GetWorkspace().settings;
  EXPECT_EQ(settings.midi_in_port, 0);
  EXPECT_EQ(settings.midi_out_port, 0);
  EXPECT_EQ(settings.edit_mode, 0);
  EXPECT_TRUE(app.Context().ports.Output().IsOpen());
  EXPECT_TRUE(app.Context().ports.Input().IsOpen());
  EXPECT_TRUE(messages_.messages.empty());
  // Only initial sounds: the status line tells how to fetch the instrument's,
  // and the instrument's answer about its mode leaves the text standing.
  UiFixture::Settle();
  auto* status = app.Main()->findChild<QLabel*>("StatA");
  EXPECT_TRUE(status->text().contains("Get Data > All Sound Data")) << status->text().toStdString();

  // The spy must exist before close, since Finished is emitted while close runs and is counted
  // right after.
  QSignalSpy finished(&app, &Application::Finished);
  app.Main()->close();
  EXPECT_EQ(finished.count(), 1);
  // The instrument was silenced last: all notes off on channel 16 ends the shutdown's sends.
  EXPECT_EQ(app.Context().ports.Output().LastMessage(), Bytes("\xBF\x7B\x00", 3));
  // The output port is already closed by the shutdown, before StopApp is called.
  EXPECT_FALSE(app.Context().ports.Output().IsOpen());
  ASSERT_TRUE(StopApp());
  EXPECT_EQ(ConfigLines().size(), 37u);
  EXPECT_EQ(FileLength(Folder() / kWorkingSoundFile), kSoundBanksLength);
  EXPECT_EQ(FileLength(Folder() / kWorkingMultiFile), kMultiBankLength);
  EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(AppTest, WorkingBanksAndConfigurationSurviveARestart) {
  {
    Application& app = StartApp();
    // A sound received from the instrument lands in bank B, entry 8.
    app.Context().edit_path.SelectSound(1, 7);
    UiFixture::Settle();
    ASSERT_EQ(app.GetWorkspace().sound_banks[1][7], app.Sim().Sound(1, 7));
    // The received sound must differ from the initial one, or the restart check could pass without
    // anything being kept.
    ASSERT_NE(app.Sim().Sound(1, 7), InitSound());
    QAction* multi_mode = ActionWithShortcut(app.Main(), QKeySequence("Shift+F2"));
    ASSERT_NE(multi_mode, nullptr);
    multi_mode->trigger();
    UiFixture::Settle();
    ASSERT_EQ(app.Sim().Mode(), SimInstrument::kMultiMode);
  }
  // Read through the fixture's app_ after the reference's scope ends; the application lives on
  // until StopApp.
  const Bytes received = app_->Sim().Sound(1, 7);
  ASSERT_TRUE(StopApp());
  EXPECT_EQ(ConfigLines()[27], "1");

  // Before the instrument answers the start-up's ModeRequest.
  Application& again = StartApp();
  // Sounds of the user's own: no first-start advice.
  EXPECT_FALSE(again.Main()->findChild<QLabel*>("StatA")->text().contains("Get Data"));
  EXPECT_EQ(again.GetWorkspace().sound_banks[1][7], received);
  // Only the configuration can supply Multi mode at this point, before any answer from the
  // instrument.
  EXPECT_EQ(again.GetWorkspace().settings.edit_mode, 1);
  auto* grid_b = again.Main()->findChild<BankGrid*>("PrGrid1");
  ASSERT_NE(grid_b, nullptr);
  EXPECT_EQ(grid_b->Model().Name(7).toStdString(), SoundName(received));
  EXPECT_TRUE(again.Main()->Multi()->isVisible());
  EXPECT_FALSE(again.Main()->Sound()->isVisible());
}

TEST_F(AppTest, TheMainWindowKeepsItsPlaceAndSizeFromOneRunToTheNext) {
  QPoint designed_place;
  int designed_width = 0;
  QSize size;
  {
    Application& app = StartApp();
    designed_place = app.Main()->pos();
    designed_width = app.Main()->width();
    // Wider and taller than designed.
    size = QSize(app.Main()->width() + 120, app.Main()->height() + 10);
    ASSERT_NE(size.width(), designed_width);
    app.Main()->move(100, 120);
    app.Main()->resize(size);
    UiFixture::Settle();
    ASSERT_EQ(app.Main()->size(), size);
  }
  ASSERT_TRUE(StopApp());
  // Top, left, width, height in twips.
  const std::vector<std::string> lines = ConfigLines();
  ASSERT_EQ(lines.size(), 37u);
  // The saved place is the move and resize above in twips, 15 per pixel: top 120 gives 1800, left
  // 100 gives 1500, and a width w gives w * 15.
  EXPECT_EQ((std::vector<std::string>{lines[6], lines[7], lines[8], lines[9]}),
            (std::vector<std::string>{"1800", "1500", std::to_string(size.width() * 15),
                                      std::to_string(size.height() * 15)}));

  {
    Application& again = StartApp();
    EXPECT_EQ(again.Main()->pos(), QPoint(100, 120));
    EXPECT_EQ(again.Main()->size(), size);
  }
  ASSERT_TRUE(StopApp());

  // A top in the lower half of the screen and a width of 2500 keep the designed values.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  Settings saved;
  ConfigFile file;
  file.Load(Folder() / ConfigFile::kFileName, saved);
  // One pixel below half the available height, in twips: with a height of 800, (400 + 1) * 15 =
  // 6015.
  saved.window_top = (screen.height() / 2 + 1) * 15;
  saved.window_width = 2500;
  ASSERT_TRUE(file.Save(Folder() / ConfigFile::kFileName, saved));
  Application& third = StartApp();
  // The rejected top and width fall back to the designed values, while the left and height are
  // used as saved.
  EXPECT_EQ(third.Main()->y(), designed_place.y());
  EXPECT_EQ(third.Main()->x(), 100);
  EXPECT_EQ(third.Main()->width(), designed_width);
  EXPECT_EQ(third.Main()->height(), size.height());
}

// The one folder under `parent`, or an empty path when there is not exactly one.
std::filesystem::path OnlyFolderIn(const std::filesystem::path& parent) {
  // Counts every entry, files included; the error_code overload turns a missing rescue directory
  // into an empty loop, and so into an empty path.
  std::vector<std::filesystem::path> folders;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(parent, error)) folders.push_back(entry.path());
  return folders.size() == 1 ? folders[0] : std::filesystem::path();
}

TEST_F(AppTest, AWorkingBankThatCannotBeWrittenIsReportedAndKeptInARescueCopy) {
  // A folder where the sound-bank file should be: no file can replace it.
  std::filesystem::create_directories(Folder() / kWorkingSoundFile / "occupied");
  Application& app = StartApp();
  app.GetWorkspace().sound_banks[1][5].replace(kNameOffset, 4, "Mine");
  // Joined after the rename and before the stop, this is exactly what the rescue copy must hold.
  const Bytes banks = JoinSoundBanks(app.GetWorkspace().sound_banks);
  ASSERT_TRUE(StopApp());

  const std::filesystem::path rescue = OnlyFolderIn(UserFolder() / "rescue");
  ASSERT_FALSE(rescue.empty());
  EXPECT_EQ(ReadWholeFile(rescue / kWorkingSoundFile), banks);
  EXPECT_EQ(FileLength(rescue / kWorkingMultiFile), kMultiBankLength);
  // The settings were saved where they belong: no copy of them.
  EXPECT_FALSE(std::filesystem::exists(rescue / ConfigFile::kFileName));

  ASSERT_EQ(messages_.messages.size(), 1u);
  const std::string& shown = messages_.messages[0];
  EXPECT_NE(shown.find("working banks"), std::string::npos) << shown;
  EXPECT_NE(shown.find(Folder().string()), std::string::npos) << shown;
  EXPECT_NE(shown.find(rescue.string()), std::string::npos) << shown;
  // Everything else was still saved.
  EXPECT_EQ(ConfigLines().size(), 37u);
  EXPECT_EQ(FileLength(Folder() / kWorkingMultiFile), kMultiBankLength);
}

TEST_F(AppTest, AnUnwritableDataFolderIsToldAtStartUpAndTheSessionEndsInARescueCopy) {
  // A plain file where the data folder should be: even root cannot write into it.
  const std::filesystem::path blocked = Folder() / "blocked";
  ASSERT_TRUE(WriteFileAtomically(blocked, "not a folder"));
  AppOptions options;
  options.data_dir = blocked;
  Application& app = StartApp(options);

  ASSERT_EQ(messages_.messages.size(), 1u);
  // The start-up message breaks its line with \r\n between the folder and the rest.
  EXPECT_NE(messages_.messages[0].find(blocked.string() + "\r\ncannot be written"), std::string::npos)
      << messages_.messages[0];
  EXPECT_EQ(app.Main()->findChild<QLabel*>("StatA")->text().toStdString(),
            "The data folder " + blocked.string() + " cannot be written: banks and settings are not saved");

  ASSERT_TRUE(StopApp());
  const std::filesystem::path rescue = OnlyFolderIn(UserFolder() / "rescue");
  ASSERT_FALSE(rescue.empty());
  // Nothing could be written to the blocked folder, so all three files are in the rescue copy.
  for (const char* name : {kWorkingSoundFile, kWorkingMultiFile, ConfigFile::kFileName}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(rescue / name)) << name;
  }
  // The second message, from the exit, names the rescue folder; the first is the start-up warning.
  ASSERT_EQ(messages_.messages.size(), 2u);
  EXPECT_NE(messages_.messages[1].find(rescue.string()), std::string::npos) << messages_.messages[1];
}

TEST_F(AppTest, ASignalWhileTheExitMessageWaitsForAClickEndsTheShutdown) {
  QtMessageSink shown_messages;
  const std::filesystem::path data = Folder() / "data";
  AppOptions options;
  options.data_dir = data;
  options.messages = &shown_messages;
  Application& app = StartApp(options);
  std::filesystem::remove_all(data);
  ASSERT_TRUE(WriteFileAtomically(data, "not a folder any more"));

  QSignalSpy finished(&app, &Application::Finished);
  // Fires inside the event loop of the modal exit message that RequestQuit below opens; the signal
  // quit there must close that message.
  QTimer::singleShot(100, &app, [&app] {
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    app.RequestQuit(QuitReason::kSignal);
  });
  // Should the signal not end the message, the test fails instead of waiting for ever.
  QTimer::singleShot(5000, &app, [] {
    // Closing the modal lets RequestQuit return, so the failure is reported instead of the test
    // hanging.
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ADD_FAILURE() << "the message still waits for a click";
      modal->close();
    }
  });
  // The user closes the window: the message about the unsaved banks appears.
  app.RequestQuit();
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(app.ExitCode(), 1);
}

TEST_F(AppTest, AShutdownBySignalShowsNoMessageAndEndsWithAFailureStatus) {
  const std::filesystem::path data = Folder() / "data";
  AppOptions options;
  options.data_dir = data;
  Application& app = StartApp(options);
  std::filesystem::remove_all(data);
  ASSERT_TRUE(WriteFileAtomically(data, "not a folder any more"));

  QSignalSpy finished(&app, &Application::Finished);
  app.RequestQuit(QuitReason::kSignal);

  // No message box appears, yet the rescue copy is made and the exit code is 1.
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(app.ExitCode(), 1);
  EXPECT_TRUE(messages_.messages.empty());
  EXPECT_FALSE(OnlyFolderIn(UserFolder() / "rescue").empty());
}

TEST_F(AppTest, QuittingBeforeTheMainWindowLoadsKeepsTheBanksOnDisk) {
  // A sound-bank file of a previous run, and a quit during the start-up window.
  Bytes banks;
  // 256 initial sound records make up the file written below; the four bytes at offset 256 * 3 +
  // 240 = 1008 are changed, so a file rewritten from fresh banks would no longer match.
  for (int i = 0; i < 256; ++i) banks += InitSound();
  banks.replace(256 * 3 + 240, 4, "Keep");
  ASSERT_TRUE(WriteWorkingSoundBanks(Folder(), banks));
  // Constructed directly rather than through StartApp, so that RequestQuit comes right after
  // Start, before the main window exists.
  Application app(TestOptions());
  QSignalSpy finished(&app, &Application::Finished);
  app.Start();
  app.RequestQuit();

  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(app.Main(), nullptr);
  // The file is byte for byte what was written before the run, so a quit before loading leaves the
  // banks on disk untouched.
  EXPECT_EQ(ReadWholeFile(Folder() / kWorkingSoundFile), banks);
  EXPECT_EQ(ConfigLines().size(), 37u);
  EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(AppTest, TheStartUpWindowShowsTheVersionAndHandsOverOnItsTimer) {
  Application app(TestOptions());
  QSignalSpy shown(&app, &Application::MainWindowShown);
  app.Start();

  SplashWindow* splash = nullptr;
  // Searches all top-level widgets for a visible SplashWindow, keeping the last one found.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<SplashWindow*>(window); found != nullptr && found->isVisible()) splash = found;
  }
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->findChild<QLabel*>("Version")->text(), "Version 0.1.0");
  EXPECT_EQ(app.Main(), nullptr);

  // Waits up to ten seconds for MainWindowShown; by then the start-up window must be hidden.
  ASSERT_TRUE(shown.wait(10000));
  EXPECT_TRUE(app.Main()->isVisible());
  EXPECT_FALSE(splash->isVisible());
  app.RequestQuit();
}

TEST_F(AppTest, HelpSupportAndMidiSetupOpenFromTheMainWindow) {
  Application& app = StartApp();
  // Away from the screen's corner, where windows open that nobody placed.
  app.Main()->move(150, 100);

  // Each help action sets the HelpText page's source to a qrc: resource, which is checked by its
  // URL and by a word of its text.
  ActionWithText(app.Main(), "Keyboard Assignment")->trigger();
  ASSERT_NE(app.Help(), nullptr);
  EXPECT_TRUE(app.Help()->isVisible());
  auto* page = app.Help()->findChild<QTextBrowser*>("HelpText");
  EXPECT_EQ(page->source().toString(), "qrc:/help/keyboard.html");
  EXPECT_TRUE(page->toPlainText().contains("Octave"));
  ActionWithShortcut(app.Main(), QKeySequence(Qt::Key_F1))->trigger();
  EXPECT_EQ(page->source().toString(), "qrc:/help/contents.html");
  ActionWithText(app.Main(), "&Getting Started")->trigger();
  EXPECT_EQ(page->source().toString(), "qrc:/help/getting-started.html");
  EXPECT_TRUE(page->toPlainText().contains("All Sound Data"));

  ActionWithText(app.Main(), "How &to...")->trigger();
  EXPECT_TRUE(app.Support()->isVisible());
  const QString support = app.Support()->findChild<QLabel*>("SupportText")->text();
  EXPECT_TRUE(support.contains("Version 0.1.0"));
  EXPECT_TRUE(support.contains(QString::fromStdString(Folder().string())));

  ActionWithText(app.Main(), "Midi &Setup")->trigger();
  EXPECT_TRUE(app.MidiSetup()->isVisible());

  // Each opened over the main window the first time, then opens where the user left it.
  for (QWidget* window : std::initializer_list<QWidget*>{app.Help(), app.Support(), app.MidiSetup()}) {
    SCOPED_TRACE(window->objectName().toStdString());
    // Centred across; up and down the small offscreen screen may push it.
    EXPECT_NEAR(window->frameGeometry().center().x(), app.Main()->frameGeometry().center().x(), 2);
    window->hide();
    window->move(window->pos() + QPoint(37, 23));
  }
  const QPoint left_at = app.Help()->pos();
  ActionWithText(app.Main(), "&Help Contents")->trigger();
  EXPECT_EQ(app.Help()->pos(), left_at);

  ASSERT_TRUE(StopApp());
  EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(AppTest, SecondaryWindowsOpenWhereTheUserLeftThemInTheRunBefore) {
  QRect left_at;
  {
    Application& app = StartApp();
    QWidget* osc = app.OpenWindow(WindowId::kOsc1);
    ASSERT_NE(osc, nullptr);
    const QRect area = osc->screen()->availableGeometry();
    // Puts the window 11 and 17 pixels inside the available area's top-left corner and 10 pixels
    // larger each way, a place and size no default would give.
    osc->setGeometry(QRect(area.topLeft() + QPoint(11, 17), osc->size() + QSize(10, 10)));
    left_at = osc->geometry();
  }
  ASSERT_TRUE(StopApp());
  Application& again = StartApp();
  EXPECT_EQ(again.OpenWindow(WindowId::kOsc1)->geometry(), left_at);
  // A window not shown last time still opens over the main window.
  EXPECT_NE(again.OpenWindow(WindowId::kMixer), nullptr);
}

TEST_F(AppTest, ASavedPlaceOffTheScreensComesBackWhollyOnTheMainWindowsScreen) {
  // A window-places file whose one line gives osc-1 a place off every screen.
  ASSERT_TRUE(WriteFileAtomically(Folder() / kWindowPlacesFile, "osc-1 -5000 -3000 300 200\n"));
  Application& app = StartApp();
  const QRect area = app.Main()->screen()->availableGeometry();
  EXPECT_TRUE(area.contains(app.OpenWindow(WindowId::kOsc1)->frameGeometry())) << "where its title bar can be taken";
}

TEST_F(AppTest, EditorWindowsOpenOneBesideTheOtherAndThePlayingAidsAtTheScreenEdges) {
  Application& app = StartApp();
  QWidget* osc1 = app.OpenWindow(WindowId::kOsc1);
  QWidget* osc2 = app.OpenWindow(WindowId::kOsc2);
  EXPECT_NE(osc1->pos(), osc2->pos()) << "the second hides the first";
  const QRect area = app.Main()->screen()->availableGeometry();
  // The block diagram opens against the top of the available area and the mouse piano against its
  // bottom.
  EXPECT_EQ(app.OpenWindow(WindowId::kBlockDiagram)->frameGeometry().top(), area.top());
  EXPECT_EQ(app.OpenWindow(WindowId::kMousePiano)->frameGeometry().bottom(), area.bottom());
}

TEST(AppDataFolder, TheChosenFolderThenAWritableProgramFolderThenTheUserFolder) {
  const std::filesystem::path program = "/opt/vexlo";
  const std::filesystem::path user = "/home/u/.local/share/vexlo";
  // The arguments are the chosen folder, the program folder, whether that folder is writable, and
  // the user folder: a chosen folder wins, then a writable program folder, otherwise the user
  // folder.
  EXPECT_EQ(DataDirFor("/tmp/mine", program, true, user), "/tmp/mine");
  EXPECT_EQ(DataDirFor("", program, true, user), program);
  EXPECT_EQ(DataDirFor("", program, false, user), user);
  // Where a package installs it, even for root, who may write there.
  EXPECT_EQ(DataDirFor("", "/usr/bin", true, user), user);
}

TEST(AppDeviceNames, ExactNameThenOneNameContainingIt) {
  // USB MIDI 1 is also part of USB MIDI 10, so only the exact-match rule picks index 1.
  const std::vector<std::string> devices = {"Simulated MicroWave XT", "USB MIDI 1", "USB MIDI 10", "Midi Through"};
  EXPECT_EQ(FindDevice(devices, "USB MIDI 1"), 1);        // exact beats the longer match
  EXPECT_EQ(FindDevice(devices, "simulated"), 0);         // part of one name, any case
  EXPECT_EQ(FindDevice(devices, "through"), 3);
  EXPECT_EQ(FindDevice(devices, "USB"), std::nullopt);    // two names match
  EXPECT_EQ(FindDevice(devices, "Keystation"), std::nullopt);
  EXPECT_EQ(FindDevice(devices, ""), std::nullopt);
}

TEST_F(AppTest, AnUnknownPortNameKeepsTheConfiguredPort) {
  AppOptions options;
  options.midi_in = "No Such Port";
  ::testing::internal::CaptureStderr();
  // Standard error is captured around start-up only; the unknown name is reported there, along
  // with available device names.
  Application& app = StartApp(options);
  const std::string error = ::testing::internal::GetCapturedStderr();

  EXPECT_NE(error.find("--midi-in \"No Such Port\""), std::string::npos) << error;
  EXPECT_NE(error.find("Simulated MicroWave XT"), std::string::npos) << error;
  // Port 0 is the default of a first start, so the input stays where the configuration put it.
  EXPECT_EQ(app.GetWorkspace().settings.midi_in_port, 0);
  EXPECT_TRUE(app.Context().ports.Input().IsOpen());
}

TEST_F(AppTest, PortsChosenByNameHoldForThisRunOnly) {
  // The configuration names an output that is gone (entry 5 of a one-entry list).
  Settings configured;
  // Saved before the start, so the program reads port 5 from the configuration.
  configured.midi_out_port = 5;
  ASSERT_TRUE(ConfigFile().Save(Folder() / ConfigFile::kFileName, configured));
  AppOptions options;
  options.midi_out = "Simulated MicroWave XT";
  Application& app = StartApp(options);

  EXPECT_EQ(app.GetWorkspace().settings.midi_out_port, 0);
  EXPECT_TRUE(app.Context().ports.Output().IsOpen());
  EXPECT_TRUE(messages_.messages.empty());  // no "Midi OUT Interface not set!"
  ASSERT_TRUE(StopApp());
  // Config entry 5 still holds 5: the port chosen by name was not saved.
  EXPECT_EQ(ConfigLines()[5], "5");
}

}  // namespace
}  // namespace vexlo::test
