#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vexlo {

// Names and ranges of the 256 sound parameters, and the value texts of each
// (one list per parameter, entry v is the text of value v). Built by
// BuildTables; read-only afterwards.
//
// Texts are UTF-8: the degree-like sign of the phase lists is U+00BA, two bytes.
// The names are plain ASCII.
class ParameterTable {
 public:
  static constexpr int kParameterCount = 256;

  ParameterTable();  // runs BuildTables

  // Empties every list first, so building twice never doubles an entry.
  void BuildTables();

  // p must be 0..255.
  const std::string& ParameterName(int p) const { return names_[p]; }
  int ParameterMin(int p) const { return min_[p]; }
  int ParameterMax(int p) const { return max_[p]; }

  // Entry v of the list of parameter p. Past the end of the list, below 0 or
  // for a p outside 0..255: v as a plain decimal number.
  std::string ValueText(int p, int v) const;
  // The whole list of parameter p (0..255), in order (drop-down lists fill from it).
  const std::vector<std::string>& DisplayList(int p) const { return lists_[slots_[p]]; }

 private:
  std::array<std::string, kParameterCount> names_;
  std::array<int, kParameterCount> min_{};
  std::array<int, kParameterCount> max_{};
  // Several slots share a list: a slot holds the index of its list in lists_.
  // Indices rather than pointers keep a copied table self-contained.
  std::vector<std::vector<std::string>> lists_;
  std::array<std::uint8_t, kParameterCount> slots_{};
};

// A table built once, for code that has no workspace at hand: the names,
// ranges and texts are those of every table.
const ParameterTable& SharedParameterTable();

// The status line of a stored parameter: " [p] Name = value text".
std::string ParameterStatusText(const ParameterTable& tables, int p, int v);

}  // namespace vexlo
