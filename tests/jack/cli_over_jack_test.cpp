// vexlo-cli against the vexlo-sim process over a JACK server (scripts/test
// starts a dummy one), and against a faulty instrument this test plays on
// ports of its own. Without a server the tests skip, unless
// VEXLO_REQUIRE_JACK=1 makes that a failure.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "jack/child_process.h"
#include "core/file_io.h"
#include "core/parameter_table.h"
#include "core/sound_record.h"
#include "core/sysex_checksum.h"
#include "midi/messages.h"
#include "midi/ports/rtmidi_input.h"
#include "midi/ports/rtmidi_output.h"
#include "sim/sim_instrument.h"

namespace vexlo {
namespace {

// ToSim puts these options in front of a command, so vexlo-cli reads from the simulator's output
// port and writes to its input port.
const std::vector<std::string> kToSim = {"--midi-in", "Vexlo Sim Out", "--midi-out", "vexlo sim in"};

class CliOverJack : public ::testing::Test {
 protected:
  // Each test gets a new folder and a freshly started simulator. A skip or failed assertion here
  // still leads to TearDown, which removes the folder only when one was made.
  void SetUp() override {
    VEXLO_NEEDS_JACK_SERVER();
    folder_ = MakeTestFolder("vexlo-cli-jack");
    ASSERT_FALSE(folder_.empty());
    ASSERT_TRUE(sim_.StartReady({VEXLO_SIM_PATH, "--api", "jack"}));
  }
  // sim_ is not stopped here; its destructor stops it when the fixture goes.
  void TearDown() override {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  // vexlo-cli with these arguments; its exit status, standard error in `errors`.
  int Cli(std::vector<std::string> args, std::string& errors) {
    // RunReading only appends, so clearing lets one string be reused across calls.
    errors.clear();
    args.insert(args.begin(), VEXLO_CLI_PATH);
    return RunForErrors(args, errors);
  }
  // The command goes after the port options, e.g. {"receive","global",f} becomes kToSim followed
  // by those three.
  static std::vector<std::string> ToSim(std::vector<std::string> command) {
    command.insert(command.begin(), kToSim.begin(), kToSim.end());
    return command;
  }
  std::string File(const std::string& name) const { return (folder_ / name).string(); }

  SimProcess sim_;
  std::filesystem::path folder_;
};

TEST_F(CliOverJack, PortsListsTheNamesTheMidiOptionsOpen) {
  // Each side of the simulated instrument is listed once, on the side that reaches it.
  std::map<std::string, std::vector<std::string>> listed;
  // "in" lists the ports vexlo-cli can read from, so the simulator's output must appear there, and
  // its input under "out".
  for (const std::string side : {"in", "out"}) {
    std::string names;
    ASSERT_EQ(RunReading({VEXLO_CLI_PATH, "ports", side}, 1, names), 0);
    std::istringstream lines(names);
    for (std::string line; std::getline(lines, line);) {
      if (line.find("Vexlo Sim") != std::string::npos) listed[side].push_back(line);
    }
  }
  ASSERT_EQ(listed["in"].size(), 1u);
  ASSERT_EQ(listed["out"].size(), 1u);
  EXPECT_NE(listed["in"][0].find("Vexlo Sim Out"), std::string::npos);
  EXPECT_NE(listed["out"][0].find("Vexlo Sim In"), std::string::npos);

  // A listed name, whole, reaches the instrument.
  std::string errors;
  // The listed lines themselves are passed as port names, so each must be usable whole as a
  // --midi-in or --midi-out value.
  EXPECT_EQ(Cli({"--midi-in", listed["in"][0], "--midi-out", listed["out"][0], "receive", "global", File("g.syx")},
                errors),
            0)
      << errors;
  EXPECT_TRUE(std::filesystem::exists(File("g.syx")));
}

TEST_F(CliOverJack, ReceivesEveryKindIntoItsFile) {
  const SimInstrument fresh;
  const Bytes banks = fresh.SoundBanksImage();
  const Bytes multis = fresh.MultiBankImage();
  // Bank files hold the bare image, while single records and global settings are stored as their
  // SysEx dumps. Locations map to indexes: B128 is bank 1, sound 127; multi 064 is index 63.
  const struct {
    std::vector<std::string> command;
    Bytes contents;
  } cases[] = {
      {{"receive", "sounds", File("banks.zsb")}, banks},
      {{"receive", "multis", File("multis.zmb")}, multis},
      {{"receive", "global", File("global.syx")}, msg::GlobalDump(0, fresh.Globals())},
      {{"receive", "sound", "B128", File("b128.zss")}, msg::SoundDump(0, 1, 127, fresh.Sound(1, 127))},
      {{"receive", "multi", "064", File("m064.zsm")}, msg::MultiDump(0, 0, 63, fresh.Multi(63))},
  };
  std::string errors;
  for (const auto& c : cases) {
    ASSERT_EQ(Cli(ToSim(c.command), errors), 0) << errors;
    EXPECT_EQ(ReadWholeFile(c.command.back()), c.contents) << c.command.back();
  }
  // The long one tells how it goes.
  ASSERT_EQ(Cli(ToSim({"receive", "sounds", File("again.syx")}), errors), 0);
  // 65545 is the dump length: the 65536-byte image plus 9 bytes of framing.
  EXPECT_EQ(errors, "vexlo-cli: waiting for the sound banks (65545 bytes)\n"
                    "vexlo-cli: received the sound banks into " + File("again.syx") + "\n");
  // A .syx name gets the SysEx dump, where .zsb got the bare image.
  EXPECT_EQ(ReadWholeFile(File("again.syx")), msg::SoundBankDump(0, banks));
}

TEST_F(CliOverJack, SentBanksAndSinglesAreWhatTheInstrumentKeeps) {
  Bytes banks;
  for (int i = 0; i < 256; ++i) {
    // Record i is 256 bytes of i % 100, clamped to the parameter table. Its 16-byte name at offset
    // 240 is "Over JACK ", four digits and two spaces, e.g. "Over JACK 1255  " for record 255.
    Bytes record = ClampedSounds(Bytes(256, static_cast<char>(i % 100)), SharedParameterTable());
    record.replace(240, 16, "Over JACK " + std::to_string(1000 + i) + "  ");
    banks += record;
  }
  ASSERT_TRUE(WriteFileAtomically(File("mine.zsb"), banks));
  std::string errors;
  ASSERT_EQ(Cli({"--midi-out", "Vexlo Sim In", "send", File("mine.zsb"), "--delay", "2"},
                errors),
            0)
      << errors;
  // The last of the 256 records is B128, so its line carries record 255's name.
  EXPECT_NE(errors.find("vexlo-cli: sent B128 Over JACK 1255   (256/256)\n"), std::string::npos) << errors;
  // A001, B001 and B128 are records 0, 128 and 255 of the file.
  for (const auto& [location, offset] : {std::pair{"A001", 0}, {"B001", 128}, {"B128", 255}}) {
    const std::string file = File(std::string(location) + ".zss");
    ASSERT_EQ(Cli(ToSim({"receive", "sound", location, file}), errors), 0) << errors;
    // A received .zss is a dump; the record starts after its 7 header bytes.
    EXPECT_EQ(ReadWholeFile(file)->substr(7, 256), banks.substr(offset * 256, 256)) << location;
  }

  // --to sends B001's record into A005, so fetching A005 must give record 128.
  ASSERT_EQ(Cli({"--midi-out", "Vexlo Sim In", "send", File("B001.zss"), "--to", "A005"}, errors), 0) << errors;
  ASSERT_EQ(Cli(ToSim({"receive", "sound", "A005", File("A005.zss")}), errors), 0) << errors;
  EXPECT_EQ(ReadWholeFile(File("A005.zss"))->substr(7, 256), banks.substr(128 * 256, 256));

  // Verified: every record fetched back and compared.
  ASSERT_EQ(Cli(ToSim({"send", File("mine.zsb"), "--delay", "2", "--verify"}), errors), 0) << errors;
  EXPECT_NE(errors.find("vexlo-cli: 256 of 256 records verified\n"), std::string::npos) << errors;
}

TEST_F(CliOverJack, TheDeviceNumberAddressesTheInstrumentAndAnUnansweredRequestTimesOut) {
  std::string errors;
  // The fixture's simulator does not answer device 9: exit 2, one line, and no file.
  EXPECT_EQ(Cli(ToSim({"--device", "9", "receive", "global", File("global.syx")}), errors), 2);
  EXPECT_EQ(errors, "vexlo-cli: no answer with the global settings within 3 seconds\n");
  EXPECT_FALSE(std::filesystem::exists(File("global.syx")));

  // The first simulator is stopped so that only the device-9 one is on the ports.
  sim_.Stop();
  SimProcess nine;
  ASSERT_TRUE(nine.StartReady({VEXLO_SIM_PATH, "--api", "jack", "--device", "9"}));
  ASSERT_EQ(Cli(ToSim({"--device", "9", "receive", "global", File("global.syx")}), errors), 0) << errors;
  // A global dump file holds 39 bytes.
  EXPECT_EQ(ReadWholeFile(File("global.syx"))->size(), 39u);
}

TEST_F(CliOverJack, MissingPortsAreOneLineAndNoFile) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--midi-in", "Vexlo Sim Out", "--midi-out", "No Such Port", "receive", "global", File("g.syx")},
       "vexlo-cli: no MIDI output port \"No Such Port\"\n"},
      {{"--midi-in", "Nowhere", "--midi-out", "Vexlo Sim In", "receive", "global", File("g.syx")},
       "vexlo-cli: no MIDI input port \"Nowhere\"\n"},
      {{"--midi-out", "Vexlo Sim In", "receive", "global", File("g.syx")},
       "vexlo-cli: receive needs --midi-in NAME, the port from the instrument\n"},
  };
  std::string errors;
  for (const auto& c : cases) {
    EXPECT_EQ(Cli(c.args, errors), 2);
    EXPECT_EQ(errors, c.error);
  }
  // None of the failures leaves a file, not even a partial one.
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

// An instrument on ports of the test's own that answers every SysEx with `answer`.
class FaultyInstrument {
 public:
  explicit FaultyInstrument(Bytes answer) : answer_(std::move(answer)) {
    // The notifier is set before the ports open. Only messages starting with F0 get the fixed
    // answer, whatever they ask for.
    input_.SetNotifier([this] {
      for (const Bytes& m : input_.Drain()) {
        if (!m.empty() && ByteAt(m, 0) == 0xF0) output_.SendSysex(answer_);
      }
    });
    std::string error;
    // If the output fails to open, the input is not opened, and error holds that first failure.
    ok_ = output_.OpenVirtual("Faulty Out", error) && input_.OpenVirtual("Faulty In", error);
  }
  bool Ok() const { return ok_; }

 private:
  Bytes answer_;
  RtMidiOutput output_{"Faulty", "jack"};
  // input_ is declared after output_, so it is destroyed before output_ and answer_, which its
  // notifier uses.
  RtMidiInput input_{"Faulty", "jack"};
  bool ok_ = false;
};

TEST_F(CliOverJack, WrongLengthAndBadChecksumAnswersAreOneLineAndNoFile) {
  // The dump is 65545 bytes with F7 at 65544, so index 65543 holds the checksum. Adding 1 and
  // masking with 0x7F keeps it a data byte but wrong.
  const Bytes banks = msg::SoundBankDump(0, Bytes(65536, '\x21'));
  Bytes bad_checksum = banks;
  bad_checksum[65543] = static_cast<char>((ByteAt(banks, 65543) + 1) & 0x7F);
  const struct {
    Bytes answer;
    std::string error;
  } cases[] = {
      {banks.substr(0, 40000) + "\xF7", "vexlo-cli: the answer with the sound banks has 40001 bytes instead of 65545\n"},
      {bad_checksum, "vexlo-cli: the answer with the sound banks has a bad checksum\n"},
  };
  std::string errors;
  for (const auto& c : cases) {
    // A new instrument for each case, destroyed before the next one opens the same port names.
    FaultyInstrument faulty(c.answer);
    ASSERT_TRUE(faulty.Ok());
    EXPECT_EQ(Cli({"--midi-in", "Faulty Out", "--midi-out", "Faulty In", "receive", "sounds", File("banks.zsb")}, errors),
              2);
    EXPECT_EQ(errors, "vexlo-cli: waiting for the sound banks (65545 bytes)\n" + c.error);
    EXPECT_FALSE(std::filesystem::exists(File("banks.zsb")));
  }
}

}  // namespace
}  // namespace vexlo
