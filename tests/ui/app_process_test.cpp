#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "core/config_file.h"
#include "core/file_io.h"
#include "library/bank_files.h"

namespace vexlo::test {
namespace {

// The built program as a user starts it, on Qt's offscreen platform.
class VexloProcess {
 public:
  explicit VexloProcess(const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process_.setProcessEnvironment(environment);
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
    const char* expected;
  };
  const Case cases[] = {
      {"--help", 0, "--data-dir <dir>"},
      {"--help", 0, "--screenshot <file>"},
      {"--help", 0, "--keyboard-in <name>"},
      {"--version", 0, "vexlo 0.1.0"},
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
  EXPECT_EQ(LineCount(data / ConfigFile::kFileName), 35u);
  EXPECT_EQ(FileLength(data / kWorkingSoundFile), kSoundBanksLength);
  EXPECT_EQ(FileLength(data / kWorkingMultiFile), kMultiBankLength);
}

TEST(AppProcess, TerminationSignalsSaveTheWorkingBanks) {
  for (const int sent : {SIGTERM, SIGINT}) {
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
    EXPECT_EQ(LineCount(data / ConfigFile::kFileName), 35u);
  }
}

}  // namespace
}  // namespace vexlo::test
