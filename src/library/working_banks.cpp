#include "library/working_banks.h"

#include <string_view>
#include <system_error>

#include "core/file_io.h"
#include "library/bank_files.h"
#include "midi/messages.h"
#include "multi/edit_multi.h"
#include "multi/multi_record.h"

namespace vexlo {
namespace {

// The file's contents when it exists with exactly the given length and can be read.
std::optional<Bytes> ReadFileOfLength(const std::filesystem::path& file, std::size_t length) {
  if (FileLength(file) != length) return std::nullopt;
  std::optional<Bytes> contents = ReadWholeFile(file);
  if (contents && contents->size() != length) return std::nullopt;
  return contents;
}

void ReadWorkingSoundBanks(Workspace& workspace) {
  const std::filesystem::path file = workspace.data_dir / kWorkingSoundFile;
  if (std::optional<Bytes> contents = ReadFileOfLength(file, kSoundBanksLength)) {
    InstallSoundBanks(BankImageFromFile(*contents), workspace.sound_banks);
    return;
  }
  Bytes init_banks;
  for (int i = 0; i < kBankCount * kSoundsPerBank; ++i) init_banks += InitSound();
  InstallSoundBanks(BankImageFromFile(init_banks), workspace.sound_banks);
  // A right-sized file that failed to read may still hold the user's banks: keep it.
  if (FileLength(file) == kSoundBanksLength) return;
  // Failures here go unreported; the banks are written again at shutdown.
  if (!WriteWorkingSoundBanks(workspace.data_dir, init_banks)) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
}

void ReadWorkingMultiBank(Workspace& workspace) {
  const std::filesystem::path file = workspace.data_dir / kWorkingMultiFile;
  if (std::optional<Bytes> contents = ReadFileOfLength(file, kMultiBankLength)) {
    InstallMultiBank(*contents, workspace.multi_bank);
    return;
  }
  workspace.multi_bank.fill(InitMultiRecord());
}

}  // namespace

void ReadWorkingBanks(Workspace& workspace) {
  ReadWorkingSoundBanks(workspace);
  ReadWorkingMultiBank(workspace);
}

bool WriteWorkingBanks(const Workspace& workspace) {
  const bool sounds_written = WriteWorkingSoundBanks(workspace.data_dir, JoinSoundBanks(workspace.sound_banks));
  const bool multis_written = WriteWorkingMultiBank(workspace.data_dir, JoinMultiBank(workspace.multi_bank));
  return sounds_written && multis_written;
}


bool StoreReceivedMultiBank(Workspace& workspace, WorkspaceObserver& observer, const Bytes& message) {
  if (message.size() < msg::kDumpHeaderLength + kMultiBankLength) return false;
  const std::string_view image = std::string_view(message).substr(msg::kDumpHeaderLength, kMultiBankLength);
  // An unedited multi under edit takes its slot's new record along.
  const bool follows = !MultiEdited(workspace);
  // The bank in memory is replaced even when the file cannot be written.
  WriteWorkingMultiBank(workspace.data_dir, image);
  InstallMultiBank(image, workspace.multi_bank);
  if (follows) UnpackMulti(workspace.multi_bank[workspace.current_multi], workspace.edit_multi);
  observer.MultiBankInstalled();
  return true;
}

WorkingBankDumps::WorkingBankDumps(Workspace& workspace, WorkspaceObserver& observer)
    : workspace_(workspace), observer_(observer) {}

void WorkingBankDumps::OnSoundBanksDump(const Bytes& message) {
  const std::size_t image_length = msg::kDumpHeaderLength + kSoundBanksLength;
  if (message.size() < image_length) return;
  const std::string_view image = std::string_view(message).substr(0, image_length);
  // The banks in memory are replaced even when the file cannot be written.
  WriteWorkingSoundBanks(workspace_.data_dir, image.substr(msg::kDumpHeaderLength));
  InstallSoundBanks(image, workspace_.sound_banks);
  observer_.BanksInstalled();
}

}  // namespace vexlo
