#pragma once

#include <filesystem>
#include <optional>

#include "core/bytes.h"
#include "core/message_sink.h"
#include "core/workspace.h"
#include "library/file_dialogs.h"
#include "midi/midi_input.h"
#include "waves/wave_editor_model.h"
#include "waves/wave_store.h"

namespace vexlo {

// The files the Wave/Wavetable Editor reads and writes.
enum class WaveFileKind {
  kWavetable,           // ".zwt": EditorTable as the dump of the sound's wavetable
  kUserWavetables,      // ".wtu": the 32 user wavetables
  kUserWaves,           // ".wvu": the 250 user waves
  kWavetableTemplates,  // ".ztt": the wavetable template list
  kWaveTemplates,       // ".zvt": the wave template list
};

// The dialog that loads (kOpen) or saves (kSave) a file of the kind.
FileDialogRequest WaveFileRequest(WaveFileKind kind, FileDialogRequest::Kind direction);

// The editor's file commands, each through the program's dialog steps.
// Template files start in WorkDir, load only files of their own extension
// (the dialog comes back for any other) and save only under a name of five
// characters or more; the other files start where the editor's dialogs were
// used last, leaving WorkDir alone, and load only at their exact length.
// What cannot be read, written or taken is told in a message.
class WaveEditorFiles {
 public:
  WaveEditorFiles(WaveEditorModel& editor, WaveStores& stores, Workspace& workspace, FileDialogs& dialogs,
                  MidiInput& instrument_in, MidiInput& keyboard_in, MessageSink& messages);

  // Whether the file was taken: EditorTable, the user stores or a template list changed.
  bool Load(WaveFileKind kind);
  // A wavetable file also leaves EditorTable in the sound's wavetable slot.
  // An empty template list saves nothing and says so.
  void Save(WaveFileKind kind);

 private:
  std::optional<std::filesystem::path> Ask(WaveFileKind kind, FileDialogRequest::Kind direction);
  std::optional<Bytes> Read(const std::filesystem::path& path);
  bool Take(WaveFileKind kind, const Bytes& contents);
  std::optional<Bytes> Image(WaveFileKind kind);

  WaveEditorModel& editor_;
  WaveStores& stores_;
  Workspace& workspace_;
  FileDialogs& dialogs_;
  MidiInput& instrument_in_;
  MidiInput& keyboard_in_;
  MessageSink& messages_;
  std::filesystem::path dialog_dir_;
};

}  // namespace vexlo
