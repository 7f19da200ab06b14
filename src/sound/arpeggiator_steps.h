#pragma once

#include <array>
#include <string>

namespace vexlo {

// The arpeggiator's patterns as sixteen steps in four groups of four: in each
// group the first step weighs 8, then 4, 2 and 1; a set bit is a played step.
using ArpeggiatorGroups = std::array<int, 4>;

constexpr int kArpeggiatorPatternOff = 0;
constexpr int kArpeggiatorUserPattern = 1;

// The steps of a pattern value: a preset's own, otherwise the user pattern's
// stored groups (with the pattern off they are what a step click edits).
ArpeggiatorGroups ArpeggiatorSteps(int pattern, const ArpeggiatorGroups& user);

// "OFF", "USER PATTERN" or "PATTERN - n" for preset n.
std::string ArpeggiatorPatternText(int pattern);

}  // namespace vexlo
