/*
 * Shows every wavetable name in a grid filled column by column, and a click assigns that wavetable
 * to the current instrument's sound. Clicks go through Choose, which sends the parameter and then
 * moves the selection. Parameter changes from elsewhere and Refresh move the selection with the
 * list's signals blocked. Refresh also remembers the wavetable in effect so Undo can return to it,
 * and a right click in multi mode opens the instrument switch.
 */
#include "windows/waves/wavetable_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/edit_mode.h"
#include "core/parameter_numbers.h"
#include "core/window_id.h"
#include "waves/wave_files.h"

namespace vexlo {
namespace {

constexpr int kColumns = 3;
constexpr int kTag = 25;

}  // namespace

WavetableWindow::WavetableWindow(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), SessionWindow(*this, session) {
  setObjectName("wavetable");
  setWindowTitle("WaveTable");
  auto* layout = new QVBoxLayout(this);
  list_ = new QTableWidget(kRows, kColumns, this);
  list_->setObjectName("WTList");
  list_->horizontalHeader()->hide();
  list_->verticalHeader()->hide();
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setShowGrid(false);
  // Tab moves on to the buttons; the arrows walk the cells.
  list_->setTabKeyNavigation(false);
  // The widest name sets the width of every column, so no name is clipped.
  int widest = 0;
  for (int table = 0; table < kWavetableCount; ++table) {
    const QString name = QString::fromStdString(WavetableNames()[table]);
    list_->setItem(Cell(table).y(), Cell(table).x(), new QTableWidgetItem(name));
    widest = std::max(widest, list_->fontMetrics().horizontalAdvance(name));
  }
  for (int row = 0; row < kRows; ++row) list_->setRowHeight(row, list_->fontMetrics().height() + 4);
  for (int column = 0; column < kColumns; ++column) list_->setColumnWidth(column, widest + 16);
  // The minimum width fits three columns plus the vertical scroll bar. The minimum height shows 24
  // rows, fewer than kRows, so the list scrolls.
  list_->setMinimumSize(kColumns * (widest + 16) + list_->verticalScrollBar()->sizeHint().width() + 4,
                        24 * (list_->fontMetrics().height() + 4));
  connect(list_, &QTableWidget::cellClicked, this, [this](int row, int column) {
    // Inverts Cell: column 1, row 7 gives 1 * 43 + 7 = 50. A cell whose index reaches
    // kWavetableCount has no item and is ignored.
    const int table = column * kRows + row;
    if (table < kWavetableCount) Choose(table);
  });
  // The filter sits on the viewport because mouse presses on the cells arrive there, not at the
  // table widget itself.
  list_->viewport()->installEventFilter(this);
  layout->addWidget(list_, 1);

  auto* buttons = new QHBoxLayout;
  auto* undo = new QPushButton("Undo", this);
  undo->setObjectName("Undo");
  undo->setToolTip("Back to the wavetable the sound had when this window opened");
  connect(undo, &QPushButton::clicked, this, [this] {
    if (remembered_ >= 0 && remembered_ < kWavetableCount) Choose(remembered_);
  });
  auto* edit = new QPushButton("Edit Current WaveTable", this);
  edit->setObjectName("Edit");
  connect(edit, &QPushButton::clicked, this, [this] {
    // Requests the wavetable's data only when online and in range. The editor opens and this
    // window hides either way.
    const int table = session_.workspace.edit_sounds[param::kWavetable][session_.workspace.current_instrument];
    if (!session_.workspace.off_line && table >= 0 && table < kWavetableCount) session_.waves.RequestWavetable(table);
    session_.windows.Open(WindowId::kWaveEditor);
    hide();
  });
  auto* close = new QPushButton("Close", this);
  close->setObjectName("Close");
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
  SetCloseButton(*close);
  buttons->addWidget(undo);
  buttons->addStretch();
  buttons->addWidget(edit);
  buttons->addWidget(close);
  layout->addLayout(buttons);

}

bool WavetableWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // A right click is taken only in multi mode and is consumed. Every other press passes on to
    // the normal selection.
    if (mouse->button() == Qt::RightButton && InMultiMode(session_.workspace)) {
      session_.windows.InstrumentSwitch(*this, kTag, mouse->globalPosition().toPoint());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void WavetableWindow::Refresh() {
  const Workspace& ws = session_.workspace;
  // Kept for Undo, which checks the range again before choosing it.
  remembered_ = ws.edit_sounds[param::kWavetable][ws.current_instrument];
  SelectQuietly(remembered_);
  setWindowTitle(QString::fromStdString(CaptionInMode("WaveTable", ws, ws.current_instrument)));
}

void WavetableWindow::ParameterChanged(int p, int instrument) {
  // Only the shown instrument's wavetable matters here.
  if (p == param::kWavetable && instrument == session_.workspace.current_instrument) {
    SelectQuietly(session_.workspace.edit_sounds[p][instrument]);
  }
}

void WavetableWindow::SelectQuietly(int table) {
  // Blocks list_ signals for this scope, so selection moves made from code emit nothing. An
  // out-of-range table, such as -1, clears the selection instead.
  const QSignalBlocker quiet(list_);
  if (table < 0 || table >= kWavetableCount) {
    list_->clearSelection();
    return;
  }
  list_->setCurrentCell(Cell(table).y(), Cell(table).x());
}

void WavetableWindow::Choose(int table) {
  // Sends first, then selects, so the grid follows the value just sent.
  session_.edit_path.SendParameter(param::kWavetable, table);
  SelectQuietly(table);
}

}  // namespace vexlo
