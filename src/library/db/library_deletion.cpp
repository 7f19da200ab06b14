/*
 * Deletes library sounds and records the deletion as an undoable step of the history. While the
 * sounds are gone, the step keeps them whole; while they are back, it keeps only the ids Restore
 * gave them. Each Swap reopens the library file and moves between those two states.
 */
#include "library/db/library_deletion.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>


namespace vexlo {
namespace {

class LibraryDeletion : public OutsideChange {
 public:
  LibraryDeletion(std::filesystem::path file, std::vector<DeletedSound> deleted)
      : file_(std::move(file)), deleted_(std::move(deleted)) {}

  std::string Swap() override {
    try {
      SoundLibrary library(file_);
      if (library.read_only()) return "The sound library cannot be changed: " + library.notice();
      if (deleted_now_) {
        // Undo puts the kept sounds back and keeps just their ids; redo deletes those ids and
        // keeps what Delete returns.
        restored_ = library.Restore(deleted_);
        deleted_.clear();
      } else {
        deleted_ = library.Delete(restored_);
        restored_.clear();
      }
    } catch (const SqliteError& error) {
      return std::string("The sound library could not be changed: ") + error.what();
    }
    // The state flips only after a change that succeeded, so a refused or failed swap can be tried
    // again from the same side.
    deleted_now_ = !deleted_now_;
    return {};
  }

  // Only the deleted records, notes and place texts count, so the step weighs next to nothing
  // while its sounds are back.
  std::size_t KeptBytes() const override {
    std::size_t bytes = 0;
    for (const DeletedSound& sound : deleted_) {
      bytes += sound.details.record.size() + sound.details.note.size();
      for (const SoundPlace& place : sound.details.places) bytes += place.place.size();
    }
    return bytes;
  }

 private:
  std::filesystem::path file_;
  bool deleted_now_ = true;
  std::vector<DeletedSound> deleted_;   // while they are deleted
  std::vector<std::int64_t> restored_;  // while they are back
};

}  // namespace

int DeleteSounds(SoundLibrary& library, const std::filesystem::path& file, std::span<const std::int64_t> ids,
                 BankHistory& history) {
  std::vector<DeletedSound> deleted = library.Delete(ids);
  const int count = static_cast<int>(deleted.size());
  if (count == 0) return 0;
  // The name is printable already; only its blanks are cut.
  const std::string& name = deleted.front().details.row.name;
  // One sound is named by its name without trailing blanks; three sounds read "Delete 3 sounds
  // from the Library".
  const std::string what = count == 1 ? name.substr(0, name.find_last_not_of(' ') + 1) : std::to_string(count) + " sounds";
  history.RecordOutside("Delete " + what + " from the Library",
                        std::make_unique<LibraryDeletion>(file, std::move(deleted)));
  return count;
}

}  // namespace vexlo
