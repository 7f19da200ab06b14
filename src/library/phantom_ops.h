#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "core/phantom_banks.h"
#include "core/workspace.h"
#include "core/workspace_observer.h"
#include "library/library_files.h"

namespace vexlo {

// What the Sound Banks and Multi Banks windows do to a Phantom bank, apart
// from the controls. Every slot keeps a whole record or nothing.

inline constexpr const char* kSortInvalidCharacter = "Invalid character in one of the names.";
inline constexpr const char* kSortNotPossible = "Cannot sort this bank";

// The bank `number` (0..14) of the kind.
PhantomBank& PhantomBankOf(Workspace& workspace, RecordKind kind, int number);
// Slots per bank: 256 sounds, 128 multis.
int PhantomSlotCount(RecordKind kind);
// Column 0 of a Phantom grid row: "A001".."A128", "B001".."B128"; "M001".."M128".
std::string PhantomSlotLabel(RecordKind kind, int slot);
// Column 1: the record's name (Latin-1), empty for an empty slot.
std::string PhantomSlotName(RecordKind kind, const Bytes& slot);
// Whether every slot holds a record, as a dump needs.
bool IsComplete(std::span<const Bytes> slots);

// "Phantom 3" ("Phantom Multi 3"): bank `number` (0..14) in step names and questions.
std::string PhantomBankText(RecordKind kind, int number);
// "Phantom 3 A005": one slot of it.
std::string PhantomSlotText(RecordKind kind, int number, int slot);

// Runs `change` on a copy of bank `number`; when it succeeds and changes
// anything, the bank takes the copy as the step `step` of the history and
// the windows are told, and so is the sound library of the records the bank
// did not hold before ("Phantom 3 A005"). Returns what `change` returned.
bool ChangePhantomBank(Workspace& workspace, WorkspaceObserver& observer, RecordKind kind, int number,
                       std::string step, const std::function<bool(PhantomBank&)>& change);

// Every record of every Phantom bank, each at its slot ("Phantom 3 A005",
// "Phantom Multi 2 M001"): what the sound library is told of the banks read at start.
std::vector<SeenRecord> PhantomRecords(const PhantomBanks& banks);

// The record into `slot`. A record that is not whole, or a slot that does
// not exist, changes nothing (returns false).
bool PutRecord(PhantomBank& bank, int slot, const Bytes& record);
// The whole records among `records`, in their order, into slot, slot + 1, ...
// until the bank ends; the rest are dropped. Returns how many were put.
int PutRecords(PhantomBank& bank, int slot, std::span<const Bytes> records);
// How many of the `count` slots from `slot` on, as far as the bank goes,
// hold a record: what putting that many records there would overwrite.
int FilledSlots(const PhantomBank& bank, int slot, int count);
// The whole records among `records`, in their order, into the empty slots in
// ascending order; those left over when no empty slot remains are dropped.
int FillEmptySlots(PhantomBank& bank, std::span<const Bytes> records);
// Every empty slot := the initial record of the kind. Returns how many.
int InsertInitialRecords(PhantomBank& bank, RecordKind kind);
void ClearBank(PhantomBank& bank);

// Slots 0..127 := bank A, slots 128..255 := bank B, as chosen.
void LoadFromSoundBanks(PhantomBank& bank, const SoundBanks& banks, bool bank_a, bool bank_b);
void LoadFromMultiBank(PhantomBank& bank, const MultiBank& multis);

// The records of a library or bank file into the bank, slot 0 on; the bank is
// emptied first and records beyond its last slot are ignored. A sound
// (multi) bank dump gives its banks' data. Any other length that is not a
// whole number of records is refused, and so are records that are mostly
// garbage (GarbageRefusal): the text to show is returned and the bank is
// unchanged.
std::optional<std::string> LoadLibraryData(PhantomBank& bank, RecordKind kind, std::string_view contents,
                                           const std::string& file_name);

// The record's name := `text` (Latin-1) cut or padded with blanks to 16
// characters; control characters become blanks. False for an empty slot.
bool RenameRecord(Bytes& record, RecordKind kind, std::string_view text);

// The records compacted to the top in the order of their keys: the 16 name
// characters, then the record's position among the records (1, 2, ...) in
// decimal, compared character by character without regard to case. A name
// holding a NUL gives no key: nothing changes and false is returned (show
// kSortInvalidCharacter and kSortNotPossible on two lines).
bool SortSlots(PhantomBank& bank, RecordKind kind);

}  // namespace vexlo
