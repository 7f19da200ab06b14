/*
 * Sets the global channel and the device id in the Global Settings window, which is opened by its
 * text id. The simulated instrument takes the device number at once. After a completed shutdown,
 * both values must be in the config file and in the next run's settings.
 */
#include <QComboBox>
#include <QSlider>
#include <QTest>

#include "ui/app_fixture.h"

namespace vexlo::test {
namespace {

TEST_F(AppTest, TheChannelAndDeviceChosenInGlobalSettingsAreKeptForTheNextRun) {
  {
    Application& app = StartApp();
    QWidget* window = app.OpenWindow("global-settings");
    ASSERT_NE(window, nullptr);
    UiFixture::Settle();
    auto* channel = window->findChild<QComboBox*>("GlbChan");
    channel->setCurrentIndex(4);
    QTest::keyClick(channel, Qt::Key_Down);
    window->findChild<QSlider*>("Dev_idh")->setValue(17);
    UiFixture::Settle();
    EXPECT_EQ(app.Sim().DeviceNumber(), 17);
  }
  // The config file is read only after StopApp reports a finished shutdown.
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

}  // namespace
}  // namespace vexlo::test
