/*
 * Builds and parses template lists whose records all share the size fixed by the constructor: a
 * 16-character name and then a dump. Add pads or cuts both parts to that size, and TakeFile cuts a
 * file back into records of it.
 */
#include "waves/wave_templates.h"

#include <cstdio>

namespace vexlo {

void TemplateList::Add(const std::string& name, const Bytes& dump) {
  Bytes record = name.substr(0, kWaveTemplateNameLength);
  record.resize(kWaveTemplateNameLength, ' ');
  record += dump;
  // A longer dump is cut here; a shorter one is padded with blanks.
  record.resize(record_size_, ' ');
  records_.push_back(std::move(record));
}

Bytes TemplateList::FileImage() const {
  Bytes image;
  for (const Bytes& record : records_) image += record;
  return image;
}

void TemplateList::TakeFile(const Bytes& contents) {
  records_.clear();
  for (std::size_t at = 0; at + record_size_ <= contents.size(); at += record_size_) {
    records_.push_back(contents.substr(at, record_size_));
  }
}

std::string TemplatePosition(int index) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", index + 1);
  return text;
}

}  // namespace vexlo
