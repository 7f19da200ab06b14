// vexlo-cli fetching and sending user waves and wavetables from and to the
// vexlo-sim process over a JACK server.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/file_io.h"
#include "jack/child_process.h"
#include "midi/messages.h"
#include "sim/sim_instrument.h"
#include "waves/wave_codec.h"
#include "waves/wave_store.h"

namespace vexlo {
namespace {


class CliWavesOverJack : public ::testing::Test {
 protected:
  // sim_ is held by pointer and stopped in TearDown, before the folder is removed.
  void SetUp() override {
    VEXLO_NEEDS_JACK_SERVER();
    folder_ = MakeTestFolder("vexlo-cli-jack");
    ASSERT_FALSE(folder_.empty());
    sim_ = std::make_unique<SimProcess>();
    ASSERT_TRUE(sim_->StartReady({VEXLO_SIM_PATH, "--api", "jack"}));
  }
  void TearDown() override {
    if (sim_) sim_->Stop();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  // vexlo-cli on the simulator's ports; returns its exit status, `errors` its standard error.
  int Cli(std::vector<std::string> args, std::string& errors) {
    // The port options go first, so a caller's --device or command follows them.
    args.insert(args.begin(), {VEXLO_CLI_PATH, "--midi-in", "Vexlo Sim Out", "--midi-out", "Vexlo Sim In"});
    errors.clear();
    return RunForErrors(args, errors);
  }

  std::filesystem::path folder_;
  std::unique_ptr<SimProcess> sim_;
};

TEST_F(CliWavesOverJack, ReceivesEveryUserWaveAndWavetableByteForByte) {
  const SimInstrument fresh;
  std::string errors;
  ASSERT_EQ(Cli({"receive", "waves", folder_ / "all.wvu"}, errors), 0) << errors;
  // 250 user waves are fetched; the last progress line counts 250 of 250.
  EXPECT_NE(errors.find("Received Wave: USER 250 (250/250)"), std::string::npos) << errors;
  Bytes expected;
  // The file must be the wave dumps of all user waves, in slot order, joined with nothing between
  // them.
  for (int w = kFirstUserWave; w < kFirstUserWave + kUserWaveCount; ++w) expected += msg::WaveDump(0, w, fresh.WaveData(w));
  EXPECT_EQ(ReadWholeFile(folder_ / "all.wvu"), expected);

  ASSERT_EQ(Cli({"receive", "wavetables", folder_ / "all.wtu"}, errors), 0) << errors;
  expected.clear();
  // User wavetables run from kFirstUserWavetable up to, not including, kWavetableCount.
  for (int t = kFirstUserWavetable; t < kWavetableCount; ++t) expected += msg::WavetableDump(0, t, fresh.WavetableData(t));
  EXPECT_EQ(ReadWholeFile(folder_ / "all.wtu"), expected);
}

TEST_F(CliWavesOverJack, SentWavesComeBackFromTheInstrument) {
  WaveStores stores;
  WaveSamples ramp;
  // A falling ramp: sample 0 is 255, sample 1 is 251.
  for (int i = 0; i < kSamplesPerWave; ++i) ramp[i] = 255 - 4 * i;
  WriteWaveDump(ramp, stores.Wave(1100));  // only this slot holds a dump
  ASSERT_TRUE(WriteFileAtomically(folder_ / "mine.wvu", stores.UserWavesImage()));
  std::string errors;
  ASSERT_EQ(Cli({"send", folder_ / "mine.wvu"}, errors), 0) << errors;
  // Only the slot holding a dump is sent, hence "1/1".
  EXPECT_EQ(errors, "vexlo-cli: sent wave 1100 (1/1)\n");
  ASSERT_EQ(Cli({"receive", "waves", folder_ / "back.wvu"}, errors), 0) << errors;
  WaveStores back;
  // TakeUserWaves fails on a file it cannot take. The wave is compared as decoded samples, not as
  // raw dump bytes.
  ASSERT_TRUE(back.TakeUserWaves(*ReadWholeFile(folder_ / "back.wvu")));
  EXPECT_EQ(ReadWaveSamples(back.Wave(1100)), ramp);
}

TEST_F(CliWavesOverJack, NoAnswerIsOneLineAndNoFile) {
  std::string errors;
  // Nothing answers device 5, so the first user wavetable's request goes unanswered: exit 2 and no
  // file.
  EXPECT_EQ(Cli({"--device", "5", "receive", "wavetables", folder_ / "none.wtu"}, errors), 2);
  EXPECT_EQ(errors,
            "vexlo-cli: The MicroWave did not answer the request for wavetable 097 User 1 within 3 seconds, asked "
            "twice; receiving stopped. Check the MIDI connection and the device number.\n");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "none.wtu"));
  // Asking for user waves into a .wtu name fails with exit 2 and names the extension needed.
  EXPECT_EQ(Cli({"receive", "waves", folder_ / "wrong.wtu"}, errors), 2);
  EXPECT_EQ(errors, "vexlo-cli: " + (folder_ / "wrong.wtu").string() + ": user waves go into a .wvu file\n");
}

}  // namespace
}  // namespace vexlo
