// A ".syx" file sent as Midi › Send SysEx File sends it, to the vexlo-sim
// process over a JACK server, and the answers recorded as Midi › Receive
// SysEx To File records them. Without a server the test skips, unless
// VEXLO_REQUIRE_JACK=1 makes that a failure.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/file_io.h"
#include "jack/child_process.h"
#include "library/test_records.h"
#include "midi/messages.h"
#include "midi/ports/rtmidi_input.h"
#include "midi/ports/rtmidi_output.h"
#include "midi/sysex_file.h"
#include "midi/sysex_file_sender.h"
#include "midi/sysex_recorder.h"
#include "waves/wave_files.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

int FindPort(const std::vector<std::string>& names, const std::string& part) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].find(part) != std::string::npos) return static_cast<int>(i);
  return -1;
}

class SysexFileOverJack : public ::testing::Test {
 protected:
  void SetUp() override {
    VEXLO_NEEDS_JACK_SERVER();
    folder_ = fs::temp_directory_path() / ("vexlo-syx-jack-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    input_.SetNotifier([this] {
      std::vector<Bytes> arrived = input_.Drain();
      {
        std::lock_guard lock(mutex_);
        for (Bytes& m : arrived) received_.push_back(std::move(m));
      }
      changed_.notify_all();
    });
    sim_ = std::make_unique<SimProcess>();
    ASSERT_TRUE(sim_->StartReady({VEXLO_SIM_PATH, "--api", "jack"}));
    std::string error;
    const int out = FindPort(output_.ListDevices(), "Vexlo Sim In");
    ASSERT_GE(out, 0);
    ASSERT_TRUE(output_.Open(out, error)) << error;
    const int in = FindPort(input_.ListDevices(), "Vexlo Sim Out");
    ASSERT_GE(in, 0);
    ASSERT_TRUE(input_.Open(in, error)) << error;
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
  std::unique_ptr<SimProcess> sim_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Bytes> received_;
  RtMidiOutput output_{"Vexlo Test", "jack"};
  RtMidiInput input_{"Vexlo Test", "jack"};
};

TEST_F(SysexFileOverJack, MixedDumpsReachTheInstrumentAndItsAnswersAreRecordedIntoAFile) {
  // Two sounds and a multi, then the requests that fetch them back, as one file.
  const Bytes pad = TestSound(5);
  const Bytes lead = TestSound(228);
  const Bytes multi = TestMulti(9);
  const std::vector<Bytes> dumps = {msg::SoundDump(0, msg::kBankA, 4, pad),
                                    msg::MultiDump(0, msg::kMultiLocation, 8, multi),
                                    msg::SoundDump(0, msg::kBankB, 99, lead)};
  const Bytes contents = dumps[0] + dumps[1] + dumps[2] + msg::SoundRequest(0, msg::kBankA, 4) +
                         msg::MultiRequest(0, msg::kMultiLocation, 8) + msg::SoundRequest(0, msg::kBankB, 99);
  ASSERT_TRUE(WriteFileAtomically(folder_ / "mixed.syx", contents));

  SysexFileMessages parsed = ParseSysexFile(*ReadWholeFile(folder_ / "mixed.syx"));
  ASSERT_FALSE(parsed.bad_offset);
  ASSERT_EQ(parsed.messages.size(), 6u);
  SysexFileSender sender(std::move(parsed.messages));
  sender.Start();
  // Paced as the window's timer paces them.
  while (sender.Tick(output_).what == SysexFileSender::Step::What::kSent) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(sender.Sent(), 0u) << "finished: back at the first";

  std::vector<Bytes> answers;
  {
    std::unique_lock lock(mutex_);
    ASSERT_TRUE(changed_.wait_for(lock, kWait, [this] { return received_.size() >= 3; })) << received_.size();
    answers = received_;
  }
  SysexRecorder recorder;
  for (const Bytes& answer : answers) EXPECT_TRUE(recorder.TakeAnswer(answer));
  ASSERT_TRUE(WriteFileAtomically(folder_ / "answers.syx", recorder.Recorded()));

  const SysexFileMessages recorded = ParseSysexFile(*ReadWholeFile(folder_ / "answers.syx"));
  ASSERT_FALSE(recorded.bad_offset);
  ASSERT_EQ(recorded.messages.size(), 3u);
  const auto record = [](const Bytes& dump) { return dump.substr(msg::kDumpHeaderLength, kRecordSize); };
  for (std::size_t k = 0; k < dumps.size(); ++k) {
    EXPECT_EQ(record(recorded.messages[k]), record(dumps[k])) << k;
    EXPECT_EQ(recorded.messages[k][4], dumps[k][4]) << "the same kind of dump";
  }
}

// 300 dumps of every kind the instrument stores, each kind in its own slots:
// 128 sounds over both banks, 64 multis, 76 user waves and the 32 user
// wavetables, taken in turn.
std::vector<Bytes> ThreeHundredMixedDumps() {
  std::vector<std::vector<Bytes>> kinds(4);
  for (int n = 0; n < 128; ++n) kinds[0].push_back(msg::SoundDump(0, n % 2, n, TestSound(1000 + n)));
  for (int n = 0; n < 64; ++n) kinds[1].push_back(msg::MultiDump(0, msg::kMultiLocation, 2 * n, TestMulti(300 + n)));
  for (int n = 0; n < 76; ++n) {
    Bytes wave(128, '\0');
    for (std::size_t k = 0; k < wave.size(); ++k) wave[k] = static_cast<char>((k * 3 + static_cast<std::size_t>(n)) % 16);
    kinds[2].push_back(msg::WaveDump(0, kFirstUserWave + 3 * n, wave));
  }
  for (int n = kFirstUserWavetable; n < kWavetableCount; ++n) {
    Bytes table(256, '\0');
    for (std::size_t k = 0; k < table.size(); ++k) table[k] = static_cast<char>((k + static_cast<std::size_t>(n)) % 16);
    kinds[3].push_back(msg::WavetableDump(0, n, table));
  }
  std::vector<Bytes> dumps;
  for (std::size_t k = 0; dumps.size() < 300; ++k) {
    for (const std::vector<Bytes>& kind : kinds) {
      if (k < kind.size()) dumps.push_back(kind[k]);
    }
  }
  return dumps;
}

// The request that asks the instrument for what `dump` stored.
Bytes RequestFor(const Bytes& dump) {
  const int location = static_cast<unsigned char>(dump[5]);
  const int number = static_cast<unsigned char>(dump[6]);
  switch (dump[4]) {
    case msg::kSoundDumpId: return msg::SoundRequest(0, location, number);
    case msg::kMultiDumpId: return msg::MultiRequest(0, location, number);
    case msg::kWaveDumpId: return msg::WaveRequest(0, location * 128 + number);
    default: return msg::WavetableRequest(0, number);
  }
}

TEST_F(SysexFileOverJack, ThreeHundredMixedDumpsArriveWholeAndComeBackAsTheyWereSent) {
  // Rounds of ten dumps and the ten requests that fetch them back, so that
  // each round's answers are awaited before the next round goes out.
  constexpr std::size_t kRound = 10;
  const std::vector<Bytes> dumps = ThreeHundredMixedDumps();
  ASSERT_EQ(dumps.size(), 300u);
  Bytes contents;
  for (std::size_t first = 0; first < dumps.size(); first += kRound) {
    for (std::size_t k = first; k < first + kRound; ++k) contents += dumps[k];
    for (std::size_t k = first; k < first + kRound; ++k) contents += RequestFor(dumps[k]);
  }
  ASSERT_TRUE(WriteFileAtomically(folder_ / "mixed300.syx", contents));

  SysexFileMessages parsed = ParseSysexFile(*ReadWholeFile(folder_ / "mixed300.syx"));
  ASSERT_FALSE(parsed.bad_offset);
  ASSERT_EQ(parsed.messages.size(), 600u);
  SysexFileSender sender(std::move(parsed.messages));
  SysexRecorder recorder;
  std::size_t taken = 0;
  sender.Start();
  for (;;) {
    const SysexFileSender::Step step = sender.Tick(output_);
    if (step.what == SysexFileSender::Step::What::kFinished) break;
    ASSERT_EQ(step.what, SysexFileSender::Step::What::kSent) << step.status;
    if (step.sent % (2 * kRound) != 0) continue;
    // A loaded machine may run the server late: a generous limit for each round.
    std::unique_lock lock(mutex_);
    const std::size_t answers = step.sent / 2;
    ASSERT_TRUE(changed_.wait_for(lock, 6 * kWait, [&] { return received_.size() >= answers; }))
        << received_.size() << " answers of " << answers;
    for (; taken < received_.size(); ++taken) EXPECT_TRUE(recorder.TakeAnswer(received_[taken]));
  }
  ASSERT_TRUE(WriteFileAtomically(folder_ / "answers.syx", recorder.Recorded()));

  const SysexFileMessages recorded = ParseSysexFile(*ReadWholeFile(folder_ / "answers.syx"));
  ASSERT_FALSE(recorded.bad_offset);
  ASSERT_EQ(recorded.messages.size(), dumps.size());
  // The instrument answers with the very dump it stored: every byte arrived.
  for (std::size_t k = 0; k < dumps.size(); ++k) {
    if (recorded.messages[k] != dumps[k]) ADD_FAILURE() << "dump " << k << " of kind " << static_cast<int>(dumps[k][4]);
  }
}

}  // namespace
}  // namespace vexlo
