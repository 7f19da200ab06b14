#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/bytes.h"
#include "core/record_kind.h"

namespace vexlo {

// What a library writer saves and how its save dialog is set up.
struct LibrarySave {
  Bytes contents;   // the whole slots, in slot order, empty slots left out
  bool is_bank;     // exactly 256 sounds (65536 bytes) or 128 multis (32768 bytes)
  std::string filter;
  std::string default_extension;
  std::string title;
};

// Joins the whole slots (exactly 256 bytes); a bank-sized result is offered
// as a bank file (".zsb", ".zmb"), anything else as a library (".zsl", ".zml").
LibrarySave PrepareLibrarySave(RecordKind kind, std::span<const Bytes> slots);

// Empties every slot, then fills slot k with the 256 bytes at 256 × k, from
// byte 0 (a dump header is read as record data) until the file or the slots
// run out. A trailing part shorter than 256 bytes is dropped: a slot holds a
// whole record or nothing. Returns the number of slots filled.
int ReadLibrary(std::string_view contents, std::span<Bytes> slots);

}  // namespace vexlo
