#include "library/file_drops.h"

#include <algorithm>

#include "core/sound_record.h"
#include "core/texts.h"
#include "library/dropped_records.h"

namespace vexlo {

namespace {

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// " (3 left out after B128)" when the records run past the last row.
std::string LeftOut(std::size_t records, std::size_t put, const std::string& last_row) {
  if (put == records) return {};
  return " (" + std::to_string(records - put) + " left out after " + last_row + ")";
}

}  // namespace

std::string DropFileOnSoundRow(FileCommands& files, Workspace& workspace, MidiOutput& output,
                               WorkspaceObserver& observer, const DroppedFile& file, int bank, int row) {
  if (std::string refused = DoesNotFit(file, RecordKind::kSound); !refused.empty()) return refused;
  if (file.sound_banks) {
    files.LoadSoundBanksFrom(file.path);
    return {};
  }
  if (file.sounds.size() == 1) {
    DropSound(workspace, output, observer, file.sounds.front(), bank, row, false);
    return {};
  }
  const int first = bank * kSoundsPerBank + row;
  const std::size_t put = std::min<std::size_t>(file.sounds.size(), kBankCount * kSoundsPerBank - first);
  const std::string from = BankRowText(bank, row);
  workspace.history.Record("Drop " + file.Name() + " on " + from, workspace, BankHistory::Scope::SoundBanks());
  for (std::size_t k = 0; k < put; ++k) {
    const int slot = first + static_cast<int>(k);
    workspace.sound_banks[slot / kSoundsPerBank][slot % kSoundsPerBank] = file.sounds[k];
  }
  observer.BanksInstalled();
  const int last = first + static_cast<int>(put) - 1;
  observer.StatusText("Dropped " + Counted(put, "sound", "sounds") + " of " + file.Name() + " on " + from + ".." +
                      BankRowText(last / kSoundsPerBank, last % kSoundsPerBank) +
                      LeftOut(file.sounds.size(), put, "B128"));
  return {};
}

std::string DropFileOnMultiRow(FileCommands& files, Workspace& workspace, MidiOutput& output,
                               WorkspaceObserver& observer, const DroppedFile& file, int row) {
  if (std::string refused = DoesNotFit(file, RecordKind::kMulti); !refused.empty()) return refused;
  if (file.multi_bank) {
    files.LoadMultiBankFrom(file.path);
    return {};
  }
  if (file.multis.size() == 1) {
    DropMulti(workspace, output, observer, file.multis.front(), row, false);
    return {};
  }
  const std::size_t put = std::min<std::size_t>(file.multis.size(), kMultiCount - row);
  const std::string from = "multi " + NumberTexts()[row];
  workspace.history.Record("Drop " + file.Name() + " on " + from, workspace, BankHistory::Scope::MultiBank());
  for (std::size_t k = 0; k < put; ++k) workspace.multi_bank[row + k] = file.multis[k];
  observer.MultiBankInstalled();
  observer.StatusText("Dropped " + Counted(put, "multi", "multis") + " of " + file.Name() + " on " + from + ".." +
                      NumberTexts()[row + put - 1] + LeftOut(file.multis.size(), put, "128"));
  return {};
}

int HeldSlots(const PhantomBank& bank, int slot, std::size_t count) {
  int held = 0;
  for (std::size_t k = 0; k < count && slot + k < bank.entries.size(); ++k) {
    if (IsWholeRecord(bank.entries[slot + k])) ++held;
  }
  return held;
}

}  // namespace vexlo
