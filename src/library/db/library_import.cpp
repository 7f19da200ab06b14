/*
 * Turns files and folders into records for the sound library. ImportPaths expands the paths into a
 * list of files and reads each file whole. RecordsInFile chooses a reader by extension and by the
 * kind RecognizeFile derives from length and message id; each record it yields carries a place
 * made of the absolute path and the slot. A file without records, or with records of out-of-range
 * values, is reported as skipped with its refusal. The others go to library.Add with their counts
 * summed, and progress after each file can stop the loop.
 */
#include "library/db/library_import.h"

#include <algorithm>
#include <system_error>

#include "core/file_io.h"
#include "core/sound_record.h"
#include "core/texts.h"
#include "core/workspace.h"
#include "library/bank_files.h"
#include "library/file_kind.h"
#include "library/garbage_records.h"
#include "library/phantom_files.h"
#include "midi/sysex_file.h"

namespace fs = std::filesystem;

namespace vexlo {
namespace {

// Where a sound sits in a Phantom bank or in both banks joined: "A001" .. "B128".
std::string SoundSlot(int k) { return BankRowText(k / kSoundsPerBank, k % kSoundsPerBank); }
// Multi slots use the program's number texts while there is one for k; past those, k + 1 as
// digits, so a long multi library still gets distinct places.
std::string NumberSlot(int k) { return k < kMultiCount ? NumberTexts()[k] : std::to_string(k + 1); }

// Joined records, one place each: "<prefix> <slot>".
void AddRecords(RecordKind kind, std::string_view records, bool bank_slots, OriginKind origin,
                const std::string& prefix, std::vector<SeenRecord>& out) {
  // Only whole records are taken: the integer division drops a trailing partial record, e.g. 600
  // bytes give two records.
  const int count = static_cast<int>(records.size() / kRecordSize);
  for (int k = 0; k < count; ++k) {
    const std::string slot = bank_slots ? SoundSlot(k) : NumberSlot(k);
    out.push_back({kind, Bytes(records.substr(k * kRecordSize, kRecordSize)), origin, prefix + " " + slot});
  }
}

// The records of one dump (a single record or a whole bank) under `place`;
// false when the bytes are no such dump.
bool AddDump(std::string_view dump, const std::string& place, std::vector<SeenRecord>& out) {
  // Each reader below is dereferenced without a check, so DumpKind must name a kind only for bytes
  // that reader accepts.
  switch (DumpKind(dump)) {
    case FileKind::kSingleSound:
      out.push_back({RecordKind::kSound, *RecordFromSingleFile(dump), OriginKind::kFile, place});
      return true;
    case FileKind::kSingleMulti:
      out.push_back({RecordKind::kMulti, *RecordFromSingleFile(dump), OriginKind::kFile, place});
      return true;
    case FileKind::kSoundBanksDump:
      AddRecords(RecordKind::kSound, *SoundBanksFromFile(dump), true, OriginKind::kFile, place, out);
      return true;
    case FileKind::kMultiBankDump:
      AddRecords(RecordKind::kMulti, *MultiBankFromFile(dump), false, OriginKind::kFile, place, out);
      return true;
    default: return false;
  }
}

FileRecords PhantomRecords(const fs::path& file, std::string_view contents, const std::string& place) {
  // A Phantom file holds multis when its name begins with "multis"; any other name is read as
  // sounds.
  const RecordKind kind = file.filename().string().starts_with("multis") ? RecordKind::kMulti : RecordKind::kSound;
  const std::optional<PhantomBank> bank = DecodePhantomBank(kind, contents);
  if (!bank) return {{}, "is no Phantom bank file, or it is damaged"};
  FileRecords found;
  for (std::size_t k = 0; k < bank->entries.size(); ++k) {
    // Empty or partial slots are passed over, but the slot text still comes from the entry's
    // position, so the numbering does not shift.
    if (!IsWholeRecord(bank->entries[k])) continue;
    const int slot = static_cast<int>(k);
    found.records.push_back({kind, bank->entries[k], OriginKind::kPhantom,
                             place + " " + (kind == RecordKind::kSound ? SoundSlot(slot) : "M" + NumberSlot(slot))});
  }
  if (found.records.empty()) found.refusal = "holds no records";
  return found;
}

FileRecords SyxRecords(std::string_view contents, const std::string& place) {
  FileRecords found;
  const std::vector<std::string_view> messages = SysexMessagesIn(contents);
  for (std::size_t k = 0; k < messages.size(); ++k) {
    // A lone message takes the file's place as is. With several, each gets "#n" counted from 1,
    // and messages that are no dump are passed over without a refusal.
    AddDump(messages[k], messages.size() == 1 ? place : place + " #" + std::to_string(k + 1), found.records);
  }
  if (found.records.empty()) found.refusal = "holds no sound or multi dump";
  return found;
}

// The same refusal the program's loads give to records full of values out of range.
std::optional<std::string> Garbage(const std::vector<SeenRecord>& records) {
  // Sounds and multis are judged apart, each kind's records joined as a load would see them; the
  // first refusal found is returned.
  for (const RecordKind kind : {RecordKind::kSound, RecordKind::kMulti}) {
    Bytes joined;
    for (const SeenRecord& seen : records) {
      if (seen.kind == kind) joined += seen.record;
    }
    if (std::optional<std::string> refusal = GarbageRefusal(kind, joined)) return refusal;
  }
  return std::nullopt;
}

bool IsImportedName(const fs::path& file) {
  static const char* const kExtensions[] = {".zsb", ".zmb", ".zss", ".zsm", ".zsl", ".zml", ".syx", ".vxp"};
  const std::string extension = LowerExtension(file);
  const std::string name = file.filename().string();
  // The working-bank files are accepted by exact name, since their ".dat" extension is not in the
  // list.
  return std::find(std::begin(kExtensions), std::end(kExtensions), extension) != std::end(kExtensions) ||
         name == kWorkingSoundFile || name == kWorkingMultiFile;
}

// The files named and those below the folders named, each folder's in name order.
std::vector<fs::path> FilesToImport(std::span<const fs::path> paths, std::vector<SkippedFile>& skipped) {
  std::vector<fs::path> files;
  for (const fs::path& path : paths) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
      std::vector<fs::path> below;
      // skip_permission_denied passes over folders that cannot be opened. Any other error stops
      // the walk, keeps the files found so far and reports the folder.
      for (fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, error), end;
           !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && IsImportedName(it->path())) below.push_back(it->path());
      }
      if (error) skipped.push_back({path, "cannot read the whole folder: " + error.message()});
      // Each folder's files are sorted on their own, so the named paths keep their given order.
      std::sort(below.begin(), below.end());
      files.insert(files.end(), below.begin(), below.end());
    } else if (fs::is_regular_file(path, error)) {
      files.push_back(path);
    } else {
      // A missing path, or one that is neither folder nor regular file, is skipped with its
      // reason; the error code keeps exists from throwing.
      skipped.push_back({path, fs::exists(path, error) ? "not a regular file" : "no such file"});
    }
  }
  return files;
}

}  // namespace

FileRecords RecordsInFile(const fs::path& file, std::string_view contents) {
  // An absolute, normalized place gives the same file the same place however its path was written.
  const std::string place = fs::absolute(file).lexically_normal().string();
  const std::string extension = LowerExtension(file);
  // A ".vxp" file goes straight to the Phantom reader, before any recognizing by length.
  if (extension == ".vxp") return PhantomRecords(file, contents, place);
  FileRecords found;
  const FileKind kind = RecognizeFile(file, contents.size(), MessageId(contents));
  switch (kind) {
    case FileKind::kSoundBanks:
      AddRecords(RecordKind::kSound, contents, true, OriginKind::kFile, place, found.records);
      break;
    case FileKind::kMultiBank:
      AddRecords(RecordKind::kMulti, contents, false, OriginKind::kFile, place, found.records);
      break;
    case FileKind::kSoundLibrary:
      // A sound library lists records one after another, so its places are numbers rather than A/B
      // bank slots.
      AddRecords(RecordKind::kSound, contents, false, OriginKind::kFile, place, found.records);
      break;
    case FileKind::kMultiLibrary:
      AddRecords(RecordKind::kMulti, contents, false, OriginKind::kFile, place, found.records);
      break;
    case FileKind::kSingleSound:
    case FileKind::kSingleMulti:
    case FileKind::kSoundBanksDump:
    case FileKind::kMultiBankDump:
      // At a dump's length the file must hold that dump, as the program's loads require.
      if (DumpKind(contents) != kind && extension != ".syx") return {{}, "holds no dump of its length's kind"};
      if (extension == ".syx") return SyxRecords(contents, place);
      AddDump(contents, place, found.records);
      break;
    default:
      // A ".syx" file of any other length may still hold several dumps, so it is searched message
      // by message.
      if (extension == ".syx") {
        found = SyxRecords(contents, place);
        break;
      }
      return {{}, "holds no sounds or multis (" + std::to_string(contents.size()) + " bytes)"};
  }
  // If either kind is full of out-of-range values, the whole file is refused, records of the other
  // kind included.
  if (std::optional<std::string> refusal = Garbage(found.records)) return {{}, *refusal};
  // A reader that found nothing without giving a reason is refused here, so an empty result never
  // counts as an imported file.
  if (found.records.empty() && found.refusal.empty()) found.refusal = "holds no records";
  return found;
}

ImportReport ImportPaths(SoundLibrary& library, std::span<const fs::path> paths,
                         const ImportProgressCallback& progress) {
  ImportReport report;
  const std::vector<fs::path> files = FilesToImport(paths, report.skipped);
  for (std::size_t k = 0; k < files.size(); ++k) {
    const fs::path& file = files[k];
    const std::optional<Bytes> contents = ReadWholeFile(file);
    // A file that cannot be read is skipped, just like one that holds nothing.
    FileRecords found = contents ? RecordsInFile(file, *contents) : FileRecords{{}, "cannot read the file"};
    if (!found.refusal.empty()) {
      report.skipped.push_back({file, found.refusal});
    } else {
      // Only files with records reach the library, and their sound and multi counts, new ones
      // included, are summed into the total.
      const AddCounts counts = library.Add(found.records);
      report.files.push_back({file, counts});
      report.total.sounds += counts.sounds;
      report.total.new_sounds += counts.new_sounds;
      report.total.multis += counts.multis;
      report.total.new_multis += counts.new_multis;
    }
    // A cancel after the last file is ignored, so cancelled is set only when files were really
    // left undone.
    if (progress && !progress({static_cast<int>(k + 1), static_cast<int>(files.size()), file}) &&
        k + 1 < files.size()) {
      report.cancelled = true;
      break;
    }
  }
  return report;
}

}  // namespace vexlo
