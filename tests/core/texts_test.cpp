/*
 * Tests the fixed text tables, the conversions that make instrument names and other text
 * displayable, and the lookup that turns typed text into a list entry.
 */
#include "core/texts.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

TEST(NoteNames, RunFromCMinus2ToB8) {
  // Note 60 is C3, so the octave is note / 12 minus 2; the table goes on to 131, B8, past the 0 to
  // 127 MIDI note range.
  const std::pair<int, const char*> names[] = {{0, "C-2"},  {1, "C#-2"}, {11, "B-2"}, {12, "C-1"}, {24, "C0"},
                                               {48, "C2"},  {60, "C3"},  {61, "C#3"}, {69, "A3"},  {127, "G8"},
                                               {131, "B8"}};
  for (const auto& [note, name] : names) EXPECT_EQ(NoteNames()[note], name) << note;
}

TEST(NumberTexts, AreThreeDigitsCountedFromOne) {
  // Index i shows i + 1 padded to three digits, so 99 gives 100.
  const std::pair<int, const char*> texts[] = {{0, "001"}, {8, "009"}, {9, "010"}, {98, "099"}, {99, "100"},
                                               {127, "128"}};
  for (const auto& [i, text] : texts) EXPECT_EQ(NumberTexts()[i], text) << i;
}

TEST(PrintableName, TurnsLatin1IntoUtf8AndControlCodesIntoQuestionMarks) {
  EXPECT_EQ(PrintableName("Caf\xE9 \xB0 Pad"), "Caf\xC3\xA9 \xC2\xB0 Pad");
  // Bytes 0x00 to 0x1F and 0x7F to 0x9F each become one question mark, while 0xA0 and above become
  // two-byte UTF-8.
  EXPECT_EQ(PrintableName(std::string_view("A\x00\x1F\x7F\x9F\xA0", 6)), "A????\xC2\xA0");
}

TEST(PrintableText, KeepsValidUtf8AndShowsControlCodesAndBrokenBytesAsQuestionMarks) {
  // Broken encodings give one question mark per byte: two for the overlong form, three for the
  // surrogate and four for the value past U+10FFFF. A well-formed control code or non-character
  // gives a single one.
  const std::pair<std::string, std::string> texts[] = {
      {"B\xC3\xA4sse \xE2\x82\xAC \xF0\x9F\x8E\xB9", "B\xC3\xA4sse \xE2\x82\xAC \xF0\x9F\x8E\xB9"},
      {"a\x1B[2Jb\x07\nc\x7F", "a?[2Jb??c?"},
      {"\xC2\x9B\xC2\xA0", "?\xC2\xA0"},       // C1 control, no-break space
      {"Caf\xE9 x", "Caf? x"},                    // Latin-1, not UTF-8
      {"\xC0\xBC \xED\xA0\x80 \xF4\x90\x80\x80", "?? ??? ????"},  // overlong, surrogate, past U+10FFFF
      {"\xE2\x82", "??"},                        // cut short
      {"\xEF\xBF\xBE\xEF\xBF\xBF", "??"},    // non-characters
  };
  for (const auto& [utf8, shown] : texts) EXPECT_EQ(PrintableText(utf8), shown) << utf8;
}

TEST(StatusName, IsUtf8WithoutTrailingBlanks) {
  // Only trailing blanks are cut; leading and inner ones stay, and an all-blank name becomes
  // empty.
  const std::pair<std::string, std::string> names[] = {{"Init Sound V1.1 ", "Init Sound V1.1"},
                                                       {"  Pad  2        ", "  Pad  2"},
                                                       {"Caf\xE9 \xBA\x7F     ", "Caf\xC3\xA9 \xC2\xBA?"},
                                                       {"                ", ""},
                                                       {"", ""}};
  for (const auto& [latin1, shown] : names) EXPECT_EQ(StatusName(latin1), shown) << latin1;
}


TEST(FindTypedEntry, PicksTheEntryAsTheListShowsIt) {
  const std::vector<std::string> semitones = {"-12", "-7", "-1", "0", "+1", "+7", "+12"};
  const std::vector<std::string> numbers = {"0", "1", "7", "12", "70", "127"};
  const std::vector<std::string> names = {"Off", "Sine", "Saw", "Square"};
  struct Case {
    const std::vector<std::string>* entries;
    std::string typed;
    int expected;
  };
  // As the cases show, a number picks the entry it equals even where an earlier entry begins with
  // it, so -1 picks index 2, not the -12 at index 0. A bare number also matches its plus-signed
  // entry. Words match by case-insensitive prefix, and the first such entry wins. No match, or
  // empty text, gives -1.
  for (const Case& c : {Case{&semitones, "7", 5}, Case{&semitones, "+7", 5}, Case{&semitones, "-1", 2},
                        Case{&semitones, "-12", 0}, Case{&semitones, "1", 4}, Case{&semitones, "3", -1},
                        Case{&numbers, "7", 2}, Case{&numbers, "70", 4}, Case{&numbers, "12", 3},
                        Case{&numbers, "", -1}, Case{&names, "s", 1}, Case{&names, "sq", 3},
                        Case{&names, "SAW", 2}}) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(FindTypedEntry(*c.entries, c.typed), c.expected);
  }
}

}  // namespace
}  // namespace vexlo
