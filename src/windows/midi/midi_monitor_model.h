#pragma once

#include <QAbstractTableModel>

#include "midi/monitor_rows.h"

namespace vexlo {

// The MIDI monitor's rows as a table: time, port, bytes and meaning. Rows
// come and go in batches, never one by one.
class MidiMonitorModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kTime, kPort, kBytes, kMeaning, kColumnCount };

  using QAbstractTableModel::QAbstractTableModel;

  // Takes a batch from the capture; what its ring pushed out goes first.
  void Update(const MidiCapture::Taken& taken);
  void SetFilter(MonitorFilter filter);
  void Clear();
  const MonitorRows& Rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  MonitorRows rows_;
};

}  // namespace vexlo
