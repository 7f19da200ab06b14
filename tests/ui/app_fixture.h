#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "app/application.h"
#include "core/file_io.h"
#include "ui/ui_fixture.h"

namespace vexlo::test {

// The whole program on the simulated instrument only, with its files in a
// temporary folder that outlives each run, so a test can start it again.
class AppTest : public ::testing::Test {
 protected:
  std::filesystem::path Folder() const { return folder_.path().toStdString(); }

  // Where the program's per-user data folder is for the test: rescue copies
  // never go into the real home.
  std::filesystem::path UserFolder() const { return Folder() / "user"; }

  // The simulated instrument only, the test's folder, the test's stand-ins
  // for the modal windows; the data folder is kept when `options` names one.
  AppOptions TestOptions(AppOptions options = {}) {
    if (options.data_dir.empty()) options.data_dir = Folder();
    options.user_data_dir = UserFolder();
    options.with_midi_devices = false;
    if (options.messages == nullptr) options.messages = &messages_;
    options.file_dialogs = &dialogs_;
    return options;
  }

  // A new program on the same folder (the previous one is shut down first).
  // The instrument's answers to the start-up's requests are still queued.
  Application& StartApp(AppOptions options = {}) {
    StopApp();
    app_ = std::make_unique<Application>(TestOptions(std::move(options)));
    app_->StartAtOnce();
    return *app_;
  }

  // Closes it as the user does (unless it is shut down already) and ends it;
  // returns whether the shutdown finished.
  bool StopApp() {
    if (app_ == nullptr) return false;
    bool done = app_->ShutDown();
    if (!done) {
      QSignalSpy finished(app_.get(), &Application::Finished);
      app_->RequestQuit();
      done = finished.count() == 1 && app_->ShutDown();
    }
    app_.reset();
    QCoreApplication::processEvents();
    return done;
  }

  void TearDown() override { StopApp(); }

  std::vector<std::string> ConfigLines() const {
    std::vector<std::string> lines;
    const auto contents = ReadWholeFile(Folder() / ConfigFile::kFileName);
    if (!contents) return lines;
    std::size_t start = 0;
    while (start < contents->size()) {
      std::size_t end = contents->find('\n', start);
      if (end == std::string::npos) end = contents->size();
      lines.push_back(contents->substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }

  QTemporaryDir folder_;
  RecordingSink messages_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<Application> app_;
};

}  // namespace vexlo::test
