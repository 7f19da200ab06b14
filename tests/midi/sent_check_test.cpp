// Fetching sent dumps back: the comparison, and its run on the
// user-interface thread with the answers taken aside from the dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/workspace.h"
#include "library/working_banks.h"
#include "midi/dispatch_recorders.h"
#include "midi/incoming_handler.h"
#include "midi/messages.h"
#include "midi/ports/recording_output.h"
#include "library/sent_check.h"
#include "library/sent_verifier.h"
#include "support/manual_timer.h"

namespace vexlo {
namespace {

using testing::ArrivingSoundDump;
using testing::NamedRecord;
using testing::RecordingObserver;
using testing::RecordingWaveSink;

// A dump whose checksum no longer fits its data.
Bytes Garbled(Bytes dump) {
  // Flipping the lowest bit keeps a seven-bit data byte, so the message stays well formed and only
  // the checksum can tell.
  dump[10] = static_cast<char>(dump[10] ^ 0x01);
  return dump;
}

// The check stops at the first answer that is cut short or has a bad checksum and leaves that
// record and all after it unproven; a record that merely differs is counted and the check goes on.
// Done holds in all four cases, even when fewer answers came than records were sent.
TEST(SentCheck, ComparesRecordByRecordAndSaysWhatItFound) {
  const Bytes a1 = msg::SoundDump(0, msg::kBankA, 0, NamedRecord("One"));
  const Bytes b126 = msg::SoundDump(0, msg::kBankB, 125, NamedRecord("Two"));
  const Bytes m6 = msg::MultiDump(0, msg::kMultiLocation, 5, NamedRecord("Multi"));
  const Bytes other = msg::SoundDump(0, msg::kBankB, 125, NamedRecord("Else"));
  const struct {
    std::vector<Bytes> held;  // the instrument's answers, in order
    std::string summary;
    std::vector<Bytes> unproven;
  } cases[] = {
      {{a1, b126, m6}, "3 of 3 records verified", {}},
      {{a1, other, m6}, "1 of 3 records differ on the instrument: B126", {b126}},
      {{a1, b126.substr(0, 100)}, "verified 1 of 3 records, then the answer with B126 has 100 bytes instead of 265",
       {b126, m6}},
      {{Garbled(a1)}, "verified 0 of 3 records, then the answer with A001 has a bad checksum", {a1, b126, m6}},
  };
  for (const auto& c : cases) {
    SentCheck check({a1, b126, m6});
    for (const Bytes& held : c.held) check.Take(held);
    EXPECT_TRUE(check.Done());
    EXPECT_EQ(check.Summary(), c.summary);
    // AllSame holds exactly when nothing is unproven.
    EXPECT_EQ(check.AllSame(), c.unproven.empty()) << c.summary;
    EXPECT_EQ(check.Unproven(), c.unproven) << c.summary;
  }
  SentCheck one({m6});
  EXPECT_EQ(one.ProgressText(), "Verifying Multi 006 (1 of 1)");
  one.Take(m6);
  // Sentence starts with a capital and says "record" for one, where Summary starts in lower case.
  EXPECT_EQ(one.Sentence(), "1 of 1 record verified");
}

// Every sound slot holds an "Old" record, so any answer that slips into the banks shows. Members
// initialise in declaration order, so the handler, output and timer exist before verifier_ is
// built on them; changes_ counts calls of the verifier's callback.
class SentVerifierTest : public ::testing::Test {
 protected:
  SentVerifierTest() {
    for (auto& bank : ws_.sound_banks) bank.fill(NamedRecord("Old", 0x22));
    std::string error;
    output_.Open(0, error);
  }

  // The handler takes a list of messages; one is wrapped here.
  void Receive(const Bytes& message) { handler_.HandleSysex({message}); }

  Workspace ws_;
  RecordingObserver observer_;
  RecordingWaveSink waves_;
  WorkingBankDumps banks_{ws_, observer_};
  IncomingHandler handler_{ws_, observer_, banks_, waves_};
  RecordingOutput output_;
  test::ManualTimer timer_;
  int changes_ = 0;
  SentVerifier verifier_{handler_, output_, timer_, [this] { ++changes_; }};
};

// What the instrument answers goes to the check alone: not into the banks,
// not to the windows, not even when it comes after the check gave up on it.
TEST_F(SentVerifierTest, AsksOneRecordAtATimeAndKeepsEveryAnswerFromTheBanks) {
  const Bytes a1 = msg::SoundDump(0, msg::kBankA, 0, NamedRecord("One"));
  const Bytes b126 = msg::SoundDump(0, msg::kBankB, 125, NamedRecord("Two"));
  const Bytes wave = msg::WaveDump(0, 1000, Bytes(128, 0x01));
  // Start sends only the first request and arms the timer with the answer time for a1's size.
  verifier_.Start({a1, b126, wave});
  EXPECT_EQ(output_.Messages(), std::vector<Bytes>{msg::SoundRequest(0, msg::kBankA, 0)});
  EXPECT_EQ(timer_.running_ms, AnswerTimeout(a1.size()).count());

  // B126 has not been requested yet, so this dump passes through to the banks.
  Receive(ArrivingSoundDump(0, msg::kBankB, 125, NamedRecord("Elsewhere")));  // not asked for yet
  EXPECT_EQ(ws_.sound_banks[1][125], NamedRecord("Elsewhere")) << "what was not asked for is dispatched";
  Receive(a1);
  Receive(ArrivingSoundDump(0, msg::kBankB, 125, NamedRecord("Three")));
  // Each answer the check took called the callback once; neither reached the banks, and taking
  // B126 sent the wave request.
  EXPECT_EQ(changes_, 2);
  EXPECT_EQ(output_.Messages().back(), msg::WaveRequest(0, 1000));
  EXPECT_EQ(verifier_.Check().ProgressText(), "Verifying wave U-1000 (3 of 3)");

  // A timeout ends the check but arms the timer again for the wave's answer time, during which a
  // late wave answer is still taken aside.
  verifier_.TimedOut();
  EXPECT_FALSE(verifier_.Running());
  EXPECT_EQ(timer_.running_ms, AnswerTimeout(wave.size()).count()) << "one more answer time for a late answer";
  EXPECT_EQ(verifier_.Check().Summary(), "verified 2 of 3 records, then no answer with wave U-1000 within 3 seconds");
  EXPECT_EQ(verifier_.Check().Unproven(), (std::vector<Bytes>{b126, wave}));
  Receive(wave);
  EXPECT_TRUE(waves_.waves.empty()) << "a late answer is taken aside too";
  EXPECT_EQ(ws_.sound_banks[0][0], NamedRecord("Old", 0x22));
  EXPECT_EQ(ws_.sound_banks[1][125], NamedRecord("Elsewhere"));
  EXPECT_EQ(changes_, 3);

  // The late answer has been taken, so the next wave dump is dispatched to the wave sink.
  Receive(wave);
  EXPECT_EQ(waves_.waves, std::vector<Bytes>{wave}) << "once it came, the next one is the instrument's own";
}

// An answer that never comes holds nothing back for ever: after one more
// answer time the record the user asks for reaches the banks.
TEST_F(SentVerifierTest, AnAnswerThatNeverCameIsForgottenAfterOneMoreAnswerTime) {
  const Bytes a1 = msg::SoundDump(0, msg::kBankA, 0, NamedRecord("One"));
  verifier_.Start({a1});
  verifier_.TimedOut();
  // The second timeout ends the grace time; changes_ stays at 1, so it does not call the callback.
  verifier_.TimedOut();
  EXPECT_EQ(changes_, 1);
  Receive(ArrivingSoundDump(0, msg::kBankA, 0, NamedRecord("Asked")));
  EXPECT_EQ(ws_.sound_banks[0][0], NamedRecord("Asked"));
}

TEST_F(SentVerifierTest, StopAndAClosedOutputEndTheCheckWithoutClaimingAnything) {
  const Bytes a1 = msg::SoundDump(0, msg::kBankA, 0, NamedRecord("One"));
  verifier_.Start({a1});
  // Stop, like a timeout, leaves one more answer time during which a1's answer is kept from the
  // banks.
  verifier_.Stop();
  EXPECT_FALSE(verifier_.Running());
  EXPECT_EQ(timer_.running_ms, AnswerTimeout(a1.size()).count()) << "one more answer time for a late answer";
  EXPECT_EQ(verifier_.Check().Sentence(), "Verified 0 of 1 record, then it was stopped");
  EXPECT_FALSE(verifier_.Check().AllSame());
  Receive(a1);
  EXPECT_EQ(ws_.sound_banks[0][0], NamedRecord("Old", 0x22)) << "the answer to a stopped check is taken aside";

  output_.Close();
  output_.Clear();
  // With the output closed Start sends nothing and ends the check at once with a summary naming
  // the cause.
  verifier_.Start({a1});
  EXPECT_FALSE(verifier_.Running());
  EXPECT_TRUE(output_.Messages().empty());
  EXPECT_EQ(verifier_.Check().Summary(), "verified 0 of 1 record, then the MIDI output is closed");
  // No call of the callback through both checks, including the answer taken aside after Stop.
  EXPECT_EQ(changes_, 0) << "Start and Stop tell their caller nothing: it knows";
}

}  // namespace
}  // namespace vexlo
