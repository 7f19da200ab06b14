#pragma once

#include "core/workspace.h"

namespace vexlo::fuzz {

// The Workspace of a fresh start for one input: both working banks hold
// initial records, the data folder is an empty scratch folder. It is made
// anew each time, tables and all: a history may hold steps that cannot be
// copied, so no pristine one is copied over it.
Workspace& FreshWorkspace();

}  // namespace vexlo::fuzz
