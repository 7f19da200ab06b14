/*
 * Tests ParameterTable, which maps each of 256 sound parameters to a name, a value range and a
 * list of display texts, with many parameters sharing one list. ValueText looks a value up in its
 * parameter's list and falls back to the plain number outside it. Table() builds one shared table
 * on first use for most tests. The BuildTables tests check that rebuilding a table and copying one
 * give the same answers.
 */
#include "core/parameter_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vexlo {
namespace {

// A function-local static is built once, on the first call, and reused by every test after that.
const ParameterTable& Table() {
  static const ParameterTable table;
  return table;
}

// One lookup: parameter p, value v, and the text ValueText must give for them.
struct ValueCase {
  int p;
  int v;
  const char* text;
};

// The documented edge cases, and the first and last entry of every list
// (asked through a parameter that shares the list where one does).
const ValueCase kValueCases[] = {
    {0, 0, "0"}, {0, 127, "127"}, {240, 65, "65"},
    {1, 0, "0"}, {1, 15, "15"}, {1, 16, "-4"}, {1, 27, "-4"}, {1, 28, "-3"}, {1, 40, "-2"}, {1, 63, "-1"},
    {1, 64, "0"}, {1, 75, "0"}, {1, 76, "+1"}, {1, 88, "+2"}, {1, 111, "+3"}, {1, 112, "+4"}, {12, 127, "+4"},
    {2, 0, "0"}, {2, 51, "51"}, {2, 52, "-12"}, {13, 64, "0"}, {2, 112, "48"},
    {3, 0, "-64"}, {3, 64, "0"}, {238, 127, "63"},
    {5, 0, "0"}, {5, 120, "120"}, {5, 121, "Harmonic"}, {17, 122, "Global   "},
    {6, 0, "-100%"}, {6, 38, "90%"}, {6, 39, "91%"}, {6, 58, "110%"}, {6, 59, "115%"}, {18, 127, "455%"},
    {16, 0, "OFF"}, {16, 1, "ON"}, {145, 1, "ON"},
    {26, 0, "0"}, {26, 60, "60"}, {26, 61, "TRI"}, {26, 62, "SQR"}, {36, 63, "SAW"},
    {27, 0, "FREE"}, {27, 1, "3\u00BA"}, {27, 2, "6\u00BA"}, {27, 3, "8\u00BA"}, {27, 4, "11\u00BA"},
    {27, 8, "23\u00BA"}, {27, 24, "68\u00BA"}, {172, 127, "357\u00BA"},
    {30, 0, "-200%"}, {30, 1, "-197%"}, {30, 2, "-194%"}, {30, 3, "-191%"}, {30, 4, "-188%"}, {30, 64, "0%"},
    {30, 65, "3%"}, {30, 66, "6%"}, {30, 67, "9%"}, {30, 68, "13%"}, {85, 127, "197%"},
    {53, 0, "OFF"}, {53, 1, "1"}, {54, 5, "5"},
    {55, 0, "Sat"}, {55, 1, "Over"},
    {58, 0, "Osc 1 Octave"}, {59, 59, "Amlifier Env Attack"}, {61, 82, "Control Z !!"},
    {64, 0, "24 dB Lowpass"}, {64, 6, "12 db Lowpass followed by Waveshaper !!"}, {64, 12, "Band Stop"},
    {74, 0, "6dB LP"}, {74, 1, "6dB HP "},
    {84, 0, "L64"}, {84, 63, "L01"}, {84, 64, "CNT"}, {84, 65, "R01"}, {84, 127, "R63"},
    {88, 0, "PORTA"}, {88, 3, "FG"}, {89, 0, "EXP"}, {89, 1, "LIN"},
    {92, 0, "OFF"}, {92, 2, "HOLD"},
    {93, 0, "EXT"}, {93, 1, "48 bpm"}, {93, 127, "300 bpm"},
    {94, 0, "1/1"}, {94, 1, "1/2"}, {94, 15, "1/30"},
    {95, 0, "1"}, {101, 15, "16"}, {147, 127, "128"},
    {96, 0, "OFF"}, {96, 1, "USER"}, {96, 2, "2"}, {96, 16, "16"},
    {97, 0, "UP"}, {97, 3, "RND"}, {98, 0, "NOTE"}, {98, 3, "PLAY REV"}, {99, 0, "ROOT NOTE"}, {99, 1, "LAST NOTE"},
    {108, 0, "POLY"}, {108, 1, "MONO"}, {109, 0, "NORM"}, {109, 2, "UNIS"},
    {117, 0, "NORMAL"}, {157, 2, "RETRIGGER"},
    {160, 0, "SINE"}, {167, 5, "S+H"},
    {161, 0, "Off"}, {168, 1, "1"}, {161, 127, "127"},
    {162, 0, "OFF"}, {162, 1, "ON"}, {162, 2, "On"}, {169, 3, "Clock"},
    {174, 0, "OFF"}, {189, 25, "Modofier #1"}, {237, 31, "Maximum"},
    {178, 0, "Addition"}, {190, 15, "Differentiator"},
    {194, 0, "Pitch"}, {239, 33, "Mod #4 Amount"}, {197, 35, "F1 Extra "},
};

TEST(ValueText, GivesTheInstrumentsTextForEveryListAndEdge) {
  for (const ValueCase& c : kValueCases) {
    EXPECT_EQ(Table().ValueText(c.p, c.v), c.text) << "p " << c.p << " v " << c.v;
  }
}

TEST(ValueText, PhaseAndKeytrackRoundOverTheirWholeLists) {
  for (int v = 1; v < 128; ++v) {
    // floor(x + 0.5) rounds halves upward, and lround only converts the already whole result.
    const long phase = std::lround(std::floor(v * 360.0 / 128.0 + 0.5));  // halves upward
    EXPECT_EQ(Table().ValueText(27, v), std::to_string(phase) + "\xC2\xBA") << v;
  }
  for (int v = 0; v < 128; ++v) {
    const double exact = (v - 64) * 200.0 / 64.0;
    // Keytrack is (v - 64) x 200 / 64 percent. Rounding the magnitude and then restoring the sign
    // moves halves away from zero, so v = 68 gives 12.5, shown as 13.
    const long percent = std::lround(std::copysign(std::floor(std::fabs(exact) + 0.5), exact));
    EXPECT_EQ(Table().ValueText(30, v), std::to_string(percent) + "%") << v;
  }
}

TEST(ValueText, OutsideTheListIsThePlainNumber) {
  // Values past a list's end, negative values, and parameters outside 0 to 255 all fall back to
  // the number itself.
  const ValueCase cases[] = {{16, 2, "2"}, {0, 128, "128"}, {2, 113, "113"}, {5, 123, "123"}, {3, -1, "-1"},
                             {194, 36, "36"}, {256, 5, "5"}, {-1, 7, "7"}, {58, 1000, "1000"}};
  for (const ValueCase& c : cases) EXPECT_EQ(Table().ValueText(c.p, c.v), c.text) << c.p << " " << c.v;
}

TEST(DisplayTables, ListsHaveTheirLengths) {
  const std::pair<int, std::size_t> lengths[] = {
      {0, 128}, {1, 128}, {2, 113}, {3, 128}, {5, 123}, {6, 128}, {16, 2}, {26, 64}, {27, 128}, {30, 128},
      {53, 6}, {55, 2}, {58, 83}, {64, 13}, {74, 2}, {84, 128}, {88, 4}, {89, 2}, {92, 3}, {93, 128},
      {94, 16}, {95, 128}, {96, 17}, {97, 4}, {98, 4}, {99, 2}, {108, 2}, {109, 3}, {117, 3}, {160, 6},
      {161, 128}, {162, 4}, {174, 32}, {178, 16}, {194, 36}};
  for (const auto& [list, length] : lengths) EXPECT_EQ(Table().DisplayList(list).size(), length) << list;
}

TEST(DisplayTables, EveryValueInRangeHasAnEntry) {
  for (int p = 0; p < 256; ++p) {
    // Every list is longer than its parameter's maximum, so each value from 0 up to the maximum
    // has an entry.
    EXPECT_GT(Table().DisplayList(p).size(), static_cast<std::size_t>(Table().ParameterMax(p))) << p;
  }
}

TEST(DisplayTables, ParametersShareTheirLists) {
  std::vector<std::pair<int, std::vector<int>>> sharing = {
      {1, {12}}, {2, {13}}, {3, {14, 28, 29, 38, 39, 66, 67, 79, 150, 152, 154, 156, 163, 170}}, {5, {17}},
      {6, {18}}, {16, {19, 31, 41, 42, 57, 82, 87, 100, 142, 145}}, {26, {36}}, {27, {37, 172}},
      {30, {40, 65, 75, 80, 85}}, {53, {54}}, {58, {59, 60, 61}}, {95, {101, 143, 144, 146, 147}},
      {117, {123, 141, 157}}, {160, {167}}, {161, {168}}, {162, {169}},
      {174, {176, 177, 180, 181, 184, 185, 188, 189}}, {178, {182, 186, 190}}, {194, {}}};
  // Indexes 2, 16 and 18 are lists 3, 174 and 194. Each of the 16 modulation slots, three
  // parameters apart, adds 193 + 3m to list 3, 192 + 3m to list 174, and 194 + 3m to list 194, the
  // last ending at 239.
  for (int m = 0; m < 16; ++m) {
    sharing[2].second.push_back(193 + 3 * m);
    sharing[16].second.push_back(192 + 3 * m);
    sharing[18].second.push_back(194 + 3 * m);
  }
  std::set<int> own_list = {55, 64, 74, 84, 88, 89, 92, 93, 94, 96, 97, 98, 99, 108, 109};
  std::set<int> not_list_0(own_list);
  for (const auto& [list, parameters] : sharing) {
    not_list_0.insert(list);
    for (int p : parameters) {
      EXPECT_EQ(Table().DisplayList(p), Table().DisplayList(list)) << p << " shares list " << list;
      not_list_0.insert(p);
    }
  }
  // Every parameter named neither in a group nor in own_list must return list 0, and each own_list
  // parameter must differ from it.
  for (int p = 0; p < 256; ++p) {
    if (!not_list_0.count(p)) {
      EXPECT_EQ(Table().DisplayList(p), Table().DisplayList(0)) << p;
    }
  }
  for (int p : own_list) EXPECT_NE(Table().DisplayList(p), Table().DisplayList(0)) << p;
}

TEST(ParameterNames, StandAsTheInstrumentNamesThem) {
  const std::pair<int, const char*> names[] = {
      {0, " Sound Format"}, {1, "Osc 1 Octave in Steps of 12"}, {4, " reserved"}, {7, "osc 1 FM Amount !!"},
      {51, "Mix External [XT only]  !!"}, {74, "Filter 2 Typ"}, {76, "Effect Type 0-7[MW2] 0-35[XT] !!"},
      {125, "Wave Env Time  1"}, {140, "Wave Env Level 8"}, {149, "Free Env Time  1"},
      {173, " reserved"}, {239, "Mod 16 Destination"}, {240, "Name 1"}, {255, "Name 16"}};
  // Names are compared exactly, leading blanks and trailing text included.
  for (const auto& [p, name] : names) EXPECT_EQ(Table().ParameterName(p), name) << p;
}

TEST(ParameterNames, OnlyFormatAndReservedBytesBeginWithABlank) {
  const std::set<int> reserved = {4,  8,  9,  10, 11, 15, 20, 21,  22,  23,  24,  32,  33,  34,  35,  43,  44, 45,
                                  46, 52, 56, 68, 69, 71, 72, 78, 91, 106, 107, 111, 118, 124, 148, 158, 165, 173};
  // A leading blank marks only parameter 0 and the 36 reserved bytes, and every reserved byte
  // reads " reserved".
  for (int p = 0; p < 256; ++p) {
    const std::string& name = Table().ParameterName(p);
    ASSERT_FALSE(name.empty()) << p;
    EXPECT_EQ(name[0] == ' ', p == 0 || reserved.count(p) > 0) << p << " '" << name << "'";
    if (reserved.count(p)) {
      EXPECT_EQ(name, " reserved") << p;
    }
  }
}

TEST(ParameterRanges, DifferWhereTheTableSays) {
  struct Range {
    int p, min, max;
  };
  const Range ranges[] = {{0, 1, 1},     {1, 16, 112},  {2, 52, 76},   {3, 0, 127},   {5, 0, 122},  {6, 0, 76},
                          {16, 0, 1},    {26, 0, 63},   {53, 0, 5},    {58, 0, 82},   {64, 0, 12},  {76, 0, 35},
                          {92, 0, 2},    {93, 1, 127},  {95, 1, 10},   {96, 0, 16},   {101, 0, 15}, {102, 0, 15},
                          {143, 0, 7},   {160, 0, 5},   {162, 0, 3},   {174, 0, 31},  {178, 0, 15}, {194, 0, 33},
                          {239, 0, 33},  {240, 32, 127}, {255, 32, 127}, {4, 0, 127}};
  // Each triple is a parameter with its lowest and highest value. Parameter 0 allows only 1, and
  // the name bytes 240 to 255 allow 32 to 127.
  for (const Range& r : ranges) {
    EXPECT_EQ(Table().ParameterMin(r.p), r.min) << r.p;
    EXPECT_EQ(Table().ParameterMax(r.p), r.max) << r.p;
  }
}

TEST(BuildTables, BuildingAgainGivesTheSameTables) {
  ParameterTable table;
  // Ten more builds over an already built table must leave every list, name and range as a single
  // build makes them, so building again does not add to what is there.
  for (int build = 0; build < 10; ++build) table.BuildTables();
  for (int p = 0; p < 256; ++p) {
    EXPECT_EQ(table.DisplayList(p), Table().DisplayList(p)) << p;
    EXPECT_EQ(table.ParameterName(p), Table().ParameterName(p)) << p;
    EXPECT_EQ(table.ParameterMin(p), Table().ParameterMin(p)) << p;
    EXPECT_EQ(table.ParameterMax(p), Table().ParameterMax(p)) << p;
  }
}

TEST(BuildTables, ACopiedTableOutlivesItsOriginal) {
  auto original = std::make_unique<ParameterTable>();
  // The copy must hold its own lists: it still answers lookups after the original is destroyed.
  const ParameterTable copy = *original;
  original.reset();
  EXPECT_EQ(copy.ValueText(84, 64), "CNT");
  EXPECT_EQ(copy.DisplayList(162).back(), "Clock");
}

}  // namespace
}  // namespace vexlo
