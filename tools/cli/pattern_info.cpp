/*
 * Lists the pattern templates of a .zpt file. The file is read whole and split into templates, and
 * each is printed with a three-digit number, its name and a note when it holds no pattern.
 */
#include "pattern_info.h"

#include <ostream>

#include "cli.h"
#include "cli_file.h"
#include "core/file_io.h"
#include "core/texts.h"
#include "library/file_kind.h"
#include "library/pattern_templates.h"

namespace vexlo::cli {

bool IsPatternTemplateFile(const std::filesystem::path& file) {
  return LowerExtension(file) == std::string(".") + kPatternTemplateExtension;
}

int PatternTemplatesInfo(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  std::error_code error;
  // A missing path or a folder fails before any reading.
  if (!std::filesystem::is_regular_file(file, error)) return Fail(err, file, "no such file");
  const std::optional<Bytes> contents = ReadWholeFile(file);
  if (!contents) return Fail(err, file, "cannot read the file");
  const std::vector<Bytes> records = PatternTemplatesFromFile(*contents);
  out << "Pattern templates: " << records.size() << " (" << contents->size() << " bytes)\n";
  // A remainder shorter than kPatternTemplateSize is reported but not read.
  if (const std::size_t rest = contents->size() % kPatternTemplateSize; rest != 0) {
    out << "The last " << rest << " bytes hold no whole template and are ignored\n";
  }
  for (std::size_t n = 0; n < records.size(); ++n) {
    const std::string number = std::to_string(n + 1);
    // Numbers are zero-padded to three digits: 7 prints "007", while 1000 prints "1000".
    out << std::string(number.size() < 3 ? 3 - number.size() : 0, '0') << number << ' ' << PrintableName(TemplateName(records[n])) << (HasPattern(records[n]) ? "" : " (no pattern)")
        << '\n';
  }
  return kExitOk;
}

}  // namespace vexlo::cli
