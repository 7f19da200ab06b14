#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo {

// A rule that guesses a sound's category from its name: patterns separated
// by '|' ("pad|atmo|choir"), each matching where a word of the name begins
// ("pad" finds "Warm Pads" but not "Keypad"), letter case ignored.
struct CategoryRule {
  std::string category;
  std::string patterns;
  bool operator==(const CategoryRule&) const = default;
};

// Bass, Lead, Pad, Strings, Brass, Keys, Organ, Bell, Pluck, Drum, FX,
// Sequence, Arp, Other.
const std::vector<std::string>& DefaultCategories();
// One rule per category but Other, in an order where a name like "Perc
// Organ" or "Harp Pluck" meets the more telling word first.
const std::vector<CategoryRule>& DefaultCategoryRules();

// The category of the first rule that matches the name; empty when none does.
std::string GuessCategory(std::string_view name, std::span<const CategoryRule> rules);

}  // namespace vexlo
