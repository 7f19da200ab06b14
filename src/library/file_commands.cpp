#include "library/file_commands.h"

#include "core/file_io.h"
#include "core/sound_record.h"
#include "core/texts.h"
#include "library/bank_files.h"
#include "midi/incoming_handler.h"
#include "multi/edit_multi.h"
#include "multi/multi_record.h"

namespace vexlo {

namespace {

using Kind = FileDialogRequest::Kind;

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

}  // namespace

std::optional<std::filesystem::path> FileDialogSteps(FileDialogs& dialogs, MidiInput& instrument_in,
                                                     MidiInput& keyboard_in, std::filesystem::path& work_dir,
                                                     FileDialogRequest request) {
  request.initial_directory = work_dir;
  std::optional<std::filesystem::path> chosen;
  {
    InputsOff off(instrument_in, keyboard_in);
    chosen = dialogs.Ask(request);
  }
  if (!chosen || chosen->empty()) return std::nullopt;
  work_dir = chosen->parent_path();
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

std::optional<Bytes> FileCommands::AskForFile(const FileDialogRequest& request, std::size_t length,
                                              std::size_t other_length) {
  const auto fits = [&](std::uintmax_t size) { return size == length || (other_length != 0 && size == other_length); };
  for (;;) {
    const auto path = FileDialogSteps(request);
    if (!path) return std::nullopt;
    // The length decides before the file is read, so a wrong choice costs no read.
    const auto size = FileLength(*path);
    if (!size || !fits(*size)) continue;
    auto contents = ReadWholeFile(*path);
    // The file may have changed between the two looks.
    if (contents && fits(contents->size())) return contents;
  }
}

bool FileCommands::Write(const std::filesystem::path& path, const Bytes& contents) {
  if (WriteFileAtomically(path, contents)) return true;
  messages_.ShowMessage(std::string(kFileNotWritten) + kLineBreak + path.string());
  return false;
}

bool FileCommands::LoadSoundBanks() {
  const auto contents =
      AskForFile(Request(Kind::kOpen, "Load Sound Banks",
                         "Sound Banks(*.zsb)|*.zsb|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "zsb"),
                 kSoundBanksLength, kSoundBanksDumpLength);
  if (!contents) return false;
  workspace_.history.Record("Load Sound Banks", workspace_, BankHistory::Scope::SoundBanks());
  InstallSoundBanks(BankImageFromFile(*contents), workspace_.sound_banks);
  observer_.BanksInstalled();
  return true;
}

bool FileCommands::LoadMultiBank() {
  const auto contents =
      AskForFile(Request(Kind::kOpen, "Load Multi Bank",
                         "Multi Bank(*.zmb)|*.zmb|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "zmb"),
                 kMultiBankLength, kMultiBankDumpLength);
  if (!contents) return false;
  workspace_.history.Record("Load Multi Bank", workspace_, BankHistory::Scope::MultiBank());
  InstallMultiBank(*MultiBankFromFile(*contents), workspace_.multi_bank);
  observer_.MultiBankInstalled();
  return true;
}

bool FileCommands::LoadSingleSound() {
  const auto contents = AskForFile(
      Request(Kind::kOpen, "Load Single MicroWave Sound",
              "Load Single Sound (*.zss)|*.zss|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "zss"),
      kSingleFileLength);
  if (!contents) return false;
  workspace_.history.Record("Load " + BankRowText(workspace_.current_bank, workspace_.current_sound), workspace_,
                            BankHistory::Scope::Sound(workspace_.current_bank, workspace_.current_sound));
  return StoreReceivedSound(workspace_, observer_, *contents);
}

bool FileCommands::LoadSingleMulti() {
  const auto contents = AskForFile(
      Request(Kind::kOpen, "Load Single MicroWave Multi",
              "Load Single Multi (*.zsm)|*.zsm|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "zsm"),
      kSingleFileLength);
  if (!contents) return false;
  const int number = workspace_.current_multi;
  workspace_.history.Record("Load Multi " + NumberTexts()[number], workspace_, BankHistory::Scope::Multi(number));
  Bytes& record = workspace_.multi_bank[number];
  StoredMulti shown;
  shown.multi = number;
  // The grid row keeps the name it showed: the one of the multi loaded over.
  shown.name = MultiName(record);
  shown.number_label = NumberTexts()[number] + "  ";
  record = *RecordFromSingleFile(*contents);
  UnpackMulti(record, workspace_.edit_multi);
  observer_.MultiStored(shown);
  return true;
}

bool FileCommands::SaveSoundBanks() {
  const Bytes banks = JoinSoundBanks(workspace_.sound_banks);
  if (banks.size() != kSoundBanksLength) {
    messages_.ShowMessageBox(kSoundBanksNotComplete);
    return false;
  }
  const auto path =
      FileDialogSteps(Request(Kind::kSave, "Save MicroWave Sound Banks", "Sound Bank(*.zsb)|*.zsb|", "zsb"));
  return path && Write(*path, banks);
}

bool FileCommands::SaveMultiBank() {
  const Bytes multis = JoinMultiBank(workspace_.multi_bank);
  if (multis.size() != kMultiBankLength) {
    messages_.ShowMessageBox(kMultiBankNotComplete);
    return false;
  }
  const auto path =
      FileDialogSteps(Request(Kind::kSave, "Save MicroWave Multi Bank", "Multi Bank(*.zmb)|*.zmb|", "zmb"));
  return path && Write(*path, multis);
}

bool FileCommands::SaveSingleSound() {
  const int bank = workspace_.current_bank;
  const int number = workspace_.current_sound;
  const Bytes& record = workspace_.sound_banks[bank][number];
  const auto file = SingleSoundFile(workspace_.settings.device_id, bank, number, record);
  if (!file) return false;
  const auto path =
      FileDialogSteps(Request(Kind::kSave, "Save MicroWave Sound: [" + SoundName(record) + "]",
                              "MicroWave Sound (*.zss)|*.zss|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "zss"));
  return path && Write(*path, *file);
}

bool FileCommands::SaveSingleMulti() {
  const int number = workspace_.current_multi;
  Bytes& record = workspace_.multi_bank[number];
  const auto path =
      FileDialogSteps(Request(Kind::kSave, "Save MicroWave Multi: [" + MultiName(record) + "]",
                              "MicroWave Multi (*.zsm)|*.zsm|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "zsm"));
  if (!path) return false;
  record = PackEditMulti(record, workspace_.edit_multi);
  return Write(*path, *SingleMultiFile(workspace_.settings.device_id, number, record));
}

}  // namespace vexlo
