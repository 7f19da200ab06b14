// vexlo-cli monitor listening over a JACK server to vexlo-sim and to a
// sender of the test's own. Without a server the tests skip, unless
// VEXLO_REQUIRE_JACK=1 makes that a failure.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/sound_record.h"
#include "core/texts.h"
#include "jack/child_process.h"
#include "midi/messages.h"
#include "midi/ports/rtmidi_output.h"
#include "sim/sim_instrument.h"

namespace vexlo {
namespace {

bool Ends(const std::string& line, const std::string& end) {
  return line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
}

class CliMonitorOverJack : public ::testing::Test {
 protected:
  void SetUp() override { VEXLO_NEEDS_JACK_SERVER(); }

  // vexlo-cli monitor on `port`, its standard error joined to its output.
  void StartMonitor(SimProcess& monitor, const std::string& port, const std::string& raw = {}) {
    const std::string command = std::string("exec '") + VEXLO_CLI_PATH + "' --midi-in '" + port + "' monitor " + raw + " 2>&1";
    ASSERT_TRUE(monitor.Start({"/bin/sh", "-c", command}));
    ASSERT_TRUE(monitor.WaitForLine([](const std::string& l) { return l.find("listening to") != std::string::npos; }));
  }
};

TEST_F(CliMonitorOverJack, PrintsWhatASenderSendsUntilInterrupted) {
  RtMidiOutput sender("Monitor Test", "jack");
  std::string error;
  ASSERT_TRUE(sender.OpenVirtual("Monitor Test Out", error)) << error;
  for (const int signal : {SIGINT, SIGTERM}) {
    SimProcess monitor;
    StartMonitor(monitor, "Monitor Test Out", signal == SIGTERM ? "--raw" : "");
    // JACK joins the ports a cycle or so after the monitor asked: until then
    // what is sent reaches nobody.
    bool joined = false;
    for (int i = 0; i < 100 && !joined; ++i) {
      sender.SendChannel(0xC0, 0, 0);
      joined = monitor.WaitForLine([](const std::string& l) { return Ends(l, "Program Change ch 1 = 0"); },
                                   std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(joined);
    sender.SendChannel(0x90, 60, 100);
    sender.SendSysex(msg::SoundParameterChange(0, 1, 62, 111));
    sender.SendChannel(0xB0, 0x20, 1);
    // --raw puts the bytes between the port and the meaning.
    const bool raw = signal == SIGTERM;
    const struct {
      const char* bytes;
      const char* meaning;
    } lines[] = {
        {"90 3C 64", "Note On ch 1 C3 vel 100"},
        {"F0 3E 0E 00 20 01 00 3E 6F F7", "SoundParameterChange Inst 2 [62] Filter 1 Cutoff = 111"},
        {"B0 20 01", "Control Change ch 1 #32 Bank Select = 1"},
    };
    for (const auto& line : lines) {
      const std::string end = std::string("  in  instrument  ") + (raw ? std::string(line.bytes) + "  " : "") + line.meaning;
      EXPECT_TRUE(monitor.WaitForLine([&end](const std::string& l) { return Ends(l, end); })) << end;
    }
    EXPECT_EQ(monitor.Stop(signal), 0) << "ended cleanly by signal " << signal;
  }
}

TEST_F(CliMonitorOverJack, ExplainsATransferWithTheInstrument) {
  SimProcess sim;
  ASSERT_TRUE(sim.StartReady({VEXLO_SIM_PATH, "--api", "jack"}));
  SimProcess monitor;
  StartMonitor(monitor, "Vexlo Sim Out");

  const std::filesystem::path folder = MakeTestFolder("vexlo-cli-monitor");
  ASSERT_FALSE(folder.empty());
  std::string errors;
  EXPECT_EQ(RunForErrors({VEXLO_CLI_PATH, "--midi-in", "Vexlo Sim Out", "--midi-out", "Vexlo Sim In", "receive",
                          "sound", "A017", (folder / "a017.zss").string()},
                         errors),
            0)
      << errors;
  std::filesystem::remove_all(folder);
  const std::string name = StatusName(SoundName(SimInstrument().Sound(0, 16)));
  EXPECT_TRUE(monitor.WaitForLine([&](const std::string& l) {
    return Ends(l, "  in  instrument  SoundDump A017 '" + name + "' (265 bytes, checksum ok)");
  }));
  EXPECT_EQ(monitor.Stop(SIGINT), 0);
}

}  // namespace
}  // namespace vexlo
