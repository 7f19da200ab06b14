/*
 * Carries out the File menu's loads and saves of sound banks, the multi bank, single sounds and
 * single multis. Every dialog goes through FileDialogSteps, which switches both MIDI inputs off
 * while the dialog is shown and moves the work folder after a choice. Each load passes a
 * LoadedFile that names the lengths and the dump kind it accepts. LookAt checks a file's length,
 * dump kind and records before its bytes are taken. AskForFile repeats the dialog until a file
 * passes, and TakeFile tries a given path once. The Use functions record a history step, install
 * the records and inform the observer; saves join the bank records and write them atomically.
 */
#include "library/file_commands.h"

#include "core/file_io.h"
#include "core/sound_record.h"
#include "core/texts.h"
#include "library/bank_files.h"
#include "library/file_kind.h"
#include "library/garbage_records.h"
#include "library/librarian_ops.h"
#include "library/unstored_edits.h"
#include "midi/incoming_handler.h"
#include "midi/messages.h"
#include "multi/edit_multi.h"
#include "multi/multi_record.h"

namespace vexlo {

// What one load accepts. file_length is matched only when it is non-zero, dump_length always.
// dump_kind is what DumpKind must report for a file of dump_length.
struct LoadedFile {
  std::size_t file_length;  // the form without a header; 0 when there is none
  std::size_t dump_length;
  FileKind dump_kind;
  RecordKind records;
  const char* lengths;    // "a single sound file is 265 bytes"
  const char* dump_name;  // "a sound dump"
};

namespace {

using Kind = FileDialogRequest::Kind;

// initial_directory is left empty here; FileDialogSteps fills it from work_dir.
FileDialogRequest Request(Kind kind, std::string title, std::string filter, std::string extension) {
  FileDialogRequest request;
  request.kind = kind;
  request.title = std::move(title);
  request.filter = std::move(filter);
  request.default_extension = std::move(extension);
  return request;
}

// Switches both inputs off for its lifetime, and on again on every way out.
class InputsOff {
 public:
  InputsOff(MidiInput& a, MidiInput& b) : a_(a), b_(b) {
    a_.SetEnabled(false);
    b_.SetEnabled(false);
  }
  InputsOff(const InputsOff&) = delete;
  InputsOff& operator=(const InputsOff&) = delete;
  ~InputsOff() {
    a_.SetEnabled(true);
    b_.SetEnabled(true);
  }

 private:
  MidiInput& a_;
  MidiInput& b_;
};

// The file as the user chose it, in messages and on the status line.
std::string Shown(const std::filesystem::path& path) { return path.filename().string(); }

// What a single dump holds, inside a sentence; nothing for other kinds.
const char* Holding(FileKind kind) {
  // A null result makes LookAt use the plain "is not <dump_name>" sentence, which is what bank
  // loads and other kinds get.
  switch (kind) {
    case FileKind::kSingleSound: return "a sound";
    case FileKind::kSingleMulti: return "a multi";
    case FileKind::kSingleWavetable: return "a wavetable";
    default: return nullptr;
  }
}

// Bank loads accept either the headerless file or the dump. The single loads below have
// file_length 0, so they accept only kSingleFileLength.
const LoadedFile kSoundBanks{kSoundBanksLength, msg::kSoundBanksDumpLength, FileKind::kSoundBanksDump,
                             RecordKind::kSound, "sound banks are 65536 bytes, or 65545 bytes as a SysEx dump",
                             "a dump of both sound banks"};
const LoadedFile kMultiBank{kMultiBankLength, msg::kMultiBankDumpLength, FileKind::kMultiBankDump,
                            RecordKind::kMulti, "a multi bank is 32768 bytes, or 32777 bytes as a SysEx dump",
                            "a dump of the multi bank"};
const LoadedFile kSingleSound{0, kSingleFileLength, FileKind::kSingleSound, RecordKind::kSound,
                              "a single sound file is 265 bytes", "a sound dump"};
const LoadedFile kSingleMulti{0, kSingleFileLength, FileKind::kSingleMulti, RecordKind::kMulti,
                              "a single multi file is 265 bytes", "a multi dump"};

// The records of a file of a fitting length: the whole file, or a dump's data
// between its header and its checksum.
std::string_view RecordsIn(std::string_view contents, const LoadedFile& wanted) {
  // Any other length passing here is the headerless file, which is records only. From a dump, the
  // header and the last two bytes are cut off.
  if (contents.size() != wanted.dump_length) return contents;
  return contents.substr(msg::kDumpHeaderLength, wanted.dump_length - msg::kDumpHeaderLength - 2);
}

// The contents of a file the load can take; otherwise the message that says why not.
struct Looked {
  std::optional<Bytes> contents;
  std::string refusal;
};

Looked LookAt(const std::filesystem::path& path, const LoadedFile& wanted) {
  // Matches the dump length, or the headerless length when the load has one.
  const auto fits = [&](std::uintmax_t size) {
    return size == wanted.dump_length || (wanted.file_length != 0 && size == wanted.file_length);
  };
  const std::string file = Shown(path);
  // The length decides before the file is read, so a wrong choice costs no read.
  const auto size = FileLength(path);
  // A size that cannot be found is not refused here. The file is then not read, and the refusal is
  // "could not be read".
  if (size && !fits(*size)) return {{}, file + " is " + std::to_string(*size) + " bytes long; " + wanted.lengths + "."};
  std::optional<Bytes> contents = size ? ReadWholeFile(path) : std::nullopt;
  // The file may have changed between the two looks.
  if (!contents || !fits(contents->size())) return {{}, file + " could not be read."};
  // The kind is checked only at the dump length, because a headerless bank file has no header to
  // check.
  if (const FileKind held = DumpKind(*contents); contents->size() == wanted.dump_length && held != wanted.dump_kind) {
    const char* holding = Holding(held);
    const char* wanted_holding = Holding(wanted.dump_kind);
    // Between the single kinds the message names both contents, as in "holds a multi, not a
    // sound". Bank mismatches get the "is not" sentence.
    if (holding != nullptr && wanted_holding != nullptr) {
      return {{}, file + " holds " + holding + ", not " + wanted_holding + "."};
    }
    return {{}, file + " is not " + wanted.dump_name + "."};
  }
  // Only the records are judged, never the dump header or the trailing bytes.
  if (const auto refused = GarbageRefusal(wanted.records, RecordsIn(*contents, wanted))) {
    return {{}, file + " " + *refused + "."};
  }
  return {std::move(contents), {}};
}

}  // namespace

// `request` is taken by value so that initial_directory can be set without changing the caller's
// copy.
std::optional<std::filesystem::path> FileDialogSteps(FileDialogs& dialogs, MidiInput& instrument_in,
                                                     MidiInput& keyboard_in, std::filesystem::path& work_dir,
                                                     FileDialogRequest request) {
  request.initial_directory = work_dir;
  std::optional<std::filesystem::path> chosen;
  {
    // The inner scope turns the inputs back on as soon as the dialog returns, before work_dir
    // changes and before any file is read.
    InputsOff off(instrument_in, keyboard_in);
    chosen = dialogs.Ask(request);
  }
  // An empty path counts as a cancel and leaves work_dir as it was.
  if (!chosen || chosen->empty()) return std::nullopt;
  // After a folder the next dialog opens in it, after a file beside it.
  work_dir = request.kind == FileDialogRequest::Kind::kFolder ? *chosen : chosen->parent_path();
  return chosen;
}

FileCommands::FileCommands(Workspace& workspace, FileDialogs& dialogs, MidiInput& instrument_in,
                           MidiInput& keyboard_in, WorkspaceObserver& observer, MessageSink& messages)
    : workspace_(workspace),
      dialogs_(dialogs),
      instrument_in_(instrument_in),
      keyboard_in_(keyboard_in),
      observer_(observer),
      messages_(messages) {}

std::optional<std::filesystem::path> FileCommands::FileDialogSteps(const FileDialogRequest& request) {
  return vexlo::FileDialogSteps(dialogs_, instrument_in_, keyboard_in_, workspace_.work_dir, request);
}

std::optional<FileCommands::Chosen> FileCommands::AskForFile(const FileDialogRequest& request,
                                                             const LoadedFile& wanted) {
  // Each refused file shows its message and the dialog opens again, now in the folder of that
  // file, because FileDialogSteps already moved work_dir there.
  for (;;) {
    const auto path = FileDialogSteps(request);
    if (!path) return std::nullopt;
    Looked looked = LookAt(*path, wanted);
    if (looked.contents) return Chosen{*path, std::move(*looked.contents)};
    messages_.ShowMessage(looked.refusal);
  }
}

std::optional<FileCommands::Chosen> FileCommands::TakeFile(const std::filesystem::path& path,
                                                           const LoadedFile& wanted) {
  Looked looked = LookAt(path, wanted);
  if (looked.contents) return Chosen{path, std::move(*looked.contents)};
  messages_.ShowMessage(looked.refusal);
  return std::nullopt;
}

// On failure the status line is left alone and the message shows the full path, not only the file
// name.
bool FileCommands::Write(const std::filesystem::path& path, const Bytes& contents, const std::string& done) {
  if (WriteFileAtomically(path, contents)) {
    observer_.StatusText(done + Shown(path));
    return true;
  }
  messages_.ShowMessage(std::string(kFileNotWritten) + kLineBreak + path.string());
  return false;
}

bool FileCommands::LoadSoundBanks() {
  const auto chosen =
      AskForFile(Request(Kind::kOpen, "Load Sound Banks",
                         "Sound Banks(*.zsb)|*.zsb|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "zsb"),
                 kSoundBanks);
  // UseSoundBanks runs only for an accepted file and always returns true, so the result says
  // whether a file was taken.
  return chosen && UseSoundBanks(*chosen);
}

bool FileCommands::LoadSoundBanksFrom(const std::filesystem::path& path) {
  const auto chosen = TakeFile(path, kSoundBanks);
  return chosen && UseSoundBanks(*chosen);
}

bool FileCommands::UseSoundBanks(const Chosen& chosen) {
  // Recorded before InstallSoundBanks overwrites both banks.
  workspace_.history.Record("Load Sound Banks", workspace_, BankHistory::Scope::SoundBanks());
  InstallSoundBanks(BankImageFromFile(chosen.contents), workspace_.sound_banks);
  observer_.BanksInstalled();
  observer_.FileLoaded(chosen.path, chosen.contents);
  observer_.StatusText("Loaded both sound banks from " + Shown(chosen.path) + " (" +
                       std::to_string(kBankCount * kSoundsPerBank) + " sounds)");
  return true;
}

bool FileCommands::LoadMultiBank() {
  const auto chosen =
      AskForFile(Request(Kind::kOpen, "Load Multi Bank",
                         "Multi Bank(*.zmb)|*.zmb|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "zmb"),
                 kMultiBank);
  return chosen && UseMultiBank(*chosen);
}

bool FileCommands::LoadMultiBankFrom(const std::filesystem::path& path) {
  const auto chosen = TakeFile(path, kMultiBank);
  return chosen && UseMultiBank(*chosen);
}

bool FileCommands::UseMultiBank(const Chosen& chosen) {
  workspace_.history.Record("Load Multi Bank", workspace_, BankHistory::Scope::MultiBank());
  InstallMultiBank(*MultiBankFromFile(chosen.contents), workspace_.multi_bank);
  observer_.MultiBankInstalled();
  observer_.FileLoaded(chosen.path, chosen.contents);
  observer_.StatusText("Loaded multi bank from " + Shown(chosen.path) + " (" + std::to_string(kMultiCount) +
                       " multis)");
  return true;
}

bool FileCommands::LoadSingleSound() {
  const auto chosen = AskForFile(
      Request(Kind::kOpen, "Load Single MicroWave Sound",
              "Load Single Sound (*.zss)|*.zss|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "zss"),
      kSingleSound);
  return chosen && UseSingleSound(*chosen);
}

bool FileCommands::LoadSingleSoundFrom(const std::filesystem::path& path) {
  const auto chosen = TakeFile(path, kSingleSound);
  return chosen && UseSingleSound(*chosen);
}

bool FileCommands::UseSingleSound(const Chosen& chosen) {
  // The target is the current location; the location named in the file's header plays no part.
  const int bank = workspace_.current_bank;
  const int number = workspace_.current_sound;
  workspace_.history.Record("Load " + BankRowText(bank, number), workspace_, BankHistory::Scope::Sound(bank, number));
  // If StoreReceivedSound refuses the contents, false is returned after the step was recorded,
  // with no FileLoaded and no status text.
  if (!StoreReceivedSound(workspace_, observer_, chosen.contents)) return false;
  observer_.FileLoaded(chosen.path, chosen.contents);
  observer_.StatusText("Loaded sound " + StatusName(SoundName(workspace_.sound_banks[bank][number])) + " into " +
                       BankRowText(bank, number) + " from " + Shown(chosen.path));
  return true;
}

bool FileCommands::LoadSingleMulti() {
  const auto chosen = AskForFile(
      Request(Kind::kOpen, "Load Single MicroWave Multi",
              "Load Single Multi (*.zsm)|*.zsm|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "zsm"),
      kSingleMulti);
  return chosen && UseSingleMulti(*chosen);
}

bool FileCommands::LoadSingleMultiFrom(const std::filesystem::path& path) {
  const auto chosen = TakeFile(path, kSingleMulti);
  return chosen && UseSingleMulti(*chosen);
}

bool FileCommands::UseSingleMulti(const Chosen& chosen) {
  const int number = workspace_.current_multi;
  // Leaving the current edit comes before the load's own history step, so the two steps are
  // recorded in that order.
  LeaveMultiUnderEdit(workspace_);
  workspace_.history.Record("Load Multi " + NumberTexts()[number], workspace_, BankHistory::Scope::Multi(number));
  Bytes& record = workspace_.multi_bank[number];
  StoredMulti shown;
  shown.multi = number;
  // The grid row keeps the name it showed: the one of the multi loaded over.
  shown.name = MultiName(record);
  shown.number_label = NumberTexts()[number] + "  ";
  // The slot is replaced first and then unpacked into edit_multi, so the multi under edit shows
  // the loaded data.
  record = *RecordFromSingleFile(chosen.contents);
  UnpackMulti(record, workspace_.edit_multi);
  observer_.MultiStored(shown);
  observer_.FileLoaded(chosen.path, chosen.contents);
  observer_.StatusText("Loaded multi " + StatusName(MultiName(record)) + " into " + NumberTexts()[number] + " from " +
                       Shown(chosen.path));
  return true;
}

bool FileCommands::SaveSoundBanks() {
  const Bytes banks = JoinSoundBanks(workspace_.sound_banks);
  // A bank whose slots do not all join to full records has the wrong length, and the save stops
  // before any dialog opens.
  if (banks.size() != kSoundBanksLength) {
    messages_.ShowMessageBox(kSoundBanksNotComplete);
    return false;
  }
  const auto path =
      FileDialogSteps(Request(Kind::kSave, "Save MicroWave Sound Banks", "Sound Bank(*.zsb)|*.zsb|", "zsb"));
  return path && Write(*path, banks, "Saved sound banks to ");
}

bool FileCommands::SaveMultiBank() {
  if (JoinMultiBank(workspace_.multi_bank).size() != kMultiBankLength) {
    messages_.ShowMessageBox(kMultiBankNotComplete);
    return false;
  }
  if (MultiEdited(workspace_)) {
    const std::string question = "The multi under edit is not stored:" + std::string(kLineBreak) +
                                 UnstoredMultiLine(workspace_) + kLineBreak + "Store it before saving the multi bank?";
    const int choice = messages_.Choose(question, {"Store in " + MultiSlotText(workspace_.current_multi),
                                                   "Save Without", "Cancel"});
    // Button order: 0 stores the multi, 1 saves without it, 2 cancels.
    if (choice == 2) return false;
    if (choice == 0) StoreMultiUnderEdit(workspace_, observer_);
  }
  const auto path =
      FileDialogSteps(Request(Kind::kSave, "Save MicroWave Multi Bank", "Multi Bank(*.zmb)|*.zmb|", "zmb"));
  // Joined again because choice 0 may just have stored the edited multi into the bank.
  return path && Write(*path, JoinMultiBank(workspace_.multi_bank), "Saved multi bank to ");
}

bool FileCommands::SaveSingleSound() {
  const int bank = workspace_.current_bank;
  const int number = workspace_.current_sound;
  const Bytes& record = workspace_.sound_banks[bank][number];
  // When SingleSoundFile gives nothing, no dialog opens and false is returned.
  const auto file = SingleSoundFile(workspace_.settings.device_id, bank, number, record);
  if (!file) return false;
  const auto path =
      FileDialogSteps(Request(Kind::kSave, "Save MicroWave Sound: [" + SoundName(record) + "]",
                              "MicroWave Sound (*.zss)|*.zss|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "zss"));
  return path && Write(*path, *file, "Saved sound " + StatusName(SoundName(record)) + " to ");
}

bool FileCommands::SaveSingleMulti() {
  // The file gets the multi under edit; its slot stays as stored, so the
  // edits remain marked until the user stores them.
  const int number = workspace_.current_multi;
  const Bytes record = MultiUnderEdit(workspace_);
  const auto path =
      FileDialogSteps(Request(Kind::kSave, "Save MicroWave Multi: [" + MultiName(record) + "]",
                              "MicroWave Multi (*.zsm)|*.zsm|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "zsm"));
  // The dump carries the current multi's number and the device id from the settings.
  return path && Write(*path, *SingleMultiFile(workspace_.settings.device_id, number, record),
                       "Saved multi " + StatusName(MultiName(record)) + " to ");
}

}  // namespace vexlo
