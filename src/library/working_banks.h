#pragma once

#include "core/workspace.h"

namespace vexlo {

// Start-up: fills the sound banks and the multi bank from the working-bank
// files in workspace.data_dir. A missing or wrongly sized sound file is
// replaced by a fresh one of 256 InitSounds; a missing or wrongly sized multi
// file gives 128 InitMultiRecords and is not written. A right-sized file that
// cannot be read gives the initial records too, but is left on disk.
void ReadWorkingBanks(Workspace& workspace);

// Shutdown: writes both working-bank files, each whole or not at all (the
// previous file stays until the new one is complete). True only when both
// were written; an incomplete bank is not written.
bool WriteWorkingBanks(const Workspace& workspace);

}  // namespace vexlo
