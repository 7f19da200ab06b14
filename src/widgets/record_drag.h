#pragma once

#include <optional>

#include "core/bytes.h"

class QMimeData;

namespace vexlo {

// A kid or a top offspring dragged out of the Genetics window: the data is
// one whole sound record, 256 bytes.
inline constexpr const char* kGeneticsKidMimeType = "application/x-vexlo-genetics-kid";
// Carried beside the record when the drop should also write it into the
// instrument's memory at the row it lands on.
inline constexpr const char* kWriteOnDropMimeType = "application/x-vexlo-write-on-drop";

// A drag of one record in `mime_type`, marked for writing when `write_on_drop`.
QMimeData* RecordMimeData(const char* mime_type, const Bytes& record, bool write_on_drop);
// The whole record the data carries in `mime_type`; nothing for any other length.
std::optional<Bytes> DroppedRecord(const QMimeData& data, const char* mime_type);
bool WritesOnDrop(const QMimeData& data);

}  // namespace vexlo
