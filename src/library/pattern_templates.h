#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "core/sound_record.h"

namespace vexlo {

// A pattern template: a 16-character name padded with blanks, then the
// sound's 14 arpeggiator values (parameters 92..105). A template made from a
// bank slot without a sound has the name only and applies nothing; in a file
// its values are 14 blanks, which no arpeggiator holds.
constexpr int kArpeggiatorFirst = 92;
constexpr int kArpeggiatorCount = 14;
constexpr std::size_t kTemplateNameLength = 16;
constexpr std::size_t kPatternTemplateSize = kTemplateNameLength + kArpeggiatorCount;  // 30
inline constexpr const char* kPatternTemplateExtension = "zpt";

// The name cut or padded with blanks to 16 characters, then the sound's
// values; a sound that is not whole gives the name only.
Bytes MakePatternTemplate(std::string_view name, const Bytes& sound);
// The name part (16 bytes, blanks kept).
std::string TemplateName(const Bytes& record);
// Whether the record carries arpeggiator values to apply.
bool HasPattern(const Bytes& record);
// The sound with the template's values in place of its arpeggiator's, each
// kept within its parameter's range; unchanged for a template without values.
Bytes ApplyPatternTemplate(const Bytes& sound, const Bytes& record);

// A template file: the 30-byte records back to back; a shorter remainder
// is ignored.
std::vector<Bytes> PatternTemplatesFromFile(std::string_view contents);
Bytes PatternTemplatesFile(const std::vector<Bytes>& records);
// The whole file's templates, or nothing when it cannot be read.
std::optional<std::vector<Bytes>> ReadPatternTemplates(const std::filesystem::path& file);
// Whole or nothing: false when the file could not be written.
bool WritePatternTemplates(const std::filesystem::path& file, const std::vector<Bytes>& records);

}  // namespace vexlo
