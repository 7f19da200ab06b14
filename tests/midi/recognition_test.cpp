/*
 * Checks RecognizeMessage, which sorts a SysEx into a MessageKind by its byte 5 and, for most
 * kinds, one exact length. WithId builds messages with a chosen byte 5 and length; the table pins
 * the accepted lengths, the kinds whose length is not checked and the ids that are always dropped.
 * The further tests show that five bytes or fewer are dropped, that bytes before byte 5 are not
 * examined, and that dumps made by the msg builders are recognised as their kinds.
 */
#include "midi/recognition.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "midi/messages.h"

namespace vexlo {
namespace {

// A message of `length` bytes whose byte 5 (counted from 1) is `id`.
Bytes WithId(int id, std::size_t length) {
  // The fixed header; byte 5 is appended next.
  Bytes m("\xF0\x3E\x0E\x00", 4);
  m += static_cast<char>(id);
  // For length 5 or less the result is a cut prefix without F7; length 5 is the header plus the
  // id.
  if (length <= m.size()) return m.substr(0, length);
  // Pads with zeros so that F7 lands last; length 7 gives F0 3E 0E 00 id 00 F7.
  m.resize(length - 1, '\0');
  return m + '\xF7';
}

struct Case {
  int id;
  std::size_t length;
  MessageKind kind;
};

TEST(Recognition, ByteFiveAndLengthSelectTheKind) {
  // Sound, multi and identity-reply ids accept any length above the minimum; wave (137), wavetable
  // (265), global (39), mode change (7) and parameter change (10) need exactly that length, as the
  // neighbouring lengths show.
  const Case cases[] = {
      {0x10, 265, MessageKind::kSoundDump},
      {0x10, 65545, MessageKind::kSoundDump},
      {0x10, 6, MessageKind::kSoundDump},  // "always": the length is not checked
      {0x10, 5, MessageKind::kDropped},
      {0x11, 265, MessageKind::kMultiDump},
      {0x11, 32777, MessageKind::kMultiDump},
      {0x11, 7, MessageKind::kMultiDump},
      {0x12, 137, MessageKind::kWaveDump},
      {0x12, 136, MessageKind::kDropped},
      {0x12, 138, MessageKind::kDropped},
      {0x13, 265, MessageKind::kWavetableDump},
      {0x13, 264, MessageKind::kDropped},
      {0x13, 137, MessageKind::kDropped},
      {0x14, 39, MessageKind::kGlobalDump},
      {0x14, 38, MessageKind::kDropped},
      {0x14, 40, MessageKind::kDropped},
      {0x17, 7, MessageKind::kModeChange},
      {0x17, 8, MessageKind::kDropped},
      {0x17, 6, MessageKind::kDropped},
      {0x20, 10, MessageKind::kSoundParameterChange},
      {0x20, 9, MessageKind::kDropped},
      {0x20, 11, MessageKind::kDropped},
      {0x3E, 14, MessageKind::kIdentityReply},
      {0x3E, 6, MessageKind::kIdentityReply},
      {0x3E, 5, MessageKind::kDropped},
      {0x00, 9, MessageKind::kDropped},   // a request echoed back
      {0x15, 88, MessageKind::kDropped},  // DisplayText
      {0x21, 9, MessageKind::kDropped},
      {0x7F, 300, MessageKind::kDropped},
      {0xF7, 6, MessageKind::kDropped},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecognizeMessage(WithId(c.id, c.length)), c.kind)
        << "id " << std::hex << c.id << std::dec << " length " << c.length;
  }
}

TEST(Recognition, FiveBytesOrFewerAreDropped) {
  // Every n from 0 to 5, including messages too short to hold byte 5 at all.
  for (std::size_t n = 0; n <= 5; ++n) EXPECT_EQ(RecognizeMessage(WithId(0x10, n)), MessageKind::kDropped) << n;
  EXPECT_EQ(RecognizeMessage(msg::IdentityRequest()), MessageKind::kDropped);
}

TEST(Recognition, HeaderBytesAreNotExamined) {
  Bytes dump = msg::SoundDump(0, msg::kBankA, 0, Bytes(256, '\0'));
  // Bytes 1, 2 and 4 are overwritten; the kind still comes from byte 5 and the length.
  dump[0] = 0x00;
  dump[1] = 0x41;
  dump[3] = 0x55;  // another device number
  EXPECT_EQ(RecognizeMessage(dump), MessageKind::kSoundDump);

  // Byte 5 = 3E is an identity reply whatever the rest holds.
  const Bytes odd("\x01\x02\x03\x04\x3E\x06\x07", 7);
  EXPECT_EQ(RecognizeMessage(odd), MessageKind::kIdentityReply);
  EXPECT_EQ(RecognizeMessage(msg::IdentityReply(2, "2.31")), MessageKind::kIdentityReply);
}

TEST(Recognition, BuiltMessagesAreRecognised) {
  // All-zero values; only the message layout matters here.
  std::array<int, 32> globals{};
  EXPECT_EQ(RecognizeMessage(msg::GlobalDump(0, globals)), MessageKind::kGlobalDump);
  EXPECT_EQ(RecognizeMessage(msg::ModeChange(0, 1)), MessageKind::kModeChange);
  EXPECT_EQ(RecognizeMessage(msg::SoundParameterChange(0, 0, 240, 1)), MessageKind::kSoundParameterChange);
  EXPECT_EQ(RecognizeMessage(msg::WaveDump(0, 1249, Bytes(128, '\0'))), MessageKind::kWaveDump);
  EXPECT_EQ(RecognizeMessage(msg::WavetableDump(0, 127, Bytes(256, '\0'))), MessageKind::kWavetableDump);
  EXPECT_EQ(RecognizeMessage(msg::MultiBankDump(0, Bytes(32768, '\0'))), MessageKind::kMultiDump);
}

}  // namespace
}  // namespace vexlo
