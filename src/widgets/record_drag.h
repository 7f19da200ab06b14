#pragma once

#include <optional>
#include <vector>

#include <QPoint>
#include <QString>

#include "core/bytes.h"

class QAbstractItemView;
class QDropEvent;
class QMimeData;
class QObject;
class QWidget;

namespace vexlo {

// A sound or multi dragged between the program's grids and lists carries the
// record's bytes under one of these types; a source whose "Drag and Replace"
// (or "Auto Drag and Write") is checked adds kWriteToInstrumentMime, and the
// grid it lands on then also writes the record into the instrument.
inline const QString kSoundRecordMime = QStringLiteral("application/x-vexlo-sound-record");
inline const QString kMultiRecordMime = QStringLiteral("application/x-vexlo-multi-record");
inline const QString kWriteToInstrumentMime = QStringLiteral("application/x-vexlo-write-to-instrument");

QMimeData* RecordMimeData(const QString& type, const Bytes& record, bool write_to_instrument);
// Drags the data from `source` (a drag the platform cannot run returns at once).
void StartRecordDrag(QWidget* source, QMimeData* data);
// The record a drop carries under `type`, when it is whole.
std::optional<Bytes> DroppedRecord(const QMimeData& data, const QString& type);
bool WritesToInstrument(const QMimeData& data);

// Accepts a drag (enter, move or drop) when it carries a whole record of
// `type` and does not come from one of the `refused` controls (the target
// itself among them); ignores it otherwise.
bool AcceptRecordDrag(QDropEvent& event, const QString& type, const std::vector<const QObject*>& refused);

// The row of a grid a record is dragged over: a drop lands there, and the
// row is marked while the drag lasts so the user sees where.
class DropRow {
 public:
  explicit DropRow(QAbstractItemView& view) : view_(view) {}

  // An enter, move or drop: AcceptRecordDrag, and over a row only (an
  // enter anywhere, or the later moves would not come). The row under the
  // pointer becomes the marked one and is returned; -1 when the event is
  // ignored. A drop clears the mark.
  int Accept(QDropEvent& event, const QString& type, const std::vector<const QObject*>& refused);
  // The drag left the grid.
  void Clear() { Mark(-1); }
  // Marks the row under `position` (the viewport's coordinates) for a drag
  // the grid judges itself, such as files; no row there clears the mark.
  void MarkAt(QPoint position);
  // Draws the mark over the view's viewport; from the view's paintEvent, after the view.
  void Paint() const;

 private:
  void Mark(int row);

  QAbstractItemView& view_;
  int row_ = -1;
};

}  // namespace vexlo
