#include <gtest/gtest.h>

#include <string>

#include <QAbstractButton>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/window_catalog.h"
#include "ui/ui_fixture.h"
#include "widgets/panel_label.h"
#include "widgets/popup_list.h"
#include "windows/sound/modulation_windows.h"

namespace vexlo::test {
namespace {

// The button that closes a window, by the caption it shows.
QAbstractButton* CloseButton(QWidget& window) {
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    const QString text = button->text();
    if (text == "Done" || text == "Exit" || text == "Close") return button;
  }
  return nullptr;
}

// Escape closes a window as its close button does; windows without one stay
// (dialogs cancel, as Qt has them do).
TEST(WindowKeys, EscapePressesTheCloseButtonOfEveryWindowThatHasOne) {
  UiFixture fx;
  fx.edit_path.SelectSound(0, 5);
  UiFixture::Settle();
  int closed = 0;
  for (const WindowNames& names : AllWindows()) {
    SCOPED_TRACE(std::string(names.name));
    auto window = MakeWindow(names.id, fx.Context());
    if (window == nullptr) continue;
    window->show();
    UiFixture::Settle();
    QAbstractButton* close = CloseButton(*window);
    std::unique_ptr<QSignalSpy> clicks;
    if (close != nullptr) clicks = std::make_unique<QSignalSpy>(close, &QAbstractButton::clicked);
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    UiFixture::Settle();
    if (close != nullptr) {
      EXPECT_EQ(clicks->count(), 1);
      EXPECT_FALSE(window->isVisible());
      ++closed;
    } else {
      EXPECT_EQ(window->isVisible(), qobject_cast<QDialog*>(window.get()) == nullptr);
    }
    window->close();
  }
  EXPECT_GE(closed, 14);
}

TEST(WindowKeys, EscapeInAPopUpListClosesTheListOnly) {
  UiFixture fx;
  ModulationMatrixWindow window(fx.Context());
  window.show();
  UiFixture::Settle();
  QTest::mouseClick(window.Panel(ModulationMatrixWindow::Source(0)), Qt::LeftButton);
  PopupList* list = window.Chooser(0);
  ASSERT_TRUE(list->isVisible());
  QTest::keyClick(list->windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(list->isVisible());
  EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace vexlo::test
