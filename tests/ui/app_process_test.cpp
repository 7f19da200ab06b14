#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "core/config_file.h"
#include "core/file_io.h"
#include "core/version.h"
#include "library/bank_files.h"
#include "library/test_records.h"

namespace vexlo::test {
namespace {

// The built program as a user starts it, on Qt's offscreen platform.
class VexloProcess {
 public:
  // `home`, when given, stands in for the user's home and per-user data folder.
  // `runtime`, when given, is the private runtime folder (XDG_RUNTIME_DIR), and
  // `folder` the one it starts in.
  explicit VexloProcess(const QStringList& arguments, const QString& home = {}, const QString& runtime = {},
                        const QString& folder = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // No JACK server: one killed while it is a client would leave the tests'
    // synchronous server hanging.
    environment.insert("JACK_DEFAULT_SERVER", "vexlo-app-tests-have-none");
    environment.insert("JACK_NO_START_SERVER", "1");
    if (!home.isEmpty()) {
      environment.insert("HOME", home);
      environment.insert("XDG_DATA_HOME", home + "/share");
    }
    if (!runtime.isEmpty()) environment.insert("XDG_RUNTIME_DIR", runtime);
    process_.setProcessEnvironment(environment);
    if (!folder.isEmpty()) process_.setWorkingDirectory(folder);
    process_.start(VEXLO_APP_PATH, arguments);
  }
  ~VexloProcess() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished();
    }
  }
  // True when it ended by itself within the time allowed.
  bool Finish(int milliseconds = 60000) { return process_.waitForFinished(milliseconds); }
  int ExitCode() const { return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1; }
  std::string Out() { return process_.readAllStandardOutput().toStdString(); }
  std::string Err() { return process_.readAllStandardError().toStdString(); }
  QProcess& Process() { return process_; }

 private:
  QProcess process_;
};

std::size_t LineCount(const std::filesystem::path& file) {
  const auto contents = ReadWholeFile(file);
  if (!contents) return 0;
  std::size_t lines = 0;
  for (const char c : *contents) lines += c == '\n';
  return lines;
}

TEST(AppProcess, HelpAndVersionPrintAndExit) {
  struct Case {
    const char* option;
    int status;
    std::string expected;
  };
  const Case cases[] = {
      {"--help", 0, "--data-dir <dir>"},
      {"--help", 0, "--screenshot <file>"},
      {"--help", 0, "--keyboard-in <name>"},
      {"--help", 0, "vexlo - editor and librarian"},
      {"--version", 0, "vexlo " + VersionNumber() + "\n"},
      {"--no-such-option", 2, "no-such-option"},
  };
  for (const Case& c : cases) {
    VexloProcess vexlo({c.option});
    ASSERT_TRUE(vexlo.Finish()) << c.option;
    EXPECT_EQ(vexlo.ExitCode(), c.status) << c.option;
    const std::string text = c.status == 0 ? vexlo.Out() : vexlo.Err();
    EXPECT_NE(text.find(c.expected), std::string::npos) << c.option << ":\n" << text;
  }
}

TEST(AppProcess, ScreenshotSavesThePictureAndShutsDownNormally) {
  QTemporaryDir folder;
  const std::filesystem::path data = std::filesystem::path(folder.path().toStdString()) / "data";
  const QString picture = folder.filePath("main.png");
  VexloProcess vexlo({"--data-dir", QString::fromStdString(data.string()), "--screenshot", picture, "--midi-out",
                      "No Such Output"});
  ASSERT_TRUE(vexlo.Finish());
  const std::string errors = vexlo.Err();
  EXPECT_EQ(vexlo.ExitCode(), 0) << errors;
  // An unknown port name is told, and the run goes on with the configured port.
  EXPECT_NE(errors.find("--midi-out \"No Such Output\""), std::string::npos) << errors;

  const QImage image(picture, "PNG");
  EXPECT_FALSE(image.isNull());
  EXPECT_GT(image.width(), 300);
  EXPECT_GT(image.height(), 200);
  EXPECT_EQ(LineCount(data / ConfigFile::kFileName), 37u);
  EXPECT_EQ(FileLength(data / kWorkingSoundFile), kSoundBanksLength);
  EXPECT_EQ(FileLength(data / kWorkingMultiFile), kMultiBankLength);
}

TEST(AppProcess, WindowsAreListedOpenedByIdAndPictured) {
  VexloProcess list({"--list-windows"});
  ASSERT_TRUE(list.Finish());
  EXPECT_EQ(list.ExitCode(), 0);
  const std::string listed = list.Out();
  for (const char* line : {"vexlo\tVexlo\n", "osc-1\tOsc 1\n", "play-parameters\tPlay Parameters\n", "midi-setup\tMidi Setup\n"}) {
    EXPECT_NE(listed.find(line), std::string::npos) << line << " in\n" << listed;
  }

  VexloProcess unknown({"--open", "osc-1,no-such-window"});
  ASSERT_TRUE(unknown.Finish());
  EXPECT_EQ(unknown.ExitCode(), 2);
  EXPECT_NE(unknown.Err().find("no-such-window"), std::string::npos);

  QTemporaryDir folder;
  const QString pictures = folder.filePath("pictures");
  VexloProcess shots({"--data-dir", folder.filePath("data"), "--open", "osc-1,mixer", "--screenshot-all", pictures});
  ASSERT_TRUE(shots.Finish());
  EXPECT_EQ(shots.ExitCode(), 0) << shots.Err();
  for (const char* id : {"vexlo", "osc-1", "mixer"}) {
    const QImage image(pictures + "/" + id + ".png", "PNG");
    EXPECT_FALSE(image.isNull()) << id;
  }
  EXPECT_FALSE(QFile::exists(pictures + "/osc-2.png"));
}

TEST(AppProcess, TerminationSignalsSaveTheWorkingBanks) {
  for (const int sent : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(sent);
    QTemporaryDir folder;
    const std::filesystem::path data = folder.path().toStdString();
    VexloProcess vexlo({"--data-dir", folder.path()});
    // The sound banks are written when the main window loads; the multi bank only at shutdown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return FileLength(data / kWorkingSoundFile) == kSoundBanksLength; }, 60000))
        << vexlo.Err();
    ASSERT_FALSE(FileLength(data / kWorkingMultiFile).has_value());

    ::kill(static_cast<pid_t>(vexlo.Process().processId()), sent);
    ASSERT_TRUE(vexlo.Finish());
    EXPECT_EQ(vexlo.ExitCode(), 0) << vexlo.Err();
    EXPECT_EQ(FileLength(data / kWorkingMultiFile), kMultiBankLength);
    EXPECT_EQ(LineCount(data / ConfigFile::kFileName), 37u);
  }
}

// The record in slot `slot` of a working sound-bank file.
Bytes WorkingSound(const std::filesystem::path& data, int slot) {
  const std::optional<Bytes> banks = ReadWholeFile(data / kWorkingSoundFile);
  return banks && banks->size() == kSoundBanksLength ? banks->substr(slot * kRecordSize, kRecordSize) : Bytes();
}

TEST(AppProcess, ASecondStartHandsItsFilesToTheVexloOfItsDataFolderAndEnds) {
  QTemporaryDir folder;
  QTemporaryDir runtime;  // made closed to others, as a runtime folder is
  const std::filesystem::path root = folder.path().toStdString();
  const QString data = folder.filePath("data");
  const QString other = folder.filePath("other");
  std::filesystem::create_directories(root / "files");
  ASSERT_TRUE(WriteFileAtomically(root / "files" / "one.zss", *SingleSoundFile(0, 0, 0, TestSound(77))));

  VexloProcess first({"--data-dir", data}, {}, runtime.path());
  // Another data folder runs beside it, and opens the file itself at its start.
  VexloProcess beside({"--data-dir", other, "one.zss"}, {}, runtime.path(), folder.filePath("files"));
  const auto loaded = [](const QString& dir) {
    return FileLength(std::filesystem::path(dir.toStdString()) / kWorkingSoundFile) == kSoundBanksLength;
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(data) && loaded(other); }, 60000)) << first.Err() << beside.Err();

  // A file named as the file manager names it, relative to where the start is.
  VexloProcess second({"--data-dir", data, "one.zss"}, {}, runtime.path(), folder.filePath("files"));
  ASSERT_TRUE(second.Finish(20000)) << "hands over and ends";
  EXPECT_EQ(second.ExitCode(), 0) << second.Err();
  EXPECT_EQ(first.Process().state(), QProcess::Running);

  // The main windows are shown two seconds after they load; the files open then.
  QTest::qWait(4000);
  for (VexloProcess* vexlo : {&first, &beside}) {
    ::kill(static_cast<pid_t>(vexlo->Process().processId()), SIGTERM);
    ASSERT_TRUE(vexlo->Finish());
    EXPECT_EQ(vexlo->ExitCode(), 0) << vexlo->Err();
  }
  EXPECT_EQ(WorkingSound(data.toStdString(), 0), TestSound(77));
  EXPECT_EQ(WorkingSound(other.toStdString(), 0), TestSound(77));
}

TEST(AppProcess, ASignalWithTheDataFolderGoneEndsAtOnceWithARescueCopy) {
  QTemporaryDir folder;
  const std::filesystem::path root = folder.path().toStdString();
  const std::filesystem::path data = root / "data";
  VexloProcess vexlo({"--data-dir", QString::fromStdString(data.string())}, folder.filePath("home"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return FileLength(data / kWorkingSoundFile) == kSoundBanksLength; }, 60000))
      << vexlo.Err();
  // A plain file in place of the folder: no write can succeed, even as root.
  std::filesystem::remove_all(data);
  ASSERT_TRUE(WriteFileAtomically(data, "not a folder"));

  ::kill(static_cast<pid_t>(vexlo.Process().processId()), SIGTERM);
  ASSERT_TRUE(vexlo.Finish(10000)) << "waits for a click that never comes";
  const std::string errors = vexlo.Err();
  EXPECT_NE(vexlo.ExitCode(), 0) << errors;

  const std::filesystem::path rescues = root / "home" / "share" / "vexlo" / "rescue";
  std::vector<std::filesystem::path> made;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(rescues, error)) made.push_back(entry.path());
  ASSERT_EQ(made.size(), 1u) << errors;
  EXPECT_NE(errors.find(made[0].string()), std::string::npos) << errors;
  EXPECT_NE(errors.find("working banks"), std::string::npos) << errors;
  EXPECT_EQ(FileLength(made[0] / kWorkingSoundFile), kSoundBanksLength);
  EXPECT_EQ(FileLength(made[0] / kWorkingMultiFile), kMultiBankLength);
  EXPECT_EQ(LineCount(made[0] / ConfigFile::kFileName), 37u);
}

}  // namespace
}  // namespace vexlo::test
