#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "midi/ports/send_pacer.h"
#include "midi/ports/sysex_joiner.h"
#include "midi/ports/wire_format.h"
#include "support/bytes_of.h"

namespace vexlo {
namespace {

using test::BytesOf;

// A SysEx of `size` bytes whose data bytes count up, so a lost or moved piece shows.
Bytes Dump(std::size_t size) {
  Bytes dump(size, '\0');
  dump.front() = static_cast<char>(0xF0);
  for (std::size_t i = 1; i + 1 < size; ++i) dump[i] = static_cast<char>(i % 128);
  dump.back() = static_cast<char>(0xF7);
  return dump;
}

TEST(PortsWire, ChannelMessageBytes) {
  struct Case {
    int status, data1, data2;
    Bytes expected;
  };
  const Case cases[] = {
      {0x90, 60, 100, BytesOf({0x90, 60, 100})},
      {0xB3, 0, 1, BytesOf({0xB3, 0, 1})},
      {0xC0, 5, 99, BytesOf({0xC0, 5})},     // program change: one data byte
      {0xDF, 64, 99, BytesOf({0xDF, 64})},   // channel pressure: one data byte
      {0xE0, 0, 64, BytesOf({0xE0, 0, 64})},
      {0x80, 0x80 + 3, 0xFF, BytesOf({0x80, 3, 0x7F})},  // data keep seven bits
      {0xF0, 1, 2, Bytes()},                 // would open a SysEx that never ends
      {0xF8, 0, 0, Bytes()},
      {0x7F, 0, 0, Bytes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(ChannelMessageBytes(c.status, c.data1, c.data2), c.expected);
  }
}

TEST(PortsWire, WholeSysexNeedsStartAndEnd) {
  EXPECT_TRUE(IsWholeSysex(BytesOf({0xF0, 0xF7})));
  EXPECT_TRUE(IsWholeSysex(Dump(65545)));
  EXPECT_FALSE(IsWholeSysex(Bytes()));
  EXPECT_FALSE(IsWholeSysex(BytesOf({0xF0})));
  EXPECT_FALSE(IsWholeSysex(BytesOf({0xF0, 0x3E, 0x0E})));
  EXPECT_FALSE(IsWholeSysex(BytesOf({0x3E, 0x0E, 0xF7})));
}

TEST(PortsWire, SplitSysexKeepsEveryByteInOrder) {
  const Bytes dump = Dump(65545);
  const auto pieces = SplitSysex(dump, kSysexPieceSize);
  ASSERT_EQ(pieces.size(), (65545 + kSysexPieceSize - 1) / kSysexPieceSize);
  Bytes joined;
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) EXPECT_EQ(pieces[i].size(), kSysexPieceSize);
  for (const Bytes& piece : pieces) joined += piece;
  EXPECT_EQ(joined, dump);

  // Short messages stay whole; an exact multiple leaves no empty piece.
  EXPECT_EQ(SplitSysex(BytesOf({0xF0, 1, 0xF7}), kSysexPieceSize), std::vector<Bytes>{BytesOf({0xF0, 1, 0xF7})});
  EXPECT_EQ(SplitSysex(Dump(512), 256).size(), 2u);
  EXPECT_TRUE(SplitSysex(Bytes(), 256).empty());
}

TEST(PortsWire, PiecesOfASentDumpJoinBackWhole) {
  const Bytes dump = Dump(65545);
  SysexJoiner joiner;
  std::vector<Bytes> out;
  for (const Bytes& piece : SplitSysex(dump, kSysexPieceSize)) {
    auto done = joiner.Feed(piece);
    out.insert(out.end(), done.begin(), done.end());
  }
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], dump);
}

TEST(PortsWire, PacerLetsShortMessagesPassAndSpreadsALongRun) {
  using namespace std::chrono;
  using Clock = SendPacer::Clock;
  // 100 000 bytes per second: 10 us per byte; a burst of 1000 bytes.
  SendPacer pacer(100'000, 1000);
  const Clock::time_point t0{};

  // A few short messages go at once.
  EXPECT_EQ(pacer.Reserve(10, t0), Clock::duration::zero());
  EXPECT_EQ(pacer.Reserve(256, t0), Clock::duration::zero());
  EXPECT_EQ(pacer.Reserve(256, t0), Clock::duration::zero());
  // 522 booked; 256 more reach 778, still within the burst; the next passes it.
  EXPECT_EQ(pacer.Reserve(256, t0), Clock::duration::zero());
  EXPECT_EQ(pacer.Reserve(256, t0), duration_cast<Clock::duration>(microseconds(340)));
  // Each further piece waits its own time on top.
  EXPECT_EQ(pacer.Reserve(256, t0), duration_cast<Clock::duration>(microseconds(340 + 2560)));
  // Asked 1 ms later, 100 bytes (1 ms) wait as long as the last piece did.
  EXPECT_EQ(pacer.Reserve(100, t0 + milliseconds(1)), duration_cast<Clock::duration>(microseconds(2900)));

  // After a pause longer than the backlog the burst is free again.
  EXPECT_EQ(pacer.Reserve(1000, t0 + seconds(1)), Clock::duration::zero());
}

}  // namespace
}  // namespace vexlo
