#include "core/texts.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

TEST(NoteNames, RunFromCMinus2ToB8) {
  const std::pair<int, const char*> names[] = {{0, "C-2"},  {1, "C#-2"}, {11, "B-2"}, {12, "C-1"}, {24, "C0"},
                                               {48, "C2"},  {60, "C3"},  {61, "C#3"}, {69, "A3"},  {127, "G8"},
                                               {131, "B8"}};
  for (const auto& [note, name] : names) EXPECT_EQ(NoteNames()[note], name) << note;
}

TEST(NumberTexts, AreThreeDigitsCountedFromOne) {
  const std::pair<int, const char*> texts[] = {{0, "001"}, {8, "009"}, {9, "010"}, {98, "099"}, {99, "100"},
                                               {127, "128"}};
  for (const auto& [i, text] : texts) EXPECT_EQ(NumberTexts()[i], text) << i;
}

TEST(PrintableName, TurnsLatin1IntoUtf8AndControlCodesIntoQuestionMarks) {
  EXPECT_EQ(PrintableName("Caf\xE9 \xB0 Pad"), "Caf\xC3\xA9 \xC2\xB0 Pad");
  EXPECT_EQ(PrintableName(std::string_view("A\x00\x1F\x7F\x9F\xA0", 6)), "A????\xC2\xA0");
}

TEST(StatusName, IsUtf8WithoutTrailingBlanks) {
  const std::pair<std::string, std::string> names[] = {{"Init Sound V1.1 ", "Init Sound V1.1"},
                                                       {"  Pad  2        ", "  Pad  2"},
                                                       {"Caf\xE9 \xBA\x7F     ", "Caf\xC3\xA9 \xC2\xBA?"},
                                                       {"                ", ""},
                                                       {"", ""}};
  for (const auto& [latin1, shown] : names) EXPECT_EQ(StatusName(latin1), shown) << latin1;
}

}  // namespace
}  // namespace vexlo
