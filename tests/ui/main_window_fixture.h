#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "library/working_banks.h"
#include "midi/ports/wire_format.h"
#include "ui/ui_fixture.h"
#include "windows/main/bank_grid.h"
#include "windows/main/main_window.h"

namespace vexlo::test {

// The main window loaded and shown on the simulated instrument, with the
// working banks the application reads before loading it (256 InitSounds and
// 128 initial multis in a fresh data folder). The answer to the window's
// ModeRequest has arrived and the recorded output is empty.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    ReadWorkingBanks(ui.workspace);
    window = std::make_unique<MainWindow>(ui.Context());
    window->Load();
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    UiFixture::Settle();
    ui.output.Clear();
  }

  BankGrid* Grid(const char* name) const { return window->findChild<BankGrid*>(name); }
  BankGrid* BankGridOf(int bank) const { return Grid(bank == 0 ? "PrGrid0" : "PrGrid1"); }

  template <typename T>
  T* Control(const QString& name) const {
    T* control = window->findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
  }

  // A left click on a grid row, as the user makes it, and the answer let in.
  static void ClickRow(BankGrid* grid, int row, int column = 1) {
    const QModelIndex cell = grid->model()->index(row, column);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    UiFixture::Settle();
  }

  // A right click on a grid row; the pop-up menu it opens stays up.
  static void RightClickRow(BankGrid* grid, int row) {
    const QModelIndex cell = grid->model()->index(row, 1);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualRect(cell).center());
    UiFixture::Settle();
  }

  // The entry of a pop-up menu with this caption.
  static QAction* MenuEntry(QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions()) {
      if (action->text() == caption) return action;
    }
    ADD_FAILURE() << caption.toStdString();
    return nullptr;
  }

  // The entry reached by this path of captions through the menu bar (of two
  // menus of one caption, the one the mode shows).
  QAction* Entry(std::initializer_list<QString> path) const {
    QList<QAction*> actions = window->menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& caption : path) {
      found = nullptr;
      for (QAction* action : actions) {
        if (action->text() == caption && action->isVisible()) {
          found = action;
          break;
        }
      }
      if (found == nullptr) break;
      if (found->menu() != nullptr) actions = found->menu()->actions();
    }
    EXPECT_NE(found, nullptr) << QStringList(path).join(" / ").toStdString();
    return found;
  }

  // Chooses an entry and lets the instrument's answer in.
  void Choose(std::initializer_list<QString> path) const {
    QAction* entry = Entry(path);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled()) << QStringList(path).join(" / ").toStdString();
    entry->trigger();
    UiFixture::Settle();
  }

  QAction* ToolButton(const char* key) const { return Control<QAction>(key); }

  std::vector<Bytes> Sent() const { return ui.output.Sent(); }
  static Bytes Channel(int status, int data1, int data2) { return ChannelMessageBytes(status, data1, data2); }

  UiFixture ui;
  std::unique_ptr<MainWindow> window;
};

}  // namespace vexlo::test
