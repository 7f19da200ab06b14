#pragma once

#include "core/workspace.h"

namespace vexlo::fuzz {

// The Workspace of a fresh start for one input: both working banks hold
// initial records, the data folder is an empty scratch folder. Building the
// parameter tables costs more than most inputs, so the process keeps one
// Workspace and sets every field but those constant tables back each time.
Workspace& FreshWorkspace();

}  // namespace vexlo::fuzz
