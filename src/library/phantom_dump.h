#pragma once

#include "core/message_sink.h"
#include "core/workspace.h"
#include "core/workspace_observer.h"
#include "library/library_files.h"
#include "library/working_banks.h"
#include "library/sent_check.h"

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

// What the Phantom window says once the bulk transfer of a dumped bank of
// `records` records has ended: "The bank has been sent to the instrument and
// verified: 128 of 128 records." when every record the check covered came
// back as sent (after Send Again it covers those sent again: the rest were
// proven before); the records that differ, or why the check stopped,
// otherwise. Without a check (`check` null) it was sent, and nothing more
// is known.
std::string DumpBankEndText(const SentCheck* check, int records);

}  // namespace vexlo
