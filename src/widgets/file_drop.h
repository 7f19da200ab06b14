#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QObject>
#include <QPoint>

class QMimeData;
class QWidget;

namespace vexlo {

class DropRow;

// The local files a drag from a file manager carries (text/uri-list), in its
// order; empty when it carries none.
std::vector<std::filesystem::path> DraggedFiles(const QMimeData& data);

// Why dragged files do not fit at a position (the widget's coordinates);
// empty where they fit.
using FileRefusal = std::function<std::string(QPoint position)>;
// Reads the dragged files once, as the drag enters, and answers for each
// position the pointer moves to.
using FileJudge = std::function<FileRefusal(const std::vector<std::filesystem::path>& files)>;

// Where dragged files may land. Without a judge every drag of files is taken.
struct FileLanding {
  FileJudge judge;
  // Shows why the files do not fit where the pointer is, each time that
  // changes; an empty text once they fit there again or the drag ends.
  std::function<void(const std::string& why)> tell;
  // Marks the row under the pointer while the files fit there.
  DropRow* mark = nullptr;
};

// Takes drags of files on a widget (the viewport of a list or grid) before
// the widget's own drag handling sees them, so the program's own record
// drags keep working there. The drop is handed on once the drop event has
// returned: a question it asks does not hold up the file manager.
class FileDropTarget : public QObject {
 public:
  // The files and where they were dropped, in the widget's coordinates.
  using Dropped = std::function<void(const std::vector<std::filesystem::path>& files, QPoint position)>;
  // Owned by `target`. A drag of files that do not fit where the pointer is
  // is refused there (the forbidden cursor), so nothing is dropped.
  static void Install(QWidget& target, Dropped dropped, FileLanding landing = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FileDropTarget(QWidget& target, Dropped dropped, FileLanding landing);

  // The refusal at `position` of the files dragged now; the mark follows it.
  std::string Judged(QPoint position);
  void Ended();

  Dropped dropped_;
  FileLanding landing_;
  FileRefusal refusal_;  // of the drag under way
  std::string told_;
};

}  // namespace vexlo
