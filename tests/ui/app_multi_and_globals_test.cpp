/*
 * Repeats the global-settings check with the window opened by its WindowId, then exercises the
 * Multi Edit window in Multi mode. A right press on an instrument's name opens the main window's
 * Channels menu, while a left click opens Sound Select and makes that instrument current. A
 * command button opens Keyboard Zones, and switching back to mode 0 hides the Multi window.
 */
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTest>

#include "ui/app_fixture.h"
#include "windows/main/main_window.h"
#include "windows/main/popup_menus.h"

namespace vexlo::test {
namespace {

TEST_F(AppTest, TheChannelAndDeviceChosenInGlobalSettingsAreKeptForTheNextRun) {
  {
    Application& app = StartApp();
    QWidget* window = app.OpenWindow(WindowId::kGlobalSettings);
    ASSERT_NE(window, nullptr);
    UiFixture::Settle();
    auto* channel = window->findChild<QComboBox*>("GlbChan");
    channel->setCurrentIndex(4);
    QTest::keyClick(channel, Qt::Key_Down);
    window->findChild<QSlider*>("Dev_idh")->setValue(17);
    UiFixture::Settle();
    EXPECT_EQ(app.Sim().DeviceNumber(), 17);
  }
  ASSERT_TRUE(StopApp());
  Settings saved;
  ConfigFile().Load(Folder() / ConfigFile::kFileName, saved);
  EXPECT_EQ(saved.global_channel, 4);
  EXPECT_EQ(saved.device_id, 17);

  // The next run talks to device 17 on channel 5 from its start.
  Application& again = StartApp();
  EXPECT_EQ(again.GetWorkspace().settings.device_id, 17);
  EXPECT_EQ(again.GetWorkspace().settings.global_channel, 4);
}

TEST_F(AppTest, TheMultiWindowOpensItsWindowsAndTheChannelsMenuAndClosesInSoundMode) {
  Application& app = StartApp();
  // The Multi window is opened only after this switch to mode 1; the switch to mode 0 at the end
  // is what must hide it.
  app.Main()->SwitchMode(1);
  QWidget* multi = app.OpenWindow(WindowId::kMultiEdit);
  ASSERT_NE(multi, nullptr);
  UiFixture::Settle();

  // An instrument's name: the right button asks the main window for "Channels", the left one opens Sound Select.
  auto* name = multi->findChild<QLabel*>("InsNam2");
  QTest::mousePress(name, Qt::RightButton);
  QMenu* channels = app.Main()->findChild<PopupMenus*>()->ChannelsMenu();
  EXPECT_TRUE(channels->isVisible());
  // The first entry names the edited instrument's bank slot and its sound name.
  EXPECT_EQ(channels->actions().first()->text(), "&Edit  A001  Init Sound V1.1 ");
  channels->close();
  QTest::mouseClick(name, Qt::LeftButton);
  UiFixture::Settle();
  ASSERT_NE(app.Window(WindowId::kSoundSelect), nullptr);
  EXPECT_TRUE(app.Window(WindowId::kSoundSelect)->isVisible());
  // The label numbered 2 belongs to instrument 2, which the left click makes current.
  EXPECT_EQ(app.GetWorkspace().current_instrument, 2);

  // The command button of the same instrument row opens Keyboard Zones.
  QTest::mouseClick(multi->findChild<QWidget*>("SSCommand2"), Qt::LeftButton);
  UiFixture::Settle();
  ASSERT_NE(app.Window(WindowId::kKeyboardZones), nullptr);
  EXPECT_TRUE(app.Window(WindowId::kKeyboardZones)->isVisible());

  app.Main()->SwitchMode(0);
  EXPECT_FALSE(multi->isVisible());
}

}  // namespace
}  // namespace vexlo::test
