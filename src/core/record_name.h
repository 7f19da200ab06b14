#pragma once

#include <string>
#include <string_view>

namespace vexlo {

// A name typed by the user (UTF-8) as the 16 name bytes of a record: cut after
// 16 characters, padded with blanks. A record byte travels as a MIDI data byte
// and the instrument shows codes 32..126 only, so every other character (é,
// €, a control code, a broken UTF-8 sequence) becomes '?'.
std::string RecordName(std::string_view utf8);

}  // namespace vexlo
