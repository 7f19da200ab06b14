/*
 * Runs an import into the sound library on a jthread of its own and reports back through two
 * signals: Progressed after each file, and Finished once with a line to show the user. Start moves
 * the library file and the paths into the thread's lambda, so the caller's copies may go at once.
 * Run opens its own SoundLibrary on that thread. Returning false from the progress callback is how
 * Cancel, or the jthread's destructor, stops the import between files.
 */
#include "windows/library/library_import_job.h"

#include <string>

#include "core/texts.h"
#include "library/db/library_import.h"
#include "library/db/sound_library.h"

namespace vexlo {

namespace {

std::string Summary(const ImportReport& report) {
  std::string text = report.cancelled ? "Import cancelled after " : "Imported ";
  text += Counted(report.files.size(), "file", "files") + ": " +
          Counted(static_cast<std::size_t>(report.total.sounds), "sound", "sounds") + ", " +
          std::to_string(report.total.new_sounds) + " new";
  if (!report.skipped.empty()) text += "; " + Counted(report.skipped.size(), "file", "files") + " passed over";
  return text + ".";
}

}  // namespace

void LibraryImportJob::Start(std::filesystem::path library_file, std::vector<std::filesystem::path> paths) {
  thread_ = std::jthread([this, library_file = std::move(library_file), paths = std::move(paths)](std::stop_token stop) {
    Run(stop, library_file, paths);
  });
}

void LibraryImportJob::Run(std::stop_token stop, const std::filesystem::path& library_file,
                           const std::vector<std::filesystem::path>& paths) {
  std::string summary;
  try {
    SoundLibrary library(library_file);
    const ImportReport report = ImportPaths(library, paths, [&](const ImportProgress& progress) {
      emit Progressed(progress.files_done, progress.files_total);
      // A request to stop turns this false, and ImportPaths then stops before the next file.
      return !stop.stop_requested();
    });
    summary = Summary(report);
  } catch (const SqliteError& error) {
    summary = std::string("The import stopped: ") + error.what();
  }
  emit Finished(QString::fromStdString(summary));
}

}  // namespace vexlo
