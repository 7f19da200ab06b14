#pragma once

#include <string>

#include "core/bytes.h"

namespace vexlo {

struct Workspace;

// Where the sound under edit of one instrument came from: a slot of the
// working banks, or somewhere that is no slot ("Kid 12", "Snapshot 4"), whose
// record is kept here so that Compare and Revert can go back to it.
struct SoundOrigin {
  bool from_slot = true;
  int bank = 0;
  int sound = 0;
  std::string label;  // for a source that is no slot
  Bytes record;       // for a source that is no slot

  static SoundOrigin Slot(int bank, int sound) { return {true, bank, sound, {}, {}}; }
  static SoundOrigin Other(std::string label, Bytes record) { return {false, 0, 0, std::move(label), std::move(record)}; }

  bool operator==(const SoundOrigin&) const = default;
};

// "A003", or the label of a source that is no slot.
std::string OriginText(const SoundOrigin& origin);

// The record the sound under edit of `instrument` is compared with: its slot's
// stored record (the initial sound while the slot holds none), or the record
// it came with.
const Bytes& OriginRecord(const Workspace& workspace, int instrument);

// Whether the sound under edit of `instrument` differs from its origin.
bool SoundEdited(const Workspace& workspace, int instrument);

}  // namespace vexlo
