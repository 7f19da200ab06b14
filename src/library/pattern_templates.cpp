/*
 * Makes, stores and applies arpeggiator pattern templates. In memory, a template without values is
 * the bare 16-byte name. In a file, every record is 30 bytes, with 14 blanks in place of missing
 * values. PatternTemplatesFromFile and PatternTemplatesFile convert between the two forms, so
 * writing a file and reading it back gives the same records.
 */
#include "library/pattern_templates.h"

#include <algorithm>

#include "core/file_io.h"
#include "core/parameter_table.h"

namespace vexlo {

namespace {

const Bytes kNoValues(kArpeggiatorCount, ' ');

}  // namespace

Bytes MakePatternTemplate(std::string_view name, const Bytes& sound) {
  Bytes record(name.substr(0, kTemplateNameLength));
  record.resize(kTemplateNameLength, ' ');
  if (IsWholeRecord(sound)) record += sound.substr(kArpeggiatorFirst, kArpeggiatorCount);
  return record;
}

std::string TemplateName(const Bytes& record) { return record.substr(0, kTemplateNameLength); }

bool HasPattern(const Bytes& record) {
  // A bare 16-byte name, a record of any other length, or one whose values are all blanks has no
  // pattern.
  return record.size() == kPatternTemplateSize && record.substr(kTemplateNameLength) != kNoValues;
}

Bytes ApplyPatternTemplate(const Bytes& sound, const Bytes& record) {
  if (!IsWholeRecord(sound) || !HasPattern(record)) return sound;
  const ParameterTable& tables = SharedParameterTable();
  Bytes result = sound;
  for (int i = 0; i < kArpeggiatorCount; ++i) {
    const int p = kArpeggiatorFirst + i;
    // The byte is read as unsigned, so stored values above 127 do not turn negative before
    // clamping.
    const int v = static_cast<unsigned char>(record[kTemplateNameLength + i]);
    // Example: a stored 200 for a parameter whose range ends at 127 is written as 127.
    result[p] = static_cast<char>(std::clamp(v, tables.ParameterMin(p), tables.ParameterMax(p)));
  }
  return result;
}

std::vector<Bytes> PatternTemplatesFromFile(std::string_view contents) {
  std::vector<Bytes> records;
  for (std::size_t at = 0; at + kPatternTemplateSize <= contents.size(); at += kPatternTemplateSize) {
    Bytes record(contents.substr(at, kPatternTemplateSize));
    // A slot that had no sound comes back as the name alone.
    if (!HasPattern(record)) record.resize(kTemplateNameLength);
    records.push_back(std::move(record));
  }
  return records;
}

Bytes PatternTemplatesFile(const std::vector<Bytes>& records) {
  Bytes file;
  for (const Bytes& record : records) {
    Bytes name = TemplateName(record);
    // A record whose name part is short is padded here too, so every record in the file stays 30
    // bytes.
    name.resize(kTemplateNameLength, ' ');
    file += name + (HasPattern(record) ? record.substr(kTemplateNameLength) : kNoValues);
  }
  return file;
}

std::optional<std::vector<Bytes>> ReadPatternTemplates(const std::filesystem::path& file) {
  const std::optional<Bytes> contents = ReadWholeFile(file);
  if (!contents) return std::nullopt;
  return PatternTemplatesFromFile(*contents);
}

bool WritePatternTemplates(const std::filesystem::path& file, const std::vector<Bytes>& records) {
  return WriteFileAtomically(file, PatternTemplatesFile(records));
}

}  // namespace vexlo
