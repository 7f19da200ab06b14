#include "library/file_kind.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

struct Case {
  const char* name;
  std::uintmax_t length;
  std::optional<int> message_id;
  FileKind kind;
};

TEST(RecognizeFile, ByLengthAndWhereLengthsMeetByExtensionOrMessageId) {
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
    EXPECT_EQ(RecognizeFile(c.name, c.length, c.message_id), c.kind) << c.name << " " << c.length;
  }
}

}  // namespace
}  // namespace vexlo
