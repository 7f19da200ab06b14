/*
 * Tests how files are sorted into a FileKind. The first test runs a table of name, byte length and
 * optional message id through RecognizeFile, checking each exact length and its neighbours one
 * byte off. The second builds real dumps with the msg helpers, plus hand-made byte strings, and
 * checks that DumpKind judges them by their header bytes alone. It then checks that MessageId
 * needs at least five bytes and reads the id at index 4.
 */
#include "library/file_kind.h"

#include <gtest/gtest.h>

#include "midi/messages.h"

namespace vexlo {
namespace {

// One table row: the file name as a user might give it, its length in bytes, the message id read
// from it if there is one, and the kind it must be recognized as.
struct Case {
  const char* name;
  std::uintmax_t length;
  std::optional<int> message_id;
  FileKind kind;
};

// Lengths mostly decide the kind. Where several kinds share a length, such as 265 bytes for single
// sounds, multis and wavetables, the extension decides instead. When the extension is .syx or
// missing, the message id decides.
TEST(RecognizeFile, ByLengthAndWhereLengthsMeetByExtensionOrMessageId) {
  // A dump is 9 bytes longer than its plain file, for example 65536 + 9 = 65545 and 256 + 9 = 265.
  // For .syx or extensionless 265-byte files, id 0x10 is a sound, 0x11 a multi and 0x13 a
  // wavetable, while 0x12 or no id is unknown. Libraries must be whole 256-byte records: up to 256
  // of them for .zsl and 128 for .zml, with zero allowed. A bank or dump length wins over the
  // library extension.
  const Case cases[] = {
      {"banks.zsb", 65536, {}, FileKind::kSoundBanks},
      {"mwsound.dat", 65536, {}, FileKind::kSoundBanks},
      {"banks.syx", 65545, 0x10, FileKind::kSoundBanksDump},
      {"banks.zsb", 65545, {}, FileKind::kSoundBanksDump},
      {"banks.zsb", 65544, {}, FileKind::kUnknown},
      {"banks.zsb", 65546, {}, FileKind::kUnknown},
      {"multis.zmb", 32768, {}, FileKind::kMultiBank},
      {"multis.syx", 32777, 0x11, FileKind::kMultiBankDump},
      {"multis.zmb", 32776, {}, FileKind::kUnknown},
      {"one.zss", 265, {}, FileKind::kSingleSound},
      {"one.ZSS", 265, 0x11, FileKind::kSingleSound},  // the extension decides, whatever byte 5 holds
      {"one.zsm", 265, {}, FileKind::kSingleMulti},
      {"one.zwt", 265, {}, FileKind::kSingleWavetable},
      {"one.syx", 265, 0x10, FileKind::kSingleSound},
      {"one.SYX", 265, 0x11, FileKind::kSingleMulti},
      {"one.syx", 265, 0x13, FileKind::kSingleWavetable},
      {"one", 265, 0x11, FileKind::kSingleMulti},
      {"one.syx", 265, 0x12, FileKind::kUnknown},
      {"one.syx", 265, {}, FileKind::kUnknown},
      {"one.zss", 264, {}, FileKind::kUnknown},
      {"one.zss", 266, {}, FileKind::kUnknown},
      {"lib.zsl", 0, {}, FileKind::kSoundLibrary},
      {"lib.zsl", 3 * 256, {}, FileKind::kSoundLibrary},
      {"lib.zsl", 65536, {}, FileKind::kSoundLibrary},
      {"lib.zsl", 257 * 256, {}, FileKind::kUnknown},
      {"lib.zsl", 3 * 256 + 1, {}, FileKind::kUnknown},
      {"lib.zsl", 65545, {}, FileKind::kSoundBanksDump},
      {"lib.zml", 128 * 256, {}, FileKind::kMultiLibrary},
      {"lib.zml", 129 * 256, {}, FileKind::kUnknown},
      {"lib.zml", 65536, {}, FileKind::kSoundBanks},
      {"lib.bin", 3 * 256, {}, FileKind::kUnknown},
      {"waves.wvu", 34250, {}, FileKind::kUserWaves},
      {"waves.wvu", 34251, {}, FileKind::kUnknown},
      {"tables.wtu", 8480, {}, FileKind::kUserWavetables},
      {"mwwaves.dat", 103572, {}, FileKind::kWaveCache},
      {"mwwavtab.dat", 33920, {}, FileKind::kWavetableCache},
      {"empty.zsb", 0, {}, FileKind::kUnknown},
  };
  for (const Case& c : cases) {
    // Name and length are streamed so that a failing row identifies itself.
    EXPECT_EQ(RecognizeFile(c.name, c.length, c.message_id), c.kind) << c.name << " " << c.length;
  }
}

TEST(DumpKind, ByTheHeaderAloneWhateverTheName) {
  // Every payload is filled with 0x05 so that only the header bytes built by the msg helpers can
  // differ between cases.
  const Bytes record(256, '\x05');
  Bytes banks_to_edit_buffer = msg::SoundBankDump(0, Bytes(65536, '\x05'));
  // Index 5 holds the dump's destination. Pointing a full two-bank dump at the edit buffer must
  // make it unknown.
  banks_to_edit_buffer[5] = msg::kEditBuffer;
  // The hand-made cases put a valid id at index 4 but pair it with the length of a different kind.
  // A length and id that disagree give kUnknown.
  const struct {
    const char* what;
    Bytes contents;
    FileKind kind;
  } cases[] = {
      {"sound to a bank", msg::SoundDump(7, msg::kBankB, 3, record), FileKind::kSingleSound},
      {"sound to the edit buffer", msg::SoundDump(0, msg::kEditBuffer, 0, record), FileKind::kSingleSound},
      {"multi", msg::MultiDump(0, msg::kMultiLocation, 9, record), FileKind::kSingleMulti},
      {"wavetable", msg::WavetableDump(0, 90, record), FileKind::kSingleWavetable},
      {"global id in 265 bytes", Bytes(4, '\0') + '\x14' + Bytes(260, '\0'), FileKind::kUnknown},
      {"both sound banks", msg::SoundBankDump(1, Bytes(65536, '\x05')), FileKind::kSoundBanksDump},
      {"sound banks to the edit buffer", banks_to_edit_buffer, FileKind::kUnknown},
      {"multi id in 65545 bytes", Bytes(4, '\0') + "\x11\x10" + Bytes(65539, '\0'), FileKind::kUnknown},
      {"multi bank", msg::MultiBankDump(1, Bytes(32768, '\x05')), FileKind::kMultiBankDump},
      {"sound id in 32777 bytes", Bytes(4, '\0') + "\x10\x10" + Bytes(32771, '\0'), FileKind::kUnknown},
      {"bank file without header", Bytes(65536, '\x10'), FileKind::kUnknown},
      {"too short for an id", Bytes(4, '\x10'), FileKind::kUnknown},
  };
  for (const auto& c : cases) EXPECT_EQ(DumpKind(c.contents), c.kind) << c.what;
  // Four bytes cannot reach index 4, so no id is read.
  EXPECT_EQ(MessageId(Bytes(4, '\x10')), std::nullopt);
  EXPECT_EQ(MessageId(Bytes("\xF0\x3E\x0E\x00\x11", 5)), 0x11);
}

}  // namespace
}  // namespace vexlo
