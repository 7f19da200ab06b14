#pragma once

#include "core/message_sink.h"
#include "core/workspace.h"
#include "core/workspace_observer.h"
#include "library/library_files.h"
#include "library/working_banks.h"

namespace vexlo {

// "Dump Bank": Phantom bank `number` becomes the working sound banks (the
// multi bank), which the bulk transfer window then sends to the instrument.
// An incomplete bank: "Sound Banks (A & B) not complete!" ("Multi Bank not
// complete!") in the message window. Otherwise the user is asked first, as
// the instrument's 256 sounds (128 multis) are to be overwritten; on yes the
// working banks take the bank as a received bank dump would (a step of the
// history, the working file written, the grids told). Returns whether they
// took it; nothing changes otherwise.
bool DumpPhantomBank(Workspace& workspace, RecordKind kind, int number, WorkingBankDumps& dumps,
                     WorkspaceObserver& observer, MessageSink& messages);

}  // namespace vexlo
