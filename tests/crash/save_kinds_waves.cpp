/*
 * Defines the save kind for the Wave Editor's template file. Its writer builds a six-entry
 * template list from a variant number and puts it into waves.zvt with one atomic write. Its
 * checker reads the file back and accepts it only when the count, every name and every dump match
 * the list built from the first variant it is given.
 */
#include <optional>

#include "core/file_io.h"
#include "crash/save_kinds.h"
#include "waves/wave_files.h"
#include "waves/wave_templates.h"

namespace vexlo::crash {
namespace {

namespace fs = std::filesystem;

TemplateList WaveTemplatesOf(int variant) {
  TemplateList list(kWaveDumpLength);
  // Entry n is filled with the byte variant + n, so variant 2 gives entry 0 all bytes 2 and entry
  // 5 all bytes 7; labels also carry both numbers.
  for (int n = 0; n < 6; ++n) list.Add(Label(variant, n), Bytes(kWaveDumpLength, static_cast<char>(variant + n)));
  return list;
}

}  // namespace

// The Wave Editor writes its template lists (and its wave files) whole.
SaveKind WaveTemplatesKind() {
  return {"wave-templates", {"waves.zvt"},
          [](const fs::path& folder, MessageSink&) {
            return Plain([folder](int variant) {
              return WriteFileAtomically(folder / "waves.zvt", WaveTemplatesOf(variant).FileImage());
            });
          },
          [](const fs::path& folder, const std::vector<int>& variants) {
            const std::optional<Bytes> contents = ReadWholeFile(folder / "waves.zvt");
            // A file that is missing or cannot be read fails the check.
            if (!contents) return false;
            TemplateList read(kWaveDumpLength);
            read.TakeFile(*contents);
            // Only variants[0] is compared, so variants must not be empty.
            const TemplateList expected = WaveTemplatesOf(variants[0]);
            if (read.Count() != expected.Count()) return false;
            for (int n = 0; n < read.Count(); ++n) {
              if (read.Name(n) != expected.Name(n) || read.Dump(n) != expected.Dump(n)) return false;
            }
            return true;
          }};
}

}  // namespace vexlo::crash
