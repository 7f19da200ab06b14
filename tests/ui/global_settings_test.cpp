/*
 * Tests the global settings window against the simulated instrument. Showing the window sends a
 * request and fills the controls from the answer. Each slider, list and check box sends a system
 * exclusive message carrying its parameter index and value, and a right press on a slider's label
 * resets that setting. A new device number moves later messages to that device, and incoming dumps
 * fill the window without sending anything back, while malformed dumps change nothing. The fixture
 * shows the window once and settles, so every test starts from the factory globals; Control and
 * Label look widgets up by object name.
 */
#include "windows/midi/global_settings_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include "midi/messages.h"
#include "support/bytes_of.h"
#include "ui/ui_fixture.h"

namespace vexlo::test {
namespace {

// The window shown on the simulated instrument, its answer to the request let in.
class GlobalSettingsTest : public ::testing::Test {
 protected:
  // Showing sends the request, and Settle lets the simulated instrument answer, so each test
  // begins with the factory globals already in the controls.
  GlobalSettingsTest() : window(fx.Context()) {
    window.show();
    UiFixture::Settle();
  }

  template <typename T>
  T* Control(const QString& name) const {
    // Looks the widget up by object name; if it is missing, the check fails with that name
    // printed.
    T* control = window.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
  }
  // Each slider's shown value lives in a QLabel named after the slider with "_value" added, e.g.
  // vs15_value.
  QString Label(const QString& slider) const { return Control<QLabel>(slider + "_value")->text(); }
  // Fills the window as the instrument's dump of these values would.
  void ReceiveGlobals(const std::array<int, 32>& values) {
    // The dump goes out from the instrument's end of the cable, so the window takes it as
    // incoming; Settle lets it be handled before the checks run.
    fx.cable.DeviceOut().SendSysex(msg::GlobalDump(0, values));
    UiFixture::Settle();
  }
  // A user's step of a list by the arrow key, to the entry after `entry`.
  static void ChooseEntryAfter(QComboBox* list, int entry) {
    // Starting from a known entry makes the Down key land on entry + 1, e.g. GlbChan going from 4
    // to 5, which sends 6.
    list->setCurrentIndex(entry);
    QTest::keyClick(list, Qt::Key_Down);
    UiFixture::Settle();
  }

  // Declared before window so it is constructed first, because the window's constructor takes
  // fx.Context().
  UiFixture fx;
  GlobalSettingsWindow window;
};

TEST_F(GlobalSettingsTest, ShowingAsksForTheGlobalsAndShowsTheAnswer) {
  // Showing the window sends the request and nothing else.
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{BytesOf({0xF0, 0x3E, 0x0E, 0x00, 0x04, 0x00, 0xF7})});
  // The simulated instrument's factory globals.
  EXPECT_EQ(Control<QComboBox>("GlbChan")->currentText(), " OMNI");
  EXPECT_EQ(Label("vs4"), "SND/MLT");
  EXPECT_EQ(Label("vs6"), "2");
  EXPECT_EQ(Label("vs10"), "23");
  EXPECT_EQ(Label("vs14"), "0");
  // Shows 440 + (value - 64) Hz, as vs15 at 74 shows 450 Hz in the next test.
  EXPECT_EQ(Label("vs15"), "440 Hz");
  EXPECT_EQ(Label("vs27"), "1");
  EXPECT_EQ(Control<QSlider>("vs11")->value(), 100);
  EXPECT_TRUE(Control<QCheckBox>("pcr")->isChecked());
  EXPECT_EQ(fx.workspace.settings.global_channel, 0);
}

TEST_F(GlobalSettingsTest, EverySettingSendsItsMessage) {
  // Pins the device byte, the fourth byte of each message, to 0.
  fx.workspace.settings.device_id = 0;
  struct Case {
    QString control;
    int index;
    int value;
    QString label;  // what the slider's label shows afterwards
  };
  // Each vsN slider drives parameter index N + 1, e.g. vs11 drives 12. On the labels, vs14 shows
  // value - 64 (52 gives -12) and vs27 shows value + 1 (3 gives 4).
  const Case sliders[] = {
      {"vs4", 5, 1, "MULTI"},   {"vs6", 7, 121, "Harm"},  {"vs7", 8, 7, "7"},       {"vs8", 9, 7, "7"},
      {"vs9", 10, 7, "7"},      {"vs10", 11, 7, "7"},     {"vs11", 12, 90, "90"},   {"vs14", 15, 52, "-12"},
      {"vs15", 16, 74, "450 Hz"}, {"vs17", 18, 3, "3"},   {"vs27", 28, 3, "4"},
  };
  for (const Case& c : sliders) {
    SCOPED_TRACE(c.control.toStdString());
    fx.output.Clear();
    Control<QSlider>(c.control)->setValue(c.value);
    UiFixture::Settle();
    EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{BytesOf({0xF0, 0x3E, 0x0E, 0x00, 0x24, c.index, c.value, 0xF7})});
    EXPECT_EQ(Label(c.control), c.label);
    // The simulated instrument stored the value, so the message reached it.
    EXPECT_EQ(fx.Sim().Globals()[c.index], c.value);
  }

  struct ListCase {
    QString control;
    int entry_before;
    int index;
    int value;
  };
  // GlbChan sends entry + 1 (entry 5 sends 6), while arpe and pars send their entry number as it
  // is.
  const ListCase lists[] = {{"GlbChan", 4, 4, 6}, {"arpe", 2, 24, 3}, {"pars", 1, 26, 2}};
  for (const ListCase& c : lists) {
    SCOPED_TRACE(c.control.toStdString());
    fx.output.Clear();
    ChooseEntryAfter(Control<QComboBox>(c.control), c.entry_before);
    EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{BytesOf({0xF0, 0x3E, 0x0E, 0x00, 0x24, c.index, c.value, 0xF7})});
  }
  // "Channel 5" is the program's channel 4 too.
  EXPECT_EQ(Control<QComboBox>("GlbChan")->currentText(), "Channel 5");
  EXPECT_EQ(fx.workspace.settings.global_channel, 4);

  fx.output.Clear();
  // A click on mco sends index 25 with value 1.
  Control<QCheckBox>("mco")->click();
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{BytesOf({0xF0, 0x3E, 0x0E, 0x00, 0x24, 25, 1, 0xF7})});
  // Parameter Control Receive is only shown.
  fx.output.Clear();
  QTest::mouseClick(Control<QCheckBox>("pcr"), Qt::LeftButton);
  EXPECT_TRUE(fx.output.Sent().empty());
}

TEST_F(GlobalSettingsTest, TheRightButtonOnALabelResetsItsSetting) {
  const struct {
    const char* slider;
    int index;
    int value;
  } cases[] = {{"vs7", 8, 20}, {"vs10", 11, 23}, {"vs11", 12, 100}, {"vs14", 15, 64},
               {"vs15", 16, 64}, {"vs17", 18, 127}, {"vs27", 28, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slider);
    // Moves each slider off its reset value first (to 1, or to 60 for the two that reset to 64),
    // so the reset is a real change and sends a message.
    Control<QSlider>(c.slider)->setValue(c.value == 64 ? 60 : 1);
    fx.output.Clear();
    QTest::mousePress(Control<QLabel>(QString(c.slider) + "_value"), Qt::RightButton);
    EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{BytesOf({0xF0, 0x3E, 0x0E, 0x00, 0x24, c.index, c.value, 0xF7})});
  }
}

TEST_F(GlobalSettingsTest, ANewDeviceNumberGoesToTheOldOneAndIsUsedFromThenOn) {
  fx.output.Clear();
  Control<QSlider>("Dev_idh")->setValue(17);
  Control<QSlider>("vs11")->setValue(99);
  UiFixture::Settle();
  // The device change still goes to device 0 in the fourth byte and carries 17 (0x11); the next
  // message is already addressed to 0x11.
  EXPECT_EQ(fx.output.Sent(), (std::vector<Bytes>{BytesOf({0xF0, 0x3E, 0x0E, 0x00, 0x24, 0x06, 0x11, 0xF7}),
                                                  BytesOf({0xF0, 0x3E, 0x0E, 0x11, 0x24, 0x0C, 99, 0xF7})}));
  EXPECT_EQ(fx.workspace.settings.device_id, 17);
  EXPECT_EQ(fx.Sim().DeviceNumber(), 17);
  EXPECT_EQ(fx.Sim().Globals()[12], 99);
  // The right button on its label goes back to device 0, and the next showing asks device 0.
  fx.output.Clear();
  QTest::mousePress(Control<QLabel>("Dev_idh_value"), Qt::RightButton);
  window.hide();
  window.show();
  // The reset to 0 is addressed to the current device 17, and hiding then showing again asks
  // device 0.
  EXPECT_EQ(fx.output.Sent(), (std::vector<Bytes>{BytesOf({0xF0, 0x3E, 0x0E, 0x11, 0x24, 0x06, 0x00, 0xF7}),
                                                  BytesOf({0xF0, 0x3E, 0x0E, 0x00, 0x04, 0x00, 0xF7})}));
}

TEST_F(GlobalSettingsTest, ADumpFillsWithoutSendingAndABadOneChangesNothing) {
  // All other values stay 0. Index 4 holds the channel list's value, 6 the device number, 7 the
  // vs6 slider and 16 vs15.
  std::array<int, 32> values{};
  values[4] = 6;  // channel 5
  values[6] = 3;
  values[7] = 121;
  values[16] = 54;
  values[26] = 9;  // beyond the list: no entry
  fx.output.Clear();
  ReceiveGlobals(values);
  // A dump fills the controls but sends nothing back.
  EXPECT_TRUE(fx.output.Sent().empty());
  EXPECT_EQ(Control<QComboBox>("GlbChan")->currentText(), "Channel 5");
  EXPECT_EQ(Control<QSlider>("Dev_idh")->value(), 3);
  EXPECT_EQ(Label("vs6"), "Harm");
  // 54 gives 440 + (54 - 64) = 430 Hz.
  EXPECT_EQ(Label("vs15"), "430 Hz");
  EXPECT_EQ(Control<QComboBox>("pars")->currentIndex(), -1);
  EXPECT_EQ(fx.workspace.settings.global_channel, 4);
  EXPECT_EQ(fx.workspace.settings.device_id, 3);

  // OMNI is channel 0.
  values[4] = 1;
  ReceiveGlobals(values);
  EXPECT_EQ(Control<QComboBox>("GlbChan")->currentText(), " OMNI");
  EXPECT_EQ(fx.workspace.settings.global_channel, 0);

  // These values would move the channel and device if taken, so unchanged controls show that both
  // bad dumps are refused.
  values[4] = 10;
  values[6] = 9;
  Bytes dump = msg::GlobalDump(0, values);
  // One dump is cut after 37 bytes and closed with 0xF7; the other has the same cut with an extra
  // 0x01 before the close.
  for (const Bytes& bad : {dump.substr(0, 37) + '\xF7', dump.substr(0, 37) + '\x01' + '\xF7'}) {
    fx.cable.DeviceOut().SendSysex(bad);
    UiFixture::Settle();
    EXPECT_EQ(Control<QComboBox>("GlbChan")->currentText(), " OMNI");
    EXPECT_EQ(Control<QSlider>("Dev_idh")->value(), 3);
    EXPECT_EQ(fx.workspace.settings.global_channel, 0);
    EXPECT_EQ(fx.workspace.settings.device_id, 3);
  }
}

}  // namespace
}  // namespace vexlo::test
