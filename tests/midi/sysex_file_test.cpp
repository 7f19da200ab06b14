/*
 * Tests reading SysEx files and sending or recording their messages. ParseSysexFile must split a
 * file into whole F0…F7 messages, or else report the first bad offset and a fault text, and
 * SysexFileRefusal turns that result into one sentence. SysexMessagesIn instead skips whatever
 * lies between messages. SysexFileSender emits one message per Tick and moves between idle,
 * running and paused through Start, Stop and a closed port. A SysexRecorder added as a taker to
 * the incoming handler gets every SysEx message while the bank dispatch gets none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/sound_record.h"
#include "library/working_banks.h"
#include "midi/dispatch_recorders.h"
#include "midi/incoming_handler.h"
#include "midi/messages.h"
#include "midi/ports/recording_output.h"
#include "midi/sysex_file.h"
#include "midi/sysex_file_sender.h"
#include "midi/sysex_recorder.h"
#include "support/bytes_of.h"

namespace vexlo {
namespace {

using test::BytesOf;
using testing::NamedRecord;

// The offsets follow from message lengths. The request is nine bytes, so a byte after it sits at
// offset 9. In "F0 inside", the second request starts at offset 4, right after the first request's
// four bytes. In "no F7", the cut dump begins at offset 9.
TEST(ParseSysexFile, TakesWholeMessagesBackToBackAndNamesTheFirstBadOffset) {
  const Bytes dump = msg::SoundDump(0, 0, 4, NamedRecord("Pad"));
  const Bytes request = msg::SoundRequest(0, msg::kAll, 0);
  const Bytes identity = msg::IdentityRequest();  // another maker's header is a message all the same
  struct Case {
    const char* what;
    Bytes contents;
    std::vector<Bytes> messages;
    std::optional<std::size_t> bad_offset;
    const char* fault;
  };
  const Case cases[] = {
      {"one dump", dump, {dump}, {}, ""},
      {"mixed messages", dump + request + identity, {dump, request, identity}, {}, ""},
      {"the shortest message", BytesOf({0xF0, 0xF7}), {BytesOf({0xF0, 0xF7})}, {}, ""},
      {"empty", "", {}, 0, "the file is empty"},
      {"text", "hello", {}, 0, "F0 expected, found 68"},
      {"a byte between messages", request + BytesOf({0x00}) + request, {}, 9, "F0 expected, found 00"},
      {"a status byte inside", BytesOf({0xF0, 0x3E, 0x90, 0x40, 0xF7}), {}, 2,
       "the message begun at offset 0 holds 90 before its F7"},
      {"F0 inside", request.substr(0, 4) + request, {}, 4, "the message begun at offset 0 holds F0 before its F7"},
      {"no F7 at the end", request + dump.substr(0, 100), {}, 9, "the message begun here has no F7 before the file ends"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Whenever a fault is found, the expected message list is empty, even if whole messages came
    // before the bad offset.
    const SysexFileMessages parsed = ParseSysexFile(c.contents);
    EXPECT_EQ(parsed.bad_offset, c.bad_offset);
    EXPECT_EQ(parsed.fault, c.fault);
    EXPECT_EQ(parsed.messages, c.messages);
  }
}

TEST(ParseSysexFile, TheRefusalNamesTheFileAndTheOffsetInDecimalAndHex) {
  // The mode request is six bytes, so the extra 'x' (0x78) is reported at offset 6, shown as
  // 0x0006 with four hex digits.
  const SysexFileMessages parsed = ParseSysexFile(msg::ModeRequest(0) + "x");
  EXPECT_EQ(SysexFileRefusal("dump.syx", parsed),
            "dump.syx is not a sequence of whole SysEx messages: at offset 6 (0x0006), F0 expected, found 78.");
}

TEST(SysexMessagesIn, PassesOverWhatLiesBetweenMessages) {
  const Bytes request = msg::ModeRequest(0);
  // The unterminated F0 01 at the end is not counted, so only the two requests are found.
  const Bytes contents = "junk" + request + "\x01\x02" + request + "\xF0\x01";
  const std::vector<std::string_view> found = SysexMessagesIn(contents);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], request);
  EXPECT_EQ(found[1], request);
}

class SysexFileSenderTest : public ::testing::Test {
 protected:
  // The error text from opening is ignored. The point is that output port 0 is open before any
  // Tick.
  SysexFileSenderTest() {
    std::string error;
    output_.Open(0, error);
  }

  const std::vector<Bytes> messages_ = {msg::SoundDump(0, 0, 1, NamedRecord("One")), msg::ModeRequest(0),
                                        msg::MultiDump(0, 0, 3, NamedRecord("Two"))};
  RecordingOutput output_;
};

TEST_F(SysexFileSenderTest, SendsOneMessagePerTickInTheFilesOrderThenFinishes) {
  SysexFileSender sender(messages_);
  // A sender that was never started sends nothing on a Tick.
  EXPECT_EQ(sender.Tick(output_).what, SysexFileSender::Step::What::kNothing);  // not started
  sender.Start();
  for (std::size_t k = 0; k < messages_.size(); ++k) {
    const SysexFileSender::Step step = sender.Tick(output_);
    EXPECT_EQ(step.what, SysexFileSender::Step::What::kSent);
    EXPECT_EQ(step.sent, k + 1);
  }
  // Only the Tick after the last message reports kFinished, and the sender goes back to idle.
  EXPECT_EQ(sender.Tick(output_).what, SysexFileSender::Step::What::kFinished);
  EXPECT_EQ(sender.GetState(), SysexFileSender::State::kIdle);
  EXPECT_EQ(output_.Messages(), messages_);
}

TEST_F(SysexFileSenderTest, StopPausesAndStartGoesOnWithTheNextMessage) {
  SysexFileSender sender(messages_);
  sender.Start();
  sender.Tick(output_);
  sender.Stop();
  EXPECT_EQ(sender.Tick(output_).what, SysexFileSender::Step::What::kNothing);
  sender.Start();
  sender.Tick(output_);
  EXPECT_EQ(output_.Messages(), (std::vector<Bytes>{messages_[0], messages_[1]}));
  // Stop while paused goes back to the first message.
  sender.Stop();
  sender.Stop();
  sender.Start();
  sender.Tick(output_);
  EXPECT_EQ(output_.Messages().back(), messages_[0]);
}

TEST_F(SysexFileSenderTest, AClosedOutputPausesBeforeTheMessageAndSendsNothing) {
  SysexFileSender sender(messages_);
  sender.Start();
  output_.Close();
  const SysexFileSender::Step step = sender.Tick(output_);
  EXPECT_EQ(step.what, SysexFileSender::Step::What::kPortClosed);
  // The status counts messages from one and gives the length of the first message, the sound dump
  // of 265 bytes, which was not sent.
  EXPECT_EQ(step.status, "Stopped before message 1 of 3 (265 bytes): the MIDI output is closed");
  EXPECT_EQ(sender.GetState(), SysexFileSender::State::kPaused);
  EXPECT_TRUE(output_.Messages().empty());
}

TEST(SysexRecorder, TakesEverySysexWhileAddedSoNoDumpReachesTheBanks) {
  // The recorder test uses a temporary folder as the data directory, removed at the end.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vexlo_sysex_recorder";
  std::filesystem::create_directories(dir);
  Workspace ws;
  ws.data_dir = dir;
  for (auto& bank : ws.sound_banks) bank.fill(NamedRecord("Old"));
  testing::RecordingObserver observer;
  testing::RecordingWaveSink waves;
  // WorkingBankDumps writes received dumps into ws's banks, so slot A006 shows whether the dump
  // reached the banks.
  WorkingBankDumps banks{ws, observer};
  IncomingHandler handler{ws, observer, banks, waves};
  int told = 0;
  SysexRecorder recorder([&] { ++told; });

  const Bytes dump = msg::SoundDump(0, 0, 5, NamedRecord("Panel"));
  const Bytes mode = msg::ModeChange(0, 1);
  handler.AddTaker(recorder);
  // The three bytes in the middle are not SysEx. They are neither recorded nor counted, which
  // leaves two messages and two calls to the callback.
  handler.HandleSysex({dump, BytesOf({0x90, 0x40, 0x64}), mode});
  handler.RemoveTaker(recorder);
  EXPECT_EQ(recorder.Recorded(), dump + mode);
  EXPECT_EQ(recorder.Count(), 2u);
  EXPECT_EQ(told, 2);
  EXPECT_EQ(SoundName(ws.sound_banks[0][5]), SoundName(NamedRecord("Old")));

  // Removed, it hears nothing more, and the dispatch has the dumps again.
  handler.HandleSysex({dump});
  EXPECT_EQ(recorder.Count(), 2u);
  // Once the recorder is removed, the same dump reaches the banks and A006 takes the name "Panel".
  EXPECT_EQ(SoundName(ws.sound_banks[0][5]), SoundName(NamedRecord("Panel")));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vexlo
