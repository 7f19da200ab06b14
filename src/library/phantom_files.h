#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "core/phantom_banks.h"
#include "library/library_files.h"
#include "library/rescue_copy.h"

namespace vexlo {

// The Phantom banks kept in the data folder between runs: one file per bank
// that holds a record or has a name of the user's, in the folder "phantom".
// A file: "VXPHANTM", the kind ('S' or 'M'), version 1, the name's length and
// bytes, a map of the filled slots (one bit each, slot 0 in the first byte's
// lowest bit), the records of the filled slots back to back, and a CRC-32 of
// all before it (4 bytes, lowest first).
inline constexpr const char* kPhantomFolder = "phantom";

// "phantom/sounds-01.vxp" .. "phantom/multis-15.vxp" under the data folder.
std::filesystem::path PhantomBankFile(const std::filesystem::path& data_dir, RecordKind kind, int number);

Bytes EncodePhantomBank(RecordKind kind, const PhantomBank& bank);
// Nothing for contents that are not such a file, whole and undamaged.
std::optional<PhantomBank> DecodePhantomBank(RecordKind kind, std::string_view contents);

// A kept bank as a listing shows it.
struct PhantomFileEntry {
  std::filesystem::path file;
  RecordKind kind = RecordKind::kSound;
  int number = 0;  // 0..14
  bool damaged = false;
  std::string name;
  int records = 0;
};
// The bank files in the data folder, sounds 1..15 then multis 1..15.
std::vector<PhantomFileEntry> ListPhantomFiles(const std::filesystem::path& data_dir);

// Reads the banks at start and writes them at exit, each file whole or not at
// all; a bank as it was read (or last written) is not written again.
class PhantomBankFiles {
 public:
  // Every bank from its file; a bank without a file keeps what it holds. A
  // damaged file is put aside as "<file>.damaged" (so the next write keeps
  // it) and its bank stays empty; returns the text to show about them, or
  // nothing when every file was read.
  std::optional<std::string> Load(const std::filesystem::path& data_dir, PhantomBanks& banks);
  // Writes the banks that changed; a bank empty under its first name has no
  // file. False when a file could not be written or removed.
  bool Save(const std::filesystem::path& data_dir, const PhantomBanks& banks);
  // The bank files a failed Save could not write, named as under the data
  // folder ("phantom/sounds-01.vxp"), for a rescue copy.
  std::vector<RescueFile> Unsaved(const PhantomBanks& banks) const;

 private:
  // The bank each file holds now (none: no file), sounds then multis: an
  // unchanged bank is told by comparing, without encoding it.
  std::array<std::optional<PhantomBank>, 2 * kPhantomBankCount> on_disk_;
};

}  // namespace vexlo
