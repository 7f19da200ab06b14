/*
 * Checks MidiCapture, a bounded record of numbered messages that Since hands out in batches, and
 * MonitorRows, which turns those batches into filtered rows for display. Serial numbers keep
 * rising across drops and Clear, and a reader asks for everything from its Next serial on. The
 * monitor works as Take does: Since, then DropOlderThan with the batch's oldest_kept, then Append
 * of NewRows. MonitorLine, JoinedSysex and HexLines turn rows into text and bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/sound_record.h"
#include "midi/messages.h"
#include "midi/midi_capture.h"
#include "midi/monitor_rows.h"
#include "support/bytes_of.h"

namespace vexlo {
namespace {

using test::BytesOf;

Bytes Note(int n) { return BytesOf({0x90, n & 0x7F, 100}); }

TEST(MidiCapture, KeepsTheLastMessagesAndCountsTheOnesPushedOut) {
  MidiCapture capture;
  const std::size_t limit = MidiCapture::kMessageLimit;
  // Five more than the message limit, so the first five, serials 0..4, are pushed out.
  for (std::size_t i = 0; i < limit + 5; ++i) capture.Record(MidiPortRole::kInstrumentIn, Note(static_cast<int>(i)));

  const MidiCapture::Taken all = capture.Since(0);
  ASSERT_EQ(all.messages.size(), limit);
  EXPECT_EQ(all.dropped, 5u);
  EXPECT_EQ(all.oldest_kept, 5u);
  EXPECT_EQ(all.next, limit + 5);
  EXPECT_EQ(all.messages.front()->serial, 5u);
  EXPECT_EQ(all.messages.front()->bytes, Note(5));
  EXPECT_EQ(all.messages.back()->serial, limit + 4);

  // From a serial on, at most `limit` of them.
  const MidiCapture::Taken tail = capture.Since(limit + 2, 2);
  // Starting at limit + 2 with a maximum of 2.
  ASSERT_EQ(tail.messages.size(), 2u);
  EXPECT_EQ(tail.messages[0]->serial, limit + 2);
  // next is limit + 5, so asking from there gives nothing.
  EXPECT_TRUE(capture.Since(limit + 5).messages.empty());

  capture.Clear();
  const MidiCapture::Taken cleared = capture.Since(0);
  EXPECT_TRUE(cleared.messages.empty());
  EXPECT_EQ(cleared.dropped, 0u);
  capture.Record(MidiPortRole::kInstrumentOut, Note(1));
  // Clear empties the record, but serials go on from limit + 5.
  EXPECT_EQ(capture.Since(0).messages.at(0)->serial, limit + 5);
}

TEST(MidiCapture, KeepsItsBytesBoundedWhateverTheMessagesHold) {
  MidiCapture capture;
  const Bytes banks = msg::SoundBankDump(0, std::string(kSoundBanksLength, '\x10'));
  // As many whole bank dumps as fit in kByteLimit stay, and the three past that are counted as
  // dropped.
  const std::size_t fit = MidiCapture::kByteLimit / banks.size();
  for (std::size_t i = 0; i < fit + 3; ++i) capture.Record(MidiPortRole::kInstrumentIn, banks);
  const MidiCapture::Taken taken = capture.Since(0);
  EXPECT_EQ(taken.messages.size(), fit);
  EXPECT_EQ(taken.dropped, 3u);
}

TEST(MidiCapture, TakesMessagesFromSeveralThreadsWithoutLosingOne) {
  MidiCapture capture;
  // Two writers each record 20000 messages while the main thread reads.
  constexpr int kEach = 20000;
  auto feed = [&capture](MidiPortRole port) {
    for (int i = 0; i < kEach; ++i) capture.Record(port, Note(i));
  };
  std::thread in(feed, MidiPortRole::kInstrumentIn);
  std::thread keyboard(feed, MidiPortRole::kKeyboardIn);
  // The reader takes batches while they write, as the window's frames do.
  MonitorRows rows;
  // Reads up to 1000 messages at a time from Next until all 40000 serials have arrived.
  while (rows.Next() < 2u * kEach) {
    const MidiCapture::Taken taken = capture.Since(rows.Next(), 1000);
    rows.Append(rows.NewRows(taken), taken);
  }
  in.join();
  keyboard.join();
  EXPECT_EQ(rows.HeldCount(), 2u * kEach);
  // Serials from both threads interleave but must come out as 0, 1, 2, … with no gap and no
  // repeat.
  for (std::size_t i = 0; i < rows.ShownCount(); ++i) ASSERT_EQ(rows.Shown(i).message->serial, i);
}

// Takes everything new from the capture as the monitor's model does.
void Take(MonitorRows& rows, const MidiCapture& capture) {
  // Rows the capture no longer holds are dropped before the new ones are appended.
  const MidiCapture::Taken taken = capture.Since(rows.Next());
  rows.DropOlderThan(taken.oldest_kept);
  rows.Append(rows.NewRows(taken), taken);
}

std::vector<std::string> Meanings(const MonitorRows& rows) {
  std::vector<std::string> meanings;
  for (std::size_t i = 0; i < rows.ShownCount(); ++i) meanings.push_back(rows.Shown(i).meaning);
  return meanings;
}

class MonitorRowsTest : public ::testing::Test {
 protected:
  // Five messages of different directions and kinds: an outgoing request, a keyboard note, a
  // clock, three stray bytes and an outgoing parameter change.
  MonitorRowsTest() {
    capture.Record(MidiPortRole::kInstrumentOut, msg::SoundRequest(0, msg::kAll, 0));
    capture.Record(MidiPortRole::kKeyboardIn, BytesOf({0x90, 60, 100}));
    capture.Record(MidiPortRole::kInstrumentIn, BytesOf({0xF8}));
    capture.Record(MidiPortRole::kInstrumentIn, BytesOf({1, 2, 3}));
    capture.Record(MidiPortRole::kInstrumentOut, msg::SoundParameterChange(0, 1, 62, 111));
    Take(rows, capture);
  }

  MonitorFilter Only(MessageClass kind) {
    MonitorFilter filter;
    // Starts with no kind shown and turns on only the one asked for.
    filter.kinds.fill(false);
    filter.kinds[static_cast<std::size_t>(kind)] = true;
    return filter;
  }

  MidiCapture capture;
  MonitorRows rows;
};

TEST_F(MonitorRowsTest, FiltersByDirectionKindAndWords) {
  ASSERT_EQ(rows.ShownCount(), 5u);
  MonitorFilter in;
  // Hides outgoing rows, leaving the three incoming ones.
  in.outgoing = false;
  rows.SetFilter(in);
  EXPECT_EQ(Meanings(rows),
            (std::vector<std::string>{"Note On ch 1 C3 vel 100", "Timing Clock", "garbage: 3 bytes outside a message"}));

  rows.SetFilter(Only(MessageClass::kError));
  EXPECT_EQ(Meanings(rows), (std::vector<std::string>{"garbage: 3 bytes outside a message"}));
  rows.SetFilter(Only(MessageClass::kRealtime));
  EXPECT_EQ(Meanings(rows), (std::vector<std::string>{"Timing Clock"}));

  // A search ignores case and extra blanks, matches the port and the hex bytes as well as the
  // meaning, and needs every word to match.
  const struct {
    const char* search;
    std::vector<std::string> shown;
  } searches[] = {
      {"cutoff", {"SoundParameterChange Inst 2 [62] Filter 1 Cutoff = 111"}},
      {"  BOTH   banks ", {"SoundRequest both banks"}},
      {"keyboard", {"Note On ch 1 C3 vel 100"}},     // the port
      {"90 3c", {"Note On ch 1 C3 vel 100"}},        // the bytes
      {"note cutoff", {}},                            // every word must fit
  };
  for (const auto& s : searches) {
    MonitorFilter filter;
    filter.search = s.search;
    rows.SetFilter(filter);
    EXPECT_EQ(Meanings(rows), s.shown) << s.search;
  }
}

TEST_F(MonitorRowsTest, LetsGoWhatTheRingPushedOutAndKeepsTheFilterForNewRows) {
  rows.SetFilter(Only(MessageClass::kChannel));
  ASSERT_EQ(rows.ShownCount(), 1u);
  // limit − 2 more messages make limit + 3 in all, so three leave the record.
  for (std::size_t i = 0; i < MidiCapture::kMessageLimit - 2; ++i) {
    capture.Record(MidiPortRole::kKeyboardIn, BytesOf({0x80, 60, 0}));
  }
  const MidiCapture::Taken taken = capture.Since(rows.Next());
  // The first three went: the request, the shown note and the clock.
  EXPECT_EQ(rows.ShownOlderThan(taken.oldest_kept), 1u);
  rows.DropOlderThan(taken.oldest_kept);
  rows.Append(rows.NewRows(taken), taken);
  EXPECT_EQ(rows.HeldCount(), MidiCapture::kMessageLimit);
  // Of the held rows, all but the stray bytes and the parameter change pass the channel filter,
  // which leaves the limit − 2 note-offs.
  EXPECT_EQ(rows.ShownCount(), MidiCapture::kMessageLimit - 2);
  EXPECT_EQ(rows.Dropped(), 3u);
  EXPECT_EQ(rows.Shown(0).meaning, "Note Off ch 1 C3 vel 0");
}

TEST_F(MonitorRowsTest, GivesLinesAndTheSelectedSysexBackToBack) {
  const MonitorRow& request = rows.Shown(0);
  // The time comes first. After it come the direction and port, then two blanks and the meaning.
  EXPECT_EQ(MonitorLine(request, false).substr(MonitorLine(request, false).find("  ")),
            "  out instrument  SoundRequest both banks");
  EXPECT_NE(MonitorLine(request, true).find("  F0 3E 0E 00 00 10 00 00 F7  SoundRequest both banks"),
            std::string::npos);
  // Time counts in thousandths: 12345678 shows as 12345.678, and 5 as 0.005.
  EXPECT_EQ(MonitorTimeText(12345678), "12345.678");
  EXPECT_EQ(MonitorTimeText(5), "0.005");

  std::vector<const MonitorRow*> selected;
  for (std::size_t i = 0; i < rows.ShownCount(); ++i) selected.push_back(&rows.Shown(i));
  // All five rows are selected, but only the two SysEx messages are joined; the note, the clock
  // and the stray bytes are left out.
  EXPECT_EQ(JoinedSysex(selected), msg::SoundRequest(0, msg::kAll, 0) + msg::SoundParameterChange(0, 1, 62, 111));

  // Sixteen bytes go on each line, led by the offset in four hex digits, so the 17th byte starts
  // the line marked 0010.
  EXPECT_EQ(HexLines(Bytes(17, '\x01')),
            "0000  01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01\n0010  01");
}

}  // namespace
}  // namespace vexlo
