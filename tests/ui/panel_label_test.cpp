#include "widgets/panel_label.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace vexlo {
namespace {

TEST(PanelLabel, AClickablePanelIsATabStopThatEnterClicks) {
  QWidget window;
  PanelLabel panel(&window);
  EXPECT_EQ(panel.focusPolicy(), Qt::NoFocus) << "a plain display";
  panel.SetClickable(true);
  EXPECT_EQ(panel.focusPolicy(), Qt::TabFocus) << "a click leaves the focus where it was";
  QSignalSpy clicked(&panel, &PanelLabel::Clicked);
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
    QTest::keyClick(&panel, k.key, k.modifiers);
    EXPECT_EQ(clicked.count(), k.clicks);
  }
  panel.SetClickable(false);
  EXPECT_EQ(panel.focusPolicy(), Qt::NoFocus);
  clicked.clear();
  QTest::keyClick(&panel, Qt::Key_Return);
  EXPECT_EQ(clicked.count(), 0);
}

}  // namespace
}  // namespace vexlo
