/*
 * Reads, compares and applies groups of parameter values for an instrument's sound under edit. It
 * covers origin values from the stored slot, the values that differ from the edit buffer, and
 * per-window restore memories keyed on edit generations. It also provides a batched setter that
 * makes its changes while one history group is begun.
 */
#include "midi/section_values.h"

#include "core/sound_origin.h"
#include "core/sound_record.h"

namespace vexlo {

ParameterValues OriginValues(const Workspace& workspace, int instrument, const std::vector<int>& parameters) {
  const Bytes& origin = OriginRecord(workspace, instrument);
  ParameterValues values;
  // An origin that is not a whole record gives an empty list, so there is nothing to restore.
  if (!IsWholeRecord(origin)) return values;
  for (const int p : parameters) values.push_back({p, ByteAt(origin, p)});
  return values;
}

ParameterValues Differing(const Workspace& workspace, int instrument, const ParameterValues& values) {
  ParameterValues differing;
  for (const ParameterValue& value : values) {
    if (workspace.edit_sounds[value.p][instrument] != value.v) differing.push_back(value);
  }
  return differing;
}

void RestoreMemory::Forget() { memories_ = {}; }

void RestoreMemory::Keep(const Workspace& workspace, int instrument) {
  Memory& memory = memories_[instrument];
  const std::uint32_t generation = workspace.edit_generations[instrument];
  // An unchanged generation means the same sound is still under edit, so the first snapshot
  // stands. The first call always takes one, since generation starts empty.
  if (memory.generation == generation) return;
  memory.generation = generation;
  memory.values.clear();
  for (const int p : parameters_) memory.values.push_back({p, workspace.edit_sounds[p][instrument]});
}

bool SetAsOneStep(const Workspace& workspace, EditPath& edit_path, const std::string& what,
                  const ParameterValues& values, const std::function<void(int p, int v)>& set) {
  const int instrument = workspace.current_instrument;
  if (Differing(workspace, instrument, values).empty()) return false;
  // Held until return, so every set call below is made while this group is live.
  const EditPath::Group step = edit_path.BeginGroup(what);
  // Asked as each comes: a window's rules may have moved a later one.
  for (const ParameterValue& value : values) {
    if (workspace.edit_sounds[value.p][instrument] != value.v) set(value.p, value.v);
  }
  return true;
}

}  // namespace vexlo
