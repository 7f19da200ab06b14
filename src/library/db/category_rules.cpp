/*
 * Guesses a sound's category by lower-casing its name and testing each rule's '|'-separated
 * patterns in rule order. The first pattern that starts a word anywhere in the name decides. The
 * default categories and rules are built once, on first use, and returned by reference.
 */
#include "library/db/category_rules.h"

#include <cctype>

namespace vexlo {
namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Only letters and digits are word characters, so a new word begins after a blank, a dash or a
// dot.
bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Whether `pattern` (lower case) stands in `name` (lower case) where a word begins.
bool BeginsAWord(std::string_view name, std::string_view pattern) {
  // An empty pattern, from a doubled or leading bar, never matches, where it would otherwise match
  // at the start of every name.
  if (pattern.empty()) return false;
  // Every occurrence is tried, not only the first. In "keypad pad" the first "pad" follows 'y' and
  // fails; the second follows a blank and matches.
  for (std::size_t at = name.find(pattern); at != std::string_view::npos; at = name.find(pattern, at + 1)) {
    if (at == 0 || !IsWordCharacter(name[at - 1])) return true;
  }
  return false;
}

}  // namespace

const std::vector<std::string>& DefaultCategories() {
  static const std::vector<std::string> categories = {"Bass",  "Lead",  "Pad",  "Strings", "Brass",    "Keys", "Organ",
                                                      "Bell",  "Pluck", "Drum", "FX",      "Sequence", "Arp",  "Other"};
  return categories;
}

const std::vector<CategoryRule>& DefaultCategoryRules() {
  static const std::vector<CategoryRule> rules = {
      {"Bass", "bass|bs|sub"},
      {"Lead", "lead|ld|sync|mono"},
      {"Pad", "pad|atmo|choir|sweep|drone"},
      {"Strings", "string|str|violin|viola|cello|orch|ensemble"},
      {"Brass", "brass|horn|trumpet|trombone|sax"},
      {"Organ", "organ|org|hammond|drawbar"},
      {"Keys", "key|piano|pno|rhodes|wurl|clav|epiano"},
      {"Bell", "bell|chime|glock|mallet|vibe|marimba|celest"},
      {"Pluck", "pluck|harp|guitar|gtr|pizz|koto|nylon"},
      {"Drum", "drum|kick|snare|hihat|hat|perc|tom|bd|sd|hh|clap|cymbal"},
      {"FX", "fx|sfx|noise|laser|zap|effect"},
      {"Sequence", "seq|pattern"},
      {"Arp", "arp"},
  };
  return rules;
}

std::string GuessCategory(std::string_view name, std::span<const CategoryRule> rules) {
  std::string lower(name);
  for (char& c : lower) c = Lower(c);
  for (const CategoryRule& rule : rules) {
    std::string_view patterns = rule.patterns;
    while (!patterns.empty()) {
      const std::size_t bar = patterns.find('|');
      std::string pattern(patterns.substr(0, bar));
      // Patterns are lowered too, so rules written with capitals still match.
      for (char& c : pattern) c = Lower(c);
      if (BeginsAWord(lower, pattern)) return rule.category;
      // After the last pattern, npos empties the view and ends the loop.
      patterns = bar == std::string_view::npos ? std::string_view() : patterns.substr(bar + 1);
    }
  }
  return {};
}

}  // namespace vexlo
