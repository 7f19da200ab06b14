/*
 * Drives KeyboardRouter, which takes batches of raw messages from an external keyboard, rewrites
 * their channel and passes them to an output. RecordingOutput keeps what is sent, and
 * RecordingObserver gathers status lines, levels, zone notes and indicator values. The router
 * shares a ControllerToSlider so that one chosen controller moves the focused slider instead of
 * being played. Each test sets the workspace settings, the edit multi and the router's Options
 * before calling HandleMessages, whose results depend on them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/workspace.h"
#include "midi/controller_to_slider.h"
#include "midi/dispatch_recorders.h"
#include "midi/keyboard_router.h"
#include "midi/ports/recording_output.h"
#include "multi/multi_record.h"
#include "support/bytes_of.h"

namespace vexlo {
namespace {

using testing::RecordingObserver;
using test::BytesOf;

class RecordingSlider : public FocusedSlider {
 public:
  int Min() const override { return 0; }
  int Max() const override { return 100; }
  std::string ToolTip() const override { return "Cutoff"; }
  void SetValue(int value) override { values.push_back(value); }
  std::vector<int> values;
};

class KeyboardRouterTest : public ::testing::Test {
 protected:
  // Writes the channel entry of one instrument's part in the edit multi, the value the router
  // consults for the current instrument in multi mode.
  void SetChannelValue(int instrument, int value) {
    ws_.edit_multi[MultiInstrumentByte(instrument, kInstChannel)] = static_cast<std::int16_t>(value);
  }

  Workspace ws_;
  RecordingObserver observer_;
  RecordingOutput output_;
  ControllerToSlider slider_mover_{ws_, observer_};
  KeyboardRouter router_{ws_, observer_, output_, slider_mover_};
};

TEST_F(KeyboardRouterTest, RemapsTheChannelToWhereTheInstrumentListens) {
  struct Case {
    const char* what;
    int mode;
    bool thru;
    int channel_value;  // EditMulti channel of the current instrument (3)
    int status_in;
    int status_out;
  };
  // In multi mode the stored value 5 means channel 4, so 0x94 leaves as 0x93 with low nibble 3;
  // value 17 means channel 16 and gives nibble F. Values 0, 1 and the out-of-range 40 all give
  // nibble 0 here. In every row the high nibble, the kind of message, is kept. Sound mode sends on
  // nibble 0, and thru leaves the status as it came.
  const Case cases[] = {
      {"sound mode goes to channel 0", 0, false, 5, 0x94, 0x90},
      {"thru keeps the channel", 0, true, 5, 0x94, 0x94},
      {"multi mode: channel value 5 is channel 4", 1, false, 5, 0x94, 0x93},
      {"multi mode: channel value 17 is channel 16", 1, false, 17, 0xB0, 0xBF},
      {"multi mode: global channel value", 1, false, 0, 0x94, 0x90},
      {"multi mode: omni", 1, false, 1, 0xE4, 0xE0},
      {"multi mode: a garbled channel value keeps the kind of message", 1, false, 40, 0x94, 0x90},
      {"multi mode with thru", 1, true, 5, 0x9A, 0x9A},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Output, workspace and options are shared by all rows, so each row clears the output and sets
    // every field it depends on.
    output_.Clear();
    ws_.settings.edit_mode = c.mode;
    ws_.current_instrument = 3;
    SetChannelValue(3, c.channel_value);
    SetChannelValue(0, 9);  // another instrument's channel must not count
    router_.Options().channel_thru = c.thru;
    router_.HandleMessages({BytesOf({c.status_in, 60, 100})});
    EXPECT_EQ(output_.Messages(), std::vector<Bytes>{BytesOf({c.status_out, 60, 100})});
  }
}

TEST_F(KeyboardRouterTest, StatusOptionShowsTheLevelAndTheNote) {
  // show_status starts off in this fixture, so nothing is reported.
  router_.HandleMessages({BytesOf({0x95, 60, 99})});
  EXPECT_TRUE(observer_.status_a.empty());

  router_.Options().show_status = true;
  ws_.settings.edit_mode = 1;
  SetChannelValue(0, 5);
  router_.HandleMessages({BytesOf({0x95, 60, 99}), BytesOf({0x85, 127, 0})});
  // The level is the velocity byte, which is 0 for the note-off. The channel shown is the one the
  // stored value 5 selects. Note 60 reads C3 and note 127 reads G8.
  EXPECT_EQ(observer_.levels, (std::vector<int>{99, 0}));
  EXPECT_EQ(observer_.status_a, (std::vector<std::string>{"Ext. Kbd Playing Chn: 4 Note: C3",
                                                          "Ext. Kbd Playing Chn: 4 Note: G8"}));
}

TEST_F(KeyboardRouterTest, TheChosenControllerMovesTheFocusedSliderInsteadOfPlaying) {
  RecordingSlider slider;
  slider_mover_.SetFocusedSlider(&slider);
  ws_.settings.controller_number = 74;
  ws_.settings.transmit_channel = 2;
  // Only a control change whose low nibble equals transmit_channel and whose controller equals
  // controller_number goes to the slider. Value 127 on the 0..100 slider gives 100, and that
  // message is not sent. The other two are played and leave on nibble 0.
  router_.HandleMessages({
      BytesOf({0xB2, 74, 127}),  // the controller on TransmitChannel
      BytesOf({0xB3, 74, 127}),  // another channel: played
      BytesOf({0xB2, 75, 127}),  // another controller: played
  });
  EXPECT_EQ(slider.values, std::vector<int>{100});
  EXPECT_EQ(output_.Messages(), (std::vector<Bytes>{BytesOf({0xB0, 74, 127}), BytesOf({0xB0, 75, 127})}));

  // Controller number 0 switches it off.
  ws_.settings.controller_number = 0;
  output_.Clear();
  router_.HandleMessages({BytesOf({0xB2, 0, 5})});
  EXPECT_EQ(output_.Messages(), std::vector<Bytes>{BytesOf({0xB0, 0, 5})});
}

TEST_F(KeyboardRouterTest, SystemAndMalformedMessagesAreDroppedAndTheRestGoesOn) {
  router_.Options().show_status = true;
  router_.HandleMessages({
      BytesOf({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}),  // SysEx
      BytesOf({0xFA}),                                // start
      BytesOf({0x90, 60}),                            // a note without velocity
      BytesOf({0x90, 0x85, 64}),                      // a data byte with the top bit set
      BytesOf({0x3C, 0x40}),                          // no status byte
      Bytes(),
      BytesOf({0xC5, 7}),  // program change: one data byte
      BytesOf({0xD5, 33}),
  });
  // Only the program change and the channel pressure get through, each with its single data byte.
  // Two status lines are expected, so the dropped messages are not reported either.
  EXPECT_EQ(output_.Messages(), (std::vector<Bytes>{BytesOf({0xC0, 7}), BytesOf({0xD0, 33})}));
  EXPECT_EQ(observer_.status_a.size(), 2u);
}

class ThrowingOnce : public RecordingOutput {
 public:
  // Throws on the first send only, then records like its base class.
  void SendChannel(int status, int data1, int data2) override {
    if (!thrown_) {
      thrown_ = true;
      throw std::runtime_error("port gone");
    }
    RecordingOutput::SendChannel(status, data1, data2);
  }

 private:
  bool thrown_ = false;
};

TEST_F(KeyboardRouterTest, AFailingMessageDoesNotStopTheNext) {
  ThrowingOnce output;
  KeyboardRouter router(ws_, observer_, output, slider_mover_);
  // Sending the note-on throws; the router is expected to catch it and still send the note-off.
  router.HandleMessages({BytesOf({0x90, 60, 100}), BytesOf({0x80, 60, 0})});
  EXPECT_EQ(output.Messages(), std::vector<Bytes>{BytesOf({0x80, 60, 0})});
}

TEST_F(KeyboardRouterTest, TheLastMessageOfABatchFeedsTheZoneWindowsAndTheIndicator) {
  ws_.settings.global_channel = 3;
  // Only the last message of the batch counts, so note 62 with velocity 90 reaches the zones and
  // the indicator while note 40 does not.
  router_.HandleMessages({BytesOf({0x93, 40, 10}), BytesOf({0x93, 62, 90})});
  EXPECT_EQ(observer_.zone_notes, (std::vector<std::pair<int, int>>{{62, 90}}));
  EXPECT_EQ(observer_.indicator, std::vector<int>{90});

  // A note on any channel, passed on as it is or on the instrument's channel,
  // teaches a zone; a last message that is no note-on feeds only the indicator.
  ws_.settings.edit_mode = 1;
  router_.HandleMessages({BytesOf({0x9A, 41, 11})});
  router_.Options().channel_thru = true;
  router_.HandleMessages({BytesOf({0x90, 42, 12})});
  // This batch ends in a note-off, so the indicator gets its velocity 0 but the zones learn
  // nothing.
  router_.HandleMessages({BytesOf({0x93, 40, 10}), BytesOf({0x83, 40, 0})});
  EXPECT_EQ(observer_.zone_notes, (std::vector<std::pair<int, int>>{{62, 90}, {41, 11}, {42, 12}}));
  EXPECT_EQ(observer_.indicator, (std::vector<int>{90, 11, 12, 0}));

  // A batch with nothing taken tells nobody.
  router_.HandleMessages({BytesOf({0xFE})});
  router_.HandleMessages({});
  EXPECT_EQ(observer_.indicator.size(), 4u);
}

}  // namespace
}  // namespace vexlo
