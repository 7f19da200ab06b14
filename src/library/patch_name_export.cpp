/*
 * Writes the working sound and multi banks as a Cubase patch-name script or a Cakewalk instrument
 * file, and reports the outcome in the message window. TextsOf gives one fixed set of dialog and
 * message texts per format, and ExportPath gives the settings field that remembers where that
 * format was last written. ExportPatchNames settles on a path, through the save dialog when
 * needed, then builds the text with patch_names and writes it with WrittenWhole. It stores the
 * path only after a successful write.
 */
#include "library/patch_name_export.h"

#include <system_error>

#include "core/file_io.h"
#include "library/file_commands.h"
#include "library/patch_names.h"

namespace vexlo {
namespace {

constexpr std::size_t kShownTextLimit = 32000;

struct FormatTexts {
  std::size_t shortest_kept_path;  // a stored path shorter than this is replaced by the default name
  const char* default_name;
  const char* title;
  const char* filter;
  const char* default_extension;
  const char* created;
  const char* hint;
};

// Both sets are built on the first call and live for the whole run, so the returned reference
// stays valid; any format other than kCubase gets the Cakewalk texts.
const FormatTexts& TextsOf(PatchNameFormat format) {
  static const FormatTexts cubase{5,
                                  kDefaultCubaseFile,
                                  "Create Cubase Patchname File",
                                  "Cubase Patchname File (*.txt)|*.txt|",
                                  "txt",
                                  "Cubase script created in: ",
                                  "Use PatchView's File Menu to set new path to Cubase script"};
  static const FormatTexts cakewalk{4,
                                    kDefaultCakewalkFile,
                                    "Create Cakewalk Instrument file",
                                    "Cakewalk Instrument File (*.ins)|*.ins|",
                                    "ins",
                                    "Cakewalk Instrument File created in: ",
                                    "Use PatchView's File Menu to set new path to Cakewalk INS"};
  return format == PatchNameFormat::kCubase ? cubase : cakewalk;
}

// Success needs both the atomic write and a later size check that finds a non-empty file; a
// file_size error counts as failure.
bool WrittenWhole(const std::filesystem::path& path, const Bytes& text) {
  if (!WriteFileAtomically(path, text)) return false;
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return !error && size > 0;
}

}  // namespace

std::string& ExportPath(Settings& settings, PatchNameFormat format) {
  return format == PatchNameFormat::kCubase ? settings.export_path_1 : settings.export_path_2;
}

Bytes ShownExportText(const Bytes& text) {
  // Example: a 40000-character export shows its first 32000 characters, then CR LF and the cut
  // line.
  if (text.size() <= kShownTextLimit) return text;
  return text.substr(0, kShownTextLimit) + "\r\n--------------Cut--------------";
}

std::optional<Bytes> ExportPatchNames(PatchNameFormat format, bool use_stored_path, Workspace& workspace,
                                      FileDialogs& dialogs, MidiInput& instrument_in, MidiInput& keyboard_in,
                                      MessageSink& messages) {
  const FormatTexts& texts = TextsOf(format);
  std::string& stored = ExportPath(workspace.settings, format);
  std::string path = stored;
  // The dialog is skipped only when the caller asks for the stored path and one is set.
  if (!use_stored_path || stored.empty()) {
    // A path shorter than the format's limit (5 for Cubase, 4 for Cakewalk), the empty one
    // included, is replaced by the default file name before the dialog opens.
    if (path.size() < texts.shortest_kept_path) {
      if (format == PatchNameFormat::kCubase) {
        messages.ShowMessage(std::string("Cubase script should be created in ") + kLineBreak +
                             "...\\CubaseXX\\Scripts\\patchnames folder");
      }
      path = texts.default_name;
    }
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::kSave;
    request.title = texts.title;
    request.filter = texts.filter;
    request.default_extension = texts.default_extension;
    // The dialog starts at the path itself; the other dialogs' folder stays.
    std::filesystem::path start = path;
    const std::optional<std::filesystem::path> chosen =
        FileDialogSteps(dialogs, instrument_in, keyboard_in, start, request);
    // A cancelled dialog returns before any text is built or any message is shown.
    if (!chosen) return std::nullopt;
    path = chosen->string();
  }
  const SoundBanks& banks = workspace.sound_banks;
  const Bytes text = format == PatchNameFormat::kCubase ? CubaseScript(banks, workspace.multi_bank)
                                                        : CakewalkInstruments(banks, workspace.multi_bank);
  // The text is built and returned even when the write fails; the stored path changes only after a
  // successful write.
  if (path.size() > kShortestExportPath && WrittenWhole(path, text)) {
    stored = path;
    messages.ShowMessage(texts.created + std::string(kLineBreak) + path);
  } else {
    messages.ShowMessage(std::string("Invalid Path") + kLineBreak + texts.hint);
  }
  return text;
}

}  // namespace vexlo
