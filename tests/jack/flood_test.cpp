// The program with its main window up, flooded across JACK by a misbehaving
// line (sim/midi_flood.h): it survives, takes a bank dump sent after the
// flood, and its output still works as it shuts down. Without a server the
// test skips, unless VEXLO_REQUIRE_JACK=1 makes that a failure.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/file_io.h"
#include "jack/child_process.h"
#include "library/bank_files.h"
#include "midi/messages.h"
#include "midi/ports/rtmidi_input.h"
#include "sim/midi_flood.h"
#include "sim/sim_instrument.h"

namespace vexlo {
namespace {

TEST(FloodOverJack, TheProgramSurvivesTenThousandMessagesASecondAndStillTakesADump) {
  VEXLO_NEEDS_JACK_SERVER();
  const std::filesystem::path folder = MakeTestFolder("vexlo-flood");
  ASSERT_FALSE(folder.empty());
  std::string error;
  MidiFlood flood;
  ASSERT_TRUE(flood.Open("Vexlo Flood", "Flood Out", error)) << error;
  // The program's output comes here.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Bytes> heard;
  RtMidiInput listen("Vexlo Flood", "jack");
  listen.SetNotifier([&] {
    std::vector<Bytes> arrived = listen.Drain();
    std::lock_guard lock(mutex);
    for (Bytes& m : arrived) heard.push_back(std::move(m));
    changed.notify_all();
  });
  ASSERT_TRUE(listen.OpenVirtual("Flood Listen", error)) << error;
  auto heard_from_program = [&](const Bytes& message) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, kWait, [&] { return std::find(heard.begin(), heard.end(), message) != heard.end(); });
  };

  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  SimProcess vexlo;
  ASSERT_TRUE(vexlo.Start({VEXLO_APP_PATH, "--data-dir", folder.string(), "--midi-in", "Flood Out", "--midi-out",
                           "Flood Listen"}));
  // The main window asks for the mode as it loads; it shows two seconds of
  // start-up window later.
  ASSERT_TRUE(heard_from_program(msg::ModeRequest(0)));
  std::this_thread::sleep_for(std::chrono::seconds(2));

  const MidiFlood::Sent sent = flood.Run(10000, std::chrono::seconds(3));
  EXPECT_GE(sent.messages, 29000u);

  // A bank dump after the flood lands whole: the working file is written as it arrives.
  Bytes banks = SimInstrument().SoundBanksImage();
  banks.replace(255 * 256 + 240, 16, "After The Flood ");
  flood.SendWhole(msg::SoundBankDump(0, banks));
  const std::filesystem::path working = folder / kWorkingSoundFile;
  const auto deadline = std::chrono::steady_clock::now() + 3 * kWait;
  while (ReadWholeFile(working) != banks && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(ReadWholeFile(working), banks);

  // Closing, it silences every channel of the instrument.
  EXPECT_EQ(vexlo.Stop(), 0);
  EXPECT_TRUE(heard_from_program(Bytes{'\xB0', 123, 0}));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vexlo
