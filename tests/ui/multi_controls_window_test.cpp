/*
 * Tests the multi controls window: five sliders over edit_multi from kMultiControllerW on, each
 * move storing its value and sending one global multi parameter change. A right press sets a
 * slider to a fixed value, and Restore returns the values held since the window opened or since
 * another multi arrived, as one undo step. A change made through the edit path shows on the slider
 * without the window sending anything.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "midi/messages.h"
#include "multi/multi_record.h"
#include "support/bytes_of.h"
#include "ui/ui_fixture.h"
#include "widgets/panel_label.h"
#include "windows/multi/multi_controls_window.h"

namespace vexlo::test {
namespace {

class MultiControlsTest : public ::testing::Test {
 protected:
  MultiControlsTest() {
    // Seeds 10 to 14 before showing, so these become the opening values Restore returns to.
    for (int i = 0; i < 5; ++i) fx.workspace.edit_multi[kMultiControllerW + i] = static_cast<std::int16_t>(10 + i);
    window.show();
    fx.output.Clear();
  }
  // The global MultiParameterChange: F0 3E 0E device 21 20 index value F7 with its checksum.
  static Bytes Change(int index, int value) { return msg::MultiParameterChange(0, kMultiCommonLocation, index, value); }

  UiFixture fx;
  MultiControlsWindow window{fx.Context()};
};

TEST_F(MultiControlsTest, SlidersStoreSendAndShowTheirTexts) {
  const struct {
    int slider;
    int value;
    const char* panel;
  } cases[] = {{0, 121, "Glob"}, {3, 7, "7"}, {4, 0, "EXT"}, {4, 1, "48 bpm"}, {4, 127, "300 bpm"}};
  // Slider 4's index is the one sent as kMultiArpTempo below: 0 shows "EXT", 1 "48 bpm", 127 "300
  // bpm".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    fx.output.Clear();
    window.Slider(c.slider)->setValue(c.value);
    EXPECT_EQ(window.Panel(c.slider)->text().toStdString(), c.panel);
    EXPECT_EQ(fx.workspace.edit_multi[kMultiControllerW + c.slider], c.value);
    EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{Change(kMultiControllerW + c.slider, c.value)});
  }
}

TEST_F(MultiControlsTest, RightPressSetsTheControllerNumbersAndRestoreBringsBackTheOpeningValues) {
  // A right press sets slider 2 to 22, sends it, and moves it away from its opening 12.
  QTest::mousePress(window.Slider(2), Qt::RightButton);
  EXPECT_EQ(window.Slider(2)->value(), 22);
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{Change(kMultiControllerW + 2, 22)});
  window.Slider(4)->setValue(90);
  fx.output.Clear();
  QTest::mouseClick(window.findChild<QPushButton*>("Restore"), Qt::LeftButton);
  // The two values moved since the window was shown go back and are sent.
  EXPECT_EQ(fx.output.Sent(), (std::vector<Bytes>{Change(kMultiControllerW + 2, 12), Change(kMultiArpTempo, 14)}));
  // Tempo back at 14 reads "74 bpm".
  EXPECT_EQ(window.Panel(4)->text().toStdString(), "74 bpm");
  // One step: a single Undo takes both back to the moved values.
  EXPECT_EQ(fx.workspace.history.UndoName(), "Restore Controls");
  fx.output.Clear();
  // All values already match the opening ones, so a second Restore sends nothing.
  QTest::mouseClick(window.findChild<QPushButton*>("Restore"), Qt::LeftButton);
  EXPECT_TRUE(fx.output.Sent().empty());
  ASSERT_TRUE(fx.edit_path.Undo());
  EXPECT_EQ(window.Slider(2)->value(), 22);
  EXPECT_EQ(window.Slider(4)->value(), 90);
}

TEST_F(MultiControlsTest, RestoreKeepsTheOpeningValuesAcrossActivationsUntilAnotherMultiArrives) {
  window.Slider(0)->setValue(30);
  // An activation does not renew the opening values: Restore still returns slider 0 to 10.
  QEvent activation(QEvent::WindowActivate);
  QApplication::sendEvent(&window, &activation);
  fx.output.Clear();
  QTest::mouseClick(window.findChild<QPushButton*>("Restore"), Qt::LeftButton);
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{Change(kMultiControllerW, 10)});

  // A multi dump sent from the instrument side replaces the edit multi, and its value 40 becomes
  // the new opening value.
  Bytes arriving = InitMultiRecord();
  arriving[kMultiControllerW] = 40;
  fx.cable.DeviceOut().SendSysex(msg::MultiDump(0, msg::kEditBuffer, 0, arriving));
  UiFixture::Settle();
  EXPECT_EQ(window.Slider(0)->value(), 40);
  window.Slider(0)->setValue(50);
  QTest::mouseClick(window.findChild<QPushButton*>("Restore"), Qt::LeftButton);
  // Restore now returns to 40, not to 10.
  EXPECT_EQ(fx.workspace.edit_multi[kMultiControllerW], 40);
}

TEST_F(MultiControlsTest, AChangeFromElsewhereShowsWithoutSending) {
  // Output is cleared after the call, so the check below catches only what the window sends
  // afterwards.
  fx.edit_path.SendMultiValue(kMultiCommonLocation, kMultiControllerW + 1, 121);
  fx.output.Clear();
  EXPECT_EQ(window.Slider(1)->value(), 121);
  EXPECT_EQ(window.Panel(1)->text().toStdString(), "Glob");
  EXPECT_TRUE(fx.output.Sent().empty());
}

}  // namespace
}  // namespace vexlo::test
