/*
 * Backs the table with one of two sources: a LibraryListing read a page at a time before the
 * library opens, or a SoundLibrary's matches, whose positions index its rows. Only one source is
 * set at a time: SetListing clears the library fields, and SetMatches clears the listing. ids_
 * keeps each match's id, so rowCount and Id need no library read. Shown picks the source for each
 * cell.
 */
#include "windows/library/library_rows_model.h"

namespace vexlo {

void LibraryRowsModel::SetListing(LibraryListing* listing) {
  beginResetModel();
  listing_ = listing;
  library_ = nullptr;
  matches_ = {};
  ids_.clear();
  endResetModel();
}

void LibraryRowsModel::SetMatches(const SoundLibrary& library, LibraryMatches matches) {
  std::vector<std::int64_t> ids;
  ids.reserve(matches.positions.size());
  for (const std::uint32_t position : matches.positions) ids.push_back(library.RowAt(position).id);
  // The rows count as the same when the ids equal this library's last matches. When the library
  // replaces the listing, they count as the same if the listing shows those ids in that order.
  // Either way the view keeps its selection and scroll place.
  const bool same = library_ == &library ? ids == ids_ : listing_ != nullptr && listing_->SameRows(ids);
  if (!same) beginResetModel();
  listing_ = nullptr;
  library_ = &library;
  matches_ = std::move(matches);
  ids_ = std::move(ids);
  if (!same) {
    endResetModel();
  } else if (!ids_.empty()) {
    // Same rows, but a rating, favourite or category may have changed, so every cell is repainted.
    emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
  }
}

const LibraryRow& LibraryRowsModel::Shown(int row) const {
  if (listing_ != nullptr) return listing_->RowAt(row);
  return library_->RowAt(matches_.positions[static_cast<std::size_t>(row)]);
}

LibraryRow LibraryRowsModel::Row(int row) const {
  LibraryRow shown = Shown(row);
  // In duplicates-only results, groups runs beside positions with one group number for each row.
  if (!matches_.groups.empty()) shown.group = matches_.groups[static_cast<std::size_t>(row)];
  return shown;
}

std::int64_t LibraryRowsModel::Id(int row) const {
  return listing_ != nullptr ? listing_->RowAt(row).id : ids_[static_cast<std::size_t>(row)];
}

int LibraryRowsModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return listing_ != nullptr ? listing_->Count() : static_cast<int>(ids_.size());
}

int LibraryRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant LibraryRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::TextAlignmentRole && index.column() >= kRating) return Qt::AlignCenter;
  if (role != Qt::DisplayRole) return {};
  const auto at = static_cast<std::size_t>(index.row());
  const LibraryRow& row = Shown(index.row());
  if (row.id == 0) return {};  // a listing's row it could not read
  switch (index.column()) {
    case kName:
      return QString::fromStdString(row.name).trimmed();
    case kCategory:
      return QString::fromStdString(row.category);
    case kRating:
      // A rating of 3 shows as "***". A rating of 0 shows as an empty cell.
      return row.rating == 0 ? QString() : QString(row.rating, QLatin1Char('*'));
    case kFavourite:
      return row.favourite ? QStringLiteral("Yes") : QString();
    case kPlaces:
      return row.origins;
    case kGroup:
      return matches_.groups.empty() ? QVariant() : QVariant(matches_.groups[at]);
    default:
      return {};
  }
}

QVariant LibraryRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case kName:
      return QStringLiteral("Name");
    case kCategory:
      return QStringLiteral("Category");
    case kRating:
      return QStringLiteral("Rating");
    case kFavourite:
      return QStringLiteral("Favourite");
    case kPlaces:
      return QStringLiteral("Places");
    case kGroup:
      return QStringLiteral("Group");
    default:
      return {};
  }
}

}  // namespace vexlo
