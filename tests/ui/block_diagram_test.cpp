/*
 * Tests the block diagram window on a UiFixture. Every button and panel asks the fixture's window
 * registry for a window without sending MIDI, and the panic label sends one message per channel.
 * The message label drives a display text on ticks called by hand, a background click collapses
 * the window, and in multi edit mode a right press first asks for an instrument.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "midi/messages.h"
#include "support/bytes_of.h"
#include "ui/requested_windows.h"
#include "ui/ui_fixture.h"
#include "widgets/panel_label.h"
#include "windows/sound/block_diagram.h"

namespace vexlo::test {
namespace {

// fx is declared before diagram, so it is constructed first and its Context exists when the
// diagram is built. Swapping the two members would break that order.
class BlockDiagramTest : public ::testing::Test {
 protected:
  BlockDiagramTest() {
    diagram.show();
    fx.output.Clear();
  }
  UiFixture fx;
  BlockDiagram diagram{fx.Context()};
};

TEST_F(BlockDiagramTest, EveryButtonAndPanelOpensAWindowOfTheProgram) {
  RequestedWindows requested(fx.Context().windows);
  // Buttons are clicked before panels, so the opened list follows that order: the first button
  // asks for Osc1, index 13 asks for the modulation matrix, and the last panel asks for the
  // arpeggiator.
  for (int i = 0; i < BlockDiagram::kButtonCount; ++i) QTest::mouseClick(diagram.Button(i), Qt::LeftButton);
  for (int i = 0; i < BlockDiagram::kPanelCount; ++i) QTest::mouseClick(diagram.Panel(i), Qt::LeftButton);
  const std::vector<WindowId> opened = requested.Opened();
  ASSERT_EQ(opened.size(), static_cast<std::size_t>(BlockDiagram::kButtonCount + BlockDiagram::kPanelCount));
  EXPECT_EQ(opened[0], WindowId::kOsc1);
  EXPECT_EQ(opened[13], WindowId::kModulationMatrix);
  EXPECT_EQ(opened.back(), WindowId::kArpeggiator);
  EXPECT_TRUE(fx.output.Sent().empty());
}

TEST_F(BlockDiagramTest, ThePanicLabelSilencesEveryChannelInTurn) {
  QTest::mouseClick(diagram.Panic(), Qt::LeftButton);
  const std::vector<Bytes> sent = fx.output.Sent();
  ASSERT_EQ(sent.size(), 16u);
  // Status byte 0xB0 + channel is a MIDI control change on that channel, and controller 123 with
  // value 0 is All Notes Off.
  for (int channel = 0; channel < 16; ++channel) EXPECT_EQ(sent[channel], BytesOf({0xB0 + channel, 123, 0}));
}

TEST_F(BlockDiagramTest, TheDisplayTextGoesOutEveryFourthTickAndEndsOnce) {
  QTest::mouseClick(diagram.Message(), Qt::LeftButton);
  ASSERT_TRUE(diagram.DisplayRunning());
  std::vector<int> sent_at;
  // Over 13 manual ticks, a line goes out only on ticks 5, 9 and 13, every fourth tick after the
  // first four.
  for (int tick = 1; tick <= 13; ++tick) {
    fx.output.Clear();
    diagram.DisplayTick();
    for (const Bytes& m : fx.output.Sent()) {
      // F0 3E 0E dev 15, the 81 characters of the line, 7F, F7.
      EXPECT_EQ(m.size(), 5u + 81u + 2u);
      EXPECT_EQ(m.substr(0, 5), BytesOf({0xF0, 0x3E, 0x0E, 0x00, 0x15}));
      sent_at.push_back(tick);
    }
  }
  EXPECT_EQ(sent_at, (std::vector<int>{5, 9, 13}));
  fx.output.Clear();
  // The second click stops the text, and closing afterwards leaves exactly one DisplayEnd in the
  // output.
  QTest::mouseClick(diagram.Message(), Qt::LeftButton);
  diagram.close();
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{msg::DisplayEnd(0)});
}

TEST_F(BlockDiagramTest, ABackgroundClickCollapsesItAndTheExpandButtonBringsItBack) {
  const int full = diagram.height();
  QTest::mouseClick(&diagram, Qt::LeftButton, {}, QPoint(1, 1));
  // The collapsed height is 700 / 15 = 46 pixels.
  EXPECT_EQ(diagram.height(), 700 / 15);
  EXPECT_TRUE(diagram.ExpandButton()->isVisible());
  EXPECT_FALSE(diagram.Button(0)->isVisible());
  QTest::mouseClick(diagram.ExpandButton(), Qt::LeftButton);
  EXPECT_EQ(diagram.height(), full);
  EXPECT_TRUE(diagram.Button(0)->isVisible());
  // A click on a panel is the panel's, not the background's.
  QTest::mouseClick(diagram.Panel(0), Qt::LeftButton);
  EXPECT_TRUE(diagram.Button(0)->isVisible());
}

TEST_F(BlockDiagramTest, InMultiModeARightPressAsksForTheInstrumentAndOpensTheWindow) {
  // Instrument indices are zero-based, so 2 shows as Inst 3. The right press records one
  // instrument switch for this diagram and its tag, and then the Filter window is opened.
  fx.workspace.settings.edit_mode = 1;
  fx.workspace.current_instrument = 2;
  diagram.Refresh();
  EXPECT_EQ(diagram.windowTitle(), "Block Diagram (Inst 3)");
  RequestedWindows requested(fx.Context().windows);
  QTest::mousePress(diagram.Button(7), Qt::RightButton);
  EXPECT_EQ(requested.Switches(), (std::vector<RequestedWindows::InstrumentSwitch>{{&diagram, BlockDiagram::kTag}}));
  EXPECT_EQ(requested.Opened(), std::vector<WindowId>{WindowId::kFilter});
}

}  // namespace
}  // namespace vexlo::test
