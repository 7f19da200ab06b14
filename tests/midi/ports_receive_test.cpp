/*
 * Tests SysexJoiner, which turns raw pieces of MIDI input into whole messages: it joins SysEx from
 * F0 to F7, passes real-time bytes at once even inside a SysEx, drops an unfinished SysEx when
 * another status byte or a new F0 arrives, and drops a SysEx that grows past kLongestHeldSysex.
 * Also tests ReceiveQueue, which feeds a joiner, filters timing and sensing bytes, and keeps whole
 * messages in a queue bounded by kQueuedBytesLimit, counting each kind of drop. Its Receive
 * reports whether there is news, and both classes can show every message and every run of
 * discarded bytes to an optional observer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi/messages.h"
#include "midi/ports/receive_queue.h"
#include "midi/ports/sysex_joiner.h"
#include "support/bytes_of.h"

namespace vexlo {
namespace {

using test::BytesOf;

// Concatenates what each Feed returns, so a case sees every finished message in order, whichever
// piece completed it.
std::vector<Bytes> FeedAll(SysexJoiner& joiner, const std::vector<Bytes>& pieces) {
  std::vector<Bytes> out;
  for (const Bytes& piece : pieces) {
    auto done = joiner.Feed(piece);
    out.insert(out.end(), done.begin(), done.end());
  }
  return out;
}

struct JoinCase {
  const char* name;
  std::vector<Bytes> pieces;
  std::vector<Bytes> expected;
};

TEST(PortsSysexJoiner, JoinsPiecesIntoWholeMessages) {
  // For example, in "a status byte aborts": F0 1 2 is dropped when the note arrives, the note is
  // kept, and the following 3 F7 is stray data and a lone F7, so both are dropped.
  const JoinCase cases[] = {
      {"whole SysEx passes",
       {BytesOf({0xF0, 0x3E, 0x0E, 0x00, 0x10, 0xF7})},
       {BytesOf({0xF0, 0x3E, 0x0E, 0x00, 0x10, 0xF7})}},
      {"channel messages pass",
       {BytesOf({0x90, 60, 100}), BytesOf({0xC0, 5})},
       {BytesOf({0x90, 60, 100}), BytesOf({0xC0, 5})}},
      {"pieces join up to F7",
       {BytesOf({0xF0, 1, 2}), BytesOf({3, 4}), BytesOf({5, 0xF7})},
       {BytesOf({0xF0, 1, 2, 3, 4, 5, 0xF7})}},
      {"F7 alone ends it", {BytesOf({0xF0, 1}), BytesOf({0xF7})}, {BytesOf({0xF0, 1, 0xF7})}},
      {"real-time inside a SysEx comes out first, SysEx stays whole",
       {BytesOf({0xF0, 1, 2}), BytesOf({0xFA}), BytesOf({3, 0xFC, 4, 0xF7})},
       {BytesOf({0xFA}), BytesOf({0xFC}), BytesOf({0xF0, 1, 2, 3, 4, 0xF7})}},
      {"a status byte aborts the unfinished SysEx and is kept",
       {BytesOf({0xF0, 1, 2}), BytesOf({0x90, 60, 100}), BytesOf({3, 0xF7})},
       {BytesOf({0x90, 60, 100})}},
      {"a new F0 replaces the unfinished SysEx",
       {BytesOf({0xF0, 1, 2}), BytesOf({0xF0, 7, 0xF7})},
       {BytesOf({0xF0, 7, 0xF7})}},
      {"status inside a piece aborts, the rest is a message",
       {BytesOf({0xF0, 1, 2, 0xB0, 7, 100})},
       {BytesOf({0xB0, 7, 100})}},
      {"two messages in one piece",
       {BytesOf({0xF0, 1, 0xF7, 0x80, 60, 0})},
       {BytesOf({0xF0, 1, 0xF7}), BytesOf({0x80, 60, 0})}},
      {"stray data and a lone F7 are dropped",
       {BytesOf({1, 2, 3}), BytesOf({0xF7}), BytesOf({0xC1, 9})},
       {BytesOf({0xC1, 9})}},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new joiner per case, so nothing held from one case runs into the next.
    SysexJoiner joiner;
    EXPECT_EQ(FeedAll(joiner, c.pieces), c.expected);
  }
}

// With `seen`, Feed also reports each discarded run as an entry of its own, in arrival order; a
// real-time byte inside a SysEx is seen before the SysEx it interrupted.
TEST(PortsSysexJoiner, ShowsEveryMessageAndEveryRunOfThrownBytesInOrder) {
  const JoinCase cases[] = {
      {"messages as they are taken",
       {BytesOf({0xF0, 1}), BytesOf({0xF8, 2, 0xF7, 0x90, 60, 100})},
       {BytesOf({0xF8}), BytesOf({0xF0, 1, 2, 0xF7}), BytesOf({0x90, 60, 100})}},
      {"stray data bytes as one run, a lone F7 alone",
       {BytesOf({1, 2, 3, 0xF7, 0xC0, 5})},
       {BytesOf({1, 2, 3}), BytesOf({0xF7}), BytesOf({0xC0, 5})}},
      {"a SysEx cut off by a status byte, then the message that cut it",
       {BytesOf({0xF0, 1, 2}), BytesOf({0x90, 60, 100})},
       {BytesOf({0xF0, 1, 2}), BytesOf({0x90, 60, 100})}},
      {"a SysEx cut off by the next one",
       {BytesOf({0xF0, 1, 0xF0, 2, 0xF7})},
       {BytesOf({0xF0, 1}), BytesOf({0xF0, 2, 0xF7})}},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(c.name);
    SysexJoiner joiner;
    std::vector<Bytes> seen;
    // Only what `seen` collects is checked here; Feed's return value is ignored.
    for (const Bytes& piece : c.pieces) joiner.Feed(piece, &seen);
    EXPECT_EQ(seen, c.expected);
  }
}

TEST(PortsSysexJoiner, HoldsUntilTheEndAndForgetsOnReset) {
  SysexJoiner joiner;
  // An unfinished SysEx returns nothing and is held until it ends.
  EXPECT_TRUE(joiner.Feed(BytesOf({0xF0, 1, 2})).empty());
  EXPECT_TRUE(joiner.Holding());
  joiner.Reset();
  EXPECT_FALSE(joiner.Holding());
  // The continuation of the forgotten SysEx is not a message.
  EXPECT_TRUE(joiner.Feed(BytesOf({3, 0xF7})).empty());
  EXPECT_EQ(joiner.Feed(BytesOf({0xF0, 9, 0xF7})), std::vector<Bytes>{BytesOf({0xF0, 9, 0xF7})});
}

// A SysEx in pieces of `piece` bytes: F0, `length` - 2 data bytes, F7.
std::vector<Bytes> SysexPieces(std::size_t length, std::size_t piece) {
  Bytes whole = BytesOf({0xF0}) + Bytes(length - 2, '\x11') + BytesOf({0xF7});
  std::vector<Bytes> pieces;
  for (std::size_t at = 0; at < whole.size(); at += piece) pieces.push_back(whole.substr(at, piece));
  return pieces;
}

TEST(PortsSysexJoiner, TheLongestDumpPassesWholeAndALongerSysExIsDroppedWithItsTail) {
  SysexJoiner joiner;
  // A SysEx of exactly the bound passes as one message, and no drop is counted.
  const std::vector<Bytes> dump = FeedAll(joiner, SysexPieces(kLongestHeldSysex, 1000));
  ASSERT_EQ(dump.size(), 1u);
  EXPECT_EQ(dump.front().size(), kLongestHeldSysex);
  EXPECT_EQ(joiner.TakeOverlong(), 0u);

  // One byte more: dropped as it passes the bound, its remaining pieces and
  // its F7 with it; the messages after it pass.
  std::vector<Bytes> pieces = SysexPieces(kLongestHeldSysex + 1, 1000);
  pieces.push_back(BytesOf({0x90, 60, 100}));
  EXPECT_EQ(FeedAll(joiner, pieces), std::vector<Bytes>{BytesOf({0x90, 60, 100})});
  EXPECT_FALSE(joiner.Holding());
  // TakeOverlong returns the count and resets it, so a second call gives 0.
  EXPECT_EQ(joiner.TakeOverlong(), 1u);
  EXPECT_EQ(joiner.TakeOverlong(), 0u);

  // A sender that never ends its SysEx: the held bytes never pass the bound.
  EXPECT_TRUE(joiner.Feed(BytesOf({0xF0})).empty());
  // 200 000 data bytes after one F0: none are returned and one overlong SysEx is counted; the next
  // F0 then starts a message that passes.
  for (int i = 0; i < 200; ++i) EXPECT_TRUE(joiner.Feed(Bytes(1000, '\x22')).empty());
  EXPECT_EQ(joiner.TakeOverlong(), 1u);
  EXPECT_EQ(joiner.Feed(BytesOf({0xF0, 9, 0xF7})), std::vector<Bytes>{BytesOf({0xF0, 9, 0xF7})});
}

TEST(PortsReceiveQueue, ADroppedSysExIsCountedAndNotified) {
  ReceiveQueue queue;
  bool notified = false;
  // Receive returns true here although nothing is queued, so a counted drop is also reported as
  // news.
  for (const Bytes& piece : SysexPieces(kLongestHeldSysex + 500, 4096)) notified = queue.Receive(piece) || notified;
  EXPECT_TRUE(notified);
  EXPECT_TRUE(queue.Drain().empty());
  const MidiInput::Drops drops = queue.TakeDrops();
  EXPECT_EQ(drops.overlong_sysex, 1u);
  EXPECT_EQ(drops.overflowed, 0u);
  // TakeDrops resets the counters, so nothing is left to report afterwards.
  EXPECT_FALSE(queue.TakeDrops().Any());
}

// A keyboard's SysEx without its F7: the note after it passes at once, and
// the broken SysEx is counted. Real-time bytes do not end it, a new F0 does.
TEST(PortsReceiveQueue, ASysExEndedByAnotherStatusIsCountedAndWhatEndedItPasses) {
  ReceiveQueue queue;
  // F0 with data is held, so there is no news; FA passes at once without ending it.
  EXPECT_FALSE(queue.Receive(BytesOf({0xF0, 0x43, 0x10, 0x4C})));
  EXPECT_TRUE(queue.Receive(BytesOf({0xFA})));
  // The note ends the held SysEx, which is counted as unfinished, and is queued itself.
  EXPECT_TRUE(queue.Receive(BytesOf({0x90, 60, 100})));
  EXPECT_FALSE(queue.Receive(BytesOf({0xF0, 1})));
  // The new F0 replaced the held F0 1, the second unfinished SysEx, and its own message ends with
  // F7 and is queued.
  EXPECT_TRUE(queue.Receive(BytesOf({0xF0, 2, 0xF7})));
  EXPECT_EQ(queue.Drain(),
            (std::vector<Bytes>{BytesOf({0xFA}), BytesOf({0x90, 60, 100}), BytesOf({0xF0, 2, 0xF7})}));
  const MidiInput::Drops drops = queue.TakeDrops();
  EXPECT_EQ(drops.unfinished_sysex, 2u);
  EXPECT_TRUE(drops.Any());
  EXPECT_EQ(drops.overlong_sysex + drops.overflowed, 0u);
}

TEST(PortsReceiveQueue, AQueueNobodyDrainsKeepsTheNewestWithinItsBound) {
  ReceiveQueue queue;
  // Dumps as long as a sound-banks dump; `room` is how many whole dumps fit in the byte bound.
  const Bytes dump = BytesOf({0xF0}) + Bytes(msg::kSoundBanksDumpLength - 2, '\x01') + BytesOf({0xF7});
  const std::size_t room = ReceiveQueue::kQueuedBytesLimit / dump.size();
  for (std::size_t i = 0; i < room + 10; ++i) ASSERT_TRUE(queue.Receive(dump));
  const Bytes last = BytesOf({0x90, 60, 100});
  // After room + 10 dumps and one note, the oldest messages are dropped, so the note is the last
  // message kept and the overflow count is room + 11 minus what is kept.
  ASSERT_TRUE(queue.Receive(last));
  const std::vector<Bytes> kept = queue.Drain();
  std::size_t bytes = 0;
  for (const Bytes& m : kept) bytes += m.size();
  EXPECT_LE(bytes, ReceiveQueue::kQueuedBytesLimit);
  EXPECT_EQ(kept.back(), last);
  EXPECT_EQ(queue.TakeDrops().overflowed, room + 11 - kept.size());
  // Drained, the queue takes the full bound again.
  for (std::size_t i = 0; i < room; ++i) ASSERT_TRUE(queue.Receive(dump));
  EXPECT_EQ(queue.Drain().size(), room);
  EXPECT_FALSE(queue.TakeDrops().Any());
}

TEST(PortsReceiveQueue, FiltersTimingAndSensingAndQueuesTheRest) {
  ReceiveQueue queue;
  // Each of these is filtered, so nothing is queued and Receive reports no news.
  EXPECT_FALSE(queue.Receive(BytesOf({0xF8})));
  EXPECT_FALSE(queue.Receive(BytesOf({0xFE})));
  EXPECT_FALSE(queue.Receive(BytesOf({0xF9})));
  EXPECT_FALSE(queue.Receive(BytesOf({0xF1, 0x23})));
  EXPECT_FALSE(queue.Receive(BytesOf({0xF0, 1})));  // held, not yet queued
  // F8 and FE inside the held SysEx are filtered too, and the joined SysEx comes out without them.
  EXPECT_TRUE(queue.Receive(BytesOf({0xF8, 2, 0xFE, 0xF7})));
  EXPECT_TRUE(queue.Receive(BytesOf({0x90, 60, 1})));
  EXPECT_EQ(queue.Drain(), (std::vector<Bytes>{BytesOf({0xF0, 1, 2, 0xF7}), BytesOf({0x90, 60, 1})}));
  EXPECT_TRUE(queue.Drain().empty());
}

TEST(PortsReceiveQueue, TheTapSeesWhatIsFilteredAndThrownAwayAsWellAsWhatIsQueued) {
  ReceiveQueue queue;
  std::vector<Bytes> tapped;
  // The tap sees everything taken: the filtered F8 and the stray data bytes as well as the queued
  // note.
  const MessageTap tap = [&tapped](const Bytes& bytes) { tapped.push_back(bytes); };
  EXPECT_FALSE(queue.Receive(BytesOf({0xF8}), tap));
  EXPECT_FALSE(queue.Receive(BytesOf({5, 6}), tap));
  EXPECT_TRUE(queue.Receive(BytesOf({0x90, 60, 1}), tap));
  EXPECT_EQ(queue.Drain(), std::vector<Bytes>{BytesOf({0x90, 60, 1})});
  EXPECT_EQ(tapped, (std::vector<Bytes>{BytesOf({0xF8}), BytesOf({5, 6}), BytesOf({0x90, 60, 1})}));
  // While disabled nothing is taken, so nothing is seen.
  queue.SetEnabled(false);
  queue.Receive(BytesOf({0x90, 61, 1}), tap);
  EXPECT_EQ(tapped.size(), 3u);
}

TEST(PortsReceiveQueue, DisabledDropsWhatArrivesAndWhatWasUnfinished) {
  ReceiveQueue queue;
  ASSERT_TRUE(queue.Receive(BytesOf({0x90, 60, 1})));
  ASSERT_FALSE(queue.Receive(BytesOf({0xF0, 1, 2})));
  // Disabling also drops the held F0 1 2, and whatever arrives while disabled is ignored.
  queue.SetEnabled(false);
  EXPECT_FALSE(queue.IsEnabled());
  EXPECT_FALSE(queue.Receive(BytesOf({3, 0xF7})));
  EXPECT_FALSE(queue.Receive(BytesOf({0xF0, 5, 0xF7})));
  queue.SetEnabled(true);
  // The tail of the SysEx that was cut off is not taken for a message.
  EXPECT_FALSE(queue.Receive(BytesOf({4, 0xF7})));
  EXPECT_TRUE(queue.Receive(BytesOf({0xF0, 6, 0xF7})));
  // What was queued before disabling stays.
  EXPECT_EQ(queue.Drain(), (std::vector<Bytes>{BytesOf({0x90, 60, 1}), BytesOf({0xF0, 6, 0xF7})}));
}

}  // namespace
}  // namespace vexlo
