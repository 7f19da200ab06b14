#include "play/mouse_sweep.h"

#include <utility>

namespace vexlo {

bool MouseSweep::Enter(int note) {
  if (!notes_.empty() && notes_.back() == note) return false;
  // A full list keeps its length: the newest note takes the last place.
  if (notes_.size() == kMaxNotes) {
    notes_.back() = note;
  } else {
    notes_.push_back(note);
  }
  return true;
}

std::vector<int> MouseSweep::Take() { return std::exchange(notes_, {}); }

}  // namespace vexlo
