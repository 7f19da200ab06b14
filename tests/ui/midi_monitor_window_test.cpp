/*
 * Tests the MIDI monitor window over the fixture's simulated instrument and a keyboard on its own
 * cable. The constructor opens the keyboard's ports and shows the window. It then causes messages
 * in a fixed order: the program's request, the instrument's dump answer, a parameter change, a
 * keyboard note and that note passed on. It waits until the list holds those five rows, so every
 * test starts from them. Helpers read the list's model by row and column, click rows with
 * selection modifiers, and click buttons by object name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "core/file_io.h"
#include "core/parameter_numbers.h"
#include "core/sound_record.h"
#include "core/texts.h"
#include "library/file_commands.h"
#include "midi/messages.h"
#include "ui/ui_fixture.h"
#include "windows/midi/midi_monitor_window.h"

namespace vexlo::test {
namespace {

namespace fs = std::filesystem;

// The MIDI monitor over the simulated instrument, with a keyboard on its own
// cable. The program asks for sound A017 and a parameter changes; the
// instrument answers with the dump; a key is played on the keyboard and
// passed on to the instrument.
class MidiMonitorWindowTest : public ::testing::Test {
 protected:
  MidiMonitorWindowTest() {
    std::string error;
    // Both ends of the keyboard cable open port 0. A failure reports the error text.
    EXPECT_TRUE(ui.keyboard_cable.ProgramIn().Open(0, error)) << error;
    EXPECT_TRUE(ui.keyboard_cable.DeviceOut().Open(0, error)) << error;
    window = std::make_unique<MidiMonitorWindow>(ui.Context());
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // These three calls fix the row order the tests rely on. The dump answer arrives between the
    // request and the change.
    ui.ports.Output().SendSysex(msg::SoundRequest(0, msg::kBankA, 16));
    ui.edit_path.SendParameter(param::kFilter1Cutoff, 111);
    ui.keyboard_cable.DeviceOut().SendChannel(0x90, 60, 100);
    UiFixture::Settle();
    // Messages reach the list on later frames rather than at once, so the count is waited for.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Rows() == 5; }));
  }

  template <typename T>
  T* Child(const char* name) const {
    // A missing child fails the test with its object name.
    T* child = window->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  int Rows() const { return window->List()->model()->rowCount(); }
  QString Cell(int row, int column) const { return window->List()->model()->index(row, column).data().toString(); }
  QStringList Meanings() const {
    QStringList meanings;
    for (int row = 0; row < Rows(); ++row) meanings << Cell(row, MidiMonitorModel::kMeaning);
    return meanings;
  }

  void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) const {
    QTreeView* list = window->List();
    const QModelIndex cell = list->model()->index(row, MidiMonitorModel::kMeaning);
    // Clicks the center of the row's meaning cell in viewport coordinates. Ctrl adds a row and
    // Shift selects a range.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(cell).center());
  }

  void Click(const char* name) const { QTest::mouseClick(Child<QAbstractButton>(name), Qt::LeftButton); }

  // Rebuilds the dump the instrument answers with from the simulator's A017 record, for byte
  // comparisons.
  Bytes A017() { return msg::SoundDump(0, msg::kBankA, 16, ui.device.Instrument().Sound(0, 16)); }

  UiFixture ui;
  std::unique_ptr<MidiMonitorWindow> window;
  // Declared after ui, so ui is constructed first and this initializer can read the simulator.
  const QString dump_name = QString::fromStdString(StatusName(SoundName(ui.device.Instrument().Sound(0, 16))));
};

TEST_F(MidiMonitorWindowTest, ShowsEveryMessageInAndOutWithItsPortBytesAndMeaning) {
  EXPECT_EQ(Meanings(), (QStringList{"SoundRequest A017",
                                     "SoundDump A017 '" + dump_name + "' (265 bytes, checksum ok)",
                                     "SoundParameterChange Inst 1 [62] Filter 1 Cutoff = 111",
                                     "Note On ch 1 C3 vel 100", "Note On ch 1 C3 vel 100"}));
  EXPECT_EQ(Cell(0, MidiMonitorModel::kPort), "out instrument");
  EXPECT_EQ(Cell(1, MidiMonitorModel::kPort), "in  instrument");
  EXPECT_EQ(Cell(3, MidiMonitorModel::kPort), "in  keyboard");
  // Row 4 is the keyboard's note passed on, so it shows as outgoing to the instrument.
  EXPECT_EQ(Cell(4, MidiMonitorModel::kPort), "out instrument") << "passed on to the instrument";
  EXPECT_EQ(Cell(0, MidiMonitorModel::kBytes), "F0 3E 0E 00 00 00 10 00 F7");
  // A short SysEx shows its bytes whole. A long one is cut and ends with its length.
  EXPECT_TRUE(Cell(1, MidiMonitorModel::kBytes).endsWith(" … (265 bytes)")) << "a long SysEx is folded";
  // Times do not decrease down the list.
  EXPECT_LE(Cell(0, MidiMonitorModel::kTime).toDouble(), Cell(4, MidiMonitorModel::kTime).toDouble());

  // The selected dump shows whole below the list.
  ClickRow(1);
  const QString details = Child<QPlainTextEdit>("Details")->toPlainText();
  EXPECT_TRUE(details.startsWith("SoundDump A017")) << details.toStdString();
  // The details list every byte, 16 a line, each line starting with its offset.
  EXPECT_TRUE(details.contains("\n0100  ")) << "every byte, 16 a line";
  // The last line holds the dump's bytes from offset 256 on, the final 9 of 265.
  EXPECT_TRUE(details.endsWith(QString::fromStdString(HexBytes(A017().substr(256))))) << details.toStdString();
  EXPECT_EQ(Child<QLabel>("Counts")->text(), "5 of 5 messages shown");
}

TEST_F(MidiMonitorWindowTest, DirectionKindAndSearchFiltersNarrowTheList) {
  // Each button hides one kind of message and a second click shows it again. "Out" leaves only the
  // incoming dump and keyboard note.
  Click("Out");
  EXPECT_EQ(Meanings(), (QStringList{"SoundDump A017 '" + dump_name + "' (265 bytes, checksum ok)",
                                     "Note On ch 1 C3 vel 100"}));
  Click("Out");
  Click("Dumps");
  Click("Channel");
  EXPECT_EQ(Meanings(), (QStringList{"SoundRequest A017", "SoundParameterChange Inst 1 [62] Filter 1 Cutoff = 111"}));
  Click("ParameterChanges");
  EXPECT_EQ(Meanings(), (QStringList{"SoundRequest A017"}));
  Click("Dumps");
  Click("Channel");
  Click("ParameterChanges");
  EXPECT_EQ(Rows(), 5);

  auto* search = Child<QLineEdit>("Search");
  QTest::keyClicks(search, "cutoff");
  EXPECT_EQ(Meanings(), (QStringList{"SoundParameterChange Inst 1 [62] Filter 1 Cutoff = 111"}));
  EXPECT_EQ(Child<QLabel>("Counts")->text(), "1 of 5 messages shown");
  // New messages meet the same filter.
  ui.edit_path.SendParameter(param::kFilter1Cutoff + 1, 3);
  ui.ports.Output().SendSysex(msg::ModeRequest(0));
  // Takes pending messages now instead of waiting for the next frame.
  window->TakeNewMessages();
  EXPECT_EQ(Meanings(), (QStringList{"SoundParameterChange Inst 1 [62] Filter 1 Cutoff = 111"}));
  search->clear();
  // Eight rows after clearing the search: the first five, the new change, the mode request and its
  // answer.
  EXPECT_EQ(Rows(), 8) << "the request, the instrument's answer and the change";
}

TEST_F(MidiMonitorWindowTest, PauseHoldsTheListStillAndClearForgetsEverything) {
  Click("Pause");
  ui.ports.Output().SendSysex(msg::GlobalRequest(0));
  // Waits three frames while paused to show that the list stays still.
  QTest::qWait(3 * MidiMonitorWindow::kFrameMilliseconds);
  EXPECT_EQ(Rows(), 5);
  EXPECT_TRUE(Child<QLabel>("Counts")->text().endsWith("paused"));
  Click("Pause");
  // Nothing that came while it was paused is lost.
  EXPECT_EQ(Rows(), 7);
  EXPECT_EQ(Cell(5, MidiMonitorModel::kMeaning), "GlobalRequest");
  EXPECT_EQ(Cell(6, MidiMonitorModel::kMeaning), "GlobalDump (39 bytes, checksum ok)");

  Click("Clear");
  EXPECT_EQ(Rows(), 0);
  // Clear empties the capture too, not just the list.
  EXPECT_TRUE(ui.Context().capture.Since(0).messages.empty());
  ui.ports.Output().SendSysex(msg::ModeRequest(0));
  EXPECT_TRUE(QTest::qWaitFor([this] { return Rows() == 2; })) << "the request and its answer, on the next frames";
}

TEST_F(MidiMonitorWindowTest, CopiesTheSelectedRowsAsHexOrAsText) {
  ClickRow(0);
  ClickRow(3, Qt::ControlModifier);
  Click("CopyHex");
  // Hex copy gives one line per selected message, each ending with a newline.
  EXPECT_EQ(QApplication::clipboard()->text(), "F0 3E 0E 00 00 00 10 00 F7\n90 3C 64\n");
  Click("CopyText");
  const QStringList lines = QApplication::clipboard()->text().split('\n');
  // Three parts, because the trailing newline leaves an empty last element.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].endsWith("  out instrument  SoundRequest A017")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].startsWith(Cell(0, MidiMonitorModel::kTime) + "  "));
  EXPECT_TRUE(lines[1].endsWith("  in  keyboard  Note On ch 1 C3 vel 100")) << lines[1].toStdString();
  // Ctrl+C in the list copies the text too, Ctrl+Shift+C the bytes.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
  window->List()->setFocus();
  QApplication::clipboard()->clear();
  QTest::keyClick(window->List(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text().split('\n'), lines);
  QTest::keyClick(window->List(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "F0 3E 0E 00 00 00 10 00 F7\n90 3C 64\n");
}

TEST_F(MidiMonitorWindowTest, SavesTheSelectedSysexAsASyxFileThatReadsBackByteForByte) {
  const fs::path file = ui.workspace.data_dir / "picked.syx";
  ui.dialogs.answers = {file};
  ClickRow(0);
  // Shift selects rows 0 to 4, the notes among them.
  ClickRow(4, Qt::ShiftModifier);
  Click("SaveSysex");
  ASSERT_EQ(ui.dialogs.requests.size(), 1u);
  EXPECT_EQ(ui.dialogs.requests[0].kind, FileDialogRequest::Kind::kSave);
  EXPECT_EQ(ui.dialogs.requests[0].default_extension, "syx");
  // The notes are left out; the three SysEx follow each other as they came.
  EXPECT_EQ(ReadWholeFile(file), msg::SoundRequest(0, msg::kBankA, 16) + A017() +
                                     msg::SoundParameterChange(0, 0, param::kFilter1Cutoff, 111));
  EXPECT_TRUE(ui.messages.messages.empty());

  // Only notes selected: nothing to save, and no dialog.
  ClickRow(3);
  Click("SaveSysex");
  EXPECT_EQ(ui.dialogs.requests.size(), 1u);
  EXPECT_EQ(ui.messages.messages, std::vector<std::string>{"No SysEx message is selected."});

  // A file that cannot be written is told, and the old one stays whole.
  ui.messages.messages.clear();
  // The path lies inside a folder that does not exist, so it cannot be written.
  const fs::path folder_as_file = ui.workspace.data_dir / "no-such-folder" / "x.syx";
  ui.dialogs.answers = {folder_as_file};
  ClickRow(0);
  Click("SaveSysex");
  ASSERT_EQ(ui.messages.messages.size(), 1u);
  // The message is kFileNotWritten, a line break and the path, and no file is created.
  EXPECT_EQ(ui.messages.messages[0], std::string(kFileNotWritten) + kLineBreak + folder_as_file.string());
  EXPECT_FALSE(fs::exists(folder_as_file));
}

TEST_F(MidiMonitorWindowTest, SaysHowManyOlderMessagesTheRingLetGo) {
  for (std::size_t i = 0; i < MidiCapture::kMessageLimit; ++i) {
    // kMessageLimit one-byte messages are recorded on top of the first five, so the ring drops the
    // five oldest.
    ui.Context().capture.Record(MidiPortRole::kInstrumentIn, Bytes(1, static_cast<char>(0xF8)));
  }
  // Both waits allow 10 seconds for the list to take in the whole ring.
  EXPECT_TRUE(QTest::qWaitFor([this] { return Child<QLabel>("Counts")->text().contains("dropped"); }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([this] { return Rows() == static_cast<int>(MidiCapture::kMessageLimit); }, 10000));
  EXPECT_EQ(Child<QLabel>("Counts")->text(), "100000 of 100000 messages shown, 5 older ones dropped");
  // The first row is now one of the recorded messages, not the request.
  EXPECT_EQ(Cell(0, MidiMonitorModel::kMeaning), "Timing Clock");
}

}  // namespace
}  // namespace vexlo::test
