/*
 * Decides whether a file's records are too damaged to load by counting, in each whole 256-byte
 * record, the bytes outside their ranges, using the shared parameter table for sounds and the
 * multi check for multis.
 */
#include "library/garbage_records.h"

#include "core/parameter_table.h"
#include "core/sound_record.h"
#include "multi/multi_record.h"

namespace vexlo {

namespace {

int BytesOutOfRange(RecordKind kind, std::string_view record) {
  return kind == RecordKind::kSound ? SoundBytesOutOfRange(record, SharedParameterTable())
                                    : MultiBytesOutOfRange(record);
}

}  // namespace

std::optional<std::string> GarbageRefusal(RecordKind kind, std::string_view records) {
  // Bytes past the last whole record are dropped by the integer division and never checked.
  const std::size_t count = records.size() / kRecordSize;
  std::size_t garbage = 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (BytesOutOfRange(kind, records.substr(k * kRecordSize, kRecordSize)) > kStrayBytesPerRecord) ++garbage;
  }
  // Garbage must be a strict majority: 5 of 10 loads and 6 of 10 is refused, while an empty file
  // (count 0) always loads.
  if (2 * garbage <= count) return std::nullopt;
  const std::string what = kind == RecordKind::kSound ? "sound" : "multi";
  if (count == 1) return "holds no " + what + ": its record is full of values out of range";
  return "holds no " + what + "s: " + std::to_string(garbage) + " of its " + std::to_string(count) +
         " records are full of values out of range";
}

}  // namespace vexlo
