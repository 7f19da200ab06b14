/*
 * Checks DecodeMessage, which turns one raw message into a DecodedMessage holding a readable text
 * and a MessageClass. Each case compares both against the expected text and kind, for requests,
 * dumps, parameter changes, channel and system messages, and broken input. The msg builders
 * produce the well-formed cases, so these tests also tie the decoder's reading to the builders'
 * layout. HexBytes prints the bytes of a failing case and is tested for its folding on its own.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "core/parameter_numbers.h"
#include "core/sound_record.h"
#include "midi/message_decoder.h"
#include "midi/messages.h"
#include "multi/multi_record.h"
#include "support/bytes_of.h"

namespace vexlo {
namespace {

using test::BytesOf;
using enum MessageClass;

// Overwrites the record's bytes from offset with the name, keeping its length. The record is taken
// by value, so the caller's copy is left unchanged.
Bytes Named(Bytes record, int offset, const std::string& name) {
  record.replace(offset, name.size(), name);
  return record;
}

Bytes WarmPad() { return Named(InitSound(), kNameOffset, "Warm Pad 01     "); }

// A dump with its checksum byte spoilt.
Bytes BadChecksum(Bytes dump) {
  // The byte before the closing F7 is the checksum. Adding 1 and masking to 7 bits keeps it a data
  // byte, so 0C becomes 0D, as the broken-dump cases expect.
  dump[dump.size() - 2] = static_cast<char>((dump[dump.size() - 2] + 1) & 0x7F);
  return dump;
}

struct DecodeCase {
  Bytes message;
  MessageClass kind;
  std::string text;
};

TEST(MessageDecoder, SaysWhatEveryMessageOfTheInstrumentMeans) {
  const Bytes pad = WarmPad();
  const Bytes multi = Named(InitMultiRecord(), kMultiNameOffset, "Live Set        ");
  const std::string wave(128, '\x07');
  const std::string table(256, '\x01');
  std::array<int, 32> globals{};
  globals[6] = 5;
  Bytes banks;
  // 256 copies of the 256-byte sound fill both banks: 65536 data bytes plus 9 bytes of framing
  // give the 65545 the text expects. Likewise 128 multis of 256 bytes give 32777.
  for (int i = 0; i < 256; ++i) banks += pad;
  Bytes multis;
  for (int i = 0; i < 128; ++i) multis += multi;
  // Locations count from 0 in the builders and from 1 in the text: bank A index 16 reads A017,
  // instrument 2 reads Inst 3 and wavetable 96 reads 097. Names are shown without their trailing
  // blanks. The byte count is that of the whole message. The raw arp tempo 37 is expected to read
  // as 120 bpm.
  const DecodeCase cases[] = {
      // Requests.
      {msg::SoundRequest(0, msg::kBankA, 16), kRequest, "SoundRequest A017"},
      {msg::SoundRequest(0, msg::kBankB, 127), kRequest, "SoundRequest B128"},
      {msg::SoundRequest(0, msg::kAll, 0), kRequest, "SoundRequest both banks"},
      {msg::SoundRequest(0, msg::kEditBuffer, 0), kRequest, "SoundRequest edit buffer"},
      {msg::MultiRequest(0, msg::kMultiLocation, 4), kRequest, "MultiRequest 005"},
      {msg::MultiRequest(0, msg::kAll, 0), kRequest, "MultiRequest all multis"},
      {msg::MultiRequest(0, msg::kEditBuffer, 0), kRequest, "MultiRequest edit buffer"},
      {msg::WaveRequest(0, 1000), kRequest, "WaveRequest U-1000"},
      {msg::WaveRequest(0, 5), kRequest, "WaveRequest R-0005"},
      {msg::WavetableRequest(0, 96), kRequest, "WavetableRequest 097"},
      {msg::GlobalRequest(0), kRequest, "GlobalRequest"},
      {msg::ModeRequest(0), kRequest, "ModeRequest"},
      {msg::IdentityRequest(), kRequest, "IdentityRequest"},
      // Dumps, each location.
      {msg::SoundDump(0, msg::kBankA, 16, pad), kDump, "SoundDump A017 'Warm Pad 01' (265 bytes, checksum ok)"},
      {msg::SoundDump(0, msg::kEditBuffer, 0, pad), kDump,
       "SoundDump edit buffer 'Warm Pad 01' (265 bytes, checksum ok)"},
      {msg::SoundDump(0, msg::kInstrument, 2, pad), kDump, "SoundDump Inst 3 'Warm Pad 01' (265 bytes, checksum ok)"},
      {msg::SoundBankDump(0, banks), kDump, "SoundDump both banks (65545 bytes, checksum ok)"},
      {msg::MultiDump(0, msg::kMultiLocation, 4, multi), kDump, "MultiDump 005 'Live Set' (265 bytes, checksum ok)"},
      {msg::MultiDump(0, msg::kEditBuffer, 0, multi), kDump,
       "MultiDump edit buffer 'Live Set' (265 bytes, checksum ok)"},
      {msg::MultiBankDump(0, multis), kDump, "MultiDump all multis (32777 bytes, checksum ok)"},
      {msg::WaveDump(0, 1000, wave), kDump, "WaveDump U-1000 (137 bytes, checksum ok)"},
      {msg::WavetableDump(0, 96, table), kDump, "WavetableDump 097 (265 bytes, checksum ok)"},
      {msg::GlobalDump(0, globals), kDump, "GlobalDump (39 bytes, checksum ok)"},
      // Changes.
      {msg::SoundParameterChange(0, 1, param::kFilter1Cutoff, 111), kParameterChange,
       "SoundParameterChange Inst 2 [62] Filter 1 Cutoff = 111"},
      {msg::SoundParameterChange(0, 0, 240, 87), kParameterChange, "SoundParameterChange Inst 1 [240] Name 1 = 87"},
      {msg::MultiParameterChange(0, 2, kInstVolume, 100), kParameterChange,
       "MultiParameterChange [Inst 3] Volume = 100"},
      {msg::MultiParameterChange(0, kMultiCommonLocation, kMultiArpTempo, 37), kParameterChange,
       "MultiParameterChange [Multi] Arp Tempo = 120 bpm"},
      {msg::GlobalParameterChange(0, 6, 5), kParameterChange, "GlobalParameterChange [6] = 5"},
      // Mode, display, identity.
      {msg::ModeChange(0, 1), kOther, "ModeChange Multi"},
      {msg::ModeChange(0, 0), kOther, "ModeChange Sound"},
      {msg::DisplayText(0, "Hello"), kOther, "DisplayText 'Hello'"},
      {msg::DisplayEnd(0), kOther, "DisplayEnd"},
      {msg::IdentityReply(2, "2.30"), kOther, "IdentityReply MW XT version 2.30"},
      // The device number is named when it is not 0.
      {msg::SoundRequest(5, msg::kAll, 0), kRequest, "SoundRequest both banks [device 5]"},
  };
  // The message's leading bytes are printed on failure, so the wrong row can be told apart.
  for (const DecodeCase& c : cases) {
    const DecodedMessage decoded = DecodeMessage(c.message);
    EXPECT_EQ(decoded.text, c.text) << HexBytes(c.message, 12);
    EXPECT_EQ(decoded.kind, c.kind) << c.text;
  }
}

TEST(MessageDecoder, SaysWhatChannelAndSystemMessagesMean) {
  // Channels print from 1, so 0x84 is ch 5. Pitch bend is lsb + 128 × msb − 8192, so 0, 127 gives
  // 16256 − 8192 = +8064. Song position is lsb + 128 × msb, so 0, 1 gives 128. Bytes left after a
  // complete channel message are counted as further messages under running status.
  const DecodeCase cases[] = {
      {BytesOf({0x90, 60, 100}), kChannel, "Note On ch 1 C3 vel 100"},
      {BytesOf({0x84, 61, 0}), kChannel, "Note Off ch 5 C#3 vel 0"},
      {BytesOf({0xA0, 60, 30}), kChannel, "Poly Pressure ch 1 C3 = 30"},
      {BytesOf({0xB0, 0x20, 1}), kChannel, "Control Change ch 1 #32 Bank Select = 1"},
      {BytesOf({0xBF, 0x7B, 0}), kChannel, "Control Change ch 16 #123 All Notes Off = 0"},
      {BytesOf({0xB2, 74, 64}), kChannel, "Control Change ch 3 #74 = 64"},
      {BytesOf({0xC0, 5}), kChannel, "Program Change ch 1 = 5"},
      {BytesOf({0xD1, 90}), kChannel, "Channel Pressure ch 2 = 90"},
      {BytesOf({0xE0, 0, 64}), kChannel, "Pitch Bend ch 1 = 0"},
      {BytesOf({0xE0, 0, 127}), kChannel, "Pitch Bend ch 1 = +8064"},
      {BytesOf({0x90, 60, 100, 64, 90}), kChannel, "Note On ch 1 C3 vel 100 + 1 more (running status)"},
      {BytesOf({0xF8}), kRealtime, "Timing Clock"},
      {BytesOf({0xFA}), kRealtime, "Start"},
      {BytesOf({0xFC}), kRealtime, "Stop"},
      {BytesOf({0xFE}), kRealtime, "Active Sensing"},
      {BytesOf({0xF2, 0, 1}), kOther, "Song Position 128"},
      {BytesOf({0xF0, 0x43, 0x10, 0x4C, 0xF7}), kError, "SysEx too short (5 bytes)"},
      {BytesOf({0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0xF7}), kOther,
       "SysEx for another instrument (manufacturer 43, 7 bytes)"},
  };
  for (const DecodeCase& c : cases) {
    const DecodedMessage decoded = DecodeMessage(c.message);
    EXPECT_EQ(decoded.text, c.text) << HexBytes(c.message);
    EXPECT_EQ(decoded.kind, c.kind) << c.text;
  }
}

TEST(MessageDecoder, NamesWhatIsWrongWithABrokenMessage) {
  // Erasing 65 bytes from the 265-byte dump leaves 200, which the decoder is expected to report
  // against the 265 it needs.
  Bytes short_dump = msg::SoundDump(0, msg::kBankA, 16, WarmPad());
  short_dump.erase(100, 65);
  // As stored: the dump the program sends would keep the name to its range.
  const Bytes control_name = msg::DumpImage(0, msg::kSoundDumpId, msg::kBankA, 0, Named(InitSound(), kNameOffset, "Pad\x01\x1F"));
  // A sound parameter number travels as high × 128 + low, so 02 00 asks for 256, which is beyond
  // the sound's parameters. A wave request's checksum is the sum of its two number bytes, 07 + 68
  // = 6F, so the 00 given is reported. A channel message with too few data bytes, or with a status
  // byte among them, is named with that fault.
  const DecodeCase cases[] = {
      {BytesOf({1, 2, 3}), kError, "garbage: 3 bytes outside a message"},
      {BytesOf({0xF7}), kError, "garbage: 1 byte outside a message"},
      {BytesOf({0xF0, 0x3E, 0x0E, 0x00, 0x10, 0x00}), kError, "SysEx cut off: 6 bytes without its F7"},
      {BadChecksum(msg::SoundDump(0, msg::kBankA, 16, WarmPad())), kError,
       "SoundDump A017 'Warm Pad 01' (265 bytes, checksum 0D should be 0C)"},
      {BadChecksum(msg::WaveDump(0, 1000, std::string(128, '\x07'))), kError,
       "WaveDump U-1000 (137 bytes, checksum 01 should be 00)"},
      {short_dump, kError, "SoundDump A017 (200 bytes, should be 265)"},
      {BytesOf({0xF0, 0x3E, 0x0E, 0x00, 0x14, 0x00, 0xF7}), kError, "GlobalDump (7 bytes, should be 39)"},
      {BytesOf({0xF0, 0x3E, 0x0E, 0x00, 0x17, 0x01, 0x00, 0xF7}), kError, "ModeChange Multi (8 bytes, should be 7)"},
      {BytesOf({0xF0, 0x3E, 0x0E, 0x00, 0x20, 0x00, 0x02, 0x00, 0x05, 0xF7}), kError,
       "SoundParameterChange Inst 1 parameter 256 does not exist"},
      {BytesOf({0xF0, 0x3E, 0x0E, 0x00, 0x02, 0x07, 0x68, 0x00, 0xF7}), kError,
       "WaveRequest U-1000 (checksum 00 should be 6F)"},
      {BytesOf({0xF0, 0x3E, 0x0E, 0x00, 0x55, 0x00, 0xF7}), kError, "unknown message 55 (7 bytes)"},
      {BytesOf({0x90, 60}), kError, "Note On ch 1 with 1 byte of data, should be 2 bytes"},
      {BytesOf({0x90, 60, 0xC0}), kError, "Note On ch 1 with a status byte among its data"},
      // Names show printable, '?' for the rest.
      {control_name, kDump, "SoundDump A001 'Pad?" "?Sound V1.1' (265 bytes, checksum ok)"},
  };
  for (const DecodeCase& c : cases) {
    const DecodedMessage decoded = DecodeMessage(c.message);
    EXPECT_EQ(decoded.text, c.text) << HexBytes(c.message, 12);
    EXPECT_EQ(decoded.kind, c.kind) << c.text;
  }
}

TEST(MessageDecoder, AnyBytesAreSafe) {
  std::mt19937 random(7);
  // Lengths run from 1 to 40 bytes. Every second message starts with F0, and every third gets 3E
  // 0E at bytes 1 and 2, so many inputs look like the instrument's SysEx in the cases above. For a
  // one-byte message both indexes fold to 0, which leaves 0E there. Each input must still produce
  // some text.
  for (int i = 0; i < 20000; ++i) {
    Bytes message(1 + random() % 40, '\0');
    for (char& c : message) c = static_cast<char>(random());
    if (i % 2 == 0) message[0] = static_cast<char>(0xF0);
    if (i % 3 == 0) message[1 % message.size()] = 0x3E, message[2 % message.size()] = 0x0E;
    EXPECT_FALSE(DecodeMessage(message).text.empty());
  }
}

TEST(MessageDecoder, HexFoldsPastTheLimit) {
  EXPECT_EQ(HexBytes(BytesOf({0xF0, 0x3E, 0x0A, 0xF7})), "F0 3E 0A F7");
  // With a limit of 2 the remaining bytes fold into an ellipsis and the full count; a message
  // exactly at the limit is not folded.
  EXPECT_EQ(HexBytes(BytesOf({0xF0, 0x3E, 0x0A, 0xF7}), 2), "F0 3E … (4 bytes)");
  EXPECT_EQ(HexBytes(BytesOf({0xF0, 0x3E}), 2), "F0 3E");
  EXPECT_EQ(HexBytes({}), "");
}

}  // namespace
}  // namespace vexlo
