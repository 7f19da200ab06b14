/*
 * Checks the text exports of patch names, all built from one fixture: the Cubase script, the
 * Cakewalk instrument file, and the plain bank and multi listings. Each test splits the output
 * with CrLfLines, which also insists that every line, the last one included, ends in CR LF and
 * holds no other CR or LF. It then compares whole runs of lines with Slice and single lines at
 * computed indexes. The fixture mixes an odd name, a plain test name and slots too short to be a
 * whole record, so each export shows how it prints each kind of name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/patch_names.h"
#include "library/test_records.h"

namespace vexlo {
namespace {

// A001 carries NUL characters and 8-bit letters; B011 and multi 000 plain
// names; B128 and multi 127 are slots without a whole record.
struct Fixture {
  SoundBanks banks;
  MultiBank multis;
  Fixture() {
    // Every slot starts as the init sound or init multi, so the sound lines not changed below
    // expect kInit.
    for (auto& bank : banks) bank.fill(InitSound());
    multis.fill(InitMultiRecord());
    // The explicit length 16 keeps the two embedded NUL bytes of the literal. The expected
    // kOddName shows each NUL printed as a space, while the bytes above 127 and the final byte
    // pass through unchanged.
    banks[0][0].replace(kNameOffset, kNameLength, std::string("Caf\xE9\0Cr\xE8me  \0 ~\x7F", 16));
    banks[1][10] = TestSound(11);
    // Slot 127 of bank B becomes empty; the exports print an empty slot as sixteen spaces
    // (kBlank).
    banks[1][127].clear();
    multis[0] = TestMulti(0);
    // Cut to 100 bytes, the last multi is no whole record and is printed as kBlank too.
    multis[127] = multis[127].substr(0, 100);
  }
};

const std::string kOddName("Caf\xE9 Cr\xE8me    ~\x7F", 16);
const std::string kInit = "Init Sound V1.1 ";
const std::string kBlank(16, ' ');

std::vector<std::string> CrLfLines(const Bytes& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each CR LF ends one line. start moves past those two bytes, so after the loop it points at any
  // text that follows the final CR LF.
  for (std::size_t end; (end = text.find("\r\n", start)) != Bytes::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  // Text left after the last CR LF is not returned as a line; this expectation is what reports it.
  EXPECT_EQ(start, text.size()) << "the last line ends in CR LF too";
  // A bare CR or LF inside a line would mean mixed line endings.
  for (const std::string& line : lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
  return lines;
}

std::vector<std::string> Slice(const std::vector<std::string>& lines, std::size_t first, std::size_t count) {
  // Needs first + count to be no larger than lines.size(); each caller asserts the line count
  // before slicing.
  return {lines.begin() + first, lines.begin() + first + count};
}

TEST(PatchNames, CubaseScript) {
  const Fixture fx;
  const std::vector<std::string> lines = CrLfLines(CubaseScript(fx.banks, fx.multis));
  // 13 head lines; per bank 1 + 5 group lines + 128; the multis 2 + 5 + 128; "[end]".
  ASSERT_EQ(lines.size(), 13u + 2 * 134 + 135 + 1);
  // The fourteen lines are the 13 head lines plus the "[g1]" line of bank A; the creator's last
  // name comes from kCreatorName.
  EXPECT_EQ(Slice(lines, 0, 14), (std::vector<std::string>{
                                     "[cubase parse file]",
                                     "[parser version 0001]",
                                     "",
                                     "[creators first name]Kelbrook Vexlo",
                                     std::string("[creators last name]") + kCreatorName,
                                     "[device manufacturer]Waldorf",
                                     "[device name]MicroWave XT",
                                     "[script name]MicroWave XT",
                                     "[script version]version 1.00",
                                     "",
                                     "[define patchnames]",
                                     "",
                                     "[mode] Sounds",
                                     "[g1] Sounds A",
                                 }));
  // Only the first group line of each bank has the run of spaces after "[g2]"; later group lines,
  // as at index 40, have a single space.
  EXPECT_EQ(lines[14], "[g2]        A001 - A025");
  // Patch lines give the slot index from 0 and the bank index (0 for A, 1 for B), then the printed
  // number from 001. Bank A spans indexes 13 to 146: one "[g1]" line, then five groups of 25, 25,
  // 25, 25 and 28 patches, each led by a "[g2]" line.
  EXPECT_EQ(lines[15], "[p3, 0, 0, 0] A001  " + kOddName);
  EXPECT_EQ(lines[16], "[p3, 1, 0, 0] A002  " + kInit);
  EXPECT_EQ(lines[40], "[g2] A026 - A050");
  EXPECT_EQ(lines[41], "[p3, 25, 0, 0] A026  " + kInit);
  // 118 = 13 + 1 + 4 × 26: the fifth group line, which covers the last 28 sounds.
  EXPECT_EQ(lines[118], "[g2] A101 - A128");
  EXPECT_EQ(lines[146], "[p3, 127, 0, 0] A128  " + kInit);
  // Bank B begins at 13 + 134 = 147, so B011 (slot 10) sits at 147 + 2 + 10 = 159.
  EXPECT_EQ(lines[147], "[g1] Sounds B");
  EXPECT_EQ(lines[148], "[g2]        B001 - B025");
  EXPECT_EQ(lines[159], "[p3, 10, 0, 1] B011  " + SoundName(TestSound(11)));
  EXPECT_EQ(lines[280], "[p3, 127, 0, 1] B128  " + kBlank);
  // The multis start at 147 + 134 = 281 with a "[mode]" line. Their patch lines carry 32 and 96
  // where sound lines carry 0 and the bank index.
  EXPECT_EQ(Slice(lines, 281, 4),
            (std::vector<std::string>{"[mode] Multies", "[g1] Multies ", "[g2]        001 - 025",
                                      "[p3, 0, 32, 96] 001  Multi 0         "}));
  EXPECT_EQ(lines[309], "[g2] 026 - 050");
  // 281 + 135 − 1 = 415 is the last patch line, and "[end]" closes the output at 416, matching the
  // 417 lines asserted.
  EXPECT_EQ(lines[415], "[p3, 127, 32, 96] 128  " + kBlank);
  EXPECT_EQ(lines[416], "[end]");
}

TEST(PatchNames, CakewalkInstruments) {
  const Fixture fx;
  const std::vector<std::string> lines = CrLfLines(CakewalkInstruments(fx.banks, fx.multis));
  // The count reads as five head lines, 129 lines for bank A (header plus 128), one blank, 129 for
  // bank B, three blanks, 129 for the multis, then the fourteen closing lines checked at the end:
  // 396 + 14 = 410.
  ASSERT_EQ(lines.size(), 5u + 129 + 1 + 129 + 3 + 129 + 2 + 1 + 2 + 2 + 5 + 2);
  const std::string dashes = "; " + std::string(70, '-');
  EXPECT_EQ(Slice(lines, 0, 7), (std::vector<std::string>{dashes, "", "", ".Patch Names", "",
                                                            "[Waldorf MicroWave XT Sound Bank A]",
                                                            "0=A001 " + kOddName}));
  // Bank A's header is at index 5, so slot n is at 6 + n and A128 is at 133.
  EXPECT_EQ(lines[133], "127=A128 " + kInit);
  EXPECT_EQ(lines[134], "");
  EXPECT_EQ(lines[135], "[Waldorf MicroWave XT Sound Bank B]");
  // Bank B's header follows one blank, at 135; B011 is at 136 + 10.
  EXPECT_EQ(lines[146], "10=B011 " + SoundName(TestSound(11)));
  EXPECT_EQ(lines[263], "127=B128 " + kBlank);
  // Three blanks fill 264 to 266, the multi header is at 267, the first multi at 268 and the last
  // at 268 + 127 = 395.
  EXPECT_EQ(Slice(lines, 264, 5), (std::vector<std::string>{"", "", "", "[Waldorf MicroWave XT Multi Bank]",
                                                             "0=001 Multi 0         "}));
  EXPECT_EQ(lines[395], "127=128 " + kBlank);
  // The closing part names each sound bank as a patch bank, and names the multi bank under a
  // heading of its own.
  EXPECT_EQ(Slice(lines, 396, 14), (std::vector<std::string>{
                                       "",
                                       "",
                                       dashes,
                                       "",
                                       "",
                                       ".Instrument Definitions",
                                       "",
                                       "[Waldorf MicroWave XT Sounds]",
                                       "Patch[0]=Waldorf MicroWave XT Sound Bank A",
                                       "Patch[1]=Waldorf MicroWave XT Sound Bank B",
                                       "[Waldorf MicroWave XT Multies]",
                                       "Patch[4192]=Waldorf MicroWave XT Multi Bank",
                                       "",
                                       "",
                                   }));
}

TEST(PatchNames, Listings) {
  const Fixture fx;
  const std::vector<std::string> a = CrLfLines(BankListing(fx.banks, 0));
  // A title, a blank line and one line per slot: 2 + 128.
  ASSERT_EQ(a.size(), 130u);
  EXPECT_EQ(Slice(a, 0, 4), (std::vector<std::string>{"Bank A", "", "A001  " + kOddName, "A002  " + kInit}));
  const std::vector<std::string> b = CrLfLines(BankListing(fx.banks, 1));
  EXPECT_EQ(b[0], "Bank  B");
  EXPECT_EQ(b[129], "B128  " + kBlank);
  // The listing numbers multis from 000, the exports from 001.
  const std::vector<std::string> multis = CrLfLines(MultiListing(fx.multis));
  ASSERT_EQ(multis.size(), 130u);
  EXPECT_EQ(Slice(multis, 0, 3), (std::vector<std::string>{"Multi Bank", "", "000  Multi 0         "}));
  // The 100-byte multi in slot 127 prints as blanks here too.
  EXPECT_EQ(multis[129], "127  " + kBlank);
}

}  // namespace
}  // namespace vexlo
