#include "windows/main/bank_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

namespace vexlo {
namespace {

// The colour the screen shows in the selected row's name cell.
QColor SelectedRowOnScreen(QWidget& window, BankGrid& grid) {
  QCoreApplication::processEvents();
  const QRect cell = grid.visualRect(grid.model()->index(grid.SelectedRow(), 1));
  const QPoint at = grid.viewport()->mapTo(&window, QPoint(cell.left() + 2, cell.center().y()));
  return window.screen()->grabWindow(window.winId()).toImage().pixelColor(at);
}

bool Activate(QWidget& window) {
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

// Where the palette tells the active and inactive selection apart, the grid
// shows the one that fits as its window loses and regains the focus.
TEST(BankGrid, TheSelectionFollowsTheWindowsFocusWhereThePaletteTellsThemApart) {
  QWidget window;
  auto* grid = new BankGrid("PrGrid1", "A", &window);
  (new QVBoxLayout(&window))->addWidget(grid);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 0, 200));
  palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(200, 0, 0));
  window.setPalette(palette);
  grid->SelectRowSilently(2);
  QWidget other;
  other.move(600, 0);
  window.show();
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));

  ASSERT_TRUE(Activate(window));
  EXPECT_EQ(SelectedRowOnScreen(window, *grid), QColor(0, 0, 200));
  ASSERT_TRUE(Activate(other));
  EXPECT_EQ(SelectedRowOnScreen(window, *grid), QColor(200, 0, 0));
  ASSERT_TRUE(Activate(window));
  EXPECT_EQ(SelectedRowOnScreen(window, *grid), QColor(0, 0, 200));
}

}  // namespace
}  // namespace vexlo
