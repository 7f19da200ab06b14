#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace vexlo {

constexpr std::size_t kWaveTemplateNameLength = 16;

// A list of named templates: each record is a 16-character name and a dump
// (a wave or a wavetable). Template files are the records back to back.
class TemplateList {
 public:
  explicit TemplateList(std::size_t dump_length) : record_size_(kWaveTemplateNameLength + dump_length) {}

  std::size_t RecordSize() const { return record_size_; }
  int Count() const { return static_cast<int>(records_.size()); }
  bool Empty() const { return records_.empty(); }

  // Appends `name` (cut or padded with blanks to 16 characters) and the dump.
  void Add(const std::string& name, const Bytes& dump);
  std::string Name(int index) const { return records_.at(index).substr(0, kWaveTemplateNameLength); }
  Bytes Dump(int index) const { return records_.at(index).substr(kWaveTemplateNameLength); }

  Bytes FileImage() const;
  // The list becomes the file's whole records; a shorter rest is ignored.
  void TakeFile(const Bytes& contents);
  void Clear() { records_.clear(); }

 private:
  std::size_t record_size_;
  std::vector<Bytes> records_;
};

// "001": a template's position as its grid shows it.
std::string TemplatePosition(int index);

}  // namespace vexlo
