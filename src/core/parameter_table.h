#pragma once

#include <array>
#include <string>
#include <vector>

namespace vexlo {

// Names and ranges of the 256 sound parameters, and the value texts of each
// (one list per parameter, entry v is the text of value v). Built by
// BuildTables; read-only afterwards.
class ParameterTable {
 public:
  ParameterTable();  // runs BuildTables

  // Empties every list first, so building twice never doubles an entry.
  void BuildTables();

  const std::string& ParameterName(int p) const { return names_[p]; }
  int ParameterMin(int p) const { return min_[p]; }
  int ParameterMax(int p) const { return max_[p]; }

  // Entry v of the list of parameter p; past the end of the list the plain number.
  std::string ValueText(int p, int v) const;
  // The whole list of parameter p, in order (drop-down lists fill from it).
  const std::vector<std::string>& DisplayList(int p) const { return *display_tables_[p]; }

 private:
  std::array<std::string, 256> names_;
  std::array<int, 256> min_{};
  std::array<int, 256> max_{};
  // Several slots share a list; the lists are owned by lists_.
  std::vector<std::vector<std::string>> lists_;
  std::array<const std::vector<std::string>*, 256> display_tables_{};
};

}  // namespace vexlo
