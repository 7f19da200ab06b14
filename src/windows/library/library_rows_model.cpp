#include "windows/library/library_rows_model.h"

#include <algorithm>

namespace vexlo {

namespace {

bool SameSounds(const std::vector<LibraryRow>& a, const std::vector<LibraryRow>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const LibraryRow& x, const LibraryRow& y) { return x.id == y.id; });
}

}  // namespace

void LibraryRowsModel::SetRows(std::vector<LibraryRow> rows) {
  if (!SameSounds(rows, rows_)) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    return;
  }
  if (rows == rows_) return;
  rows_ = std::move(rows);
  emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

int LibraryRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int LibraryRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant LibraryRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const LibraryRow& row = rows_[static_cast<std::size_t>(index.row())];
  if (role == Qt::TextAlignmentRole && index.column() >= kRating) return Qt::AlignCenter;
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case kName:
      return QString::fromStdString(row.name).trimmed();
    case kCategory:
      return QString::fromStdString(row.category);
    case kRating:
      return row.rating == 0 ? QString() : QString(row.rating, QLatin1Char('*'));
    case kFavourite:
      return row.favourite ? QStringLiteral("Yes") : QString();
    case kPlaces:
      return row.origins;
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
    default:
      return {};
  }
}

}  // namespace vexlo
