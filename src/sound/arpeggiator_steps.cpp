/*
 * Turns arpeggiator pattern values into step groups and display text: values 2..16 pick a fixed
 * preset, and every other value gives the user's stored groups.
 */
#include "sound/arpeggiator_steps.h"

namespace vexlo {

namespace {

// Presets 1..15, pattern values 2..16.
constexpr int kFirstPreset = 2;
// Fifteen entries of four groups each, indexed by the pattern value minus kFirstPreset.
constexpr std::array<ArpeggiatorGroups, 15> kPresets = {{{11, 11, 11, 11},
                                                         {10, 9, 10, 9},
                                                         {10, 11, 10, 11},
                                                         {11, 10, 11, 10},
                                                         {10, 13, 10, 13},
                                                         {13, 6, 13, 6},
                                                         {10, 10, 13, 5},
                                                         {10, 13, 5, 10},
                                                         {14, 14, 14, 14},
                                                         {13, 11, 6, 14},
                                                         {13, 11, 6, 10},
                                                         {13, 10, 13, 10},
                                                         {10, 10, 13, 7},
                                                         {9, 2, 4, 9},
                                                         {10, 10, 9, 10}}};

}  // namespace

ArpeggiatorGroups ArpeggiatorSteps(int pattern, const ArpeggiatorGroups& user) {
  // Pattern 2 gives index 0 and 16 gives 14; pattern 5 gives 3. Off, the user pattern and values
  // beyond 16 fall outside and return `user`.
  const int preset = pattern - kFirstPreset;
  if (preset >= 0 && preset < static_cast<int>(kPresets.size())) return kPresets[preset];
  return user;
}

std::string ArpeggiatorPatternText(int pattern) {
  if (pattern == kArpeggiatorPatternOff) return "OFF";
  if (pattern == kArpeggiatorUserPattern) return "USER PATTERN";
  // The preset number is the value minus 1, so pattern 2 reads "PATTERN - 1" and 16 "PATTERN -
  // 15"; any other value is numbered the same way.
  return "PATTERN - " + std::to_string(pattern - 1);
}

}  // namespace vexlo
