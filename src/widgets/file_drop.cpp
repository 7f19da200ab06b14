/*
 * Lets a widget take files dragged from outside through an event filter on it, leaving every other
 * drag to the widget. On enter, the dragged local files are read once and the landing's judge
 * turns them into a refusal function. Enter, move and drop each ask that function about the
 * pointer's position, move the row mark and report a changed reason. A drop that fits is accepted
 * as a copy and passed on from a zero-delay timer; leave and drop both clear the drag's state.
 */
#include "widgets/file_drop.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "widgets/record_drag.h"

namespace vexlo {

std::vector<std::filesystem::path> DraggedFiles(const QMimeData& data) {
  std::vector<std::filesystem::path> files;
  if (!data.hasUrls()) return files;
  for (const QUrl& url : data.urls()) {
    // Only local files are kept; paths are encoded for the file system.
    if (url.isLocalFile()) files.emplace_back(QFile::encodeName(url.toLocalFile()).toStdString());
  }
  return files;
}

void FileDropTarget::Install(QWidget& target, Dropped dropped, FileLanding landing) {
  // The filter is parented to the target, so it is deleted with it.
  new FileDropTarget(target, std::move(dropped), std::move(landing));
}

FileDropTarget::FileDropTarget(QWidget& target, Dropped dropped, FileLanding landing)
    : QObject(&target), dropped_(std::move(dropped)), landing_(std::move(landing)) {
  target.setAcceptDrops(true);
  target.installEventFilter(this);
}

std::string FileDropTarget::Judged(QPoint position) {
  std::string why = refusal_ ? refusal_(position) : std::string();
  if (landing_.mark != nullptr) {
    if (why.empty()) {
      landing_.mark->MarkAt(position);
    } else {
      landing_.mark->Clear();
    }
  }
  // A reason is told only when it changes, not on every move.
  if (why != told_ && landing_.tell) landing_.tell(why);
  told_ = why;
  return why;
}

void FileDropTarget::Ended() {
  refusal_ = nullptr;
  // The reason goes with the drag it was about.
  if (!told_.empty() && landing_.tell) landing_.tell({});
  told_.clear();
  if (landing_.mark != nullptr) landing_.mark->Clear();
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::DragLeave) {
    Ended();
    return QObject::eventFilter(watched, event);
  }
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
    return QObject::eventFilter(watched, event);
  }
  auto* drop = static_cast<QDropEvent*>(event);
  if (drop->mimeData() == nullptr) return false;
  std::vector<std::filesystem::path> files = DraggedFiles(*drop->mimeData());
  // Drags without local files return false, so the widget's own record drags still reach it.
  if (files.empty()) return false;
  if (type == QEvent::DragEnter) {
    told_.clear();
    // Without a judge the refusal is empty, so every position fits.
    refusal_ = landing_.judge ? landing_.judge(files) : FileRefusal();
  }
  const QPoint at = drop->position().toPoint();
  const bool fits = Judged(at).empty();
  if (type == QEvent::Drop) Ended();
  // An enter is taken even where the files do not fit, or the moves to
  // where they do would not come.
  if (!fits && type != QEvent::DragEnter) {
    drop->ignore();
    return true;
  }
  drop->setDropAction(Qt::CopyAction);
  drop->accept();
  if (type == QEvent::Drop) {
    // The files are moved into the call because the drop event does not outlive this function;
    // with `this` as context, the call is dropped if the filter is destroyed first.
    QTimer::singleShot(0, this, [this, files = std::move(files), at] { dropped_(files, at); });
  }
  return true;
}

}  // namespace vexlo
