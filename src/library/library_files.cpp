/*
 * Turns bank-window slots into the bytes and save-dialog settings of a library file, and splits a
 * read file back into slots. Both work in whole records, so what PrepareLibrarySave joins in slot
 * order, ReadLibrary splits again in the same order.
 */
#include "library/library_files.h"

#include <algorithm>

#include "core/sound_record.h"
#include "library/bank_files.h"

namespace vexlo {

LibrarySave PrepareLibrarySave(RecordKind kind, std::span<const Bytes> slots) {
  LibrarySave save;
  for (const Bytes& slot : slots) {
    if (IsWholeRecord(slot)) save.contents += slot;
  }
  if (kind == RecordKind::kSound) {
    // Only a result of exactly a full bank's length counts as a bank; one empty or partial slot
    // makes it a library.
    save.is_bank = save.contents.size() == kSoundBanksLength;
    save.filter = save.is_bank ? "Sound Bank(*.zsb)|*.zsb|" : "Sound Library(*.zsl)|*.zsl|";
    save.default_extension = save.is_bank ? "zsb" : "zsl";
    save.title = "Save MicroWave Sound Library";
  } else {
    save.is_bank = save.contents.size() == kMultiBankLength;
    save.filter = save.is_bank ? "Multi Bank(*.zmb)|*.zmb|" : "Multi Library(*.zml)|*.zml|";
    save.default_extension = save.is_bank ? "zmb" : "zml";
    save.title = "Save MicroWave Multi Library";
  }
  return save;
}

int ReadLibrary(std::string_view contents, std::span<Bytes> slots) {
  for (Bytes& slot : slots) slot.clear();
  // Integer division drops a short tail: 600 bytes of 256-byte records give 2 slots.
  const std::size_t records = std::min(contents.size() / kRecordSize, slots.size());
  for (std::size_t k = 0; k < records; ++k) {
    slots[k] = Bytes(contents.substr(k * kRecordSize, kRecordSize));
  }
  return static_cast<int>(records);
}

}  // namespace vexlo
