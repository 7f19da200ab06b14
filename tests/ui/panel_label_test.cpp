/*
 * Checks PanelLabel's keyboard handling. It is a tab stop only while clickable, and its place in
 * the tab order comes from when it was created, not from when it became clickable. It emits
 * Clicked on Return or keypad Enter but not on Space or Ctrl+Return, and a mouse click does not
 * give it focus.
 */
#include "widgets/panel_label.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace vexlo {
namespace {

TEST(PanelLabel, AClickablePanelIsATabStopThatEnterClicks) {
  QWidget window;
  auto* before = new QLineEdit(&window);
  auto& panel = *new PanelLabel(&window);
  panel.setGeometry(0, 30, 80, 20);
  // Made before the panel becomes clickable; the panel keeps its place before it.
  auto* after = new QLineEdit(&window);
  after->setGeometry(0, 60, 80, 20);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Keyboard focus only moves inside the active window, so the focus checks wait for the window to
  // become active.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  before->setFocus();
  QTest::keyClick(before, Qt::Key_Tab);
  EXPECT_FALSE(panel.hasFocus()) << "a plain display";
  before->setFocus();
  panel.SetClickable(true);
  QTest::keyClick(before, Qt::Key_Tab);
  EXPECT_TRUE(panel.hasFocus());
  // Tab is sent to whichever widget holds focus, which is the panel at this point.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(after->hasFocus());
  before->setFocus();
  QTest::mouseClick(&panel, Qt::LeftButton);
  EXPECT_TRUE(before->hasFocus()) << "a click leaves the focus where it was";
  QSignalSpy clicked(&panel, &PanelLabel::Clicked);
  panel.setFocus();
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int clicks;
  } keys[] = {{Qt::Key_Return, Qt::NoModifier, 1},
              {Qt::Key_Enter, Qt::KeypadModifier, 1},
              {Qt::Key_Space, Qt::NoModifier, 0},  // the computer keyboard's
              {Qt::Key_Return, Qt::ControlModifier, 0}};
  for (const auto& k : keys) {
    SCOPED_TRACE(QKeySequence(k.key).toString().toStdString());
    clicked.clear();
    // Keys go to the focused widget, which is the panel, given focus once before the loop.
    QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
    EXPECT_EQ(clicked.count(), k.clicks);
  }
  // Turning clickable off drops the tab stop, and Return no longer emits Clicked.
  panel.SetClickable(false);
  before->setFocus();
  QTest::keyClick(before, Qt::Key_Tab);
  EXPECT_FALSE(panel.hasFocus());
  clicked.clear();
  QTest::keyClick(&panel, Qt::Key_Return);
  EXPECT_EQ(clicked.count(), 0);
}

}  // namespace
}  // namespace vexlo
