#pragma once

#include <cstdint>
#include <vector>

#include <QAbstractTableModel>

#include "library/db/library_listing.h"
#include "library/db/sound_library.h"

namespace vexlo {

// The matches of a sound library search as a table: name, category, rating,
// favourite, how many places a sound was seen and, among duplicates, its
// group. The rows are read from the library's search copy only as the view
// shows them, so that a list of 100,000 sounds costs no more than a screenful;
// until the library is open, every sound is read from a listing of its file,
// a page as the view comes to it.
class LibraryRowsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kName, kCategory, kRating, kFavourite, kPlaces, kGroup, kColumnCount };

  using QAbstractTableModel::QAbstractTableModel;

  // Every sound of the listing, by name; null shows none.
  void SetListing(LibraryListing* listing);
  const LibraryListing* Listing() const { return listing_; }
  // The matches of `library`'s last Find. The same sounds in the same order
  // (as the library, or the listing before it, showed them) only change their
  // cells, so that the view keeps its selection and its place; other sounds
  // reset the model.
  void SetMatches(const SoundLibrary& library, LibraryMatches matches);
  LibraryRow Row(int row) const;
  std::int64_t Id(int row) const;
  // The groups the rows make when duplicates only are shown; 0 otherwise.
  int Groups() const { return matches_.groups.empty() ? 0 : matches_.groups.back(); }
  // Sounds in the library.
  int Total() const { return listing_ != nullptr ? listing_->Count() : matches_.total; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  // The row without its group, from the library or the listing.
  const LibraryRow& Shown(int row) const;

  LibraryListing* listing_ = nullptr;
  const SoundLibrary* library_ = nullptr;
  LibraryMatches matches_;
  std::vector<std::int64_t> ids_;
};

}  // namespace vexlo
