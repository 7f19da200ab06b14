#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/sound_record.h"
#include "core/workspace.h"
#include "midi/edit_path.h"

namespace vexlo {

using ParameterValues = std::vector<ParameterValue>;

// The values of `parameters` in the stored origin of the sound under edit of
// `instrument`; none when the origin holds no whole record.
ParameterValues OriginValues(const Workspace& workspace, int instrument, const std::vector<int>& parameters);

// Those of `values` that the sound under edit of `instrument` holds otherwise.
ParameterValues Differing(const Workspace& workspace, int instrument, const ParameterValues& values);

// The values an editor window's "Restore" brings back: for each instrument,
// its parameters as they stood when the window opened or first showed that
// instrument since, taken again once another sound replaced that
// instrument's sound under edit. Edits in other windows, macros and
// activations leave it as it is.
class RestoreMemory {
 public:
  explicit RestoreMemory(std::vector<int> parameters) : parameters_(std::move(parameters)) {}

  // The window opened: every instrument's memory is taken afresh.
  void Forget();
  // Takes the memory of `instrument` unless it holds one of its present sound under edit.
  void Keep(const Workspace& workspace, int instrument);
  // The remembered values of `instrument`; none before Keep.
  const ParameterValues& Values(int instrument) const { return memories_[instrument].values; }

 private:
  struct Memory {
    std::optional<std::uint32_t> generation;
    ParameterValues values;
  };
  std::vector<int> parameters_;
  std::array<Memory, kInstrumentCount> memories_{};
};

// `values` into the current instrument's sound as one step `what` of the
// history: in their order, `set` takes each the sound holds otherwise as a
// user's change would (through a window's control and its rules), storing
// and sending it. False, and no step, when none differs.
bool SetAsOneStep(const Workspace& workspace, EditPath& edit_path, const std::string& what,
                  const ParameterValues& values, const std::function<void(int p, int v)>& set);

}  // namespace vexlo
