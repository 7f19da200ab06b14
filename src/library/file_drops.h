#pragma once

#include <string>
#include <vector>

#include "core/phantom_banks.h"
#include "core/workspace.h"
#include "core/workspace_observer.h"
#include "library/dropped_file.h"
#include "library/file_commands.h"
#include "midi/midi_output.h"

namespace vexlo {

// Where a dropped file's records go. Each returns the sentence to show when
// the file does not fit there; empty when it was taken, or when the File
// menu's load refused it and said so itself.

// On row `row` of working sound bank `bank`: a file of both banks loads them
// as File › Load All Sounds does; one sound takes the row as a dropped record
// does; several (a library, a ".syx" of dumps) take the rows from there on,
// through B128, as one step of the history.
std::string DropFileOnSoundRow(FileCommands& files, Workspace& workspace, MidiOutput& output,
                               WorkspaceObserver& observer, const DroppedFile& file, int bank, int row);
// On row `row` of the working multi bank, in the same way.
std::string DropFileOnMultiRow(FileCommands& files, Workspace& workspace, MidiOutput& output,
                               WorkspaceObserver& observer, const DroppedFile& file, int row);

// How many of the `count` slots from `slot` on (as far as the bank goes) hold a record now.
int HeldSlots(const PhantomBank& bank, int slot, std::size_t count);
// Which of them do, in order.
std::vector<int> HeldSlotNumbers(const PhantomBank& bank, int slot, std::size_t count);

// The question before `count` records of a file dropped on slot `slot` of
// Phantom bank `number` replace those it holds there; empty when they would
// all land on empty slots. One record is named with its slot, many are
// counted with the first and last slot they hold.
std::string PhantomReplaceQuestion(const PhantomBank& bank, RecordKind kind, int number, int slot, std::size_t count,
                                   const std::string& file_name);

}  // namespace vexlo
