#pragma once

#include "core/bytes.h"
#include "core/workspace.h"
#include "core/workspace_observer.h"
#include "midi/incoming_handler.h"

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

// A whole multi bank after the 7-byte header: written as the working
// multi-bank file (a failed write is ignored) and split into MultiBank; an
// unedited multi under edit becomes the new record of its slot. A
// message too short to hold all 32768 bytes is dropped (returns false).
bool StoreReceivedMultiBank(Workspace& workspace, WorkspaceObserver& observer, const Bytes& message);

// Received bank dumps into the working banks: the working file is written (a
// failed write is ignored), then the banks are filled and the grids told. A
// message too short to hold the whole bank is dropped.
class WorkingBankDumps : public BankDumpSink {
 public:
  WorkingBankDumps(Workspace& workspace, WorkspaceObserver& observer);

  void OnSoundBanksDump(const Bytes& message) override;
  void OnMultiBankDump(const Bytes& message) override { StoreReceivedMultiBank(workspace_, observer_, message); }

 private:
  Workspace& workspace_;
  WorkspaceObserver& observer_;
};

}  // namespace vexlo
