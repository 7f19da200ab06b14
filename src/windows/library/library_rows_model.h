#pragma once

#include <cstdint>
#include <vector>

#include <QAbstractTableModel>

#include "library/db/sound_library.h"

namespace vexlo {

// The rows of a sound library search as a table: name, category, rating,
// favourite and how many places a sound was seen.
class LibraryRowsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kName, kCategory, kRating, kFavourite, kPlaces, kColumnCount };

  using QAbstractTableModel::QAbstractTableModel;

  // The same sounds in the same order only change their cells, so that the
  // view keeps its selection; other sounds reset the model.
  void SetRows(std::vector<LibraryRow> rows);
  const std::vector<LibraryRow>& Rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::vector<LibraryRow> rows_;
};

}  // namespace vexlo
