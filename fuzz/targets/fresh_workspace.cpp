#include "fresh_workspace.h"

#include "core/sound_record.h"
#include "fuzz_input.h"
#include "multi/multi_record.h"

namespace vexlo::fuzz {

Workspace& FreshWorkspace() {
  // Never destroyed: the fuzzer may end the process at any point.
  static Workspace* const reused = new Workspace;
  // Made anew, not copied from a pristine one: a history may hold steps
  // that cannot be copied.
  *reused = Workspace();
  for (auto& bank : reused->sound_banks) bank.fill(InitSound());
  reused->multi_bank.fill(InitMultiRecord());
  reused->data_dir = ScratchFolder();
  return *reused;
}

}  // namespace vexlo::fuzz
