/*
 * Classifies the program's files from their lower-case extension, their byte length and, for
 * 265-byte files, the message id at index 4. It also classifies raw dump bytes by length, id and
 * location byte. RecognizeFile tries the two library extensions first and then switches on the
 * length; only the single-record length consults the extension and then the id. DumpKind ignores
 * the name and checks the contents themselves.
 */
#include "library/file_kind.h"

#include <algorithm>
#include <cctype>

#include "core/sound_record.h"
#include "core/workspace.h"
#include "library/bank_files.h"
#include "midi/messages.h"
#include "waves/wave_files.h"

namespace vexlo {
namespace {

bool IsLibraryLength(std::uintmax_t length, std::uintmax_t max_records) {
  // A library is a whole number of records up to the limit: with 256-byte records, 512 bytes is
  // two records and passes, 0 bytes passes as an empty library, and 300 bytes falls through to the
  // length switch.
  return length % kRecordSize == 0 && length / kRecordSize <= max_records;
}

FileKind SingleDumpKind(std::optional<int> message_id) {
  // With no id supplied, a 265-byte file of no known extension is unknown.
  if (!message_id) return FileKind::kUnknown;
  switch (*message_id) {
    case msg::kSoundDumpId: return FileKind::kSingleSound;
    case msg::kMultiDumpId: return FileKind::kSingleMulti;
    case msg::kWavetableDumpId: return FileKind::kSingleWavetable;
    default: return FileKind::kUnknown;
  }
}

FileKind SingleFileKind(const std::string& extension, std::optional<int> message_id) {
  // A known single-record extension decides on its own, whatever id the bytes carry.
  if (extension == ".zss") return FileKind::kSingleSound;
  if (extension == ".zsm") return FileKind::kSingleMulti;
  if (extension == ".zwt") return FileKind::kSingleWavetable;
  return SingleDumpKind(message_id);
}

// A bank dump says which bank by its id and "all" by its location byte.
bool IsBankDump(std::string_view contents, int message_id) {
  // Index 5 lies inside the contents because DumpKind calls this only for the two bank-dump
  // lengths.
  return MessageId(contents) == message_id && static_cast<unsigned char>(contents[5]) == msg::kAll;
}

}  // namespace

std::string LowerExtension(const std::filesystem::path& name) {
  std::string extension = name.extension().string();
  // The cast to unsigned char keeps tolower defined for bytes above 127.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

FileKind RecognizeFile(const std::filesystem::path& name, std::uintmax_t length,
                       std::optional<int> message_id) {
  const std::string extension = LowerExtension(name);
  // Checked before the switch, so a ".zsl" of exactly 256 records (65536 bytes, the sound-banks
  // length) is a library, as is a ".zml" of 128 records (32768 bytes).
  if (extension == ".zsl" && IsLibraryLength(length, kBankCount * kSoundsPerBank)) return FileKind::kSoundLibrary;
  if (extension == ".zml" && IsLibraryLength(length, kMultiCount)) return FileKind::kMultiLibrary;
  switch (length) {
    case kSoundBanksLength: return FileKind::kSoundBanks;
    case msg::kSoundBanksDumpLength: return FileKind::kSoundBanksDump;
    case kMultiBankLength: return FileKind::kMultiBank;
    case msg::kMultiBankDumpLength: return FileKind::kMultiBankDump;
    // Three kinds share 265 bytes, so only here do the extension and the id matter.
    case kSingleFileLength: return SingleFileKind(extension, message_id);
    case kUserWavesLength: return FileKind::kUserWaves;
    case kUserWavetablesLength: return FileKind::kUserWavetables;
    case kWaveCacheLength: return FileKind::kWaveCache;
    case kWavetableCacheLength: return FileKind::kWavetableCache;
    default: return FileKind::kUnknown;
  }
}

std::optional<int> MessageId(std::string_view contents) {
  // Fewer than five bytes hold no id byte.
  if (contents.size() < 5) return std::nullopt;
  return static_cast<unsigned char>(contents[4]);
}

FileKind DumpKind(std::string_view contents) {
  // Only three lengths can be dumps; the single length is judged by its id alone, and the bank
  // lengths also by the location byte.
  switch (contents.size()) {
    case kSingleFileLength: return SingleDumpKind(MessageId(contents));
    case msg::kSoundBanksDumpLength:
      return IsBankDump(contents, msg::kSoundDumpId) ? FileKind::kSoundBanksDump : FileKind::kUnknown;
    case msg::kMultiBankDumpLength:
      return IsBankDump(contents, msg::kMultiDumpId) ? FileKind::kMultiBankDump : FileKind::kUnknown;
    default: return FileKind::kUnknown;
  }
}

}  // namespace vexlo
