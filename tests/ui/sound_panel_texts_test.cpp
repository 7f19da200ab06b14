/*
 * Checks the pure text helpers behind the sound panel. SoundPanelValueText turns a parameter
 * number and its stored value into the label text, with a default ParameterTable.
 * SoundPanelButtonText names the state of a multi-state button, and SoundPanelButtonNext gives the
 * value one press moves it to.
 */
#include "core/sound_panel_texts.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

TEST(SoundPanelTexts, ValueLabelsFollowTheirSectionsRules) {
  const ParameterTable tables;
  struct Case {
    int p;
    int v;
    const char* expected;
  };
  // Parameters 1 and 12 step by twelve around 64: 16 is (16-64)/12 = -4 and 112 is +4. Parameter 5
  // turns from a number into "Harm" past 120, and 26 does the same past 60.
  const Case cases[] = {
      {1, 16, "-4"},      {1, 64, "0"},        {12, 112, "4"},    {2, 52, "-12"},     {3, 0, "-64"},
      {14, 127, "63"},    {5, 120, "120"},     {5, 121, "Harm"},  {17, 122, "Glob"},  {6, 38, "90%"},
      {18, 0, "-100%"},   {7, 0, "0"},         {26, 60, "60"},    {26, 61, "TRI"},    {36, 62, "SQR"},
      {36, 63, "SAW"},    {27, 0, "FREE"},     {37, 0, "FREE"},   {28, 64, "0"},      {39, 65, "1"},
      {30, 64, "0%"},     {40, 127, "197%"},   {47, 127, "127"},  {50, 0, "0"},       {53, 0, "OFF"},
      {53, 1, "1"},       {54, 5, "5"},
  };
  for (const Case& c : cases) {
    // The streamed p and v name the failing row, since every case runs through this one line.
    EXPECT_EQ(SoundPanelValueText(tables, c.p, c.v), c.expected) << "p " << c.p << " v " << c.v;
  }
}

TEST(SoundPanelTexts, ButtonsStepThroughTheirValues) {
  EXPECT_EQ(SoundPanelButtonText(55, 0), "Sat");
  EXPECT_EQ(SoundPanelButtonText(55, 1), "Over");
  // Any value of 55 other than 0 reads "Over", not only 1.
  EXPECT_EQ(SoundPanelButtonText(55, 7), "Over");
  EXPECT_EQ(SoundPanelButtonText(108, 0), "Poly");
  EXPECT_EQ(SoundPanelButtonText(108, 1), "Mono");
  EXPECT_EQ(SoundPanelButtonText(109, 0), "Norm");
  EXPECT_EQ(SoundPanelButtonText(109, 1), "Dual");
  EXPECT_EQ(SoundPanelButtonText(109, 2), "Unis");

  // Next wraps to 0 after the last state. A current value past the end, as with 108 at 5 or 109 at
  // 9, also restarts at 0.
  EXPECT_EQ(SoundPanelButtonNext(55, 0), 1);
  EXPECT_EQ(SoundPanelButtonNext(55, 1), 0);
  EXPECT_EQ(SoundPanelButtonNext(108, 5), 0);
  EXPECT_EQ(SoundPanelButtonNext(109, 0), 1);
  EXPECT_EQ(SoundPanelButtonNext(109, 1), 2);
  EXPECT_EQ(SoundPanelButtonNext(109, 2), 0);
  EXPECT_EQ(SoundPanelButtonNext(109, 9), 0);
}

}  // namespace
}  // namespace vexlo
