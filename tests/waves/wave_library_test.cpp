/*
 * Tests WaveLibrary, which fetches waves and wavetables from the instrument one request at a time.
 * It stores each reply in its stores, tells its listeners, and writes the cache file in the data
 * folder when a sequence completes. After a timeout it asks once more and then gives up. SimOutput
 * feeds every sysex to a SimInstrument and queues the replies, and Deliver hands them back so a
 * whole sequence runs synchronously. ManualTimer's running_ms shows whether a reply timeout is
 * armed.
 */
#include "support/manual_timer.h"
#include "waves/wave_library.h"

#include <gtest/gtest.h>

#include <deque>

#include "core/file_io.h"
#include "core/temp_folder.h"
#include "midi/messages.h"
#include "sim/sim_instrument.h"
#include "support/full_disk.h"
#include "waves/wave_files.h"

namespace vexlo {
namespace {

// The simulated instrument behind an output: what is sent reaches it, its
// replies wait until the test hands them on; `answering` off makes it mute.
class SimOutput : public MidiOutput {
 public:
  std::vector<std::string> ListDevices() override { return {"sim"}; }
  bool Open(int, std::string&) override { return true; }
  void Close() override {}
  bool IsOpen() const override { return true; }
  // Each message is recorded and reaches the instrument even when muted; only its replies are
  // dropped.
  void SendSysex(const Bytes& m) override {
    sent.push_back(m);
    for (Bytes& reply : sim.Receive(m)) {
      if (answering) replies.push_back(std::move(reply));
    }
  }
  void SendChannel(int, int, int) override {}
  const Bytes& LastMessage() const override { return sent.back(); }

  SimInstrument sim;
  bool answering = true;
  std::vector<Bytes> sent;
  std::deque<Bytes> replies;
};

using test::ManualTimer;

struct Heard : WaveLibraryListener {
  void WaveStored(int w) override { waves.push_back(w); }
  // A table that is not to be shown is recorded as -t - 1, so table 0 not shown becomes -1 and
  // cannot be confused with a shown 0.
  void TableStored(int t, bool show) override { tables.push_back(show ? t : -t - 1); }
  void SequenceProgress(int p, const std::string& s) override {
    progress.push_back(p);
    statuses.push_back(s);
  }
  void SequenceEnded(SequenceEnd e, const std::string& t) override { ends.emplace_back(e, t); }
  std::vector<int> waves, tables, progress;
  std::vector<std::string> statuses;
  std::vector<std::pair<SequenceEnd, std::string>> ends;
};

class WaveTransfer : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // Points the data folder at the temporary folder, so cache files land where the tests can
    // inspect them.
    workspace.data_dir = folder_;
    library.AddListener(&heard);
  }
  // Hands on the instrument's replies until it has nothing more to say.
  void Deliver() {
    // Loops because each delivered reply makes the library send the next request, whose reply is
    // queued while the loop is running.
    while (!output.replies.empty()) {
      const Bytes reply = output.replies.front();
      output.replies.pop_front();
      if (ByteAt(reply, 4) == msg::kWaveDumpId) library.OnWaveDump(reply);
      if (ByteAt(reply, 4) == msg::kWavetableDumpId) library.OnWavetableDump(reply);
    }
  }
  std::vector<int> Requested(int id) const {
    std::vector<int> items;
    for (const Bytes& m : output.sent) {
      // Wave requests (id 2) carry the wave number in bytes 5 and 6, the others the table number
      // in byte 6; the numbers come back in the order they were asked.
      if (ByteAt(m, 4) == id) items.push_back(id == 2 ? ByteAt(m, 5) * 128 + ByteAt(m, 6) : ByteAt(m, 6));
    }
    return items;
  }

  Workspace workspace;
  SimOutput output;
  ManualTimer timer;
  WaveLibrary library{workspace, output, timer};
  Heard heard;
};

TEST_F(WaveTransfer, AllWavesAreFetchedInOrderAndCached) {
  library.SetMode(WaveSequence::kAllWaves);
  library.StartReceive();
  EXPECT_EQ(heard.statuses.front(), "Check Midi Communication");
  Deliver();
  const std::vector<int> asked = Requested(0x02);
  // 756 = 506 ROM waves (0..505) + 250 user waves (1000..1249); 506..999 are skipped. Progress
  // ends at 1250 and the timer is stopped.
  ASSERT_EQ(asked.size(), 756u);
  EXPECT_EQ(asked[505], 505);
  EXPECT_EQ(asked[506], 1000);
  EXPECT_EQ(asked.back(), 1249);
  EXPECT_EQ(heard.statuses[1], "Received Wave: ROM 1");
  EXPECT_EQ(heard.statuses.back(), "Received Wave: USER 250");
  EXPECT_EQ(heard.progress.back(), 1250);
  ASSERT_EQ(heard.ends.size(), 1u);
  EXPECT_EQ(heard.ends[0].first, SequenceEnd::kFinished);
  EXPECT_FALSE(library.Running());
  EXPECT_EQ(timer.running_ms, 0);
  for (int w : {0, 505, 1000, 1249}) {
    EXPECT_EQ(library.stores.Wave(w), msg::WaveDump(0, w, output.sim.WaveData(w))) << w;
  }
  EXPECT_EQ(ReadWholeFile(folder_ / kWaveCacheFile), library.stores.WaveCacheImage());
  // A wave sequence writes only the wave cache.
  EXPECT_FALSE(FileLength(folder_ / kWavetableCacheFile));
}

TEST_F(WaveTransfer, ACacheAFullDiskCannotTakeIsToldAndTheOldOneStays) {
  ASSERT_TRUE(library.stores.WriteTableCache(folder_));
  const std::optional<Bytes> old_cache = ReadWholeFile(folder_ / kWavetableCacheFile);
  library.SetMode(WaveSequence::kAllTables);
  {
    // While FullDisk is in scope, writes fail. The sequence still finishes, but its end text names
    // the cache file and the folder.
    test::FullDisk full;
    library.StartReceive();
    Deliver();
  }
  ASSERT_EQ(heard.ends.size(), 1u);
  EXPECT_EQ(heard.ends[0].first, SequenceEnd::kFinished);
  EXPECT_EQ(heard.ends[0].second, "The cache file mwwavtab.dat could not be written in " + folder_.string() +
                                      "; the received data stay until the program ends.");
  // The old cache is left unchanged and no temporary file is left behind.
  EXPECT_EQ(ReadWholeFile(folder_ / kWavetableCacheFile), old_cache);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{kWavetableCacheFile});
}

TEST_F(WaveTransfer, EachSequenceAsksForItsItems) {
  const struct {
    WaveSequence mode;
    int request_id;
    std::size_t count;
    int first, last;
    const char* cache;
  } cases[] = {
      {WaveSequence::kUserWaves, 0x02, 250, 1000, 1249, kWaveCacheFile},
      {WaveSequence::kAllTables, 0x03, 28 + 12 + 32, 0, 127, kWavetableCacheFile},
      {WaveSequence::kUserTables, 0x03, 32, 96, 127, kWavetableCacheFile},
  };
  for (const auto& c : cases) {
    output.sent.clear();
    // Removing the cache first makes the length check reflect this run's write.
    std::filesystem::remove(folder_ / c.cache);
    library.SetMode(c.mode);
    library.StartReceive();
    Deliver();
    const std::vector<int> asked = Requested(c.request_id);
    ASSERT_EQ(asked.size(), c.count);
    EXPECT_EQ(asked.front(), c.first);
    EXPECT_EQ(asked.back(), c.last);
    EXPECT_EQ(FileLength(folder_ / c.cache), c.request_id == 2 ? kWaveCacheLength : kWavetableCacheLength);
    if (c.mode == WaveSequence::kAllTables) {
      // 28..51 and 64..95 are never asked for.
      for (int t = 0; t < 128; ++t) EXPECT_EQ(IsFetchedWavetable(t), std::count(asked.begin(), asked.end(), t) > 0) << t;
    }
    library.SetMode(WaveSequence::kNone);
  }
  // Table 40 is never fetched, so its slot stays blank.
  EXPECT_EQ(library.stores.Table(40), Bytes(265, ' '));
  EXPECT_EQ(library.stores.Table(127), msg::WavetableDump(0, 127, output.sim.WavetableData(127)));
  EXPECT_EQ(heard.statuses.back(), "Received WaveTable: USER 32");
}

TEST_F(WaveTransfer, ALostReplyIsAskedForOnceMore) {
  library.SetMode(WaveSequence::kUserWaves);
  library.StartReceive();
  // Dropping the queued reply makes the first request go unanswered.
  output.replies.clear();  // the reply to U-1000 is lost
  // The timeout repeats the same request and rearms the timer; after that the sequence completes
  // with 251 requests in all.
  library.ReplyTimedOut();
  EXPECT_TRUE(heard.ends.empty());
  EXPECT_EQ(Requested(0x02), (std::vector<int>{1000, 1000}));
  EXPECT_EQ(timer.running_ms, WaveLibrary::kReplyTimeoutMs);
  Deliver();
  ASSERT_EQ(heard.ends.size(), 1u);
  EXPECT_EQ(heard.ends[0].first, SequenceEnd::kFinished);
  EXPECT_EQ(Requested(0x02).size(), 251u);
}

TEST_F(WaveTransfer, NoAnswerToTheSecondRequestStopsWithAMessage) {
  output.answering = false;
  library.SetMode(WaveSequence::kUserWaves);
  library.StartReceive();
  EXPECT_EQ(timer.running_ms, WaveLibrary::kReplyTimeoutMs);
  library.ReplyTimedOut();
  EXPECT_TRUE(heard.ends.empty());
  // The second timeout for the same item ends the run with kNoAnswer, naming the item, and no
  // cache is written.
  library.ReplyTimedOut();
  ASSERT_EQ(heard.ends.size(), 1u);
  EXPECT_EQ(heard.ends[0].first, SequenceEnd::kNoAnswer);
  EXPECT_NE(heard.ends[0].second.find("U-1000"), std::string::npos) << heard.ends[0].second;
  EXPECT_FALSE(library.Running());
  EXPECT_FALSE(FileLength(folder_ / kWaveCacheFile));
  // A late answer is stored, but asks for nothing more.
  output.answering = true;
  output.sent.clear();
  // Bytes of 0x01 decode to sample 0x11; a late dump is stored but starts no further request.
  library.OnWaveDump(msg::WaveDump(0, 1000, Bytes(128, '\x01')));
  EXPECT_TRUE(output.sent.empty());
  EXPECT_EQ(ReadWaveSamples(library.stores.Wave(1000))[0], 0x11);
}

TEST_F(WaveTransfer, ClosingTheWindowStopsTheSequence) {
  library.SetMode(WaveSequence::kUserTables);
  library.StartReceive();
  // Consumes the first reply so that the run is mid-sequence when the window closes.
  library.OnWavetableDump(output.replies.front());
  output.replies.clear();
  // Switching to kNone while running ends the run as kStopped and stops the timer.
  library.SetMode(WaveSequence::kNone);
  ASSERT_EQ(heard.ends.size(), 1u);
  EXPECT_EQ(heard.ends[0].first, SequenceEnd::kStopped);
  EXPECT_EQ(timer.running_ms, 0);
  const std::size_t sent = output.sent.size();
  library.OnWavetableDump(msg::WavetableDump(0, 97, Bytes(256, '\x0F')));
  EXPECT_EQ(output.sent.size(), sent);
  EXPECT_EQ(heard.tables.back(), 97) << "outside a sequence a wavetable is stored to be shown";
  EXPECT_FALSE(FileLength(folder_ / kWavetableCacheFile));
}

TEST_F(WaveTransfer, DumpsOutsideTheirTurnOrOfWrongLengthDoNotStep) {
  library.SetMode(WaveSequence::kUserWaves);
  // Window open, not started: wavetables are dropped, waves stored.
  library.OnWavetableDump(msg::WavetableDump(0, 100, Bytes(256, '\x0F')));
  EXPECT_EQ(library.stores.Table(100), Bytes(265, ' '));
  library.StartReceive();
  output.replies.clear();
  const std::size_t sent = output.sent.size();
  // A dump of another wave, one a byte too long and one for a wave without a slot all send nothing
  // and keep the run going. Slot 1000 stays blank, and wave 1249, though last in the sequence,
  // completes nothing out of turn.
  library.OnWaveDump(msg::WaveDump(0, 1249, Bytes(128, '\0')));  // not the one asked for
  Bytes long_dump = msg::WaveDump(0, 1000, Bytes(128, '\0')) + '\xF7';
  library.OnWaveDump(long_dump);
  library.OnWaveDump(msg::WaveDump(0, 700, Bytes(128, '\0')));  // no such wave
  EXPECT_EQ(output.sent.size(), sent);
  EXPECT_TRUE(library.Running());
  EXPECT_EQ(library.stores.Wave(1000), Bytes(137, ' '));
  EXPECT_FALSE(FileLength(folder_ / kWaveCacheFile)) << "wave 1249 outside its turn ends nothing";
}

TEST_F(WaveTransfer, TransmitSendsEveryReceivedUserItem) {
  library.SetMode(WaveSequence::kUserWaves);
  library.StartReceive();
  Deliver();
  library.stores.Wave(1001) = Bytes(137, ' ');
  WaveSamples drawn;
  drawn.fill(200);
  WriteWaveDump(drawn, library.stores.Wave(1002));
  output.sent.clear();
  // Transmit returns exactly the messages it sent. One user slot was blanked, so 249 of the 250 go
  // out, and the instrument ends up holding each slot's 128 data bytes.
  EXPECT_EQ(library.Transmit(), output.sent);
  EXPECT_EQ(output.sent.size(), 249u);
  EXPECT_EQ(output.sent.front(), library.stores.Wave(1000));
  EXPECT_EQ(output.sim.WaveData(1002), Bytes(library.stores.Wave(1002)).substr(7, 128));
  EXPECT_EQ(heard.statuses.back().substr(0, 17), "USER  Waves Sent!");
  EXPECT_EQ(heard.ends.back().first, SequenceEnd::kFinished);

  library.SetMode(WaveSequence::kUserTables);
  heard.statuses.clear();
  TableSteps steps;
  steps.fill(1002);
  // Only slot 96 holds a table dump. It was written over a blank header, yet the instrument
  // receives it with a proper one, as the data comparison shows.
  WriteTableDump(steps, library.stores.Table(96));  // blank header: sent with its own
  output.sent.clear();
  EXPECT_EQ(library.Transmit().size(), 1u);
  EXPECT_EQ(heard.statuses[1], "Transmiting USER WaveTable: 65");
  EXPECT_EQ(output.sim.WavetableData(96), library.stores.Table(96).substr(7, 256));
}

}  // namespace
}  // namespace vexlo
