#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include <QObject>
#include <QPoint>

class QMimeData;
class QWidget;

namespace vexlo {

// The local files a drag from a file manager carries (text/uri-list), in its
// order; empty when it carries none.
std::vector<std::filesystem::path> DraggedFiles(const QMimeData& data);

// Takes drags of files on a widget (the viewport of a list or grid) before
// the widget's own drag handling sees them, so the program's own record
// drags keep working there. The drop is handed on once the drop event has
// returned: a question it asks does not hold up the file manager.
class FileDropTarget : public QObject {
 public:
  // The files and where they were dropped, in the widget's coordinates.
  using Dropped = std::function<void(const std::vector<std::filesystem::path>& files, QPoint position)>;

  // Owned by `target`.
  static void Install(QWidget& target, Dropped dropped);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FileDropTarget(QWidget& target, Dropped dropped);

  Dropped dropped_;
};

}  // namespace vexlo
