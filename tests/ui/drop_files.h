#pragma once

#include <filesystem>
#include <vector>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "ui/ui_fixture.h"

namespace vexlo::test {

// Files dragged from a file manager (text/uri-list) entered, moved over and
// dropped on `target` at `at`, as the platform delivers them, and the work
// the drop hands on let run; whether the drop was taken.
inline bool DropFiles(QWidget* target, QPoint at, const std::vector<std::filesystem::path>& files) {
  QMimeData data;
  QList<QUrl> urls;
  for (const std::filesystem::path& file : files) urls << QUrl::fromLocalFile(QString::fromStdString(file.string()));
  data.setUrls(urls);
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
