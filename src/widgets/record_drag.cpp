#include "widgets/record_drag.h"

#include <algorithm>

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include "core/sound_record.h"

namespace vexlo {

QMimeData* RecordMimeData(const QString& type, const Bytes& record, bool write_to_instrument) {
  auto* data = new QMimeData;
  data->setData(type, QByteArray(record.data(), static_cast<qsizetype>(record.size())));
  if (write_to_instrument) data->setData(kWriteToInstrumentMime, QByteArray("1"));
  return data;
}

void StartRecordDrag(QWidget* source, QMimeData* data) {
  auto* drag = new QDrag(source);
  drag->setMimeData(data);
  drag->exec(Qt::CopyAction);
}

std::optional<Bytes> DroppedRecord(const QMimeData& data, const QString& type) {
  if (!data.hasFormat(type)) return std::nullopt;
  const QByteArray bytes = data.data(type);
  Bytes record(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (!IsWholeRecord(record)) return std::nullopt;
  return record;
}

bool WritesToInstrument(const QMimeData& data) { return data.hasFormat(kWriteToInstrumentMime); }

bool AcceptRecordDrag(QDropEvent& event, const QString& type, const std::vector<const QObject*>& refused) {
  const QObject* source = event.source();
  const bool own = std::find(refused.begin(), refused.end(), source) != refused.end();
  if (own || event.mimeData() == nullptr || !DroppedRecord(*event.mimeData(), type)) {
    event.ignore();
    return false;
  }
  event.setDropAction(Qt::CopyAction);
  event.accept();
  return true;
}

}  // namespace vexlo
