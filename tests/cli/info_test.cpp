/*
 * Tests cli::Info on every kind of file it recognises: the first line names the kind and byte
 * size, then one line follows per item. Each case gives the total line count and spot-checks
 * chosen lines by index.
 */
#include <gtest/gtest.h>

#include "cli.h"
#include "cli_fixture.h"
#include "library/bank_files.h"
#include "midi/messages.h"

namespace vexlo {
namespace {

struct InfoCase {
  std::string name;
  Bytes contents;
  std::size_t line_count;
  std::vector<std::pair<std::size_t, std::string>> lines;  // line index, text
};

using Info = CliTest;

TEST_F(Info, NamesTheKindThenListsEveryItem) {
  const Bytes wavetable_data(256, '\x0F');
  Bytes user_tables = msg::WavetableDump(0, 96, wavetable_data);
  // One filled slot followed by 31 slots of 265 spaces gives 32 * 265 = 8480 bytes. Slots of
  // spaces are listed as (empty).
  user_tables += Bytes(31 * 265, ' ');
  // Items are numbered from 1 in the listing, so wavetable 96 shows as 097 and wavetable 70 as
  // 071. Waves take 137 bytes each: 250 user waves make 34250 bytes. The wave cache's 756 entries,
  // R-0000 to R-0505 then U-1000 to U-1249, make 103572 bytes. The wavetable cache is 128 * 265 =
  // 33920 bytes.
  const InfoCase cases[] = {
      {"banks.zsb", TestSounds(256), 257,
       {{0, "Sound banks A and B (65536 bytes)"}, {1, "A001 Sound 0         "},
        {128, "A128 Sound 127       "}, {129, "B001 Sound 128       "}, {256, "B128 Sound 255       "}}},
      {"banks.syx", msg::SoundBankDump(5, TestSounds(256)), 257,
       {{0, "Sound bank dump (65545 bytes)"}, {1, "A001 Sound 0         "}, {256, "B128 Sound 255       "}}},
      {"multis.zmb", TestMultis(128), 129,
       {{0, "Multi bank (32768 bytes)"}, {1, "001 Multi 0         "}, {128, "128 Multi 127       "}}},
      {"multis.syx", msg::MultiBankDump(0, TestMultis(128)), 129,
       {{0, "Multi bank dump (32777 bytes)"}, {2, "002 Multi 1         "}}},
      {"one.syx", msg::SoundDump(0, 1, 3, TestSound(42)), 2,
       {{0, "Single sound (265 bytes)"}, {1, "Sound 42        "}}},
      {"one.zsm", msg::MultiDump(0, 0, 3, TestMulti(7)), 2,
       {{0, "Single multi (265 bytes)"}, {1, "Multi 7         "}}},
      {"one.zwt", msg::WavetableDump(0, 70, wavetable_data), 2,
       {{0, "Single wavetable (265 bytes)"}, {1, "071 Reserved"}}},
      {"lib.zsl", TestSounds(3, 10), 4,
       {{0, "Sound library of 3 sounds (768 bytes)"}, {1, "001 Sound 10        "}, {3, "003 Sound 12        "}}},
      {"lib.zml", "", 1, {{0, "Multi library of 0 multis (0 bytes)"}}},
      {"user.wtu", user_tables, 33,
       {{0, "User wavetables (8480 bytes)"}, {1, "097 User 1"}, {2, "098 User 2 (empty)"}, {32, "128 User 32 (empty)"}}},
      {"user.wvu", msg::WaveDump(0, 1000, Bytes(128, '\x07')) + Bytes(249 * 137, ' '), 251,
       {{0, "User waves (34250 bytes)"}, {1, "U-1000"}, {2, "U-1001 (empty)"}, {250, "U-1249 (empty)"}}},
      {"mwwaves.dat", Bytes(103572, ' '), 757,
       {{0, "Wave cache (103572 bytes)"}, {1, "R-0000 (empty)"}, {506, "R-0505 (empty)"}, {507, "U-1000 (empty)"},
        {756, "U-1249 (empty)"}}},
      {"mwwavtab.dat", Bytes(33920, ' '), 129,
       {{0, "Wavetable cache (33920 bytes)"}, {56, "056 Wave Trip4  (empty)"}, {128, "128 User 32 (empty)"}}},
  };
  for (const InfoCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out, err;
    ASSERT_EQ(cli::Info(Write(c.name, c.contents), out, err), cli::kExitOk);
    EXPECT_EQ(err.str(), "");
    const std::vector<std::string> lines = Lines(out.str());
    // The line count includes the header line, so 256 sounds give 257 lines.
    ASSERT_EQ(lines.size(), c.line_count);
    for (const auto& [index, text] : c.lines) EXPECT_EQ(lines[index], text) << index;
  }
}

TEST_F(Info, NamesComeOutAsUtf8WithControlCodesShown) {
  Bytes sound = TestSound(1);
  // The name field gets 0xE9, a control byte 0x07 and 0x9F. The listing shows the first as
  // two-byte UTF-8 and the other two as '?'.
  sound.replace(kNameOffset, kNameLength, "Caf\xE9\x07\x9F" + Bytes(10, ' '));
  std::ostringstream out, err;
  ASSERT_EQ(cli::Info(Write("odd.zss", *SingleSoundFile(0, 0, 0, sound)), out, err), cli::kExitOk);
  EXPECT_EQ(Lines(out.str())[1], "Caf\xC3\xA9??" + std::string(10, ' '));
}

}  // namespace
}  // namespace vexlo
