#pragma once

#include <string>

#include "core/bytes.h"
#include "core/record_kind.h"

namespace vexlo {

// Where a record was seen. The numbers are kept in the sound library: never reuse one.
enum class OriginKind {
  kFile = 1,        // a file and its slot: "/home/me/pads.zsb B012"
  kInstrument = 2,  // received from the instrument: "A017", "Multi 005", "Edit Buffer"
  kBred = 3,        // a kept kid of Genetics: "Mix of X and Y, kid 12"
  kPhantom = 4,     // a Phantom bank and its slot: "Phantom 3 A017"
};

// A record and one place it was seen.
struct SeenRecord {
  RecordKind kind = RecordKind::kSound;
  Bytes record;  // whole records only (256 bytes); others are passed over
  OriginKind origin = OriginKind::kFile;
  std::string place;  // any bytes
};

}  // namespace vexlo
