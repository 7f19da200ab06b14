#include "fresh_workspace.h"

#include "core/sound_record.h"
#include "fuzz_input.h"
#include "multi/multi_record.h"

namespace vexlo::fuzz {

Workspace& FreshWorkspace() {
  // Never destroyed: the fuzzer may end the process at any point.
  static Workspace* const pristine = [] {
    auto* ws = new Workspace;
    for (auto& bank : ws->sound_banks) bank.fill(InitSound());
    ws->multi_bank.fill(InitMultiRecord());
    // Left empty, so the copy below does not copy the tables again.
    ParameterTable unused = std::move(ws->tables);
    return ws;
  }();
  static Workspace* const reused = new Workspace;
  ParameterTable tables = std::move(reused->tables);
  *reused = *pristine;
  reused->tables = std::move(tables);
  reused->data_dir = ScratchFolder();
  return *reused;
}

}  // namespace vexlo::fuzz
