/*
 * Presents the monitor's MonitorRows as a four-column Qt table and turns each change of the rows
 * into Qt's begin and end notifications, so attached views stay in step. Update first trims the
 * rows that the capture's ring pushed out, then appends the new batch. Filter changes and clearing
 * reset the whole model. Row numbers here are positions among the shown, filtered rows, not among
 * all held ones, and data reads only those shown rows.
 */
#include "windows/midi/midi_monitor_model.h"

#include <QBrush>
#include <QColor>

namespace vexlo {

void MidiMonitorModel::Update(const MidiCapture::Taken& taken) {
  // Counted before dropping, since the view must hear of the removal before rows_ changes; the
  // removed rows are the first ones shown, so 3 removed gives rows 0 to 2.
  const int removed = static_cast<int>(rows_.ShownOlderThan(taken.oldest_kept));
  if (removed > 0) beginRemoveRows({}, 0, removed - 1);
  rows_.DropOlderThan(taken.oldest_kept);
  if (removed > 0) endRemoveRows();
  std::vector<MonitorRow> rows = rows_.NewRows(taken);
  const int appended = static_cast<int>(rows_.CountShown(rows));
  // Taken before Append, so the inserted range starts at the old end: with 10 rows shown and 5
  // appended, the range is 10 to 14.
  const int first = rowCount();
  if (appended > 0) beginInsertRows({}, first, first + appended - 1);
  rows_.Append(std::move(rows), taken);
  if (appended > 0) endInsertRows();
}

void MidiMonitorModel::SetFilter(MonitorFilter filter) {
  beginResetModel();
  rows_.SetFilter(std::move(filter));
  endResetModel();
}

void MidiMonitorModel::Clear() {
  beginResetModel();
  rows_.Clear();
  endResetModel();
}

int MidiMonitorModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.ShownCount());
}

int MidiMonitorModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant MidiMonitorModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const MonitorRow& row = rows_.Shown(static_cast<std::size_t>(index.row()));
  // Error messages show in dark red in every column; other roles than display give nothing.
  if (role == Qt::ForegroundRole && row.kind == MessageClass::kError) return QBrush(QColor(0xB0, 0x00, 0x00));
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case kTime:
      return QString::fromStdString(MonitorTimeText(row.message->microseconds));
    case kPort:
      return QString::fromUtf8(PortRoleText(row.message->port).data(),
                               static_cast<qsizetype>(PortRoleText(row.message->port).size()));
    case kBytes:
      return QString::fromStdString(row.hex);
    case kMeaning:
      return QString::fromStdString(row.meaning);
    default:
      return {};
  }
}

QVariant MidiMonitorModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const kHeaders[kColumnCount] = {"Time (ms)", "Port", "Bytes", "Meaning"};
  return section >= 0 && section < kColumnCount ? QString(kHeaders[section]) : QVariant();
}

}  // namespace vexlo
