/*
 * Carries out the edits the bank windows make to a Phantom bank, where each slot of a
 * PhantomBank's entries is either a whole record or empty: slot labels and texts, putting,
 * filling, loading, renaming and sorting records. The editing functions work on any bank.
 * ChangePhantomBank connects them to the workspace: it hands a copy of the bank to one of them and
 * lets the history take the result as a step. It then swaps the copy in and tells the observer
 * about the bank and about any record the bank did not hold before. PhantomRecords reports the
 * banks read at start through the same NewRecords helper.
 */
#include "library/phantom_ops.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

#include "core/sound_record.h"
#include "core/texts.h"
#include "library/bank_files.h"
#include "library/file_kind.h"
#include "library/garbage_records.h"
#include "multi/multi_record.h"

namespace vexlo {

namespace {

// Sound and multi records keep their names at different offsets; RenameRecord and SortSlots both
// find the name through this.
int NameOffset(RecordKind kind) { return kind == RecordKind::kSound ? kNameOffset : kMultiNameOffset; }

// Goes through unsigned char because std::tolower is undefined for negative values other than EOF,
// which Latin-1 bytes above 0x7F would be as a plain char.
char FoldCase(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The records `after` holds that `before` held in no slot, each at its slots:
// a sort or a step that only moves records brings no new ones.
std::vector<SeenRecord> NewRecords(RecordKind kind, int number, const PhantomBank& before, const PhantomBank& after) {
  // held views the old bank's records, so lookups compare contents, not slots: a record moved from
  // slot 3 to slot 7 is found and not reported, while one record copied into two new slots is
  // reported twice.
  const std::set<std::string_view> held(before.entries.begin(), before.entries.end());
  std::vector<SeenRecord> seen;
  for (std::size_t slot = 0; slot < after.entries.size(); ++slot) {
    const Bytes& record = after.entries[slot];
    if (IsWholeRecord(record) && !held.contains(record)) {
      seen.push_back({kind, record, OriginKind::kPhantom, PhantomSlotText(kind, number, static_cast<int>(slot))});
    }
  }
  return seen;
}

}  // namespace

// at() throws std::out_of_range for a number outside the bank arrays rather than reading past
// them.
PhantomBank& PhantomBankOf(Workspace& workspace, RecordKind kind, int number) {
  return kind == RecordKind::kSound ? workspace.phantom.sounds.at(number) : workspace.phantom.multis.at(number);
}

int PhantomSlotCount(RecordKind kind) { return kind == RecordKind::kSound ? kPhantomSoundSlots : kPhantomMultiSlots; }

std::string PhantomSlotLabel(RecordKind kind, int slot) {
  if (kind == RecordKind::kMulti) return "M" + NumberTexts()[slot];
  // Sound slots split into banks of kSoundsPerBank rows each, so slot 130 becomes bank 1, row 2.
  return BankRowText(slot / kSoundsPerBank, slot % kSoundsPerBank);
}

std::string PhantomSlotName(RecordKind kind, const Bytes& slot) {
  if (!IsWholeRecord(slot)) return {};
  return kind == RecordKind::kSound ? SoundName(slot) : MultiName(slot);
}

bool IsComplete(std::span<const Bytes> slots) { return std::all_of(slots.begin(), slots.end(), IsWholeRecord); }

std::string PhantomBankText(RecordKind kind, int number) {
  // number is 0-based and shown 1-based: number 2 gives "Phantom 3".
  return (kind == RecordKind::kSound ? "Phantom " : "Phantom Multi ") + std::to_string(number + 1);
}

std::string PhantomSlotText(RecordKind kind, int number, int slot) {
  return PhantomBankText(kind, number) + " " + PhantomSlotLabel(kind, slot);
}

bool ChangePhantomBank(Workspace& workspace, WorkspaceObserver& observer, RecordKind kind, int number,
                       std::string step, const std::function<bool(PhantomBank&)>& change) {
  // The change works on a copy, so a change that returns false leaves the workspace bank as it
  // was.
  PhantomBank changed = PhantomBankOf(workspace, kind, number);
  if (!change(changed)) return false;
  const bool multis = kind == RecordKind::kMulti;
  // The bank is replaced and the observer told only when the history takes the step; otherwise the
  // call still returns true.
  if (workspace.history.RecordPhantomChange(std::move(step), workspace, multis, number, changed)) {
    PhantomBank& bank = PhantomBankOf(workspace, kind, number);
    // New records are found before the move below, because afterwards the bank equals the copy and
    // nothing would compare as new.
    const std::vector<SeenRecord> seen = NewRecords(kind, number, bank, changed);
    bank = std::move(changed);
    observer.PhantomBankChanged(multis, number);
    if (!seen.empty()) observer.RecordsSeen(seen);
  }
  return true;
}

std::vector<SeenRecord> PhantomRecords(const PhantomBanks& banks) {
  std::vector<SeenRecord> seen;
  // Compared with an empty bank, every whole record counts as new, so all are reported: for each
  // number, the sound bank and then the multi bank.
  const PhantomBank empty;
  for (int number = 0; number < kPhantomBankCount; ++number) {
    for (const RecordKind kind : {RecordKind::kSound, RecordKind::kMulti}) {
      const PhantomBank& bank = kind == RecordKind::kSound ? banks.sounds[number] : banks.multis[number];
      std::vector<SeenRecord> records = NewRecords(kind, number, empty, bank);
      seen.insert(seen.end(), std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
    }
  }
  return seen;
}

bool PutRecord(PhantomBank& bank, int slot, const Bytes& record) {
  // Checking the record first keeps a partial record out of every slot; negative and past-the-end
  // slots are refused the same way.
  if (!IsWholeRecord(record) || slot < 0 || slot >= static_cast<int>(bank.entries.size())) return false;
  bank.entries[slot] = record;
  return true;
}

int FilledSlots(const PhantomBank& bank, int slot, int count) {
  // The range is clipped to the bank. On a 256-slot bank, slot 250 with count 10 looks only at
  // slots 250..255, and a negative count looks at none.
  const int end = std::min(slot + std::max(count, 0), static_cast<int>(bank.entries.size()));
  int filled = 0;
  for (int k = std::max(slot, 0); k < end; ++k) filled += bank.entries[k].empty() ? 0 : 1;
  return filled;
}

int PutRecords(PhantomBank& bank, int slot, std::span<const Bytes> records) {
  int put = 0;
  for (const Bytes& record : records) {
    // A skipped record does not use up a slot, so the next whole record takes its place.
    if (!IsWholeRecord(record)) continue;
    // The first refused put means the slot lies outside the bank, and every later one would lie
    // further out, so the loop stops.
    if (!PutRecord(bank, slot + put, record)) break;
    ++put;
  }
  return put;
}

int FillEmptySlots(PhantomBank& bank, std::span<const Bytes> records) {
  int put = 0;
  auto slot = bank.entries.begin();
  for (const Bytes& record : records) {
    if (!IsWholeRecord(record)) continue;
    // The search resumes at the slot filled last, which now holds a whole record and is passed
    // over, so slots are taken in ascending order without rescanning.
    slot = std::find_if(slot, bank.entries.end(), [](const Bytes& s) { return !IsWholeRecord(s); });
    if (slot == bank.entries.end()) break;
    *slot = record;
    ++put;
  }
  return put;
}

int InsertInitialRecords(PhantomBank& bank, RecordKind kind) {
  const Bytes& initial = kind == RecordKind::kSound ? InitSound() : InitMultiRecord();
  int put = 0;
  for (Bytes& slot : bank.entries) {
    // Any slot without a whole record counts as empty and is overwritten.
    if (IsWholeRecord(slot)) continue;
    slot = initial;
    ++put;
  }
  return put;
}

void ClearBank(PhantomBank& bank) {
  for (Bytes& slot : bank.entries) slot.clear();
}

void LoadFromSoundBanks(PhantomBank& bank, const SoundBanks& banks, bool bank_a, bool bank_b) {
  for (int b = 0; b < kBankCount; ++b) {
    if (b == 0 ? !bank_a : !bank_b) continue;
    for (int n = 0; n < kSoundsPerBank; ++n) {
      const Bytes& sound = banks[b][n];
      // Sound n of source bank b lands in slot b * kSoundsPerBank + n; a partial source record
      // empties that slot instead of being copied.
      bank.entries[b * kSoundsPerBank + n] = IsWholeRecord(sound) ? sound : Bytes();
    }
  }
}

void LoadFromMultiBank(PhantomBank& bank, const MultiBank& multis) {
  for (int n = 0; n < kMultiCount; ++n) bank.entries[n] = IsWholeRecord(multis[n]) ? multis[n] : Bytes();
}

std::optional<std::string> LoadLibraryData(PhantomBank& bank, RecordKind kind, std::string_view contents,
                                           const std::string& file_name) {
  // A dump is unpacked only when its kind matches the bank's; a multi dump offered to a sound bank
  // goes through the raw-data path below.
  const FileKind dump = DumpKind(contents);
  std::optional<Bytes> records;
  if (kind == RecordKind::kSound && dump == FileKind::kSoundBanksDump) records = SoundBanksFromFile(contents);
  if (kind == RecordKind::kMulti && dump == FileKind::kMultiBankDump) records = MultiBankFromFile(contents);
  if (!records) {
    // Raw data must split into whole records: 1000 bytes leave 232 over and are refused, while
    // 1024 bytes give four records.
    if (contents.size() % kRecordSize != 0) {
      const char* what = kind == RecordKind::kSound ? "sounds" : "multis";
      return file_name + " is no library: its " + std::to_string(contents.size()) +
             " bytes are not a whole number of " + what + " (256 bytes each). The bank is unchanged.";
    }
    records = Bytes(contents);
  }
  // Both refusals return before ReadLibrary, the only step that touches the bank.
  if (const auto refused = GarbageRefusal(kind, *records)) {
    return file_name + " " + *refused + ". The bank is unchanged.";
  }
  ReadLibrary(*records, bank.entries);
  return std::nullopt;
}

bool RenameRecord(Bytes& record, RecordKind kind, std::string_view text) {
  if (!IsWholeRecord(record)) return false;
  // Longer text is cut and shorter text padded: "Pad" becomes "Pad" followed by 13 blanks.
  std::string name(text.substr(0, kNameLength));
  name.resize(kNameLength, ' ');
  for (char& c : name) {
    // Bytes 0x80 and above stay as Latin-1 letters; only C0 controls and DEL become blanks.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  record.replace(NameOffset(kind), kNameLength, name);
  return true;
}

bool SortSlots(PhantomBank& bank, RecordKind kind) {
  struct Keyed {
    std::string key;  // folded to lower case
    Bytes* record;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(bank.entries.size());
  // keyed holds pointers into bank.entries, and nothing moves until every key is built, so a NUL
  // in any name returns false with the bank untouched.
  for (Bytes& slot : bank.entries) {
    if (!IsWholeRecord(slot)) continue;
    std::string key = slot.substr(NameOffset(kind), kNameLength);
    if (key.find('\0') != std::string::npos) return false;
    key += std::to_string(keyed.size() + 1);
    std::transform(key.begin(), key.end(), key.begin(), FoldCase);
    keyed.push_back({std::move(key), &slot});
  }
  // Keys differ in their numbers, so no two compare equal.
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return std::lexicographical_compare(a.key.begin(), a.key.end(), b.key.begin(), b.key.end(),
                                        [](char x, char y) {
                                          // Comparing as unsigned puts Latin-1 characters above
                                          // 0x7F after all ASCII characters instead of before
                                          // them.
                                          return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                                        });
  });
  // Built fresh at the bank's size: the sorted records fill the first slots, and every slot after
  // them is empty.
  std::vector<Bytes> sorted(bank.entries.size());
  for (std::size_t k = 0; k < keyed.size(); ++k) sorted[k] = std::move(*keyed[k].record);
  bank.entries = std::move(sorted);
  return true;
}

}  // namespace vexlo
