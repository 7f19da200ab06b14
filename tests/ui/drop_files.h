#pragma once

#include <filesystem>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "ui/ui_fixture.h"

namespace vexlo::test {

inline void SetFiles(QMimeData& data, const std::vector<std::filesystem::path>& files) {
  QList<QUrl> urls;
  for (const std::filesystem::path& file : files) urls << QUrl::fromLocalFile(QString::fromStdString(file.string()));
  data.setUrls(urls);
}

// Files dragged from a file manager entered on `target` at the first of
// `path` and moved along it, the drag staying over the target; whether the
// move to each point was taken (the forbidden cursor where not).
inline std::vector<bool> DragFilesAlong(QWidget* target, const std::vector<QPoint>& path,
                                        const std::vector<std::filesystem::path>& files) {
  QMimeData data;
  SetFiles(data, files);
  QDragEnterEvent enter(path.front(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  std::vector<bool> taken;
  for (const QPoint at : path) {
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    taken.push_back(move.isAccepted());
  }
  return taken;
}

inline void DragLeave(QWidget* target) {
  QDragLeaveEvent leave;
  QApplication::sendEvent(target, &leave);
}

// Whether the row is drawn with the drop mark: its top edge in the highlight colour.
inline bool Marked(QAbstractItemView* grid, int row) {
  const QImage image = grid->viewport()->grab().toImage();
  const QRect cell = grid->visualRect(grid->model()->index(row, 1));
  return image.pixelColor(cell.center().x(), cell.top() + 1) == grid->palette().color(QPalette::Highlight);
}

// Files dragged from a file manager (text/uri-list) entered, moved over and
// dropped on `target` at `at`, as the platform delivers them, and the work
// the drop hands on let run; whether the drop was taken.
inline bool DropFiles(QWidget* target, QPoint at, const std::vector<std::filesystem::path>& files) {
  QMimeData data;
  SetFiles(data, files);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  UiFixture::Settle();
  return drop.isAccepted();
}

}  // namespace vexlo::test
