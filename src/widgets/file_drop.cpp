#include "widgets/file_drop.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace vexlo {

std::vector<std::filesystem::path> DraggedFiles(const QMimeData& data) {
  std::vector<std::filesystem::path> files;
  if (!data.hasUrls()) return files;
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) files.emplace_back(QFile::encodeName(url.toLocalFile()).toStdString());
  }
  return files;
}

void FileDropTarget::Install(QWidget& target, Dropped dropped) { new FileDropTarget(target, std::move(dropped)); }

FileDropTarget::FileDropTarget(QWidget& target, Dropped dropped) : QObject(&target), dropped_(std::move(dropped)) {
  target.setAcceptDrops(true);
  target.installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
    return QObject::eventFilter(watched, event);
  }
  auto* drop = static_cast<QDropEvent*>(event);
  if (drop->mimeData() == nullptr) return false;
  std::vector<std::filesystem::path> files = DraggedFiles(*drop->mimeData());
  if (files.empty()) return false;
  drop->setDropAction(Qt::CopyAction);
  drop->accept();
  if (type == QEvent::Drop) {
    QTimer::singleShot(0, this, [this, files = std::move(files), at = drop->position().toPoint()] { dropped_(files, at); });
  }
  return true;
}

}  // namespace vexlo
