/*
 * Tests SimInstrument, which keeps an instrument's memory and answers each message passed to
 * Receive with a list of replies, empty when nothing is answered. Requests return dumps of sounds,
 * multis, waves, wavetables, globals, the mode or the identity. Dumps and parameter changes write
 * to that memory, and program changes load into the edit buffers. Messages for another device
 * number, and malformed or garbled ones, leave the memory as it was. ResetToFactory restores
 * factory memory but keeps the device number and the mode.
 */
#include "sim/sim_instrument.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/parameter_table.h"
#include "core/sound_record.h"
#include "core/sysex_checksum.h"
#include "midi/messages.h"
#include "midi/recognition.h"
#include "multi/multi_record.h"

namespace vexlo {
namespace {

// A sound within its ranges, as the program sends one, holding `fill` in
// every byte whose range allows it.
Bytes Record(char fill, const std::string& name) {
  // Clamping first makes every byte valid for its parameter. The name is then padded with spaces
  // to kNameLength and written over the name field.
  Bytes r = ClampedSounds(Bytes(kRecordSize, fill), SharedParameterTable());
  Bytes n = name;
  n.resize(kNameLength, ' ');
  r.replace(kNameOffset, kNameLength, n);
  return r;
}

// Drops the 7 header bytes and the final checksum and end byte. A 265-byte dump thus gives its
// 256-byte record, and a 137-byte wave dump gives its 128 bytes.
std::string_view Data(const Bytes& dump) { return std::string_view(dump).substr(7, dump.size() - 9); }

// Returns an empty record when nothing came back, so later checks fail instead of reading a reply
// that is absent.
Bytes Only(const std::vector<Bytes>& replies) {
  EXPECT_EQ(replies.size(), 1u);
  return replies.empty() ? Bytes() : replies.front();
}

class SimInstrumentTest : public ::testing::Test {
 protected:
  SimInstrument sim;
};

// length is the whole reply in bytes; loc and num are the bytes expected at positions 5 and 6.
struct RequestCase {
  const char* name;
  Bytes request;
  std::size_t length;
  MessageKind kind;
  int loc;
  int num;
};

TEST_F(SimInstrumentTest, AnswersEveryRequestWithItsMemory) {
  // Wave numbers are split into two 7-bit bytes: 505 is 3 × 128 + 121, 1000 is 7 × 128 + 104 and
  // 1249 is 9 × 128 + 97. The bulk replies hold 256 records of 256 bytes (65545 = 65536 + 9) or
  // 128 multis (32777 = 32768 + 9).
  const RequestCase cases[] = {
      {"sound A 3", msg::SoundRequest(0, msg::kBankA, 3), 265, MessageKind::kSoundDump, 0x00, 3},
      {"sound B 127", msg::SoundRequest(0, msg::kBankB, 127), 265, MessageKind::kSoundDump, 0x01, 127},
      {"sound edit buffer", msg::SoundRequest(0, msg::kEditBuffer, 0), 265, MessageKind::kSoundDump, 0x20, 0},
      {"both banks", msg::SoundRequest(0, msg::kAll, 0), 65545, MessageKind::kSoundDump, 0x10, 0},
      {"multi 5", msg::MultiRequest(0, msg::kMultiLocation, 5), 265, MessageKind::kMultiDump, 0x00, 5},
      {"multi edit buffer", msg::MultiRequest(0, msg::kEditBuffer, 0), 265, MessageKind::kMultiDump, 0x20, 0},
      {"all multis", msg::MultiRequest(0, msg::kAll, 0), 32777, MessageKind::kMultiDump, 0x10, 0},
      {"wave 0", msg::WaveRequest(0, 0), 137, MessageKind::kWaveDump, 0, 0},
      {"wave 505", msg::WaveRequest(0, 505), 137, MessageKind::kWaveDump, 3, 121},
      {"wave 1000", msg::WaveRequest(0, 1000), 137, MessageKind::kWaveDump, 7, 104},
      {"wave 1249", msg::WaveRequest(0, 1249), 137, MessageKind::kWaveDump, 9, 97},
      {"wavetable 0", msg::WavetableRequest(0, 0), 265, MessageKind::kWavetableDump, 0, 0},
      {"wavetable 127", msg::WavetableRequest(0, 127), 265, MessageKind::kWavetableDump, 0, 127},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes reply = Only(sim.Receive(c.request));
    ASSERT_EQ(reply.size(), c.length);
    EXPECT_EQ(RecognizeMessage(reply), c.kind);
    // Byte 3 is the device number: 0 here, and 17 in the device number test.
    EXPECT_EQ(reply.substr(0, 4), Bytes("\xF0\x3E\x0E\x00", 4));
    EXPECT_EQ(ByteAt(reply, 5), c.loc);
    EXPECT_EQ(ByteAt(reply, 6), c.num);
    // The checksum covers only the payload that Data returns; 0xF7 ends every sysex message.
    EXPECT_EQ(ByteAt(reply, reply.size() - 2), SysexChecksum(Data(reply)));
    EXPECT_EQ(ByteAt(reply, reply.size() - 1), 0xF7);
  }

  EXPECT_EQ(Data(Only(sim.Receive(msg::SoundRequest(0, msg::kBankA, 3)))), sim.Sound(0, 3));
  EXPECT_EQ(Data(Only(sim.Receive(msg::SoundRequest(0, msg::kBankB, 127)))), sim.Sound(1, 127));
  EXPECT_EQ(Data(Only(sim.Receive(msg::SoundRequest(0, msg::kEditBuffer, 0)))), sim.SoundEditBuffer());
  const Bytes both = Only(sim.Receive(msg::SoundRequest(0, msg::kAll, 0)));
  for (int b = 0; b < 2; ++b) {
    for (int s = 0; s < 128; ++s) {
      // Bank b, sound s starts at 7 + (b × 128 + s) × 256, so bank 1 sound 5 starts at 7 + 133 ×
      // 256.
      ASSERT_EQ(both.substr(7 + (b * 128 + s) * 256, 256), sim.Sound(b, s)) << b << " " << s;
    }
  }
  // A location of 0 reads the same multi as kMultiLocation does in the table above.
  EXPECT_EQ(Data(Only(sim.Receive(msg::MultiRequest(0, 0, 5)))), sim.Multi(5));
  EXPECT_EQ(Data(Only(sim.Receive(msg::MultiRequest(0, msg::kEditBuffer, 0)))), sim.MultiEditBuffer());
  const Bytes all = Only(sim.Receive(msg::MultiRequest(0, msg::kAll, 0)));
  EXPECT_EQ(all.substr(7 + 127 * 256, 256), sim.Multi(127));
  EXPECT_EQ(Data(Only(sim.Receive(msg::WaveRequest(0, 1249)))), sim.WaveData(1249));
  EXPECT_EQ(Data(Only(sim.Receive(msg::WavetableRequest(0, 64)))), sim.WavetableData(64));
}

TEST_F(SimInstrumentTest, GlobalModeAndIdentity) {
  const Bytes global = Only(sim.Receive(msg::GlobalRequest(0)));
  ASSERT_EQ(RecognizeMessage(global), MessageKind::kGlobalDump);
  // The global dump carries the 32 global bytes from byte 5 on.
  for (int j = 0; j < 32; ++j) EXPECT_EQ(ByteAt(global, 5 + j), sim.Globals()[j]) << j;
  EXPECT_EQ(ByteAt(global, 5 + 4), 1);   // OMNI
  EXPECT_EQ(ByteAt(global, 5 + 16), 64);  // 440 Hz

  // A mode request is answered with a mode change carrying the current mode. A received mode
  // change is not answered, and a mode of 2 is ignored, leaving Multi mode.
  EXPECT_EQ(Only(sim.Receive(msg::ModeRequest(0))), msg::ModeChange(0, 0));
  EXPECT_TRUE(sim.Receive(msg::ModeChange(0, 1)).empty());
  EXPECT_EQ(sim.Mode(), SimInstrument::kMultiMode);
  EXPECT_EQ(Only(sim.Receive(msg::ModeRequest(0))), msg::ModeChange(0, 1));
  sim.Receive(msg::ModeChange(0, 2));
  EXPECT_EQ(sim.Mode(), SimInstrument::kMultiMode);

  const Bytes identity = Only(sim.Receive(msg::IdentityRequest()));
  EXPECT_EQ(RecognizeMessage(identity), MessageKind::kIdentityReply);
  EXPECT_EQ(ByteAt(identity, 7), 2);  // byte 8: "MW XT"
  EXPECT_EQ(identity.substr(9, 4), "2.31");
  // The identity request addressed to its own device number.
  EXPECT_EQ(Only(sim.Receive(Bytes("\xF0\x7E\x00\x06\x01\xF7", 6))), identity);
  // Addressed to device 5, which is not its number, the same request gets no reply.
  EXPECT_TRUE(sim.Receive(Bytes("\xF0\x7E\x05\x06\x01\xF7", 6)).empty());
}

TEST_F(SimInstrumentTest, NoAnswerForWavesThatDoNotExist) {
  // 16383 is the largest number two 7-bit bytes can hold.
  for (int wave : {506, 999, 1250, 16383}) EXPECT_TRUE(sim.Receive(msg::WaveRequest(0, wave)).empty()) << wave;
  EXPECT_TRUE(sim.WaveData(506).empty());
  Bytes bad_checksum = msg::WaveRequest(0, 1000);
  // Zeroing byte 7 makes the checksum wrong, so even wave 1000, which exists, gets no answer.
  bad_checksum[7] = 0;
  EXPECT_TRUE(sim.Receive(bad_checksum).empty());
}

// Each dump goes only to the slot it names: bank slots and the edit buffer do not touch one
// another. Instrument 3 stores its own sound, while location 8 names no instrument, so nothing is
// stored. The bank dump's first 128 records fill bank A and the next 128 fill bank B.
TEST_F(SimInstrumentTest, StoresSoundDumpsWhereTheyAreAddressed) {
  const Bytes a = Record(5, "To A 10");
  EXPECT_TRUE(sim.Receive(msg::SoundDump(0, msg::kBankA, 10, a)).empty());
  EXPECT_EQ(sim.Sound(0, 10), a);
  const Bytes b = Record(6, "To B 127");
  sim.Receive(msg::SoundDump(0, msg::kBankB, 127, b));
  EXPECT_EQ(sim.Sound(1, 127), b);
  EXPECT_NE(sim.SoundEditBuffer(), b);

  const Bytes edit = Record(7, "Edit");
  sim.Receive(msg::SoundDump(0, msg::kEditBuffer, 0, edit));
  EXPECT_EQ(sim.SoundEditBuffer(), edit);
  EXPECT_NE(sim.Sound(0, 0), edit);

  const Bytes inst = Record(8, "Inst 3");
  sim.Receive(msg::SoundDump(0, msg::kInstrument, 3, inst));
  EXPECT_EQ(sim.InstrumentSound(3), inst);
  sim.Receive(msg::SoundDump(0, msg::kInstrument, 8, Record(9, "none")));  // no instrument 8
  for (int i = 0; i < 8; ++i) EXPECT_NE(sim.InstrumentSound(i), Record(9, "none"));

  Bytes banks;
  for (int k = 0; k < 256; ++k) banks += Record(static_cast<char>(k % 100), "Bank " + std::to_string(k));
  sim.Receive(msg::SoundBankDump(0, banks));
  EXPECT_EQ(sim.Sound(0, 0), banks.substr(0, 256));
  EXPECT_EQ(sim.Sound(1, 5), banks.substr((128 + 5) * 256, 256));
}

// Storing to multi 77 leaves the edit buffer alone. Loading the edit buffer also loads each
// instrument's sound from its bank and sound bytes, so instrument 2 takes bank 1 sound 40, and
// instrument 0 of the initial multi takes bank 0 sound 0.
TEST_F(SimInstrumentTest, StoresMultiDumpsAndLoadsTheirSounds) {
  Bytes multi = InitMultiRecord();
  multi[MultiInstrumentByte(2, kInstBank)] = 1;
  multi[MultiInstrumentByte(2, kInstSound)] = 40;
  sim.Receive(msg::MultiDump(0, msg::kMultiLocation, 77, multi));
  EXPECT_EQ(sim.Multi(77), multi);
  EXPECT_NE(sim.MultiEditBuffer(), multi);

  sim.Receive(msg::MultiDump(0, msg::kEditBuffer, 0, multi));
  EXPECT_EQ(sim.MultiEditBuffer(), multi);
  EXPECT_EQ(sim.InstrumentSound(2), sim.Sound(1, 40));
  EXPECT_EQ(sim.InstrumentSound(0), sim.Sound(0, 0));

  Bytes all;
  for (int k = 0; k < 128; ++k) all += Record(static_cast<char>(k), "Multi");
  sim.Receive(msg::MultiBankDump(0, all));
  EXPECT_EQ(sim.Multi(0), all.substr(0, 256));
  EXPECT_EQ(sim.Multi(127), all.substr(127 * 256, 256));
}

// Wave 1100 and wavetable 100 take the dump, while wave 10 and wavetable 10 keep what they held.
TEST_F(SimInstrumentTest, WritesOnlyUserWavesAndUserWavetables) {
  const Bytes wave(128, '\x03');
  sim.Receive(msg::WaveDump(0, 1100, wave));
  EXPECT_EQ(sim.WaveData(1100), wave);
  const Bytes rom = sim.WaveData(10);
  sim.Receive(msg::WaveDump(0, 10, wave));
  EXPECT_EQ(sim.WaveData(10), rom);

  const Bytes table(256, '\x0F');
  sim.Receive(msg::WavetableDump(0, 100, table));
  EXPECT_EQ(sim.WavetableData(100), table);
  const Bytes rom_table = sim.WavetableData(10);
  sim.Receive(msg::WavetableDump(0, 10, table));
  EXPECT_EQ(sim.WavetableData(10), rom_table);
}

// In Sound mode, location 0 edits the sound edit buffer. After switching to Multi mode, the
// location names an instrument, and that instrument's own sound is edited instead.
TEST_F(SimInstrumentTest, SoundParameterChangeEditsTheBufferOfTheMode) {
  sim.Receive(msg::SoundParameterChange(0, 0, 240, 65));
  EXPECT_EQ(ByteAt(sim.SoundEditBuffer(), 240), 65);
  sim.Receive(msg::SoundParameterChange(0, 0, 1, 76));
  EXPECT_EQ(ByteAt(sim.SoundEditBuffer(), 1), 76);
  EXPECT_EQ(ByteAt(Only(sim.Receive(msg::SoundRequest(0, msg::kEditBuffer, 0))), 7 + 240), 65);

  sim.Receive(msg::ModeChange(0, 1));
  const Bytes before = sim.SoundEditBuffer();
  sim.Receive(msg::SoundParameterChange(0, 3, 130, 99));
  EXPECT_EQ(ByteAt(sim.InstrumentSound(3), 130), 99);
  EXPECT_EQ(sim.SoundEditBuffer(), before);
  // The edit buffer of Multi mode is the instrument edited last.
  EXPECT_EQ(Data(Only(sim.Receive(msg::SoundRequest(0, msg::kEditBuffer, 0)))), sim.InstrumentSound(3));

  const Bytes inst3 = sim.InstrumentSound(3);
  Bytes bad_hi = msg::SoundParameterChange(0, 3, 130, 1);
  // Setting byte 6 to 2 and naming instrument 8 each give a change the simulator drops, so
  // instrument 3 stays as it was.
  bad_hi[6] = 2;
  sim.Receive(bad_hi);
  sim.Receive(msg::SoundParameterChange(0, 8, 130, 1));
  EXPECT_EQ(sim.InstrumentSound(3), inst3);
}

TEST_F(SimInstrumentTest, MultiParameterChangeEditsTheMultiEditBuffer) {
  sim.Receive(msg::MultiParameterChange(0, 2, kInstKeyLow, 60));
  // Instrument i's byte n sits at 32 + 28 × i + n. Key low of instrument 2 is at byte 102, and
  // byte 27 of instrument 7 is at byte 255. Common byte 5 is the arp tempo.
  EXPECT_EQ(ByteAt(sim.MultiEditBuffer(), 32 + 28 * 2 + 14), 60);
  sim.Receive(msg::MultiParameterChange(0, 7, 27, 9));
  EXPECT_EQ(ByteAt(sim.MultiEditBuffer(), 255), 9);
  sim.Receive(msg::MultiParameterChange(0, kMultiCommonLocation, kMultiArpTempo, 50));
  EXPECT_EQ(ByteAt(sim.MultiEditBuffer(), 5), 50);

  // Changing an instrument's bank and then its sound reloads that instrument's sound.
  sim.Receive(msg::MultiParameterChange(0, 4, kInstBank, 1));
  sim.Receive(msg::MultiParameterChange(0, 4, kInstSound, 99));
  EXPECT_EQ(sim.InstrumentSound(4), sim.Sound(1, 99));

  const Bytes before = sim.MultiEditBuffer();
  // Instrument 8, instrument byte 28 and common byte 16 each lie past their blocks, so the buffer
  // is unchanged.
  sim.Receive(msg::MultiParameterChange(0, 8, 0, 1));
  sim.Receive(msg::MultiParameterChange(0, 0, 28, 1));
  sim.Receive(msg::MultiParameterChange(0, kMultiCommonLocation, 16, 1));
  EXPECT_EQ(sim.MultiEditBuffer(), before);
}

TEST_F(SimInstrumentTest, DeviceNumberFiltersAndFollowsGlobalChange) {
  // Messages for device 1 are neither answered nor stored while the device number is 0.
  EXPECT_TRUE(sim.Receive(msg::SoundRequest(1, msg::kBankA, 0)).empty());
  sim.Receive(msg::SoundDump(1, msg::kBankA, 0, Record(1, "Other device")));
  EXPECT_NE(sim.Sound(0, 0), Record(1, "Other device"));

  // Global index 6 is the device number. Once it is 17, device 0 requests go unanswered and
  // replies carry 17 at byte 3, while the identity request is still answered.
  sim.Receive(msg::GlobalParameterChange(0, 6, 17));
  EXPECT_EQ(sim.DeviceNumber(), 17);
  EXPECT_EQ(sim.Globals()[6], 17);
  EXPECT_TRUE(sim.Receive(msg::ModeRequest(0)).empty());
  const Bytes reply = Only(sim.Receive(msg::SoundRequest(17, msg::kBankA, 0)));
  EXPECT_EQ(ByteAt(reply, 3), 17);
  EXPECT_FALSE(sim.Receive(msg::IdentityRequest()).empty());

  sim.Receive(msg::GlobalParameterChange(17, 15, 70));
  EXPECT_EQ(sim.Globals()[15], 70);
  sim.Receive(msg::GlobalParameterChange(17, 32, 1));  // no such index
  // Byte 15 still reads 70 after the change to the nonexistent index.
  EXPECT_EQ(ByteAt(Only(sim.Receive(msg::GlobalRequest(17))), 5 + 15), 70);
}

TEST_F(SimInstrumentTest, KeepsTheDisplayText) {
  sim.Receive(msg::DisplayText(0, "Hello"));
  // The display line is padded with spaces to 81 characters. DisplayEnd hides it but keeps its
  // text.
  EXPECT_EQ(sim.DisplayLine(), "Hello" + std::string(76, ' '));
  EXPECT_TRUE(sim.DisplayShown());
  sim.Receive(msg::DisplayEnd(0));
  EXPECT_FALSE(sim.DisplayShown());
  EXPECT_EQ(sim.DisplayLine().substr(0, 5), "Hello");
}

TEST_F(SimInstrumentTest, ProgramChangeSelectsIntoTheEditBuffer) {
  // Per MIDI, controller 0x20 is the bank select LSB and 0xC0 is a program change, so bank 1
  // program 5 loads sound 5 of bank 1 into the edit buffer.
  sim.Receive(Bytes("\xB0\x20\x01", 3));
  sim.Receive(Bytes("\xC0\x05", 2));
  EXPECT_EQ(sim.SoundEditBuffer(), sim.Sound(1, 5));
  sim.Receive(Bytes("\xB3\x20\x00", 3));
  sim.Receive(Bytes("\xC3\x07\x00", 3));  // any channel while OMNI
  EXPECT_EQ(sim.SoundEditBuffer(), sim.Sound(0, 7));

  sim.Receive(msg::GlobalParameterChange(0, 4, 6));  // channel 5
  // With the channel global changed, only program changes whose channel nibble is 4 are taken;
  // this one on nibble 0 leaves sound 7.
  sim.Receive(Bytes("\xC0\x09", 2));
  EXPECT_EQ(sim.SoundEditBuffer(), sim.Sound(0, 7));
  sim.Receive(Bytes("\xC4\x09", 2));
  EXPECT_EQ(sim.SoundEditBuffer(), sim.Sound(0, 9));

  sim.Receive(msg::ModeChange(0, 1));
  // In Multi mode, a program change loads a multi into the multi edit buffer.
  sim.Receive(Bytes("\xC4\x0C", 2));
  EXPECT_EQ(sim.MultiEditBuffer(), sim.Multi(12));
}

TEST_F(SimInstrumentTest, IgnoresMalformedMessages) {
  const Bytes good = msg::SoundDump(0, msg::kBankA, 1, Record(3, "Good"));
  Bytes bad_checksum = good;
  // Adding 1 within 7 bits keeps a valid data byte, so only the checksum is wrong.
  bad_checksum[263] = static_cast<char>((ByteAt(good, 263) + 1) & 0x7F);
  Bytes high_byte = good;
  high_byte[100] = static_cast<char>(0x90);
  Bytes no_end = good;
  no_end.back() = 0x00;
  // The list covers a bad checksum, a data byte with its top bit set, a missing or doubled end
  // byte, a cut dump, and framings too short to hold a message.
  const Bytes malformed[] = {
      bad_checksum, high_byte, no_end, good.substr(0, 264), good + Bytes(1, '\xF7'),
      Bytes(), Bytes("\xF0", 1), Bytes("\xF0\xF7", 2), Bytes("\xF0\x3E\x0E\x00\xF7", 5),
      Bytes("\xF0\x3E\x0E\x00\x00\xF7", 6),  // request without its location
  };
  const Bytes before = sim.Sound(0, 1);
  for (const Bytes& m : malformed) EXPECT_TRUE(sim.Receive(m).empty());
  EXPECT_EQ(sim.Sound(0, 1), before);
  sim.Receive(good);
  EXPECT_EQ(sim.Sound(0, 1), Record(3, "Good"));
}

TEST_F(SimInstrumentTest, SurvivesGarbledMessages) {
  // Valid messages with random bytes changed, cut or extended: none may crash
  // or read outside the message (run under the sanitizers).
  const Bytes seeds[] = {
      msg::SoundRequest(0, 0, 1), msg::WaveRequest(0, 1000), msg::SoundParameterChange(0, 0, 200, 1),
      msg::MultiParameterChange(0, 0x20, 1, 1), msg::SoundDump(0, 0x30, 1, Record(1, "x")),
      msg::WavetableDump(0, 100, Bytes(256, '\0')), msg::GlobalParameterChange(0, 6, 0), msg::IdentityRequest(),
  };
  // A fixed seed makes every run garble the messages the same way.
  std::mt19937 random(1234);
  for (int round = 0; round < 4000; ++round) {
    Bytes m = seeds[round % std::size(seeds)];
    const int changes = 1 + static_cast<int>(random() % 3);
    // One to three random bytes are replaced. Every fifth round cuts the message to a random
    // length, possibly 0, and every seventh round appends up to three 0x7F bytes.
    for (int k = 0; k < changes; ++k) m[random() % m.size()] = static_cast<char>(random() % 256);
    if (round % 5 == 0) m.resize(random() % (m.size() + 1));
    if (round % 7 == 0) m += Bytes(random() % 4, '\x7F');
    sim.Receive(m);
  }
  // Garbled global changes may have moved the device number, so it is set back to 0 before
  // checking that the simulator still answers.
  sim.SetDeviceNumber(0);
  EXPECT_EQ(Only(sim.Receive(msg::ModeRequest(0))).size(), 7u);
}

TEST_F(SimInstrumentTest, ResetToFactoryKeepsOnlyItsDeviceNumberAndMode) {
  const SimInstrument factory;
  // The device number change comes last, because after it any messages for device 0 would be
  // ignored.
  for (const Bytes& m : {msg::SoundDump(0, msg::kBankB, 9, Record(2, "Mine")),
                         msg::MultiDump(0, msg::kMultiLocation, 0, Record(3, "My Multi")),
                         msg::WaveDump(0, 1001, Bytes(128, '\x03')), msg::WavetableDump(0, 97, Bytes(256, '\x01')),
                         msg::GlobalParameterChange(0, SimInstrument::kChannelIndex, 7),
                         msg::ModeChange(0, SimInstrument::kMultiMode),
                         msg::GlobalParameterChange(0, SimInstrument::kDeviceIndex, 12)}) {
    sim.Receive(m);
  }
  ASSERT_EQ(sim.Sound(1, 9), Record(2, "Mine"));

  sim.ResetToFactory();
  EXPECT_EQ(sim.Sound(1, 9), factory.Sound(1, 9));
  EXPECT_EQ(sim.Multi(0), factory.Multi(0));
  // The multi edit buffer returns to factory multi 0.
  EXPECT_EQ(sim.MultiEditBuffer(), factory.Multi(0));
  EXPECT_EQ(sim.WaveData(1001), factory.WaveData(1001));
  EXPECT_EQ(sim.WavetableData(97), factory.WavetableData(97));
  EXPECT_EQ(sim.Globals()[SimInstrument::kChannelIndex], factory.Globals()[SimInstrument::kChannelIndex]);
  EXPECT_EQ(sim.DeviceNumber(), 12);
  EXPECT_EQ(sim.Mode(), SimInstrument::kMultiMode);
}

}  // namespace
}  // namespace vexlo
