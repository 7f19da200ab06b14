#pragma once

#include <cstdint>
#include <vector>

#include <QAbstractTableModel>

#include "library/db/sound_library.h"

namespace vexlo {

// The matches of a sound library search as a table: name, category, rating,
// favourite, how many places a sound was seen and, among duplicates, its
// group. The rows are read from the library's search copy only as the view
// shows them, so that a list of 100,000 sounds costs no more than a screenful.
class LibraryRowsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kName, kCategory, kRating, kFavourite, kPlaces, kGroup, kColumnCount };

  using QAbstractTableModel::QAbstractTableModel;

  // The matches of `library`'s last Find. The same sounds in the same order
  // only change their cells, so that the view keeps its selection; other
  // sounds reset the model.
  void SetMatches(const SoundLibrary& library, LibraryMatches matches);
  LibraryRow Row(int row) const;
  std::int64_t Id(int row) const { return ids_[static_cast<std::size_t>(row)]; }
  // The groups the rows make when duplicates only are shown; 0 otherwise.
  int Groups() const { return matches_.groups.empty() ? 0 : matches_.groups.back(); }
  int Total() const { return matches_.total; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  const SoundLibrary* library_ = nullptr;
  LibraryMatches matches_;
  std::vector<std::int64_t> ids_;
};

}  // namespace vexlo
