/*
 * Reads a file named on the command line and decides what it is, refusing anything the other
 * commands should not take with one "vexlo-cli: FILE: reason" line. ReadKnownFile checks its steps
 * in order: the path exists and is a regular file, it is read whole, and its kind is recognised
 * from path, size and MessageId. It then checks that a dump kind really holds that dump and that
 * record files pass GarbageRefusal. ReadSoundOperand builds on it to pick one sound from a single
 * sound file or from sound banks by an A001..B128 location, and KindText and KindInText name kinds
 * in those messages.
 */
#include "cli_file.h"

#include <cctype>
#include <ostream>
#include <system_error>

#include "cli.h"
#include "core/file_io.h"
#include "core/sound_record.h"
#include "core/texts.h"
#include "library/bank_files.h"
#include "library/garbage_records.h"

namespace vexlo::cli {
namespace {

// The kinds whose contents are one dump; for these ReadKnownFile compares the kind against
// DumpKind of the bytes.
bool IsDump(FileKind kind) {
  switch (kind) {
    case FileKind::kSingleSound:
    case FileKind::kSingleMulti:
    case FileKind::kSingleWavetable:
    case FileKind::kSoundBanksDump:
    case FileKind::kMultiBankDump: return true;
    default: return false;
  }
}

// Why the records of a sound or multi file are refused; nothing for a file
// that may be read, or that holds no such records.
std::optional<std::string> GarbageIn(const KnownFile& file) {
  const Bytes& contents = file.contents;
  // Dump kinds are first unpacked to their records, so GarbageRefusal sees the same record bytes
  // it sees for the plain bank and library files.
  switch (file.kind) {
    case FileKind::kSoundBanks:
    case FileKind::kSoundLibrary: return GarbageRefusal(RecordKind::kSound, contents);
    case FileKind::kSoundBanksDump: return GarbageRefusal(RecordKind::kSound, *SoundBanksFromFile(contents));
    case FileKind::kSingleSound: return GarbageRefusal(RecordKind::kSound, *RecordFromSingleFile(contents));
    case FileKind::kMultiBank:
    case FileKind::kMultiLibrary: return GarbageRefusal(RecordKind::kMulti, contents);
    case FileKind::kMultiBankDump: return GarbageRefusal(RecordKind::kMulti, *MultiBankFromFile(contents));
    case FileKind::kSingleMulti: return GarbageRefusal(RecordKind::kMulti, *RecordFromSingleFile(contents));
    default: return std::nullopt;
  }
}

// "A001" .. "B128": the index into both banks joined.
std::optional<int> BankLocation(std::string_view text) {
  // Exactly four characters with an upper-case bank letter, so "a001" or "A01" is refused; "A001"
  // gives 0 and "B005" gives kSoundsPerBank + 4.
  if (text.size() != 4 || (text[0] != 'A' && text[0] != 'B')) return std::nullopt;
  // ParseWhole takes leading zeros ("001" is 1); a minus sign parses but then fails the range
  // check below.
  const std::optional<int> number = ParseWhole<int>(text.substr(1));
  if (!number || *number < 1 || *number > kSoundsPerBank) return std::nullopt;
  return (text[0] == 'A' ? 0 : kSoundsPerBank) + *number - 1;
}

}  // namespace

// Only the text passes through PrintableText; the newline is appended after it, and the whole line
// goes out in one insertion.
void Tell(std::ostream& err, std::string_view text) { err << "vexlo-cli: " + PrintableText(text) + '\n'; }

// Always returns kExitError, so a command can end with return Fail(...).
int Fail(std::ostream& err, const std::filesystem::path& file, std::string_view reason) {
  Tell(err, file.string() + ": " + std::string(reason));
  return kExitError;
}

std::optional<KnownFile> ReadKnownFile(const std::filesystem::path& file, std::ostream& err) {
  std::error_code error;
  // With an error_code, status does not throw; a failed lookup gives a status that exists()
  // reports false, so an unreadable path also ends as "no such file".
  const auto status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) {
    Fail(err, file, "no such file");
    return std::nullopt;
  }
  // A directory or device is refused before ReadWholeFile is tried.
  if (!std::filesystem::is_regular_file(status)) {
    Fail(err, file, "not a regular file");
    return std::nullopt;
  }
  std::optional<Bytes> contents = ReadWholeFile(file);
  if (!contents) {
    Fail(err, file, "cannot read the file");
    return std::nullopt;
  }
  const FileKind kind = RecognizeFile(file, contents->size(), MessageId(*contents));
  if (kind == FileKind::kUnknown) {
    Fail(err, file, "not a file of the program (" + std::to_string(contents->size()) + " bytes)");
    return std::nullopt;
  }
  // The bytes are moved into known; from here on only known.contents holds them.
  KnownFile known{file, std::move(*contents), kind};
  // At a dump's length the file must hold that dump, as the program's loads
  // require: other bytes would be listed, sent or converted as if they were one.
  if (IsDump(kind) && DumpKind(known.contents) != kind) {
    Fail(err, file, "holds no " + KindInText(known));
    return std::nullopt;
  }
  // Nor would a text or random bytes of a fitting length be taken for records.
  if (const std::optional<std::string> refused = GarbageIn(known)) {
    Fail(err, file, *refused);
    return std::nullopt;
  }
  return known;
}

std::optional<Bytes> ReadSoundOperand(const std::string& operand, std::ostream& err) {
  // rfind takes the last colon, so a path that holds colons of its own still splits at the
  // location; when what follows is no valid location, the whole operand is the file name.
  const std::size_t colon = operand.rfind(':');
  std::optional<int> location;
  if (colon != std::string::npos) location = BankLocation(std::string_view(operand).substr(colon + 1));
  const std::string file = location ? operand.substr(0, colon) : operand;
  const std::optional<KnownFile> known = ReadKnownFile(file, err);
  if (!known) return std::nullopt;
  // Without a location only a single sound file is accepted.
  if (!location) {
    if (known->kind == FileKind::kSingleSound) return RecordFromSingleFile(known->contents);
    Fail(err, file, "not a single sound (" + KindInText(*known) + "); name a sound of sound banks as FILE:A001");
    return std::nullopt;
  }
  // Only sound banks and their dump are unpacked; any other kind, a library included, ends in the
  // error below.
  const std::optional<Bytes> banks = known->kind == FileKind::kSoundBanks || known->kind == FileKind::kSoundBanksDump
                                         ? SoundBanksFromFile(known->contents)
                                         : std::nullopt;
  if (!banks) {
    Fail(err, file, "not sound banks (" + KindInText(*known) + ")");
    return std::nullopt;
  }
  // The location is below twice kSoundsPerBank, so the record starts at location * kRecordSize;
  // B001 starts at kSoundsPerBank * kRecordSize.
  return banks->substr(static_cast<std::size_t>(*location) * kRecordSize, kRecordSize);
}

std::string KindText(const KnownFile& file) {
  // The division rounds down; the count is shown only for the two library kinds.
  const std::size_t records = file.contents.size() / kRecordSize;
  switch (file.kind) {
    case FileKind::kSoundBanks: return "Sound banks A and B";
    case FileKind::kSoundBanksDump: return "Sound bank dump";
    case FileKind::kMultiBank: return "Multi bank";
    case FileKind::kMultiBankDump: return "Multi bank dump";
    case FileKind::kSingleSound: return "Single sound";
    case FileKind::kSingleMulti: return "Single multi";
    case FileKind::kSingleWavetable: return "Single wavetable";
    case FileKind::kSoundLibrary: return "Sound library of " + std::to_string(records) + " sounds";
    case FileKind::kMultiLibrary: return "Multi library of " + std::to_string(records) + " multis";
    case FileKind::kUserWaves: return "User waves";
    case FileKind::kUserWavetables: return "User wavetables";
    case FileKind::kWaveCache: return "Wave cache";
    case FileKind::kWavetableCache: return "Wavetable cache";
    // kUnknown, like any kind not listed, ends at the text after the switch.
    case FileKind::kUnknown: break;
  }
  return "Unknown file";
}

std::string KindInText(const KnownFile& file) {
  std::string text = KindText(file);
  // KindText never returns an empty string, so text[0] exists; only the first letter is lowered,
  // "Sound banks A and B" becoming "sound banks A and B".
  text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace vexlo::cli
