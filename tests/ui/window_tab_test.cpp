// Every control of every window within reach of the Tab key.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include "core/window_id.h"
#include "ui/app_fixture.h"
#include "widgets/panel_label.h"
#include "windows/main/main_window.h"

namespace vexlo::test {
namespace {

// A window kept above the main window counts as active while the main window
// is; this waits for the window itself to be the one the keys go to.
bool KeysGoTo(QWidget* window) {
  window->activateWindow();
  return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// A control of `window` that the user works with the mouse: a button, slider,
// knob, box, list or text, or a panel that takes clicks.
bool IsControl(const QWidget& widget, const QWidget& window) {
  if (widget.window() != &window || !widget.isVisible() || !widget.isEnabled() ||
      widget.testAttribute(Qt::WA_TransparentForMouseEvents)) {
    return false;
  }
  // The parts of a box, of a list and of a tab bar go with it; a tool bar's
  // buttons repeat menu items, which the keyboard reaches through the menus.
  const QWidget* parent = widget.parentWidget();
  if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent) ||
      qobject_cast<const QAbstractItemView*>(parent) || qobject_cast<const QTabBar*>(parent) ||
      qobject_cast<const QToolBar*>(parent)) {
    return false;
  }
  // A scroll area's own bars, which sit in a container of the area's.
  if (qobject_cast<const QScrollBar*>(&widget) && parent != nullptr &&
      qobject_cast<const QAbstractScrollArea*>(parent->parentWidget())) {
    return false;
  }
  if (const auto* panel = qobject_cast<const PanelLabel*>(&widget)) return panel->IsClickable();
  return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QAbstractSlider*>(&widget) ||
         qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget) ||
         qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QAbstractItemView*>(&widget) ||
         qobject_cast<const QTextEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget);
}

struct TabRound {
  std::set<const QWidget*> reached;
  const QWidget* kept = nullptr;  // a control that Tab never leaves
};

// Where the focus goes, from the window's first focus, as Tab is pressed until
// it comes back round. A control may keep it for a few presses (a text's
// links), not for ever (a table whose cells Tab walks round and round).
TabRound RoundOfTab(QWidget& window) {
  constexpr int kMostStopsInOne = 300;
  TabRound round;
  if (QApplication::focusWidget() == nullptr) QTest::keyClick(&window, Qt::Key_Tab);
  QWidget* const first = QApplication::focusWidget();
  QWidget* focus = first;
  int stops = 0;
  while (focus != nullptr) {
    round.reached.insert(focus);
    QTest::keyClick(focus, Qt::Key_Tab);
    QWidget* const next = QApplication::focusWidget();
    if (next == focus) {
      if (++stops < kMostStopsInOne) continue;
      round.kept = focus;
      break;
    }
    if (next == first) break;
    stops = 0;
    focus = next;
  }
  return round;
}

std::string Describe(const QWidget& widget) {
  return std::string(widget.metaObject()->className()) + " \"" + widget.objectName().toStdString() + "\"";
}

TEST_F(AppTest, TabReachesEveryControlOfEveryWindow) {
  Application& app = StartApp();
  for (const WindowNames& names : AllWindows()) {
    SCOPED_TRACE(std::string(names.name));
    QWidget* window = app.OpenWindow(names.id);
    ASSERT_NE(window, nullptr);
    // The playing aids open without the focus; here the user clicks into them.
    ASSERT_TRUE(KeysGoTo(window));
    const TabRound round = RoundOfTab(*window);
    // Unless it is the window's only control.
    if (round.kept != nullptr && round.reached.size() > 1) ADD_FAILURE() << "Tab stays in " << Describe(*round.kept);
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
      if (!IsControl(*widget, *window)) continue;
      const QWidget* takes_focus = widget->focusProxy() != nullptr ? widget->focusProxy() : widget;
      EXPECT_TRUE(round.reached.contains(takes_focus)) << Describe(*widget);
    }
    if (window != app.Main()) window->hide();
  }
}

TEST_F(AppTest, TheArrowsPickAnExclusionRowAndEnterMarksIt) {
  Application& app = StartApp();
  QWidget* genetics = app.OpenWindow(WindowId::kGenetics);
  ASSERT_TRUE(KeysGoTo(genetics));
  auto* grid = genetics->findChild<QTableWidget*>("PPGrid");
  ASSERT_NE(grid, nullptr);
  grid->setFocus(Qt::TabFocusReason);
  QTest::keyClick(grid, Qt::Key_Down);
  ASSERT_EQ(grid->item(1, 1)->text(), "");
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_EQ(grid->item(1, 1)->text(), "X");
  QTest::keyClick(grid, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(grid->item(1, 1)->text(), "");
  QTest::keyClick(grid, Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), grid) << "Tab moves on";
}

}  // namespace
}  // namespace vexlo::test
