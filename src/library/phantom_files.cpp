/*
 * Keeps each Phantom bank in its own file in the data folder and tracks which files match the
 * banks in memory. A file holds magic, kind byte, version, name length and name, then a bitmap of
 * the slots that hold whole records, then those records in slot order, then a CRC-32 of everything
 * before it. PhantomBankFiles keeps in on_disk_ a copy of each bank as last read or written. Save
 * uses it to write only changed banks, and Unsaved uses it to list those banks as rescue files.
 * Without a prior Load, files already on disk are unknown to Save.
 */
#include "library/phantom_files.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "core/file_io.h"
#include "core/message_sink.h"
#include "core/sound_record.h"

namespace vexlo {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic = "VXPHANTM";
constexpr char kVersion = 1;

std::uint32_t Crc32(std::string_view data) {
  // The table is built once on first use: a reflected CRC-32 that starts from all ones and inverts
  // the result.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : data) crc = table[(crc ^ static_cast<std::uint8_t>(c)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

char KindByte(RecordKind kind) { return kind == RecordKind::kSound ? 'S' : 'M'; }

int SlotCount(RecordKind kind) { return kind == RecordKind::kSound ? kPhantomSoundSlots : kPhantomMultiSlots; }

std::string FirstName(RecordKind kind, int number) {
  return (kind == RecordKind::kSound ? "Sound Bank " : "Multi Bank ") + std::to_string(number + 1);
}

// Whether the bank is as at a first start: no file is kept for it.
bool IsUntouched(RecordKind kind, int number, const PhantomBank& bank) {
  if (bank.name != FirstName(kind, number)) return false;
  for (const Bytes& slot : bank.entries) {
    if (IsWholeRecord(slot)) return false;
  }
  return true;
}

const PhantomBank& BankOf(const PhantomBanks& banks, RecordKind kind, int number) {
  return kind == RecordKind::kSound ? banks.sounds[number] : banks.multis[number];
}

// Sound banks take indices 0 to kPhantomBankCount - 1 and multi banks follow, so one array holds
// both kinds.
int Index(RecordKind kind, int number) { return (kind == RecordKind::kSound ? 0 : kPhantomBankCount) + number; }

constexpr std::array<RecordKind, 2> kKinds = {RecordKind::kSound, RecordKind::kMulti};

}  // namespace

fs::path PhantomBankFile(const fs::path& data_dir, RecordKind kind, int number) {
  char name[32];
  // Example: sound bank number 0 gives "sounds-01.vxp", and multi bank 11 gives "multis-12.vxp".
  std::snprintf(name, sizeof name, "%s-%02d.vxp", kind == RecordKind::kSound ? "sounds" : "multis", number + 1);
  return data_dir / kPhantomFolder / name;
}

Bytes EncodePhantomBank(RecordKind kind, const PhantomBank& bank) {
  const int slots = SlotCount(kind);
  // The name is cut to 255 bytes so that its length fits the single length byte.
  const std::string name = bank.name.substr(0, 255);
  Bytes out(kMagic);
  out += KindByte(kind);
  out += kVersion;
  out += static_cast<char>(name.size());
  out += name;
  Bytes map(slots / 8, '\0');
  Bytes records;
  for (int n = 0; n < slots && n < static_cast<int>(bank.entries.size()); ++n) {
    if (!IsWholeRecord(bank.entries[n])) continue;
    // Slot n sets bit n % 8 of map byte n / 8; slot 10 sets bit 2 of byte 1.
    map[n / 8] = static_cast<char>(ByteAt(map, n / 8) | (1 << (n % 8)));
    records += bank.entries[n];
  }
  out += map;
  out += records;
  const std::uint32_t crc = Crc32(out);
  // The CRC is appended least significant byte first.
  for (int k = 0; k < 4; ++k) out += static_cast<char>((crc >> (8 * k)) & 0xFF);
  return out;
}

std::optional<PhantomBank> DecodePhantomBank(RecordKind kind, std::string_view contents) {
  const int slots = SlotCount(kind);
  const std::size_t head = kMagic.size() + 3;
  // head counts the magic plus the kind, version and name-length bytes; a file shorter than that
  // plus the 4 CRC bytes is rejected.
  if (contents.size() < head + 4 || contents.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  if (contents[kMagic.size()] != KindByte(kind) || contents[kMagic.size() + 1] != kVersion) return std::nullopt;
  const std::string_view body = contents.substr(0, contents.size() - 4);
  std::uint32_t crc = 0;
  for (int k = 0; k < 4; ++k) crc |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(contents[body.size() + k])) << (8 * k);
  if (Crc32(body) != crc) return std::nullopt;

  const std::size_t name_length = static_cast<std::uint8_t>(contents[head - 1]);
  const std::size_t map_at = head + name_length;
  if (body.size() < map_at + slots / 8) return std::nullopt;
  PhantomBank bank{std::string(body.substr(head, name_length)), std::vector<Bytes>(slots)};
  std::size_t at = map_at + slots / 8;
  for (int n = 0; n < slots; ++n) {
    if (!((static_cast<std::uint8_t>(body[map_at + n / 8]) >> (n % 8)) & 1)) continue;
    // Each set bit takes one record. A bitmap that promises more records than the file holds, or
    // bytes left over at the end, rejects the file.
    if (body.size() < at + kRecordSize) return std::nullopt;
    bank.entries[n] = Bytes(body.substr(at, kRecordSize));
    at += kRecordSize;
  }
  if (at != body.size()) return std::nullopt;
  return bank;
}

std::vector<PhantomFileEntry> ListPhantomFiles(const fs::path& data_dir) {
  std::vector<PhantomFileEntry> found;
  for (const RecordKind kind : kKinds) {
    for (int number = 0; number < kPhantomBankCount; ++number) {
      const fs::path file = PhantomBankFile(data_dir, kind, number);
      const std::optional<Bytes> contents = ReadWholeFile(file);
      if (!contents) continue;
      // An entry starts as damaged, with no name and no records, and is corrected only when the
      // file decodes.
      PhantomFileEntry entry{file, kind, number, true, {}, 0};
      if (const std::optional<PhantomBank> bank = DecodePhantomBank(kind, *contents)) {
        entry.damaged = false;
        entry.name = bank->name;
        for (const Bytes& slot : bank->entries) entry.records += IsWholeRecord(slot) ? 1 : 0;
      }
      found.push_back(std::move(entry));
    }
  }
  return found;
}

std::optional<std::string> PhantomBankFiles::Load(const fs::path& data_dir, PhantomBanks& banks) {
  std::string damaged;
  for (const RecordKind kind : kKinds) {
    for (int number = 0; number < kPhantomBankCount; ++number) {
      const fs::path file = PhantomBankFile(data_dir, kind, number);
      std::optional<Bytes> contents = ReadWholeFile(file);
      if (!contents) continue;
      PhantomBank& bank = kind == RecordKind::kSound ? banks.sounds[number] : banks.multis[number];
      if (std::optional<PhantomBank> read = DecodePhantomBank(kind, *contents)) {
        // The decoded bank is both put in place and kept as the disk copy, so the next Save sees
        // it as unchanged.
        bank = *read;
        on_disk_[Index(kind, number)] = std::move(*read);
        continue;
      }
      fs::path kept = file;
      kept += ".damaged";
      std::error_code error;
      // The damaged file gets ".damaged" appended to its name; if the rename fails, the message
      // gives the path alone. Either way, its bank keeps what it held before Load.
      fs::rename(file, kept, error);
      damaged += kLineBreak + (error ? file.string() : file.string() + " (kept as " + kept.filename().string() + ")");
    }
  }
  if (damaged.empty()) return std::nullopt;
  return "These Phantom bank files are damaged and were not loaded; their banks start empty:" + damaged;
}

bool PhantomBankFiles::Save(const fs::path& data_dir, const PhantomBanks& banks) {
  bool saved = true;
  std::vector<FileContents> changed;
  std::vector<int> changed_index;
  std::vector<const PhantomBank*> changed_bank;
  for (const RecordKind kind : kKinds) {
    for (int number = 0; number < kPhantomBankCount; ++number) {
      const PhantomBank& bank = BankOf(banks, kind, number);
      std::optional<PhantomBank>& on_disk = on_disk_[Index(kind, number)];
      const fs::path file = PhantomBankFile(data_dir, kind, number);
      // A bank as at first start needs no file. A file known to be on disk is removed, and
      // on_disk_ is cleared only when the removal worked, so a failed removal is tried again on
      // the next Save.
      if (IsUntouched(kind, number, bank)) {
        if (!on_disk) continue;
        std::error_code error;
        fs::remove(file, error);
        if (error) {
          saved = false;
        } else {
          on_disk.reset();
        }
        continue;
      }
      if (on_disk == bank) continue;
      changed.push_back({file, EncodePhantomBank(kind, bank)});
      changed_index.push_back(Index(kind, number));
      changed_bank.push_back(&bank);
    }
  }
  if (changed.empty()) return saved;
  std::error_code error;
  // A failure to create the folder is not reported here; it shows up as failed writes below.
  fs::create_directories(data_dir / kPhantomFolder, error);
  const std::vector<bool> written = WriteFilesAtomically(changed);
  for (std::size_t k = 0; k < changed.size(); ++k) {
    if (written[k]) {
      // Only files actually written update the disk copy, so a bank whose write failed stays
      // changed and is written again on the next Save.
      on_disk_[changed_index[k]] = *changed_bank[k];
    } else {
      saved = false;
    }
  }
  return saved;
}

std::vector<RescueFile> PhantomBankFiles::Unsaved(const PhantomBanks& banks) const {
  std::vector<RescueFile> unsaved;
  for (const RecordKind kind : kKinds) {
    for (int number = 0; number < kPhantomBankCount; ++number) {
      const PhantomBank& bank = BankOf(banks, kind, number);
      if (IsUntouched(kind, number, bank) || on_disk_[Index(kind, number)] == bank) continue;
      // An empty data folder gives a path relative to it: the Phantom folder plus the file name.
      const std::filesystem::path file = PhantomBankFile({}, kind, number);
      unsaved.push_back({file.generic_string(), EncodePhantomBank(kind, bank)});
    }
  }
  return unsaved;
}

}  // namespace vexlo
