#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/message_sink.h"
#include "core/workspace.h"
#include "core/workspace_observer.h"
#include "library/file_dialogs.h"
#include "midi/midi_input.h"

namespace vexlo {

inline constexpr const char* kSoundBanksNotComplete = "Sound Banks (A & B) not complete!";
inline constexpr const char* kMultiBankNotComplete = "Multi Bank not complete!";
// Begins the message about a file that could not be written; the path follows.
inline constexpr const char* kFileNotWritten = "File could not be written!";

// The steps around every open, save and folder dialog: it opens in `work_dir`
// with an empty file name; both MIDI inputs are off while it is shown, so no
// dump or key can change the data in the middle of a file command, and on
// again whatever the outcome. A confirmed choice moves `work_dir` to its
// folder (to the chosen folder itself); a cancel changes nothing and returns
// nothing.
std::optional<std::filesystem::path> FileDialogSteps(FileDialogs& dialogs, MidiInput& instrument_in,
                                                     MidiInput& keyboard_in, std::filesystem::path& work_dir,
                                                     FileDialogRequest request);

// The lengths and the dump one load takes (file_commands.cpp).
struct LoadedFile;

// The eight commands of the File menu and of the shared pop-up menu. Each
// returns whether it changed or wrote anything, and tells on the status line
// what it did, a load the file it took as well (FileLoaded); what the menu
// does afterwards (sending the loaded sound or multi, selecting row 0 first)
// is the caller's.
//
// A load takes a file of its own lengths only, at a dump's length only the
// dump of its own kind (byte 5, for bank dumps also the location "all"), and
// only records that are not mostly garbage (GarbageRefusal). Any other file,
// and one that cannot be read, is told in a message naming it; then the
// dialog comes back.
class FileCommands {
 public:
  FileCommands(Workspace& workspace, FileDialogs& dialogs, MidiInput& instrument_in, MidiInput& keyboard_in,
               WorkspaceObserver& observer, MessageSink& messages);

  std::optional<std::filesystem::path> FileDialogSteps(const FileDialogRequest& request);

  // Both sound banks from a 65536-byte bank file or a 65545-byte bank dump.
  // EditSounds stay as they are and nothing is sent.
  bool LoadSoundBanks();
  // The multi bank from 32768 or 32777 bytes; EditMulti stays as it is.
  bool LoadMultiBank();
  // A 265-byte file stored into the current location as a received sound dump
  // is (the location in its header is not looked at).
  bool LoadSingleSound();
  // A 265-byte file into MultiBank[CurrentMulti], shown as the multi under
  // edit (edits being left are kept as a step); the multi grid keeps the name
  // it showed before the load.
  bool LoadSingleMulti();

  // The same four loads of a file the user gave otherwise (dropped it, named
  // it on the command line): one the load cannot take is told in a message.
  bool LoadSoundBanksFrom(const std::filesystem::path& path);
  bool LoadMultiBankFrom(const std::filesystem::path& path);
  bool LoadSingleSoundFrom(const std::filesystem::path& path);
  bool LoadSingleMultiFrom(const std::filesystem::path& path);

  // "Sound Banks (A & B) not complete!" and no dialog when a slot is not whole.
  bool SaveSoundBanks();
  // An edited multi under edit is asked about first: stored into its slot (a
  // step of the history), left out ("Save Without") or the save cancelled.
  bool SaveMultiBank();
  // The sound of the current location as it stands in the bank, as a SoundDump
  // to its own location.
  bool SaveSingleSound();
  // The multi under edit (EditMulti under the name of MultiBank[CurrentMulti])
  // as a MultiDump to its location; the slot itself is not written.
  bool SaveSingleMulti();

 private:
  struct Chosen {
    std::filesystem::path path;
    Bytes contents;
  };
  // Asks until a file the load can take is chosen; nothing when the user cancels.
  std::optional<Chosen> AskForFile(const FileDialogRequest& request, const LoadedFile& wanted);
  // The file when the load can take it; otherwise nothing, and the message says why.
  std::optional<Chosen> TakeFile(const std::filesystem::path& path, const LoadedFile& wanted);
  bool UseSoundBanks(const Chosen& chosen);
  bool UseMultiBank(const Chosen& chosen);
  bool UseSingleSound(const Chosen& chosen);
  bool UseSingleMulti(const Chosen& chosen);
  // Writes the whole file or nothing, and tells it on the status line as
  // `done` followed by the file's name. A failure is shown to the user: the
  // file on disk is not what they saved.
  bool Write(const std::filesystem::path& path, const Bytes& contents, const std::string& done);

  Workspace& workspace_;
  FileDialogs& dialogs_;
  MidiInput& instrument_in_;
  MidiInput& keyboard_in_;
  WorkspaceObserver& observer_;
  MessageSink& messages_;
};

}  // namespace vexlo
