#pragma once

#include <optional>
#include <string>

#include "core/bytes.h"
#include "core/message_sink.h"
#include "core/workspace.h"
#include "library/file_dialogs.h"
#include "midi/midi_input.h"

namespace vexlo {

enum class PatchNameFormat { kCubase, kCakewalk };

// The stored export path of the format: configuration line 33 (Cubase) or 34 (Cakewalk).
std::string& ExportPath(Settings& settings, PatchNameFormat format);

// What the text box shows of an export: at most 32000 characters, then a line
// break and "--------------Cut--------------".
Bytes ShownExportText(const Bytes& text);

// The Patch View's export command. With `use_stored_path` and a stored path
// (the window's buttons) the file is written there at once; otherwise the
// save dialog asks for the file, starting from the stored path or the
// format's default name, with both MIDI inputs off. The working directory
// of the other file dialogs is neither used nor changed. The outcome is told
// in the message window: the file and its path, or "Invalid Path" with a
// hint when the path is too short or the file could not be written; then the
// stored path stays as it was. Returns the exported text, or nothing when the
// dialog was cancelled.
std::optional<Bytes> ExportPatchNames(PatchNameFormat format, bool use_stored_path, Workspace& workspace,
                                      FileDialogs& dialogs, MidiInput& instrument_in, MidiInput& keyboard_in,
                                      MessageSink& messages);

}  // namespace vexlo
