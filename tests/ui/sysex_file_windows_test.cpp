/*
 * Tests the window that sends a SysEx file to the instrument and the window that records incoming
 * SysEx into a file, with UiFixture supplying fake dialogs, message boxes, output and a simulated
 * instrument. Sending is loaded by Choose or Load, which check that the file is whole messages;
 * Start then sends one message per Tick, Stop pauses and Start continues. Recording starts with
 * Record, which counts and holds every incoming message, and ends with Stop or close, which writes
 * the file. While recording, dumps are kept out of the banks, and a failed write keeps the data
 * for SaveAs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "core/file_io.h"
#include "library/test_records.h"
#include "midi/messages.h"
#include "ui/ui_fixture.h"
#include "windows/midi/receive_sysex_window.h"
#include "windows/midi/send_sysex_window.h"

namespace vexlo::test {
namespace {

namespace fs = std::filesystem;

// Finds a child by object name. It records a failure naming the child but still returns null, so
// callers that dereference the result depend on the find succeeding.
template <typename T>
T* Child(QWidget& window, const char* name) {
  T* child = window.findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

class SendSysexWindowTest : public ::testing::Test {
 protected:
  // The window is shown and exposed before the output is cleared, so showing leaves nothing in the
  // output.
  SendSysexWindowTest() {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    ui.output.Clear();
  }

  // Writes the file into data_dir and returns its path, for dialog answers or for Load.
  fs::path File(const std::string& name, const Bytes& contents) {
    const fs::path path = ui.workspace.data_dir / name;
    EXPECT_TRUE(WriteFileAtomically(path, contents));
    return path;
  }

  UiFixture ui;
  // Declared after ui, so it is built with ui's context and destroyed before ui.
  SendSysexWindow window{ui.Context()};
};

TEST_F(SendSysexWindowTest, AChosenFileGoesOutMessageByMessageAtTheTransferDelayWithProgressAndStop) {
  const std::vector<Bytes> messages = {msg::SoundDump(0, 0, 4, TestSound(4)), msg::MultiDump(0, 0, 2, TestMulti(2)),
                                       msg::GlobalParameterChange(0, 5, 3)};
  ui.dialogs.answers = {File("mixed.syx", messages[0] + messages[1] + messages[2])};
  // 30 steps of delay read as "300 mSec" below, 10 ms per step.
  ui.workspace.transfer_delay_steps = 30;
  // The window is shown again after the delay changes, before the Delay label is checked.
  window.hide();
  window.show();
  QTest::mouseClick(Child<QPushButton>(window, "Choose"), Qt::LeftButton);
  EXPECT_EQ(Child<QLabel>(window, "Delay")->text(), "Delay: 300 mSec");
  // The count and the byte total, 538, cover all three messages together.
  EXPECT_EQ(Child<QLabel>(window, "File")->text(), "mixed.syx: 3 messages, 538 bytes");
  EXPECT_FALSE(Child<QPushButton>(window, "Choose")->isEnabled()) << "sending";

  // Tick is called directly, so pacing does not wait on the real timer. The first tick sends
  // message 1 of 3.
  window.Tick();
  QTest::mouseClick(Child<QPushButton>(window, "Stop"), Qt::LeftButton);
  window.Tick();  // paused: nothing goes
  EXPECT_EQ(Child<QLabel>(window, "Status")->text(), "Stopped after 1 of 3 messages");
  EXPECT_EQ(Child<QPushButton>(window, "Start")->text(), "Continue");
  QTest::mouseClick(Child<QPushButton>(window, "Start"), Qt::LeftButton);
  // After Continue, one tick sends message 2, and the progress bar reads 2.
  window.Tick();
  EXPECT_EQ(Child<QProgressBar>(window, "Progress")->value(), 2);
  window.Tick();
  window.Tick();
  EXPECT_EQ(ui.output.Sent(), messages);
  EXPECT_EQ(Child<QLabel>(window, "Status")->text(), "Sent all 3 messages");
  EXPECT_TRUE(Child<QPushButton>(window, "Choose")->isEnabled());
  // The dumps reached the instrument.
  EXPECT_EQ(ui.Sim().Receive(msg::SoundRequest(0, 0, 4)).front(), msg::SoundDump(0, 0, 4, TestSound(4)));
}

// Start itself sends nothing; qWaitFor lets the real timer deliver both messages within 5 seconds.
TEST_F(SendSysexWindowTest, TheTimerPacesTheMessagesSoTheWindowStaysFree) {
  ui.workspace.transfer_delay_steps = 10;
  window.hide();
  window.show();
  ASSERT_TRUE(window.Load(File("two.syx", msg::ModeRequest(0) + msg::IdentityRequest())));
  window.Start();
  EXPECT_TRUE(ui.output.Sent().empty()) << "the first message waits for the timer";
  EXPECT_TRUE(QTest::qWaitFor([this] { return ui.output.Sent().size() == 2; }, 5000));
}

TEST_F(SendSysexWindowTest, AFileThatIsNotWholeMessagesIsRefusedNamingItAndTheFirstBadOffset) {
  ASSERT_TRUE(window.Load(File("good.syx", msg::ModeRequest(0))));
  // The mode request is 6 bytes (see "6 bytes" below), so the cut-off identity request begins at
  // offset 6, which the message reports as 0x0006.
  EXPECT_FALSE(window.Load(File("broken.syx", msg::ModeRequest(0) + msg::IdentityRequest().substr(0, 3))));
  ASSERT_EQ(ui.messages.messages.size(), 1u);
  EXPECT_EQ(ui.messages.messages[0],
            "broken.syx is not a sequence of whole SysEx messages: at offset 6 (0x0006), the message begun here "
            "has no F7 before the file ends.");
  // The file taken before stays the one to send.
  EXPECT_EQ(Child<QLabel>(window, "File")->text(), "good.syx: 1 message, 6 bytes");
  // The earlier good file is still the one loaded, and it is sent.
  window.Start();
  window.Tick();
  EXPECT_EQ(ui.output.Sent(), std::vector<Bytes>{msg::ModeRequest(0)});
}

class ReceiveSysexWindowTest : public ::testing::Test {
 protected:
  ReceiveSysexWindowTest() {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  UiFixture ui;
  ReceiveSysexWindow window{ui.Context()};
};

// Everything received between Record and Stop goes into the file, and slot [0][6] keeps
// TestSound(1) meanwhile. After Stop, dumps reach the banks again. A close during recording also
// writes the file.
TEST_F(ReceiveSysexWindowTest, EverySysexUntilStopIsWrittenIntoTheFileAndNoBankSlotChanges) {
  const fs::path file = ui.workspace.data_dir / "panel.syx";
  ui.dialogs.answers = {file};
  // The slot is preset so that finding it unchanged later proves the recorded dump stayed out of
  // the banks.
  ui.workspace.sound_banks[0][6] = TestSound(1);
  QTest::mouseClick(Child<QPushButton>(window, "Record"), Qt::LeftButton);
  ASSERT_TRUE(window.Recording());
  // Clicking Record asks for a save path through the dialog.
  EXPECT_EQ(ui.dialogs.requests.at(0).kind, FileDialogRequest::Kind::kSave);

  const Bytes dump = msg::SoundDump(0, 0, 6, TestSound(66));
  const Bytes global = msg::GlobalDump(0, {});
  // Two messages arrive in one call; together they count 304 bytes.
  ui.incoming.HandleSysex({dump, global});
  EXPECT_EQ(Child<QLabel>(window, "Count")->text(), "2 messages, 304 bytes");
  EXPECT_FALSE(fs::exists(file)) << "written at Stop";

  QTest::mouseClick(Child<QPushButton>(window, "Stop"), Qt::LeftButton);
  EXPECT_FALSE(window.Recording());
  // The file holds the messages in the order they arrived.
  EXPECT_EQ(ReadWholeFile(file), dump + global);
  EXPECT_EQ(Child<QLabel>(window, "Status")->text(), "Saved 2 messages (304 bytes) to panel.syx");
  EXPECT_EQ(ui.workspace.sound_banks[0][6], TestSound(1));
  // Stopped, the dumps go to the banks again.
  ui.incoming.HandleSysex({dump});
  // Names are compared to show the dump landed in slot [0][6] once recording stopped.
  EXPECT_EQ(SoundName(ui.workspace.sound_banks[0][6]), SoundName(TestSound(66)));

  // Closing the window in the middle of a recording keeps what came.
  const fs::path second = ui.workspace.data_dir / "second.syx";
  // Record takes a path directly, so no dialog is asked for.
  window.Record(second);
  ui.incoming.HandleSysex({global});
  window.close();
  EXPECT_FALSE(window.Recording());
  EXPECT_EQ(ReadWholeFile(second), global);
}

// Stop returns false when nothing arrived; no file is created and one message says so.
TEST_F(ReceiveSysexWindowTest, NothingReceivedWritesNothingAndSaysSo) {
  const fs::path file = ui.workspace.data_dir / "empty.syx";
  window.Record(file);
  EXPECT_FALSE(window.Stop());
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(ui.messages.messages,
            std::vector<std::string>{"Nothing was received from the instrument: empty.syx was not written."});
}

// A path inside a missing folder makes the write fail. The recording is kept, SaveAs appears, and
// saving to a valid path writes the dump and hides SaveAs.
TEST_F(ReceiveSysexWindowTest, AFileThatCannotBeWrittenKeepsTheRecordingForSaveAs) {
  window.Record(ui.workspace.data_dir / "no-such-folder" / "dump.syx");
  const Bytes dump = msg::SoundDump(0, 0, 1, TestSound(5));
  ui.incoming.HandleSysex({dump});
  QTest::mouseClick(Child<QPushButton>(window, "Stop"), Qt::LeftButton);
  ASSERT_EQ(ui.messages.messages.size(), 1u);
  // rfind from position 0 returning 0 checks that the message begins with that text.
  EXPECT_EQ(ui.messages.messages[0].rfind("File could not be written!", 0), 0u);
  QPushButton* save_as = Child<QPushButton>(window, "SaveAs");
  ASSERT_TRUE(save_as->isVisible());
  const fs::path other = ui.workspace.data_dir / "dump.syx";
  ui.dialogs.answers = {other};
  QTest::mouseClick(save_as, Qt::LeftButton);
  EXPECT_EQ(ReadWholeFile(other), dump);
  EXPECT_FALSE(save_as->isVisible());
}

}  // namespace
}  // namespace vexlo::test
