/*
 * Tests the bulk transfer window against a simulated instrument whose working records the fixture
 * renames first, so any record the simulator holds afterwards proves it arrived by transfer. Tests
 * press the window's buttons by object name and drive its timer by calling Tick directly, settling
 * events so the simulator can answer. They then check the captured dumps, status text, button
 * states, progress bar and timer. Paths covered are a full send; pause, continue and reset; the
 * delay slider; stops on a closed or failing port; the manual sender; and verify with Send Again.
 * The last test covers the main window's Send Data entries.
 */
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include "core/texts.h"
#include "library/file_commands.h"
#include "midi/messages.h"
#include "multi/multi_record.h"
#include "ui/main_window_fixture.h"
#include "ui/requested_windows.h"
#include "windows/midi/bulk_transfer_window.h"

namespace vexlo::test {
namespace {

// An error as a real port reports it from its sending thread.
struct PortError : MidiOutput {
  // Naming ReportError through the derived struct yields a pointer to a member of MidiOutput. It
  // can therefore be called on any port, here the fixture's output, just as the port itself would
  // call it.
  static void Report(MidiOutput& port, const std::string& text) { (port.*&PortError::ReportError)(text); }
};

// The window on the simulated instrument, whose working banks are the
// instrument's factory banks with every name changed, so that every record
// the instrument ends up with shows it came from the transfer.
class BulkTransferWindowTest : public ::testing::Test {
 protected:
  // Bank 0 slot n takes the row text of bank 1 slot n and the other way round, replacing four name
  // bytes; every multi is renamed Sent.
  BulkTransferWindowTest() {
    for (int bank = 0; bank < kBankCount; ++bank) {
      for (int n = 0; n < kSoundsPerBank; ++n) {
        Bytes record = ui.Sim().Sound(bank, n);
        record.replace(kNameOffset, 4, BankRowText(1 - bank, n));
        ui.workspace.sound_banks[bank][n] = record;
      }
    }
    for (int n = 0; n < kMultiCount; ++n) {
      Bytes record = ui.Sim().Multi(n);
      record.replace(kMultiNameOffset, 4, "Sent");
      ui.workspace.multi_bank[n] = record;
    }
  }

  void Open(BulkTransferWindow& window) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  // Uses EXPECT rather than ASSERT, so a missing child is reported with its name and a null
  // pointer is returned.
  template <typename T>
  static T* Part(QWidget& window, const char* name) {
    T* part = window.findChild<T*>(name);
    EXPECT_NE(part, nullptr) << name;
    return part;
  }

  // Fails on a disabled button instead of clicking it, because Qt ignores clicks on disabled
  // widgets and the test would otherwise go on unaware.
  static void Click(QWidget& window, const char* button) {
    auto* target = Part<QPushButton>(window, button);
    ASSERT_TRUE(target->isEnabled()) << button;
    QTest::mouseClick(target, Qt::LeftButton);
  }

  // Ticks of the timer, as many as asked, with the instrument's side let in.
  static void Ticks(BulkTransferWindow& window, int count) {
    for (int i = 0; i < count; ++i) window.Tick();
    UiFixture::Settle();
  }

  // Lets the instrument answer until the window stops fetching records
  // back (Stop goes grey), for at most ten seconds.
  static bool Verified(BulkTransferWindow& window) {
    auto* stop = Part<QPushButton>(window, "SSCommand1");
    QElapsedTimer waited;
    waited.start();
    while (stop->isEnabled() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return !stop->isEnabled();
  }

  static std::string Status(BulkTransferWindow& window) {
    return Part<QLabel>(window, "Status")->text().toStdString();
  }

  UiFixture ui;
};

TEST_F(BulkTransferWindowTest, SoundBanksGoRecordByRecordOnTheTimerAndTheWindowComesBackToStart) {
  BulkTransferWindow window(ui.Context(), BulkTransfer::Kind::kSounds);
  Open(window);
  EXPECT_TRUE(window.isModal());
  EXPECT_EQ(window.windowTitle(), " Sound Banks Dump");
  auto* timer = Part<QTimer>(window, "Timer1");
  auto* start = Part<QPushButton>(window, "SSCommand2");
  auto* stop = Part<QPushButton>(window, "SSCommand1");
  auto* progress = Part<QProgressBar>(window, "ProgressBar1");
  EXPECT_FALSE(stop->isEnabled());

  // Start runs the 250 ms timer, swaps which buttons are enabled and shows a busy cursor. After
  // 129 ticks, bank A's 128 dumps are out and the status names the last, slot 127 of bank 0.
  Click(window, "SSCommand2");
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 250);
  EXPECT_FALSE(start->isEnabled());
  EXPECT_TRUE(stop->isEnabled());
  EXPECT_EQ(progress->maximum(), 257);
  EXPECT_EQ(window.cursor().shape(), Qt::BusyCursor);

  Ticks(window, 129);  // A001..A128 and the bank change
  EXPECT_EQ(ui.output.Sent().size(), 128u);
  EXPECT_EQ(Part<QLabel>(window, "Status")->text().toStdString(),
            "Sending Bn:0 Snd:127 / " + SoundName(ui.workspace.sound_banks[0][127]));
  EXPECT_EQ(progress->value(), 127);
  Ticks(window, 130);  // B001..B128, the tick past it and the end

  // The whole output must be the 256 dumps in bank and slot order, and the simulator must hold
  // every one of those records.
  std::vector<Bytes> expected;
  for (int bank = 0; bank < kBankCount; ++bank) {
    for (int n = 0; n < kSoundsPerBank; ++n) {
      expected.push_back(msg::SoundDump(0, bank, n, ui.workspace.sound_banks[bank][n]));
      EXPECT_EQ(ui.Sim().Sound(bank, n), ui.workspace.sound_banks[bank][n]) << BankRowText(bank, n);
    }
  }
  EXPECT_EQ(ui.output.Sent(), expected);
  EXPECT_FALSE(timer->isActive());
  EXPECT_TRUE(start->isEnabled());
  EXPECT_EQ(start->text(), "Start");
  EXPECT_FALSE(stop->isEnabled());
  EXPECT_EQ(progress->value(), 0);
  EXPECT_TRUE(Part<QLabel>(window, "Status")->text().isEmpty());
  EXPECT_NE(window.cursor().shape(), Qt::BusyCursor);
}

TEST_F(BulkTransferWindowTest, StopPausesContinueGoesOnStopAgainResetsExitStopsCleanly) {
  BulkTransferWindow window(ui.Context(), BulkTransfer::Kind::kSounds);
  Open(window);
  auto* timer = Part<QTimer>(window, "Timer1");
  auto* start = Part<QPushButton>(window, "SSCommand2");
  Click(window, "SSCommand2");
  Ticks(window, 10);  // A001..A010
  Click(window, "SSCommand1");
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(start->text(), "Continue");
  EXPECT_TRUE(start->isEnabled());
  EXPECT_TRUE(Part<QPushButton>(window, "SSCommand3")->isEnabled());

  // The ten ticks sent slots 0 to 9, so the first tick after Continue must send slot 10: pausing
  // neither loses nor repeats a record.
  ui.output.Clear();
  Click(window, "SSCommand2");
  EXPECT_EQ(start->text(), "Start");
  Ticks(window, 1);
  EXPECT_EQ(ui.output.Sent(), std::vector<Bytes>{msg::SoundDump(0, 0, 10, ui.workspace.sound_banks[0][10])});

  Click(window, "SSCommand1");  // pause
  Click(window, "SSCommand1");  // reset
  // A second Stop while paused resets the window: Start comes back, Stop greys out and the
  // progress returns to 0.
  EXPECT_EQ(start->text(), "Start");
  EXPECT_FALSE(Part<QPushButton>(window, "SSCommand1")->isEnabled());
  EXPECT_EQ(Part<QProgressBar>(window, "ProgressBar1")->value(), 0);

  // Exit while running: the timer stops and the window closes; nothing more is sent.
  Click(window, "SSCommand2");
  Ticks(window, 3);
  Click(window, "SSCommand3");
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(timer->isActive());
  // The wait gives a still-running timer a chance to fire, and the direct Tick after it must send
  // nothing either.
  ui.output.Clear();
  QTest::qWait(10);
  Ticks(window, 1);
  EXPECT_TRUE(ui.output.Sent().empty());
}

TEST_F(BulkTransferWindowTest, DelaySliderSetsTheTimerAndItsColour) {
  BulkTransferWindow window(ui.Context(), BulkTransfer::Kind::kSounds);
  Open(window);
  auto* slider = Part<QSlider>(window, "HScroll1");
  auto* label = Part<QLabel>(window, "Label1");
  EXPECT_EQ(slider->minimum(), 10);
  EXPECT_EQ(slider->maximum(), 300);
  // The timer interval is ten times the slider value in milliseconds, shown in the label. Of these
  // cases, 250 and 3000 ms are shown in green, while 240 and 100 ms are not.
  const struct {
    int x;
    const char* text;
    bool green;
  } cases[] = {{25, "Delay: 250 mSec", true}, {24, "Delay: 240 mSec", false}, {300, "Delay: 3000 mSec", true},
               {10, "Delay: 100 mSec", false}};
  for (const auto& c : cases) {
    slider->setValue(c.x);
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(label->styleSheet().contains("0, 128, 0"), c.green) << c.text;
    EXPECT_EQ(Part<QTimer>(window, "Timer1")->interval(), 10 * c.x);
  }
  // The delay stays for the next opening.
  slider->setValue(40);
  window.close();
  Open(window);
  EXPECT_EQ(slider->value(), 40);
}

TEST_F(BulkTransferWindowTest, AClosedPortStopsTheTransferWithAMessageAndContinueSendsTheRecordItMissed) {
  BulkTransferWindow window(ui.Context(), BulkTransfer::Kind::kMultis);
  Open(window);
  EXPECT_EQ(window.windowTitle(), " Multi Banks Dump");
  Click(window, "SSCommand2");
  // Five ticks send multis 0 to 4. With the port closed, the sixth tick sends nothing, and the
  // message names multi 5, the one that was not sent; after reopening, Continue sends exactly that
  // record.
  Ticks(window, 5);
  ui.ports.Output().Close();
  Ticks(window, 1);
  ASSERT_EQ(ui.messages.messages.size(), 1u);
  EXPECT_EQ(ui.messages.messages[0], std::string(kOutputTag) + kLineBreak +
                                         "Stopped before Multi:5 / " + MultiName(ui.workspace.multi_bank[5]) +
                                         ": the MIDI output is closed");
  EXPECT_FALSE(Part<QTimer>(window, "Timer1")->isActive());
  EXPECT_EQ(Part<QPushButton>(window, "SSCommand2")->text(), "Continue");

  std::string error;
  ui.ports.Output().Open(0, error);
  ui.output.Clear();
  Click(window, "SSCommand2");
  Ticks(window, 1);
  EXPECT_EQ(ui.output.Sent(), std::vector<Bytes>{msg::MultiDump(0, 0, 5, ui.workspace.multi_bank[5])});
  EXPECT_EQ(ui.Sim().Multi(5), ui.workspace.multi_bank[5]);
}

TEST_F(BulkTransferWindowTest, AnErrorReportedByThePortStopsTheTransfer) {
  BulkTransferWindow window(ui.Context(), BulkTransfer::Kind::kSounds);
  Open(window);
  Click(window, "SSCommand2");
  // Four ticks send slots 0 to 3. The report then stops the timer, so the three ticks after it
  // send nothing, and the port's own text is passed on in the message.
  Ticks(window, 4);
  PortError::Report(ui.output, "the device is gone");
  ui.output.Clear();
  Ticks(window, 3);
  EXPECT_TRUE(ui.output.Sent().empty());
  EXPECT_EQ(ui.messages.messages, std::vector<std::string>{std::string(kOutputTag) + kLineBreak + "the device is gone"});
  EXPECT_EQ(Part<QLabel>(window, "Status")->text(), "Stopped: the MIDI output reported an error");
  EXPECT_FALSE(Part<QTimer>(window, "Timer1")->isActive());
  EXPECT_EQ(Part<QPushButton>(window, "SSCommand2")->text(), "Continue");

  // Continue counts from there: A005 goes next.
  Click(window, "SSCommand2");
  Ticks(window, 1);
  EXPECT_EQ(ui.output.Sent(), std::vector<Bytes>{msg::SoundDump(0, 0, 4, ui.workspace.sound_banks[0][4])});
}

TEST_F(BulkTransferWindowTest, ManualPartSendsTheChosenRecordAndStepsOn) {
  BulkTransferWindow window(ui.Context(), BulkTransfer::Kind::kSounds);
  Open(window);
  auto* part = Part<QWidget>(window, "ManualPart");
  EXPECT_FALSE(part->isVisible());
  Click(window, "SSCommand4");
  EXPECT_TRUE(part->isVisible());
  auto* position = Part<QSlider>(window, "HScroll2");
  EXPECT_EQ(position->maximum(), 255);
  // The position slider runs over both banks at 128 slots each, so 255 is bank 1 slot 127. Each
  // Send sends the chosen record and moves one on, wrapping from 255 to 0, so the next Send sends
  // bank 0 slot 0.
  position->setValue(255);
  EXPECT_EQ(Part<QLabel>(window, "ManualText")->text().toStdString(),
            "Send - Bn:1 Snd:127 / " + SoundName(ui.workspace.sound_banks[1][127]));

  Click(window, "SSCommand5");
  UiFixture::Settle();
  EXPECT_EQ(ui.output.Sent(), std::vector<Bytes>{msg::SoundDump(0, 1, 127, ui.workspace.sound_banks[1][127])});
  EXPECT_EQ(ui.Sim().Sound(1, 127), ui.workspace.sound_banks[1][127]);
  EXPECT_EQ(position->value(), 0);
  Click(window, "SSCommand5");
  EXPECT_EQ(position->value(), 1);
  EXPECT_EQ(ui.output.Sent().back(), msg::SoundDump(0, 0, 0, ui.workspace.sound_banks[0][0]));

  Click(window, "SSCommand4");
  EXPECT_FALSE(part->isVisible());
}

// Verify fetches every record back once the last went out. A loaded
// connection lost B126 and B127: they are named, what the instrument answers
// leaves the working banks as they were, and Send Again sends those two
// alone, then proves them.
TEST_F(BulkTransferWindowTest, VerifyNamesTheLostRecordsAndSendAgainSendsOnlyThose) {
  // Slots 125 and 126 are zero-based, so the status names them B126 and B127.
  for (int n : {125, 126}) ui.connection.Lose(msg::kSoundDumpId, msg::kBankB, n);
  BulkTransferWindow window(ui.Context(), BulkTransfer::Kind::kSounds);
  Open(window);
  auto* verify = Part<QCheckBox>(window, "Verify");
  EXPECT_FALSE(verify->isChecked()) << "off until the user wants it";
  QTest::mouseClick(verify, Qt::LeftButton);
  EXPECT_EQ(ui.workspace.settings.verify_transfers, 1) << "kept in the configuration";
  const SoundBanks banks = ui.workspace.sound_banks;
  const std::string last_step = ui.workspace.history.UndoName();

  Click(window, "SSCommand2");
  // After the sending ticks, the window fetches records back one by one, with the progress bar now
  // running over 256.
  for (int tick = 0; tick < 259; ++tick) window.Tick();  // 256 records, the bank change and the end
  auto* progress = Part<QProgressBar>(window, "ProgressBar1");
  EXPECT_EQ(Status(window), "Verifying A001 (1 of 256)");
  EXPECT_EQ(progress->maximum(), 256);
  EXPECT_FALSE(Part<QPushButton>(window, "SSCommand2")->isEnabled());
  ASSERT_TRUE(Verified(window)) << Status(window);
  EXPECT_EQ(Status(window), "2 of 256 records differ on the instrument: B126, B127");
  // The answers, including the lost records' differing contents, are only compared: the working
  // banks and the undo history must stay unchanged.
  EXPECT_TRUE(ui.workspace.sound_banks == banks) << "the answers were compared, not stored";
  EXPECT_EQ(ui.workspace.history.UndoName(), last_step);
  EXPECT_NE(ui.Sim().Sound(1, 125), banks[1][125]);

  ui.output.Clear();
  Click(window, "SendAgain");
  EXPECT_FALSE(Part<QPushButton>(window, "SendAgain")->isVisible());
  // Send Again sends only the two lost records, and the third tick already requests B126 back so
  // the two can be verified.
  for (int tick = 0; tick < 3; ++tick) window.Tick();  // two records and the end
  const std::vector<Bytes> again = {msg::SoundDump(0, 1, 125, banks[1][125]), msg::SoundDump(0, 1, 126, banks[1][126]),
                                    msg::SoundRequest(0, 1, 125)};
  EXPECT_EQ(ui.output.Sent(), again);
  ASSERT_TRUE(Verified(window)) << Status(window);
  EXPECT_EQ(Status(window), "2 of 2 records verified");
  EXPECT_FALSE(Part<QPushButton>(window, "SendAgain")->isVisible());
  EXPECT_EQ(ui.Sim().Sound(1, 126), banks[1][126]);
  EXPECT_TRUE(ui.workspace.sound_banks == banks);
}

// Stop while records come back ends the check; it claims nothing, and an
// answer still on its way does not land in the multi bank.
TEST_F(BulkTransferWindowTest, StopWhileVerifyingClaimsNothingAndKeepsLateAnswersFromTheBank) {
  // Verify is switched on here through the settings rather than the box, and multi 0 is lost on
  // the way.
  ui.workspace.settings.verify_transfers = 1;
  ui.connection.Lose(msg::kMultiDumpId, msg::kMultiLocation, 0);
  BulkTransferWindow window(ui.Context(), BulkTransfer::Kind::kMultis);
  Open(window);
  EXPECT_TRUE(Part<QCheckBox>(window, "Verify")->isChecked()) << "as the configuration says";
  const MultiBank multis = ui.workspace.multi_bank;
  Click(window, "SSCommand2");
  for (int tick = 0; tick < 129; ++tick) window.Tick();  // 128 records and the end
  EXPECT_EQ(Status(window), "Verifying Multi 001 (1 of 128)");
  Click(window, "SSCommand1");
  EXPECT_EQ(Status(window), "Verified 0 of 128 records, then it was stopped");
  EXPECT_TRUE(Part<QPushButton>(window, "SSCommand2")->isEnabled());
  EXPECT_FALSE(Part<QPushButton>(window, "SSCommand1")->isEnabled());
  // Settling lets answers still in flight arrive after Stop. They must not reach the multi bank,
  // even though the simulator's multi 0 does differ from it.
  UiFixture::Settle();
  EXPECT_TRUE(ui.workspace.multi_bank == multis);
  EXPECT_NE(ui.Sim().Multi(0), multis[0]) << "the lost record would have changed the bank";
  EXPECT_TRUE(Part<QPushButton>(window, "SendAgain")->isVisible()) << "nothing is proven yet";
}

using BulkTransferEntries = MainWindowTest;

TEST_F(BulkTransferEntries, SendDataEntriesOpenTheWindowOnlyForWholeBanks) {
  // Opened returns only the requests made since its previous call, as the empty result after the
  // refused entry shows. Removing one byte from a sound, or clearing a multi, makes that bank
  // incomplete, so the entry shows a box instead of opening the window.
  RequestedWindows requested(ui.Context().windows);
  Choose({"&Midi", "&Send Data", "All S&ound Data"});
  EXPECT_EQ(requested.Opened(), std::vector<WindowId>{WindowId::kSoundBanksDump});

  ui.workspace.sound_banks[1][127].pop_back();
  Choose({"&Midi", "&Send Data", "All S&ound Data"});
  EXPECT_EQ(requested.Opened(), std::vector<WindowId>{});
  EXPECT_EQ(ui.messages.boxes, std::vector<std::string>{kSoundBanksNotComplete});

  ToolButton("MmodePL")->trigger();
  UiFixture::Settle();
  Choose({"&Midi", "&Send Data", "All M&ulti Data"});
  EXPECT_EQ(requested.Opened(), std::vector<WindowId>{WindowId::kMultiBanksDump});
  ui.workspace.multi_bank[0].clear();
  Choose({"&Midi", "&Send Data", "All M&ulti Data"});
  EXPECT_EQ(requested.Opened(), std::vector<WindowId>{});
  EXPECT_EQ(ui.messages.boxes.back(), kMultiBankNotComplete);
}

}  // namespace
}  // namespace vexlo::test
