#include "widgets/record_drag.h"

#include <QMimeData>

#include "core/sound_record.h"

namespace vexlo {

QMimeData* RecordMimeData(const char* mime_type, const Bytes& record, bool write_on_drop) {
  auto* data = new QMimeData;
  data->setData(mime_type, QByteArray(record.data(), static_cast<qsizetype>(record.size())));
  if (write_on_drop) data->setData(kWriteOnDropMimeType, QByteArray("1"));
  return data;
}

std::optional<Bytes> DroppedRecord(const QMimeData& data, const char* mime_type) {
  if (!data.hasFormat(mime_type)) return std::nullopt;
  const QByteArray bytes = data.data(mime_type);
  Bytes record(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (!IsWholeRecord(record)) return std::nullopt;
  return record;
}

bool WritesOnDrop(const QMimeData& data) { return data.hasFormat(kWriteOnDropMimeType); }

}  // namespace vexlo
