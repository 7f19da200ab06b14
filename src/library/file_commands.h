#pragma once

#include <filesystem>
#include <optional>

#include "core/message_sink.h"
#include "core/workspace.h"
#include "library/file_dialogs.h"
#include "midi/ports/midi_input.h"
#include "midi/workspace_observer.h"

namespace vexlo {

inline constexpr const char* kSoundBanksNotComplete = "Sound Banks (A & B) not complete!";
inline constexpr const char* kMultiBankNotComplete = "Multi Bank not complete!";
// Begins the message about a file that could not be written; the path follows.
inline constexpr const char* kFileNotWritten = "File could not be written!";

// The steps around every open and save dialog: it opens in `work_dir` with an
// empty file name; both MIDI inputs are off while it is shown, so no dump or
// key can change the data in the middle of a file command, and on again
// whatever the outcome. A confirmed choice moves `work_dir` to its folder;
// a cancel changes nothing and returns nothing.
std::optional<std::filesystem::path> FileDialogSteps(FileDialogs& dialogs, MidiInput& instrument_in,
                                                     MidiInput& keyboard_in, std::filesystem::path& work_dir,
                                                     FileDialogRequest request);

// The eight commands of the File menu and of the shared pop-up menu. Each
// returns whether it changed or wrote anything; what the menu does afterwards
// (sending the loaded sound or multi, selecting row 0 first) is the caller's.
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
  // edit; the multi grid keeps the name it showed before the load.
  bool LoadSingleMulti();

  // "Sound Banks (A & B) not complete!" and no dialog when a slot is not whole.
  bool SaveSoundBanks();
  bool SaveMultiBank();
  // The sound of the current location as it stands in the bank, as a SoundDump
  // to its own location.
  bool SaveSingleSound();
  // The multi under edit packed back into MultiBank[CurrentMulti], as a
  // MultiDump to its location.
  bool SaveSingleMulti();

 private:
  // Asks until a readable file of one of the two lengths is chosen (the
  // second may be 0 for none); nothing when the user cancels.
  std::optional<Bytes> AskForFile(const FileDialogRequest& request, std::size_t length,
                                  std::size_t other_length = 0);
  // Writes the whole file or nothing. A failure is shown to the user: the file
  // on disk is not what they saved.
  bool Write(const std::filesystem::path& path, const Bytes& contents);

  Workspace& workspace_;
  FileDialogs& dialogs_;
  MidiInput& instrument_in_;
  MidiInput& keyboard_in_;
  WorkspaceObserver& observer_;
  MessageSink& messages_;
};

}  // namespace vexlo
