/*
 * Converts between bank or dump file contents and the in-memory sound and multi banks. Loaded
 * files are cut down to joined records, since BankFromFile strips a dump's header and trailer by
 * length alone. RecordAt then slices those records into 256-byte slots. The other way, slots are
 * joined and either wrapped by msg::DumpImage as dump files or written raw as working files.
 * Length is the only check made: headers, checksums and record contents are never examined.
 */
#include "library/bank_files.h"

#include "core/file_io.h"
#include "midi/messages.h"

namespace vexlo {
namespace {

constexpr std::string_view kMemoryImageHeader = "dupekon";
constexpr std::size_t kBankLength = kSoundsPerBank * kRecordSize;

// The 256 bytes of record n from offset, or as much of them as the image holds.
Bytes RecordAt(std::string_view image, std::size_t offset, int n) {
  // Slot n of a bank that begins at offset. A start at or past the image's end gives an empty
  // record, and substr shortens a last partial one.
  const std::size_t start = offset + n * kRecordSize;
  if (start >= image.size()) return {};
  return Bytes(image.substr(start, kRecordSize));
}

std::optional<Bytes> BankFromFile(std::string_view contents, std::size_t bank_length) {
  if (contents.size() == bank_length) return Bytes(contents);
  // A dump wraps the records in its header in front and two bytes after, e.g. 65536 + 7 + 2 =
  // 65545 for both sound banks.
  if (contents.size() == bank_length + msg::kDumpHeaderLength + 2) {
    return Bytes(contents.substr(msg::kDumpHeaderLength, bank_length));
  }
  return std::nullopt;
}

}  // namespace

Bytes BankImageFromFile(const Bytes& file_contents) {
  // A full dump already carries its header, so it is the image as is. Anything else gets the seven
  // characters of "dupekon" in front, so both forms put the records at the offset
  // InstallSoundBanks skips.
  if (file_contents.size() == msg::kSoundBanksDumpLength) return file_contents;
  return Bytes(kMemoryImageHeader) + file_contents;
}

void InstallSoundBanks(std::string_view bank_image, SoundBanks& banks) {
  for (int b = 0; b < kBankCount; ++b) {
    for (int n = 0; n < kSoundsPerBank; ++n) {
      // Bank b begins after the header plus b whole banks, e.g. bank 1, slot 0 sits at the header
      // length + 32768 (128 × 256).
      banks[b][n] = RecordAt(bank_image, msg::kDumpHeaderLength + b * kBankLength, n);
    }
  }
}

Bytes JoinSoundBanks(const SoundBanks& banks) {
  Bytes joined;
  joined.reserve(kSoundBanksLength);
  for (const SoundBank& bank : banks) {
    for (const Bytes& sound : bank) joined += sound;
  }
  return joined;
}

Bytes JoinMultiBank(const MultiBank& bank) {
  Bytes joined;
  joined.reserve(kMultiBankLength);
  for (const Bytes& multi : bank) joined += multi;
  return joined;
}

void InstallMultiBank(std::string_view image, MultiBank& bank) {
  // Unlike the sound-bank image, this one has no header: record n starts at 256 × n.
  for (int n = 0; n < kMultiCount; ++n) bank[n] = RecordAt(image, 0, n);
}

std::optional<Bytes> SoundBanksFromFile(std::string_view contents) {
  return BankFromFile(contents, kSoundBanksLength);
}

std::optional<Bytes> MultiBankFromFile(std::string_view contents) {
  return BankFromFile(contents, kMultiBankLength);
}

std::optional<Bytes> SingleSoundFile(int device_id, int bank, int number, std::string_view record) {
  // Refusing partial records keeps the file at the single-file length of 265 bytes.
  if (record.size() != kRecordSize) return std::nullopt;
  return msg::DumpImage(device_id, msg::kSoundDumpId, bank, number, record);
}

std::optional<Bytes> SingleMultiFile(int device_id, int number, std::string_view record) {
  if (record.size() != kRecordSize) return std::nullopt;
  return msg::DumpImage(device_id, msg::kMultiDumpId, msg::kMultiLocation, number, record);
}

Bytes SoundBanksDumpFile(int device_id, std::string_view banks) {
  return msg::DumpImage(device_id, msg::kSoundDumpId, msg::kAll, 0, banks);
}

Bytes MultiBankDumpFile(int device_id, std::string_view multis) {
  return msg::DumpImage(device_id, msg::kMultiDumpId, msg::kAll, 0, multis);
}

std::optional<Bytes> RecordFromSingleFile(std::string_view contents) {
  if (contents.size() != kSingleFileLength) return std::nullopt;
  return Bytes(contents.substr(msg::kDumpHeaderLength, kRecordSize));
}

bool WriteWorkingSoundBanks(const std::filesystem::path& data_dir, std::string_view banks) {
  // The length is checked before writing, so a wrong length never replaces the file already there.
  if (banks.size() != kSoundBanksLength) return false;
  return WriteFileAtomically(data_dir / kWorkingSoundFile, Bytes(banks));
}

bool WriteWorkingMultiBank(const std::filesystem::path& data_dir, std::string_view multis) {
  if (multis.size() != kMultiBankLength) return false;
  return WriteFileAtomically(data_dir / kWorkingMultiFile, Bytes(multis));
}

}  // namespace vexlo
