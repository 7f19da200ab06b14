/*
 * Turns a file the user dropped into a DroppedFile. ReadDroppedFile reads the whole file and lets
 * RecognizeFile choose its kind from the path, the length and the message id. For bank and library
 * files the bytes are cut straight into kRecordSize records; single and bank dumps go through
 * AddDump. A file that is not one dump of its length, or an unknown file that looks like SysEx, is
 * read message by message by ReadMessages. Both record lists are then checked with GarbageRefusal,
 * and a refusal empties both. DoesNotFit, NoneFits and NotPlaced turn the result into sentences
 * for the place where the records were dropped.
 */
#include "library/dropped_file.h"

#include "core/file_io.h"
#include "core/sound_record.h"
#include "core/texts.h"
#include "core/workspace.h"
#include "library/bank_files.h"
#include "library/file_kind.h"
#include "library/garbage_records.h"
#include "midi/messages.h"
#include "midi/sysex_file.h"

namespace vexlo {

namespace {

// A dump of the instrument: F0, Waldorf, the MicroWave.
bool IsInstrumentMessage(std::string_view message) {
  // Requires more than five bytes because IsWaveDump reads message[4]; a shorter message is
  // skipped before that index is touched.
  return message.size() > 5 && static_cast<unsigned char>(message[0]) == 0xF0 &&
         static_cast<unsigned char>(message[1]) == 0x3E && static_cast<unsigned char>(message[2]) == 0x0E;
}

// Called only after IsInstrumentMessage, whose length check makes index 4 valid.
bool IsWaveDump(std::string_view message) {
  return message[4] == msg::kWaveDumpId || message[4] == msg::kWavetableDumpId;
}

// Takes whole kRecordSize pieces from the start. A trailing piece shorter than a record is
// dropped, so two and a half records' worth of bytes give two records, and an empty view gives
// none.
std::vector<Bytes> Records(std::string_view joined) {
  std::vector<Bytes> records;
  for (std::size_t at = 0; at + kRecordSize <= joined.size(); at += kRecordSize) {
    records.emplace_back(joined.substr(at, kRecordSize));
  }
  return records;
}

// The records of one dump into `file`; false when the bytes are no dump the program reads.
bool AddDump(std::string_view dump, DroppedFile& file) {
  // A bank dump adds every record of its data in file order; a single dump adds one record to the
  // matching list.
  switch (DumpKind(dump)) {
    case FileKind::kSingleSound: file.sounds.push_back(*RecordFromSingleFile(dump)); return true;
    case FileKind::kSingleMulti: file.multis.push_back(*RecordFromSingleFile(dump)); return true;
    case FileKind::kSoundBanksDump: {
      const std::vector<Bytes> banks = Records(*SoundBanksFromFile(dump));
      file.sounds.insert(file.sounds.end(), banks.begin(), banks.end());
      return true;
    }
    case FileKind::kMultiBankDump: {
      const std::vector<Bytes> bank = Records(*MultiBankFromFile(dump));
      file.multis.insert(file.multis.end(), bank.begin(), bank.end());
      return true;
    }
    default: return false;
  }
}

// Only dumps that AddDump accepts are counted in `dumps`. Wave and wavetable dumps are counted in
// file.wave_dumps before AddDump is tried, so they never count as dumps.
void ReadMessages(std::string_view contents, DroppedFile& file) {
  int bank_dumps = 0;
  int dumps = 0;
  for (const std::string_view message : SysexMessagesIn(contents)) {
    if (!IsInstrumentMessage(message)) continue;
    if (IsWaveDump(message)) ++file.wave_dumps;
    if (!AddDump(message, file)) continue;
    ++dumps;
    const FileKind kind = DumpKind(message);
    if (kind == FileKind::kSoundBanksDump || kind == FileKind::kMultiBankDump) ++bank_dumps;
  }
  // One bank dump alone is a bank file in SysEx form.
  if (dumps == 1 && bank_dumps == 1) {
    // Only the list that the one bank dump filled gets its bank flag. One bank dump next to a
    // single dump gives dumps == 2, so neither flag is set.
    file.sound_banks = !file.sounds.empty();
    file.multi_bank = !file.multis.empty();
  }
  // Set only when nothing was added, so one readable dump among unreadable messages is enough for
  // the file to be taken.
  if (dumps == 0) file.refusal = file.Name() + " holds no sound or multi dump of the MicroWave.";
}

// Non-null only for the wave kinds. ReadDroppedFile returns at once for those, with sounds, multis
// and refusal empty, so DoesNotFit sends the user to the Wave Library's editor.
const char* WavesHeld(FileKind kind) {
  switch (kind) {
    case FileKind::kSingleWavetable: return "a wavetable";
    case FileKind::kUserWaves: return "user waves";
    case FileKind::kUserWavetables: return "user wavetables";
    case FileKind::kWaveCache: return "the wave cache";
    case FileKind::kWavetableCache: return "the wavetable cache";
    default: return nullptr;
  }
}

}  // namespace

DroppedFile ReadDroppedFile(const std::filesystem::path& path) {
  DroppedFile file;
  file.path = path;
  // A file that cannot be read is refused before its kind is looked at.
  const std::optional<Bytes> contents = ReadWholeFile(path);
  if (!contents) {
    file.refusal = file.Name() + " could not be read.";
    return file;
  }
  const FileKind kind = RecognizeFile(path, contents->size(), MessageId(*contents));
  if (const char* waves = WavesHeld(kind)) {
    file.waves = waves;
    return file;
  }
  switch (kind) {
    // Bank and library files are records back to back. Only bank files set the bank flags, so the
    // records of a library file are never taken as whole banks.
    case FileKind::kSoundBanks:
      file.sounds = Records(*contents);
      file.sound_banks = true;
      break;
    case FileKind::kMultiBank:
      file.multis = Records(*contents);
      file.multi_bank = true;
      break;
    case FileKind::kSoundLibrary: file.sounds = Records(*contents); break;
    case FileKind::kMultiLibrary: file.multis = Records(*contents); break;
    case FileKind::kSingleSound:
    case FileKind::kSingleMulti:
    case FileKind::kSoundBanksDump:
    case FileKind::kMultiBankDump:
      // Read as the File menu reads it: the dump of its length, whatever its header says.
      if (AddDump(*contents, file)) {
        // A single dump sets neither flag; each bank dump sets only its own.
        file.sound_banks = DumpKind(*contents) == FileKind::kSoundBanksDump;
        file.multi_bank = DumpKind(*contents) == FileKind::kMultiBankDump;
        break;
      }
      // The bytes are not one readable dump, so every SysEx message in them is tried.
      ReadMessages(*contents, file);
      break;
    case FileKind::kUnknown:
      // An unrecognised file is still read as SysEx when it has the .syx extension or starts with
      // F0. Any other is refused, and the sentence gives its size.
      if (LowerExtension(path) != ".syx" && !contents->starts_with('\xF0')) {
        file.refusal = file.Name() + " is no file of the MicroWave (" + std::to_string(contents->size()) + " bytes).";
        return file;
      }
      ReadMessages(*contents, file);
      break;
    default: break;
  }
  // Sounds and multis are checked separately, each joined into one byte string. The first refusal
  // clears both lists, so garbage in either kind means nothing is taken from the file.
  for (const RecordKind records : {RecordKind::kSound, RecordKind::kMulti}) {
    Bytes joined;
    for (const Bytes& record : file.Records(records)) joined += record;
    if (const std::optional<std::string> garbage = GarbageRefusal(records, joined)) {
      file.sounds.clear();
      file.multis.clear();
      file.refusal = file.Name() + " " + *garbage + ".";
      break;
    }
  }
  // Covers kinds the switch leaves alone, and any path that added no records but gave no refusal.
  if (file.refusal.empty() && file.sounds.empty() && file.multis.empty()) {
    file.refusal = file.Name() + " holds no sounds or multis.";
  }
  return file;
}

// Checked in order: wave file, refusal, records of `kind`. For a file from ReadDroppedFile,
// reaching the last line means it holds records of only the other kind, because an empty file
// always carries a refusal.
std::string DoesNotFit(const DroppedFile& file, RecordKind kind) {
  if (!file.waves.empty()) return file.Name() + " holds " + file.waves + ": the Wave Library's editor loads it.";
  if (!file.refusal.empty()) return file.refusal;
  if (!file.Records(kind).empty()) return {};
  return kind == RecordKind::kSound ? file.Name() + " holds multis, not sounds."
                                    : file.Name() + " holds sounds, not multis.";
}

// Returns at the first file that fits, so the files after it are not read. Otherwise every file is
// read, and the sentence of the first one is kept.
std::string NoneFits(const std::vector<std::filesystem::path>& files, RecordKind kind) {
  std::string first;
  for (const std::filesystem::path& path : files) {
    std::string refused = DoesNotFit(ReadDroppedFile(path), kind);
    if (refused.empty()) return {};
    if (first.empty()) first = std::move(refused);
  }
  return first;
}

// Counts what was not placed: records of the other kind plus wave dumps. With sounds placed, 3
// multis and 1 wave dump make 4, so "were" is used; 0 multis and 1 wave dump make 1, so "was" is
// used.
std::string NotPlaced(const DroppedFile& file, RecordKind placed) {
  const bool sounds = placed == RecordKind::kSound;
  const std::size_t records = sounds ? file.multis.size() : file.sounds.size();
  std::vector<std::string> others;
  if (records != 0) others.push_back(sounds ? Counted(records, "multi", "multis") : Counted(records, "sound", "sounds"));
  if (file.wave_dumps != 0) others.push_back(Counted(file.wave_dumps, "wave dump", "wave dumps"));
  if (others.empty()) return {};
  std::string text = others.front();
  if (others.size() == 2) text += " and " + others.back();
  const bool one = records + file.wave_dumps == 1;
  return text + " in the file " + (one ? "was" : "were") + " not placed here";
}

}  // namespace vexlo
