#pragma once

#include <cstddef>
#include <vector>

namespace vexlo {

// The notes a mouse sweep over the piano played, in order, until they are ended.
class MouseSweep {
 public:
  static constexpr std::size_t kMaxNotes = 750;

  // The dragged pointer is over the key of `note`: true when the note is to be
  // played, which it is unless it is the last one played.
  bool Enter(int note);
  // The notes to end, in the order they were played; the sweep starts afresh.
  std::vector<int> Take();
  const std::vector<int>& Notes() const { return notes_; }

 private:
  std::vector<int> notes_;
};

}  // namespace vexlo
