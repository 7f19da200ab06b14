/*
 * Carries out the wave editor's load and save commands for five file kinds. A table indexed by
 * WaveFileKind gives each kind its dialog texts, extension and required length. Load runs the
 * dialog, reads the file, checks its length and hands the bytes to Take, which routes them to the
 * editor, the wave stores or a template list. Save builds the bytes with Image first and only then
 * asks for a path. Non-template dialogs share dialog_dir_, which starts as a copy of WorkDir;
 * template dialogs use WorkDir itself.
 */
#include "library/wave_editor_files.h"

#include "core/file_io.h"
#include "library/file_commands.h"
#include "library/file_kind.h"
#include "waves/wave_files.h"

namespace vexlo {

namespace {

struct KindInfo {
  const char* open_title;
  const char* open_filter;
  const char* save_title;
  const char* save_filter;
  const char* extension;
  std::size_t length;  // 0: a template file of whole records
  const char* what;    // what a file of another length is not
};

const KindInfo& InfoOf(WaveFileKind kind) {
  // Indexed by the enum's integer value, so the rows must stay in the order of WaveFileKind's
  // enumerators. A length of 0 turns off the length check in Load.
  static const KindInfo kInfo[] = {
      {"Load WaveTable", "WaveTable(*.zwt)|*.zwt|", "Save  WaveTable", "WaveTable(*.zwt)|*.zwt|", "zwt",
       kSingleWavetableLength, "a single wavetable"},
      {"Load All User WaveTables", "WaveTable(*.wtu)|*.wtu|", "Save All User WaveTables",
       "User WaveTables(*.wtu)|*.wtu|", "wtu", kUserWavetablesLength, "a file of the 32 user wavetables"},
      {"Load All User and Card Waves", "All User Waves(*.wvu)|*.wvu|", "Save All User Waves",
       "All User Waves(*.wvu)|*.wvu|", "wvu", kUserWavesLength, "a file of the 250 user waves"},
      {"WaveTable Templates", "Load WaveTable Templates (*.ztt)|*.ztt|", "Pattern Templates",
       "Save Pattern Templates (*.ztt)|*.ztt|", "ztt", 0, ""},
      {"Wave Templates", "Load Wave Templates (*.zvt)|*.zvt|", "Wave Templates", "Save Wave Templates (*.zvt)|*.zvt|",
       "zvt", 0, ""},
  };
  return kInfo[static_cast<int>(kind)];
}

bool IsTemplateFile(WaveFileKind kind) {
  return kind == WaveFileKind::kWavetableTemplates || kind == WaveFileKind::kWaveTemplates;
}

// Template saves to a path whose full string is shorter than this are dropped without a message;
// the whole path is measured, not just the file name.
constexpr std::size_t kShortestSaveName = 5;

}  // namespace

FileDialogRequest WaveFileRequest(WaveFileKind kind, FileDialogRequest::Kind direction) {
  const KindInfo& info = InfoOf(kind);
  const bool open = direction == FileDialogRequest::Kind::kOpen;
  FileDialogRequest request;
  request.kind = direction;
  // Open and save differ only in title and filter; both get the kind's extension as the default.
  request.title = open ? info.open_title : info.save_title;
  request.filter = open ? info.open_filter : info.save_filter;
  request.default_extension = info.extension;
  return request;
}

WaveEditorFiles::WaveEditorFiles(WaveEditorModel& editor, WaveStores& stores, Workspace& workspace, FileDialogs& dialogs,
                                 MidiInput& instrument_in, MidiInput& keyboard_in, MessageSink& messages)
    : editor_(editor),
      stores_(stores),
      workspace_(workspace),
      dialogs_(dialogs),
      instrument_in_(instrument_in),
      keyboard_in_(keyboard_in),
      messages_(messages),
      dialog_dir_(workspace.work_dir) {}

std::optional<std::filesystem::path> WaveEditorFiles::Ask(WaveFileKind kind, FileDialogRequest::Kind direction) {
  // Bound as a reference: template kinds start in WorkDir itself, the others in dialog_dir_, so
  // whatever the dialog steps do to the start folder lands in one or the other.
  std::filesystem::path& start = IsTemplateFile(kind) ? workspace_.work_dir : dialog_dir_;
  return FileDialogSteps(dialogs_, instrument_in_, keyboard_in_, start, WaveFileRequest(kind, direction));
}

std::optional<Bytes> WaveEditorFiles::Read(const std::filesystem::path& path) {
  std::optional<Bytes> contents = ReadWholeFile(path);
  if (!contents) messages_.ShowMessage("The file could not be read:" + std::string(kLineBreak) + path.string());
  return contents;
}

bool WaveEditorFiles::Load(WaveFileKind kind) {
  const KindInfo& info = InfoOf(kind);
  std::optional<std::filesystem::path> path;
  // Template kinds reopen the dialog until the chosen file's lower-cased extension matches, e.g.
  // ".ZTT" is accepted for wavetable templates while ".txt" brings the dialog back. Cancelling
  // returns false.
  do {
    path = Ask(kind, FileDialogRequest::Kind::kOpen);
    if (!path) return false;
  } while (IsTemplateFile(kind) && LowerExtension(*path) != std::string(".") + info.extension);
  const std::optional<Bytes> contents = Read(*path);
  if (!contents) return false;
  // Fixed-size kinds must match exactly: a .wtu file one byte short of kUserWavetablesLength is
  // refused, and the message gives both sizes.
  if (info.length != 0 && contents->size() != info.length) {
    messages_.ShowMessage(path->string() + kLineBreak + "is not " + info.what + " (" + std::to_string(info.length) +
                          " bytes; it has " + std::to_string(contents->size()) + "). Nothing was loaded.");
    return false;
  }
  return Take(kind, *contents);
}

bool WaveEditorFiles::Take(WaveFileKind kind, const Bytes& contents) {
  switch (kind) {
    case WaveFileKind::kWavetable:
      return editor_.ShowTable(contents);
    case WaveFileKind::kUserWavetables:
      return stores_.TakeUserTables(contents);
    case WaveFileKind::kUserWaves:
      return stores_.TakeUserWaves(contents);
    case WaveFileKind::kWavetableTemplates:
    case WaveFileKind::kWaveTemplates:
      // TakeFile's outcome is not checked; a template file counts as taken.
      editor_.Templates(kind == WaveFileKind::kWavetableTemplates).TakeFile(contents);
      return true;
  }
  // Reached only for a value outside the enumerators.
  return false;
}

std::optional<Bytes> WaveEditorFiles::Image(WaveFileKind kind) {
  switch (kind) {
    case WaveFileKind::kWavetable: {
      const int table = editor_.CurrentWavetable();
      // Saving a wavetable first writes EditorTable into the store slot of the current wavetable,
      // so the store changes even if the dialog is then cancelled.
      Bytes& slot = stores_.Table(table);
      WriteTableDump(editor_.Table(), slot);
      return TableDumpToSend(slot, table, workspace_.settings.device_id);
    }
    case WaveFileKind::kUserWavetables:
      return stores_.UserTablesImage();
    case WaveFileKind::kUserWaves:
      return stores_.UserWavesImage();
    case WaveFileKind::kWavetableTemplates:
    case WaveFileKind::kWaveTemplates: {
      const TemplateList& list = editor_.Templates(kind == WaveFileKind::kWavetableTemplates);
      // An empty list yields no image, which Save reports as "Nothing to save!".
      if (list.Empty()) return std::nullopt;
      return list.FileImage();
    }
  }
  return std::nullopt;
}

void WaveEditorFiles::Save(WaveFileKind kind) {
  // The image is built before the dialog, so a kind with nothing to save shows its message without
  // opening the dialog.
  const std::optional<Bytes> contents = Image(kind);
  if (!contents) {
    messages_.ShowMessage("Nothing to save!");
    return;
  }
  const std::optional<std::filesystem::path> path = Ask(kind, FileDialogRequest::Kind::kSave);
  if (!path) return;
  if (IsTemplateFile(kind) && path->string().size() < kShortestSaveName) return;
  // A failed write is reported together with the path.
  if (!WriteFileAtomically(*path, *contents)) {
    messages_.ShowMessage(std::string(kFileNotWritten) + kLineBreak + path->string());
  }
}

}  // namespace vexlo
