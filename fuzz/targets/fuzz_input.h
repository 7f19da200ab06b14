#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/bytes.h"

namespace vexlo::fuzz {

// Takes choices off the front of a fuzz input; the rest is the file or the
// bytes to read. An exhausted input gives zeros.
class FuzzInput {
 public:
  explicit FuzzInput(std::string_view data) : data_(data) {}

  int Byte() {
    if (data_.empty()) return 0;
    const int b = static_cast<unsigned char>(data_.front());
    data_.remove_prefix(1);
    return b;
  }
  // One of `count` choices.
  int Choose(int count) { return Byte() % count; }
  // Up to `length` bytes (fewer at the end).
  std::string_view Take(std::size_t length) {
    const std::string_view taken = data_.substr(0, length);
    data_.remove_prefix(taken.size());
    return taken;
  }
  Bytes Rest() const { return Bytes(data_); }
  bool Empty() const { return data_.empty(); }

 private:
  std::string_view data_;
};

// A folder of this process's own (in memory where the system offers one),
// emptied by each call; removed when the process ends.
std::filesystem::path ScratchFolder();

// Writes `contents` as `name` (a path inside the scratch folder, its folders
// made as needed); returns its path.
std::filesystem::path ScratchFile(const std::filesystem::path& name, std::string_view contents);

}  // namespace vexlo::fuzz
