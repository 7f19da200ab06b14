/*
 * Moves sound and multi records through Qt drag and drop. RecordMimeData packs the bytes under a
 * type, StartRecordDrag runs a copy drag, and DroppedRecord unpacks them again, refusing data that
 * IsWholeRecord rejects. AcceptRecordDrag combines that check with a list of refused sources to
 * accept or ignore a drag event. DropRow builds on it for a grid, keeping row_ as the marked row
 * and repainting the viewport only when that row changes; Paint outlines it.
 */
#include "widgets/record_drag.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QWidget>

#include "core/sound_record.h"

namespace vexlo {

QMimeData* RecordMimeData(const QString& type, const Bytes& record, bool write_to_instrument) {
  auto* data = new QMimeData;
  data->setData(type, QByteArray(record.data(), static_cast<qsizetype>(record.size())));
  // Only the presence of this format is read back, by WritesToInstrument; its content is never
  // looked at.
  if (write_to_instrument) data->setData(kWriteToInstrumentMime, QByteArray("1"));
  return data;
}

void StartRecordDrag(QWidget* source, QMimeData* data) {
  auto* drag = new QDrag(source);
  drag->setMimeData(data);
  // Copying is the only action offered to the target.
  drag->exec(Qt::CopyAction);
}

std::optional<Bytes> DroppedRecord(const QMimeData& data, const QString& type) {
  if (!data.hasFormat(type)) return std::nullopt;
  const QByteArray bytes = data.data(type);
  Bytes record(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  // A record that is present but not whole is treated like a missing type.
  if (!IsWholeRecord(record)) return std::nullopt;
  return record;
}

bool WritesToInstrument(const QMimeData& data) { return data.hasFormat(kWriteToInstrumentMime); }

bool AcceptRecordDrag(QDropEvent& event, const QString& type, const std::vector<const QObject*>& refused) {
  const QObject* source = event.source();
  const bool own = std::find(refused.begin(), refused.end(), source) != refused.end();
  // The record is unpacked and checked on every enter and move, not only on the drop.
  if (own || event.mimeData() == nullptr || !DroppedRecord(*event.mimeData(), type)) {
    event.ignore();
    return false;
  }
  event.setDropAction(Qt::CopyAction);
  event.accept();
  return true;
}

int DropRow::Accept(QDropEvent& event, const QString& type, const std::vector<const QObject*>& refused) {
  if (!AcceptRecordDrag(event, type, refused)) {
    Clear();
    return -1;
  }
  const int row = view_.indexAt(event.position().toPoint()).row();
  if (event.type() == QEvent::Drop) {
    Clear();
  } else {
    Mark(row);
  }
  // An enter stays accepted even off a row so that move events keep arriving; a move or drop off a
  // row is ignored, and Mark(-1) or Clear has already removed the mark.
  if (row < 0 && event.type() != QEvent::DragEnter) event.ignore();
  return row;
}

void DropRow::MarkAt(QPoint position) { Mark(view_.indexAt(position).row()); }

void DropRow::Mark(int row) {
  if (row == row_) return;
  row_ = row;
  view_.viewport()->update();
}

void DropRow::Paint() const {
  if (row_ < 0) return;
  const QModelIndex first = view_.model()->index(row_, 0);
  const QModelIndex last = view_.model()->index(row_, view_.model()->columnCount() - 1);
  // Uniting the first and last cells' rectangles spans the whole row across every column.
  const QRect row = view_.visualRect(first).united(view_.visualRect(last));
  // A selected row is filled with the highlight colour already.
  const bool selected = view_.selectionModel() != nullptr && view_.selectionModel()->isRowSelected(row_, {});
  QPainter painter(view_.viewport());
  painter.setPen(QPen(view_.palette().color(selected ? QPalette::Text : QPalette::Highlight), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(row.adjusted(1, 1, -1, -1));
}

}  // namespace vexlo
