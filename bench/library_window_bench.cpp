// The Sound Library window over 100,000 sounds: opened for the first time
// (shown, listed, searchable), and a key typed into its search box until the
// list is painted again.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include "app/window_catalog.h"
#include "library/db/library_import.h"
#include "library/db/sound_library.h"
#include "library/library_data.h"
#include "running_program.h"
#include "windows/library/library_window.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

constexpr int kSounds = 100000;

// A library of the generated sounds, made once for the run and removed at exit.
struct FullLibrary {
  FullLibrary() {
    std::string pattern = (fs::temp_directory_path() / "vexlo-library-window-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    WriteLibraryData(folder / "files", kSounds);
    SoundLibrary library(folder / SoundLibrary::kFileName);
    const std::vector<fs::path> paths = {folder / "files"};
    ImportPaths(library, paths);
    count = library.SoundCount();
  }
  ~FullLibrary() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  // Into the program's data folder, as the library it finds there.
  void CopyInto(const fs::path& data_dir) const {
    fs::copy_file(folder / SoundLibrary::kFileName, data_dir / SoundLibrary::kFileName,
                  fs::copy_options::overwrite_existing);
  }
  fs::path folder;
  int count = 0;
};

const FullLibrary& Library() {
  static const FullLibrary library;
  return library;
}

// Counts the paintings of a widget, so that a benchmark knows it measured one.
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return QObject::eventFilter(watched, event);
  }
};

// From the window's making: until it is shown and painted (argument 0);
// until its list holds every sound and shows the first screenful of them,
// painted (1); until the library is open and the list its own, searchable (2).
void BM_LibraryWindowOpening100k(benchmark::State& state) {
  const FullLibrary& library = Library();
  const int until = static_cast<int>(state.range(0));
  state.SetLabel(until == 0 ? "until shown" : until == 1 ? "until the full list is shown" : "until searchable");
  bench::RunningProgram program;
  library.CopyInto(program.folder.path().toStdString());
  int failed = 0;
  for (auto _ : state) {
    auto window = MakeWindow(WindowId::kLibrary, program.app->Context());
    auto* opening = dynamic_cast<LibraryWindow*>(window.get());
    auto* list = window->findChild<QTableView*>("Sounds");
    PaintCount paints(*list->viewport());
    // The paintings before the list held every sound; then one more shows them.
    int listed_at = -1;
    QObject::connect(list->model(), &QAbstractItemModel::modelReset, list, [&] {
      if (listed_at < 0 && list->model()->rowCount() == library.count) listed_at = paints.count;
    });
    window->show();
    QCoreApplication::processEvents();
    if (until == 1) {
      while (listed_at < 0 || paints.count == listed_at) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } else if (until == 2) {
      while (opening->Opening()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::processEvents();
    state.PauseTiming();
    const QModelIndex first = list->indexAt(QPoint(1, 1));
    if (paints.count == 0 || (until > 0 && (list->model()->rowCount() != library.count || first.row() != 0 ||
                                            first.data().toString().isEmpty()))) {
      ++failed;
    }
    window.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  if (failed > 0) state.SkipWithError("the list was not painted with every sound");
  state.counters["sounds"] = library.count;
}
BENCHMARK(BM_LibraryWindowOpening100k)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// "pad" typed and taken back, one key at a time: each key until the list is painted.
void BM_LibrarySearchKeyToList100k(benchmark::State& state) {
  const FullLibrary& library = Library();
  bench::RunningProgram program;
  library.CopyInto(program.folder.path().toStdString());
  auto window = MakeWindow(WindowId::kLibrary, program.app->Context());
  window->show();
  auto* list = window->findChild<QTableView*>("Sounds");
  while (dynamic_cast<LibraryWindow*>(window.get())->Opening()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  QCoreApplication::processEvents();
  auto* search = window->findChild<QLineEdit*>("Search");
  search->setFocus();
  PaintCount paints(*list->viewport());
  const int keys[] = {Qt::Key_P, Qt::Key_A, Qt::Key_D, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace};
  std::size_t next = 0;
  for (auto _ : state) {
    const int key = keys[next];
    next = (next + 1) % std::size(keys);
    const QString text = key == Qt::Key_Backspace ? QString(QChar(0x08)) : QString(QChar(key)).toLower();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(search, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(search, &release);
    QCoreApplication::processEvents();
  }
  if (paints.count < state.iterations()) state.SkipWithError("a key did not repaint the list");
  if (search->text().size() > 3) state.SkipWithError("the keys did not reach the search box");
}
BENCHMARK(BM_LibrarySearchKeyToList100k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexlo
