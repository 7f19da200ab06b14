// Files dropped on the main window and its grids, or opened from the command line.
#include "core/file_io.h"
#include "core/sound_record.h"
#include "library/bank_files.h"
#include "library/dropped_file.h"
#include "library/file_drops.h"
#include "midi/edit_path.h"
#include "multi/multi_record.h"
#include "widgets/file_drop.h"
#include "windows/library/phantom_banks_window.h"
#include "windows/main/bank_grid.h"
#include "windows/main/main_window.h"

namespace vexlo {

void MainWindow::AcceptFileDrops() {
  // Over a row, the files must hold records of `kind`; elsewhere on the grid
  // they open as the File menu opens them, which takes every kind.
  const auto landing = [this](BankGrid& grid, RecordKind kind) -> FileLanding {
    // The refusal from NoneFits is worked out once per dragged file list and captured; over a row
    // it is returned, while off the rows the empty string accepts the drop.
    FileJudge judge = [&grid, kind](const std::vector<std::filesystem::path>& files) {
      return [&grid, refused = NoneFits(files, kind)](QPoint at) {
        return grid.indexAt(at).row() < 0 ? std::string() : refused;
      };
    };
    // A refusal is shown on the status line while the drag moves, and the grid's own drop mark
    // shows where the files would land.
    return {std::move(judge), [this](const std::string& why) { session_.observers.StatusText(why); }, &grid.DropMark()};
  };
  for (int bank = 0; bank < kBankCount; ++bank) {
    BankGrid* grid = bank_grids_[bank];
    FileDropTarget::Install(
        *grid->viewport(),
        [this, bank, grid](const auto& files, QPoint at) {
          // A negative row means the drop fell outside the rows, so the files open as the File
          // menu opens them.
          const int row = grid->indexAt(at).row();
          if (row < 0) {
            OpenFiles(files);
          } else {
            // With the header's bank × 128 + row, bank 1 row 5 gives slot 133.
            FilesDroppedOnSounds(files, bank * kSoundsPerBank + row);
          }
        },
        landing(*grid, RecordKind::kSound));
  }
  FileDropTarget::Install(
      *multi_grid_->viewport(),
      [this](const auto& files, QPoint at) {
        const int row = multi_grid_->indexAt(at).row();
        if (row < 0) {
          OpenFiles(files);
        } else {
          FilesDroppedOnMultis(files, row);
        }
      },
      landing(*multi_grid_, RecordKind::kMulti));
  // The window's own target has no judge: a drop anywhere else on the window opens the files.
  FileDropTarget::Install(*this, [this](const auto& files, QPoint) { OpenFiles(files); });
}

void MainWindow::FilesDroppedOnSounds(const std::vector<std::filesystem::path>& files, int slot) {
  for (const std::filesystem::path& path : files) {
    // Once the slot passes the last row of the last bank, the remaining files are not read.
    if (slot >= kBankCount * kSoundsPerBank) break;
    const DroppedFile file = ReadDroppedFile(path);
    const std::string refused = DropFileOnSoundRow(files_, session_.workspace, session_.ports.Output(),
                                                   session_.observers, file, slot / kSoundsPerBank,
                                                   slot % kSoundsPerBank);
    if (!refused.empty()) {
      session_.messages.ShowMessage(refused);
      // A refused file leaves the slot unchanged, so the next file lands where this one would
      // have.
      continue;
    }
    // A bank file does not move the slot; a file of dumps moves it by its sound count, so 3 sounds
    // dropped at slot 10 put the next file at slot 13.
    if (!file.sound_banks) slot += static_cast<int>(file.sounds.size());
  }
}

void MainWindow::FilesDroppedOnMultis(const std::vector<std::filesystem::path>& files, int row) {
  for (const std::filesystem::path& path : files) {
    if (row >= kMultiCount) break;
    const DroppedFile file = ReadDroppedFile(path);
    const std::string refused = DropFileOnMultiRow(files_, session_.workspace, session_.ports.Output(),
                                                   session_.observers, file, row);
    if (!refused.empty()) {
      session_.messages.ShowMessage(refused);
      continue;
    }
    // As for sounds: a multi bank file leaves the row unchanged, and other files move it by their
    // multi count.
    if (!file.multi_bank) row += static_cast<int>(file.multis.size());
  }
}

void MainWindow::OpenFiles(const std::vector<std::filesystem::path>& files) {
  for (const std::filesystem::path& file : files) OpenFile(file);
}

void MainWindow::OpenFile(const std::filesystem::path& path) {
  const DroppedFile file = ReadDroppedFile(path);
  if (!file.waves.empty() || !file.refusal.empty()) {
    // A file holding waves, or one that was refused while being read, is rejected with the message
    // for records of the sound kind.
    session_.messages.ShowMessage(DoesNotFit(file, RecordKind::kSound));
    return;
  }
  if (file.sound_banks) {
    files_.LoadSoundBanksFrom(path);
    return;
  }
  if (file.multi_bank) {
    files_.LoadMultiBankFrom(path);
    return;
  }
  // A single file, as File › Load Single Sound (Multi) loads it.
  if (FileLength(path) == kSingleFileLength && file.sounds.size() + file.multis.size() == 1) {
    if (file.sounds.size() == 1) {
      // The selection is made before loading, so a grid with no selected row loads into row 0.
      SelectLoadedSoundRow();
      if (files_.LoadSingleSoundFrom(path)) session_.edit_path.SendSoundUnderEdit();
    } else {
      SelectLoadedMultiRow();
      const Workspace& ws = session_.workspace;
      if (files_.LoadSingleMultiFrom(path)) {
        SendMultiToEditBuffer(ws, session_.ports.Output(), ws.multi_bank[ws.current_multi]);
      }
    }
    return;
  }
  // Libraries and files of many dumps: a Phantom bank takes them.
  for (const RecordKind kind : {RecordKind::kSound, RecordKind::kMulti}) {
    if (file.Records(kind).empty()) continue;
    session_.windows.Open(kind == RecordKind::kSound ? WindowId::kPhantomSoundBanks : WindowId::kPhantomMultiBanks);
    // The file goes to a Phantom window only when Shown returns one for this kind; otherwise
    // nothing more is done.
    if (PhantomBanksWindow* phantom = PhantomBanksWindow::Shown(kind)) phantom->OpenFile(file);
  }
}

}  // namespace vexlo
