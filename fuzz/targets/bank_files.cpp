#include <array>
#include <optional>
#include <string>

#include "core/phantom_banks.h"
#include "core/workspace.h"
#include "fresh_workspace.h"
#include "fuzz_check.h"
#include "fuzz_fakes.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"
#include "library/bank_files.h"
#include "library/file_commands.h"
#include "library/library_files.h"
#include "library/pattern_templates.h"
#include "library/phantom_files.h"
#include "library/phantom_ops.h"
#include "library/working_banks.h"
#include "multi/multi_record.h"

namespace vexlo::fuzz {

namespace {

// What the windows read back after a load: every name in the grids.
class NameReader : public WorkspaceObserver {
 public:
  explicit NameReader(const Workspace& workspace) : ws_(workspace) {}
  void SoundStored(const StoredSound& stored) override { Keep(SoundName(ws_.sound_banks[stored.bank][stored.sound])); }
  void BanksInstalled() override {
    for (const SoundBank& bank : ws_.sound_banks) {
      for (const Bytes& record : bank) Keep(SoundName(record));
    }
  }
  void MultiStored(const StoredMulti& stored) override { Keep(MultiName(ws_.multi_bank[stored.multi])); }
  void MultiBankInstalled() override {
    for (const Bytes& record : ws_.multi_bank) Keep(MultiName(record));
  }
  std::size_t kept = 0;

 private:
  void Keep(const std::string& text) { kept += text.size(); }
  const Workspace& ws_;
};

// Whatever was loaded, the next Save writes whole banks.
void RequireWholeBanks(const Workspace& ws) {
  Require(JoinSoundBanks(ws.sound_banks).size() == kSoundBanksLength, "whole sound banks");
  Require(JoinMultiBank(ws.multi_bank).size() == kMultiBankLength, "whole multi bank");
}

void RequireWholeOrEmptySlots(const PhantomBank& bank) {
  for (const Bytes& slot : bank.entries) Require(slot.empty() || IsWholeRecord(slot), "whole or empty slots");
}

// One of the four loads of the File menu, through its dialog, as the user runs it.
void LoadThroughMenu(int load, const std::string& extension, std::string_view contents) {
  Workspace& ws = FreshWorkspace();
  OneFileDialog dialog(ScratchFile("chosen" + extension, contents));
  IdleInput instrument_in;
  IdleInput keyboard_in;
  NameReader names(ws);
  KeptMessages messages;
  FileCommands commands(ws, dialog, instrument_in, keyboard_in, names, messages);
  switch (load) {
    case 0: commands.LoadSoundBanks(); break;
    case 1: commands.LoadMultiBank(); break;
    case 2: commands.LoadSingleSound(); break;
    default: commands.LoadSingleMulti(); break;
  }
  RequireWholeBanks(ws);
}

// A library file loaded into a Phantom bank, then listed by its window.
void LoadLibrary(RecordKind kind, std::string_view contents) {
  PhantomBanks banks;
  PhantomBank& bank = kind == RecordKind::kSound ? banks.sounds[0] : banks.multis[0];
  LoadLibraryData(bank, kind, contents, "fuzz");
  RequireWholeOrEmptySlots(bank);
  for (const Bytes& slot : bank.entries) PhantomSlotName(kind, slot);
  SortSlots(bank, kind);
}

// A Phantom bank file in the data folder, read at start-up.
void ReadPhantomFile(RecordKind kind, int number, std::string_view contents) {
  const std::filesystem::path folder = ScratchFolder();
  const std::filesystem::path file = PhantomBankFile(folder, kind, number);
  ScratchFile(file.lexically_relative(folder), contents);
  // A file the program takes holds exactly what it would write for that bank.
  if (const std::optional<PhantomBank> bank = DecodePhantomBank(kind, contents)) {
    Require(EncodePhantomBank(kind, *bank) == contents, "a Phantom bank file read and written again is the same");
  }
  ListPhantomFiles(folder);
  PhantomBanks banks;
  PhantomBankFiles files;
  files.Load(folder, banks);
  for (const PhantomBank& bank : banks.sounds) RequireWholeOrEmptySlots(bank);
  for (const PhantomBank& bank : banks.multis) RequireWholeOrEmptySlots(bank);
}

// A working bank file in the data folder, read at start-up.
void ReadWorkingFile(const char* name, std::string_view contents) {
  Workspace& ws = FreshWorkspace();
  ScratchFile(name, contents);
  ReadWorkingBanks(ws);
  RequireWholeBanks(ws);
}

// A pattern template file, listed and applied as the arpeggiator window does.
void ReadPatternFile(std::string_view contents) {
  ScratchFolder();
  const auto records = ReadPatternTemplates(ScratchFile("patterns.zpt", contents));
  if (!records) return;
  for (const Bytes& record : *records) {
    TemplateName(record);
    if (HasPattern(record)) Require(IsWholeRecord(ApplyPatternTemplate(InitSound(), record)), "a pattern applied keeps the sound whole");
  }
}

constexpr std::array<const char*, 3> kExtensions{".zsb", ".syx", ".zss"};

}  // namespace

void BankFiles(std::string_view data) {
  FuzzInput in(data);
  const int choice = in.Byte();
  const int variant = choice / 5;
  const Bytes contents = in.Rest();
  const RecordKind kind = variant % 2 ? RecordKind::kMulti : RecordKind::kSound;
  switch (choice % 5) {
    case 0: LoadThroughMenu(variant % 4, kExtensions[(variant / 4) % kExtensions.size()], contents); break;
    case 1: LoadLibrary(kind, contents); break;
    case 2: ReadPhantomFile(kind, (variant / 2) % kPhantomBankCount, contents); break;
    case 3: ReadWorkingFile(variant % 2 ? kWorkingMultiFile : kWorkingSoundFile, contents); break;
    default: ReadPatternFile(contents); break;
  }
}

}  // namespace vexlo::fuzz
