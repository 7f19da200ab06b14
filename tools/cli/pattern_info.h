#pragma once

#include <filesystem>
#include <iosfwd>

namespace vexlo::cli {

// Whether `info` takes the file as pattern templates (".zpt", any case).
bool IsPatternTemplateFile(const std::filesystem::path& file);
// "Pattern templates: N (L bytes)", a note on a remainder that holds no
// template, then "001 Name" for each template.
int PatternTemplatesInfo(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace vexlo::cli
