// The receive and send commands on the in-process virtual cable: the
// simulated instrument answers, or a device that answers what a test says.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "cli/cli_fixture.h"
#include "core/sysex_checksum.h"
#include "library/bank_files.h"
#include "midi/messages.h"
#include "midi/ports/virtual_cable.h"
#include "midi_commands.h"
#include "sim/simulated_device.h"
#include "support/losing_output.h"

namespace vexlo {
namespace {

using cli::Receive;
using cli::Send;
using cli::SendOptions;

// The program's ends of a cable, opened.
class CableEnds {
 public:
  // Opens the program's output and input sides for device 0; the error text of each Open is not
  // checked.
  CableEnds() {
    std::string error;
    cable.ProgramOut().Open(0, error);
    cable.ProgramIn().Open(0, error);
  }
  VirtualCable cable{"Device"};
};

class MidiCommandsTest : public CliTest {
 protected:
  // Runs receive for device number 0 on the fixture's cable, with errors and progress going to
  // err_, which the tests then read.
  int ReceiveInto(std::vector<std::string> operands) {
    return Receive(ends_.cable.ProgramOut(), answers_, 0, operands, err_);
  }

  // Members are built in declaration order, and answers_ and sim_ both use ends_.cable, so ends_
  // must stay declared before them.
  CableEnds ends_;
  cli::Answers answers_{ends_.cable.ProgramIn()};
  SimulatedDevice sim_{ends_.cable};
  std::ostringstream err_;
};

TEST_F(MidiCommandsTest, ReceivesBanksRecordsAndGlobalsIntoTheFileTheExtensionNames) {
  // A freshly made SimInstrument gives the bytes the simulated device on the cable is expected to
  // send back.
  const SimInstrument fresh;
  const Bytes banks = fresh.SoundBanksImage();
  const Bytes multis = fresh.MultiBankImage();
  const struct {
    std::vector<std::string> operands;
    Bytes contents;
  } cases[] = {
      {{"sounds", "banks.zsb"}, banks},
      {{"sounds", "banks.syx"}, msg::SoundBankDump(0, banks)},
      {{"multis", "multis.zmb"}, multis},
      {{"multis", "multis.syx"}, msg::MultiBankDump(0, multis)},
      {{"global", "global.syx"}, msg::GlobalDump(0, fresh.Globals())},
      {{"sound", "B128", "b128.zss"}, msg::SoundDump(0, 1, 127, fresh.Sound(1, 127))},
      {{"sound", "a001", "a001.syx"}, msg::SoundDump(0, 0, 0, fresh.Sound(0, 0))},
      {{"multi", "128", "m128.zsm"}, msg::MultiDump(0, 0, 127, fresh.Multi(127))},
  };
  // Each target file is placed in the test folder, and its extension picks the format: .zsb and
  // .zmb get the raw bank image, .syx the SysEx dump, .zss and .zsm a single dump. B128 is bank 1
  // index 127, a lower-case bank letter is accepted, and multi 128 is index 127.
  for (const auto& c : cases) {
    std::vector<std::string> operands = c.operands;
    operands.back() = (folder_ / operands.back()).string();
    EXPECT_EQ(ReceiveInto(operands), cli::kExitOk) << err_.str();
    EXPECT_EQ(ReadWholeFile(operands.back()), c.contents) << c.operands.back();
  }
  // Only the first progress line is checked: for the sound banks it waits for a 65545-byte answer.
  EXPECT_EQ(Lines(err_.str()).front(), "vexlo-cli: waiting for the sound banks (65545 bytes)");
}

TEST_F(MidiCommandsTest, WrongRequestsSayWhyAskNothingAndLeaveNoFile) {
  const struct {
    std::vector<std::string> operands;
    std::string error;
  } cases[] = {
      {{"sounds", "banks.zmb"}, "banks.zmb: the file for the sound banks ends in .zsb or .syx"},
      {{"global", "g.zss"}, "g.zss: the file for the global settings ends in .syx"},
      {{"sound", "C001", "x.zss"}, "a sound location is A001..A128 or B001..B128, not \"C001\""},
      {{"sound", "A129", "x.zss"}, "a sound location is A001..A128 or B001..B128, not \"A129\""},
      {{"multi", "000", "x.zsm"}, "a multi location is 001..128, not \"000\""},
      {{"waves", "x.wtu"}, "x.wtu: user waves go into a .wvu file"},
      {{"voices", "x.zsb"},
       "receive sounds|multis|global OUT, receive sound A001 OUT, receive multi 001 OUT or receive waves|wavetables OUT"},
  };
  for (const auto& c : cases) {
    err_.str("");
    std::vector<std::string> operands = c.operands;
    // Only operands that look like file names are moved into the test folder, so locations such as
    // C001 stay as typed.
    if (operands.back().find('.') != std::string::npos) operands.back() = (folder_ / operands.back()).string();
    EXPECT_EQ(ReceiveInto(operands), cli::kExitError);
    const std::string line = err_.str();
    // Each refusal takes exactly one line.
    EXPECT_EQ(Lines(line).size(), 1u) << line;
    EXPECT_NE(line.find(c.error), std::string::npos) << line;
  }
  // No case may leave a file behind, so the folder must still be empty.
  EXPECT_TRUE(FolderEntries().empty());
}

// A device that answers every SysEx with the same message.
class Answering {
 public:
  // Opens the device's output, then installs a notifier on the device input and opens that input
  // last. The notifier drains all waiting messages and answers each non-empty one with the fixed
  // answer.
  Answering(VirtualCable& cable, Bytes answer) : cable_(cable), answer_(std::move(answer)) {
    std::string error;
    cable_.DeviceOut().Open(0, error);
    cable_.DeviceIn().SetNotifier([this] {
      for (const Bytes& m : cable_.DeviceIn().Drain()) {
        if (!m.empty()) cable_.DeviceOut().SendSysex(answer_);
      }
    });
    cable_.DeviceIn().Open(0, error);
  }

 private:
  VirtualCable& cable_;
  Bytes answer_;
};

TEST(MidiCommandsBadAnswers, WrongLengthOrBadChecksumIsOneLineAndNoFile) {
  // A sound dump of 256 data bytes. The data sits at offsets 7..262, as the substr(7, 256) checks
  // in this file show, so byte 263 follows the data.
  const Bytes sound = msg::SoundDump(0, 0, 0, Bytes(256, '\x10'));
  Bytes bad_checksum = sound;
  // Adding one modulo 128 keeps the byte a valid 7-bit data byte, so only the checksum check can
  // reject the answer.
  bad_checksum[263] = static_cast<char>((ByteAt(sound, 263) + 1) & 0x7F);
  const struct {
    Bytes answer;
    std::string error;
  } cases[] = {
      {sound.substr(0, 200) + "\xF7", "vexlo-cli: the answer with sound A001 has 201 bytes instead of 265\n"},
      {bad_checksum, "vexlo-cli: the answer with sound A001 has a bad checksum\n"},
  };
  // This plain test has no fixture folder, so the target lies in the system temp directory, and
  // each case checks that receive left no file there.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vexlo-cli-bad-answer.zss";
  for (const auto& c : cases) {
    // Each case gets its own cable, answering device and answer reader, so one case's answers
    // never reach the next.
    CableEnds ends;
    Answering device(ends.cable, c.answer);
    cli::Answers answers(ends.cable.ProgramIn());
    std::ostringstream err;
    const std::vector<std::string> operands = {"sound", "A001", file.string()};
    EXPECT_EQ(Receive(ends.cable.ProgramOut(), answers, 0, operands, err), cli::kExitError);
    EXPECT_EQ(err.str(), c.error);
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

TEST_F(MidiCommandsTest, SendsBanksRecordByRecordAtTheDelayAndSinglesWhereAsked) {
  const Bytes banks = TestSounds(256);
  std::vector<std::chrono::milliseconds> waits;
  // Records the requested pauses instead of sleeping, so the test runs without delay.
  const cli::Wait wait = [&waits](std::chrono::milliseconds d) { waits.push_back(d); };
  ASSERT_EQ(Send(ends_.cable.ProgramOut(), 0, SendOptions{Write("banks.zsb", banks), std::chrono::milliseconds(40), {}},
                 err_, wait),
            cli::kExitOk)
      << err_.str();
  // A pause comes only between records: 256 records give 255 waits of the 40 ms delay.
  EXPECT_EQ(waits, std::vector<std::chrono::milliseconds>(255, std::chrono::milliseconds(40)));
  EXPECT_EQ(sim_.Instrument().Sound(0, 0), banks.substr(0, 256));
  // Record 255 of the file lands at B128, which is bank 1 index 127.
  EXPECT_EQ(sim_.Instrument().Sound(1, 127), banks.substr(255 * 256, 256));
  const std::vector<std::string> progress = Lines(err_.str());
  ASSERT_EQ(progress.size(), 256u);
  EXPECT_EQ(progress[128], "vexlo-cli: sent B001 Sound 128        (129/256)");

  // --to b009 is accepted in lower case and puts the sound at bank 1 index 8; the sound data sits
  // at offsets 7..262 of the dump.
  const Bytes single = msg::SoundDump(5, 0, 0, TestSound(3));
  ASSERT_EQ(Send(ends_.cable.ProgramOut(), 0, SendOptions{Write("one.zss", single), {}, "b009"}, err_, wait),
            cli::kExitOk);
  EXPECT_EQ(sim_.Instrument().Sound(1, 8), single.substr(7, 256));
  // The same dump sent from a .syx file without --to goes to the instrument's sound edit buffer
  // instead.
  ASSERT_EQ(Send(ends_.cable.ProgramOut(), 0, SendOptions{Write("one.syx", single), {}, {}}, err_, wait), cli::kExitOk);
  EXPECT_EQ(sim_.Instrument().SoundEditBuffer(), single.substr(7, 256));

  const Bytes multi = msg::MultiDump(0, 0, 0, TestMulti(7));
  // --to 064 names multi location 64, which is index 63.
  ASSERT_EQ(Send(ends_.cable.ProgramOut(), 0, SendOptions{Write("one.zsm", multi), {}, "064"}, err_, wait),
            cli::kExitOk);
  EXPECT_EQ(sim_.Instrument().Multi(63), multi.substr(7, 256));
}

// --verify fetches every record back: a loaded connection that lost two of
// them is named, and the status says so.
TEST_F(MidiCommandsTest, VerifyNamesTheRecordsTheInstrumentHoldsOtherwise) {
  const Bytes banks = TestSounds(256);
  const std::filesystem::path file = Write("banks.zsb", banks);
  // LosingOutput wraps the real output and drops the sound dumps for bank B records 125 and 126.
  // The report names these by 1-based location as B126 and B127.
  test::LosingOutput connection(ends_.cable.ProgramOut());
  for (int n : {125, 126}) connection.Lose(msg::kSoundDumpId, msg::kBankB, n);
  // The fourth field hands Send the reader of the instrument's answers, which makes it fetch each
  // record back and compare.
  SendOptions options{file, {}, {}, &answers_};
  EXPECT_EQ(Send(connection, 0, options, err_, [](std::chrono::milliseconds) {}), cli::kExitError);
  EXPECT_EQ(Lines(err_.str()).back(),
            "vexlo-cli: " + file.string() + ": 2 of 256 records differ on the instrument: B126, B127");

  err_.str("");
  // Over the plain output every record arrives, so the same options verify all 256 and return
  // success.
  EXPECT_EQ(Send(ends_.cable.ProgramOut(), 0, options, err_, [](std::chrono::milliseconds) {}), cli::kExitOk);
  EXPECT_EQ(Lines(err_.str()).back(), "vexlo-cli: 256 of 256 records verified");
  options.file = Write("one.zsm", msg::MultiDump(0, 0, 0, TestMulti(7)));
  options.to = "064";
  err_.str("");
  EXPECT_EQ(Send(ends_.cable.ProgramOut(), 0, options, err_, [](std::chrono::milliseconds) {}), cli::kExitOk);
  // A single record gets the singular wording.
  EXPECT_EQ(err_.str(), "vexlo-cli: 1 of 1 record verified\n");
}

// A file's few stray bytes go out within their ranges; the file keeps them.
TEST_F(MidiCommandsTest, StrayBytesAreSentWithinTheirRanges) {
  Bytes banks = TestSounds(256);
  banks[64] = static_cast<char>(0xC8);  // filter type 0..12 of A001
  banks[255 * 256 + 1] = 0;             // octave 16..112 of B128
  const std::filesystem::path file = Write("banks.zsb", banks);
  const cli::Wait wait = [](std::chrono::milliseconds) {};
  ASSERT_EQ(Send(ends_.cable.ProgramOut(), 0, SendOptions{file, {}, {}}, err_, wait), cli::kExitOk) << err_.str();
  // 0xC8 lies above the range 0..12 and reaches the instrument as 12, the top of the range.
  EXPECT_EQ(ByteAt(sim_.Instrument().Sound(0, 0), 64), 12);
  // 0 lies below 16..112 and reaches the instrument as 16.
  EXPECT_EQ(ByteAt(sim_.Instrument().Sound(1, 127), 1), 16);
  // The values are clamped only on the way out; the file on disk still holds the stray bytes.
  EXPECT_TRUE(ReadWholeFile(file) == banks);
}

TEST_F(MidiCommandsTest, FilesThatCannotGoOrPlacesThatDoNotExistSendNothing) {
  const cli::Wait wait = [](std::chrono::milliseconds) {};
  const Bytes single = msg::SoundDump(0, 0, 0, TestSound(3));
  const struct {
    SendOptions options;
    std::string error;
  } cases[] = {
      {{Write("banks.zsb", TestSounds(256)), {}, "A001"}, "--to goes with a single sound or multi"},
      {{Write("one.zss", single), {}, "001"}, "a sound goes to A001..A128 or B001..B128, not \"001\""},
      {{Write("odd.zss", Bytes(100, '\x01')), {}, {}}, "not a file of the program (100 bytes)"},
      {{Write("lib.zsl", TestSounds(2)), {}, {}}, "cannot send "},
      {{Write("noise.zsb", Bytes(65536, '\x01')), {}, {}},
       "holds no sounds: 256 of its 256 records are full of values out of range"},
      {{folder_ / "missing.zsb", {}, {}}, "no such file"},
  };
  // Each case must fail with a one-line message that contains its expected text.
  for (const auto& c : cases) {
    err_.str("");
    EXPECT_EQ(Send(ends_.cable.ProgramOut(), 0, c.options, err_, wait), cli::kExitError);
    EXPECT_EQ(Lines(err_.str()).size(), 1u);
    EXPECT_NE(err_.str().find(c.error), std::string::npos) << err_.str();
  }
  // A001 on the device still equals a fresh instrument's, so no case sent a sound there.
  EXPECT_EQ(sim_.Instrument().Sound(0, 0), SimInstrument().Sound(0, 0));
}

TEST(MidiCommandLines, WrongOnesSayWhyBeforeAnyPortOpens) {
  // Only the start of the error output is compared, so a usage case matches on its first line
  // alone.
  const std::string usage =
      "usage: vexlo-cli --midi-in NAME --midi-out NAME [--device N] receive sounds|multis|global OUT\n";
  const struct {
    std::vector<std::string> args;
    std::string first_line;
  } cases[] = {
      {{"receive", "sounds"}, usage},
      {{"--midi-out", "x", "send"}, usage},
      {{"--midi-out", "x", "send", "a.zsb", "b.zsb"}, usage},
      {{"--midi-out", "x", "--bogus", "send", "a.zsb"}, usage},
      {{"--device", "128", "--midi-out", "x", "send", "a.zsb"}, "vexlo-cli: the device number is 0..127, not \"128\"\n"},
      {{"--midi-out", "x", "send", "a.zsb", "--delay", "-5"},
       "vexlo-cli: the delay is 0..60000 milliseconds, not \"-5\"\n"},
      {{"send", "a.zsb"}, "vexlo-cli: send needs --midi-out NAME, the port to the instrument\n"},
      {{"--midi-out", "x", "receive", "global", "g.syx"},
       "vexlo-cli: receive needs --midi-in NAME, the port from the instrument\n"},
      {{"--midi-out", "x", "monitor"}, "vexlo-cli: monitor needs --midi-in NAME, the port to listen to\n"},
      {{"--midi-in", "x", "monitor", "--bytes"}, usage},
      {{"--midi-in", "x", "monitor", "out.txt"}, usage},
  };
  for (const auto& c : cases) {
    // Each argument list must be claimed by the MIDI path, so its refusal comes from
    // RunMidiCommand's own checks.
    ASSERT_TRUE(cli::IsMidiCommandLine(c.args));
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli::RunMidiCommand(c.args, out, err), cli::kExitError);
    EXPECT_EQ(err.str().substr(0, c.first_line.size()), c.first_line);
  }
  // A file command such as info is not taken for a MIDI one.
  EXPECT_FALSE(cli::IsMidiCommandLine(std::vector<std::string>{"info", "a.zsb"}));
}

}  // namespace
}  // namespace vexlo
