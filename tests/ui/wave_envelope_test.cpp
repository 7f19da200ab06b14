/*
 * Checks wave envelope editing end to end: the loop rules of WaveEnvelopeEdit, the envelope
 * window's drawing, the group sliders and Restore, the window's refresh after instrument changes,
 * the LFO, Ramp and DADSR macro windows, and the main window's macro buttons. Each
 * WaveEnvelopeTest owns a UiFixture whose session talks to the simulated instrument through a
 * tapped output. The constructor selects a sound and then drains the tap, so expectations see only
 * what a test's own actions send. Store writes values straight into the workspace without sending
 * anything, and TakeSent drains the tap between steps. Several tests finish by comparing the
 * instrument's edit buffer with the stored values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTest>

#include "app/window_catalog.h"
#include "midi/messages.h"
#include "sound/envelope_geometry.h"
#include "sound/wave_envelope_edit.h"
#include "sound/wave_envelope_macros.h"
#include "ui/app_fixture.h"
#include "ui/ui_fixture.h"
#include "widgets/panel_label.h"
#include "windows/main/main_window.h"
#include "windows/parameter_control.h"
#include "windows/sound/lfo_macro_window.h"
#include "windows/sound/ramp_window.h"
#include "windows/sound/wave_envelope_drawing.h"
#include "windows/sound/wave_envelope_window.h"

namespace vexlo::test {
namespace {

using namespace wave_envelope;

// Builds the parameter change expected on the port for parameter p and value v, with both leading
// arguments 0, so tests compare whole messages with what the tap recorded.
Bytes Change(int p, int v) { return msg::SoundParameterChange(0, 0, p, v); }

// Every test gets a fresh UiFixture, so stored values and sent messages never carry over from one
// test to the next.
class WaveEnvelopeTest : public ::testing::Test {
 protected:
  // Selecting the sound may queue messages; settling first lets them reach the tap, and only then
  // is it cleared, so a test's first TakeSent holds nothing from setup.
  WaveEnvelopeTest() {
    fx.edit_path.SelectSound(0, 5);
    UiFixture::Settle();
    fx.output.Clear();
  }
  // Writes column 0 of each parameter directly, narrowed to int16, without sending anything or
  // telling any window; the instrument and open windows learn of it only through later actions.
  void Store(std::initializer_list<std::pair<int, int>> values) {
    for (const auto& [p, v] : values) fx.workspace.edit_sounds[p][0] = static_cast<std::int16_t>(v);
  }
  // Reads back column 0, the same slot Store writes and the windows edit.
  int Stored(int p) const { return fx.workspace.edit_sounds[p][0]; }
  // Collects the eight point times Time(0)..Time(7) in point order, so a whole envelope compares
  // in one expectation.
  std::array<int, 8> Times() const {
    std::array<int, 8> t{};
    for (int k = 0; k < 8; ++k) t[k] = Stored(Time(k));
    return t;
  }
  std::array<int, 8> Levels() const {
    std::array<int, 8> l{};
    for (int k = 0; k < 8; ++k) l[k] = Stored(Level(k));
    return l;
  }
  // Returns everything sent since the last drain and empties the tap, so each expectation covers
  // only the messages of the steps since the previous call.
  std::vector<Bytes> TakeSent() {
    std::vector<Bytes> sent = fx.output.Sent();
    fx.output.Clear();
    return sent;
  }

  UiFixture fx;
};

TEST_F(WaveEnvelopeTest, LoopRulesMoveTheKeyOffEndBeforeTheControlIsSent) {
  WaveEnvelopeEdit edit(fx.workspace, fx.edit_path);
  // Both loops on, key-on loop 5..2 after the start moves: the key-off loop ends on point 8.
  Store({{kKeyOnLoop, 1}, {kKeyOnStart, 1}, {kKeyOnEnd, 2}, {kKeyOffLoop, 1}, {kKeyOffStart, 0}, {kKeyOffEnd, 3}});
  edit.Set(kKeyOnStart, 5);
  // The correction comes before the control's own change in the sent list; 7 is the last of the
  // eight points counted from 0.
  EXPECT_EQ(TakeSent(), (std::vector<Bytes>{Change(kKeyOffEnd, 7), Change(kKeyOnStart, 5)}));
  EXPECT_TRUE(edit.KeyOnLoopReversed());
  // A key-off end before its start follows the start.
  Store({{kKeyOnStart, 0}, {kKeyOffEnd, 3}});
  // With the key-on start back at 0 the key-on loop runs forward again, so only the key-off rule
  // acts: start 5 over end 3 drags the end to 5, and that is again sent first.
  edit.Set(kKeyOffStart, 5);
  EXPECT_EQ(TakeSent(), (std::vector<Bytes>{Change(kKeyOffEnd, 5), Change(kKeyOffStart, 5)}));
  // Unchecking the key-on loop sends the key-off end 7 first.
  edit.Set(kKeyOnLoop, 0);
  EXPECT_EQ(TakeSent(), (std::vector<Bytes>{Change(kKeyOffEnd, 7), Change(kKeyOnLoop, 0)}));
  // A value the control holds already sends nothing.
  edit.Set(Time(3), Stored(Time(3)));
  EXPECT_TRUE(TakeSent().empty());
  // A stored start beyond point 8 counts as point 8: the end follows it there,
  // and the moved control sends what it holds afterwards.
  Store({{kKeyOnLoop, 1}, {kKeyOffStart, 12}, {kKeyOffEnd, 2}});
  edit.Set(kKeyOffEnd, 1);
  // Both messages carry 7: first the correction, then the moved control's own send, with the value
  // left after the correction rather than the requested 1.
  EXPECT_EQ(TakeSent(), (std::vector<Bytes>{Change(kKeyOffEnd, 7), Change(kKeyOffEnd, 7)}));
  Store({{Time(0), 300}});
  // Time(0) is stored as 300, outside the 0..127 the controls show; with these arguments
  // DragWaveEnvelope gives 0 for the first time.
  EXPECT_EQ(DragWaveEnvelope(edit.Envelope(), 1, 0, 0).time[0], 0);
}

TEST_F(WaveEnvelopeTest, DraggingAPointSendsItsTimeAndLevelAndTheBarsFollow) {
  Store({{Time(0), 10}, {Time(1), 20}, {Time(2), 30}, {Level(2), 50}, {kKeyOnLoop, 0}, {kKeyOffLoop, 0}});
  WaveEnvelopeWindow window(fx.Context());
  // A fixed drawing size keeps the mapping from envelope units to pixels the same on every run, so
  // the positions below land on exact units.
  window.Drawing()->setFixedSize(QSize(1024, 130) + QSize(12, 12));
  window.show();
  UiFixture::Settle();
  // Showing the window and drawing the envelope send nothing.
  EXPECT_TRUE(TakeSent().empty());
  EnvelopeDrawing* drawing = window.Drawing();
  // Turns envelope units into the widget pixel the mouse events need, rounded to whole pixels.
  const auto pixel = [&](QPointF units) { return drawing->ToWidget(units).toPoint(); };
  // Handle 3 ends the segment of Time(2), which starts after Time(0) + Time(1) = 10 + 20 = 30
  // units, so an x of start3 + 60 asks for Time(2) = 60.
  const double start3 = kWaveEnvelopeLeft + 30;
  QTest::mousePress(drawing, Qt::LeftButton, {}, pixel(drawing->Handles().at(3)));
  QTest::mouseMove(drawing, pixel({start3 + 60, 28}));
  // The move alone sends both values, before any release; under this drawing's mapping y 28 gives
  // Level(2) 100.
  EXPECT_EQ(TakeSent(), (std::vector<Bytes>{Change(Time(2), 60), Change(Level(2), 100)}));
  // An x 260 units past start3 and a y above the top ask for values out of range; both are capped
  // at 127, as the release's messages show.
  QTest::mouseMove(drawing, pixel({start3 + 60 + 200, -40}));
  QTest::mouseRelease(drawing, Qt::LeftButton, {}, pixel({start3 + 260, -40}));
  UiFixture::Settle();
  EXPECT_EQ(TakeSent(), (std::vector<Bytes>{Change(Time(2), 127), Change(Level(2), 127)}));
  // The slider and the panel of the dragged point follow the drag, not only the stored values.
  EXPECT_EQ(window.Control(Time(2))->Slider()->value(), 127);
  EXPECT_EQ(window.Control(Level(2))->PanelText(), "127");
  const std::array<int, 8> times = Times();
  // The label shows the sum of all eight stored times as they are after the drag.
  EXPECT_EQ(window.TimeSum()->text(), QString("Time Sum %1").arg(std::accumulate(times.begin(), times.end(), 0)));
  // The handle now sits 30 + 127 = 157 units from the left: the first two times plus the capped
  // Time(2).
  EXPECT_EQ(drawing->Handles().at(3).x(), kWaveEnvelopeLeft + 157);
}

TEST_F(WaveEnvelopeTest, GroupSlidersShiftAllEightAndRestoreGoesBackInItsOrder) {
  Store({{Time(0), 0}, {Time(1), 120}, {Level(0), 5}, {kTrigger, 0}, {kKeyOnLoop, 0}, {kKeyOffLoop, 0}});
  WaveEnvelopeWindow window(fx.Context());
  window.show();
  UiFixture::Settle();
  const std::array<int, 8> times = Times();
  const std::array<int, 8> levels = Levels();
  QSlider* group = window.GroupTime();
  {
    // With signals blocked the group slider moves to 40 without shifting any time, so 40 is the
    // position the press below starts from.
    const QSignalBlocker blocker(group);
    group->setValue(40);
  }
  // Emitting the press by hand marks the start of a drag; the next value of 50 is then a shift of
  // 50 - 40 = 10.
  emit group->sliderPressed();
  group->setValue(50);
  // Each time moves by 10 from its value at the press and is capped at 127: Time(0) goes from 0 to
  // 10, Time(1) from 120 to 127.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(Stored(Time(k)), std::min(times[k] + 10, 127)) << k;
  // The right button gives all eight levels the slider's position.
  {
    // Set with signals blocked, so the levels change only through the right button below.
    const QSignalBlocker blocker(window.GroupLevel());
    window.GroupLevel()->setValue(33);
  }
  QTest::mousePress(window.GroupLevel(), Qt::RightButton);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(Stored(Level(k)), 33) << k;
  // A trigger change gives Restore a third kind of value to give back.
  window.Control(kTrigger)->List()->setCurrentRow(2);
  // Drops the messages of the group moves, so only Restore's remain.
  TakeSent();
  QTest::mouseClick(window.findChild<QWidget*>("Restore"), Qt::LeftButton);
  // Restore sends only values that differ from those stored when the window opened: first the
  // levels that are not already 33, then the times the shift changed (a time already at 127 is
  // left out), and last the trigger 0.
  std::vector<Bytes> expected;
  for (int k = 0; k < 8; ++k) {
    if (levels[k] != 33) expected.push_back(Change(Level(k), levels[k]));
  }
  for (int k = 0; k < 8; ++k) {
    if (std::min(times[k] + 10, 127) != times[k]) expected.push_back(Change(Time(k), times[k]));
  }
  expected.push_back(Change(kTrigger, 0));
  EXPECT_EQ(TakeSent(), expected);
}

TEST_F(WaveEnvelopeTest, ActivationAndTheRefreshShowWhatTheInstrumentChanged) {
  Store({{kKeyOnLoop, 1}, {kKeyOnStart, 2}, {kKeyOnEnd, 4}, {kKeyOffLoop, 0}});
  WaveEnvelopeWindow window(fx.Context());
  window.show();
  UiFixture::Settle();
  EXPECT_TRUE(window.KeyOnLoop()->isChecked());
  EXPECT_EQ(window.findChild<QLabel*>("sv143")->text(), "3");
  ASSERT_TRUE(window.Drawing()->KeyOnLoop());
  EXPECT_FALSE(window.Drawing()->KeyOffLoop());
  // The simulated instrument sends on the device side of the cable, so these changes come in
  // through the session's incoming path, not from the window.
  fx.cable.DeviceOut().SendSysex(msg::SoundParameterChange(0, 0, kKeyOnEnd, 1));
  fx.cable.DeviceOut().SendSysex(msg::SoundParameterChange(0, 0, Level(4), 90));
  UiFixture::Settle();
  EXPECT_EQ(window.LoopPoint(kKeyOnEnd)->value(), 1);
  // End 1 now lies before start 2, so the drawing shows the key-on loop reversed.
  EXPECT_TRUE(window.Drawing()->KeyOnReversed());
  EXPECT_EQ(window.Control(Level(4))->Slider()->value(), 90);
  // Values changed behind the window's back show after the 10 ms refresh.
  fx.workspace.edit_sounds[kKeyOffLoop][0] = 1;
  fx.workspace.edit_sounds[kTrigger][0] = 2;
  window.Refresh();
  // qWaitFor keeps processing events until the refresh has run or its default timeout has passed.
  EXPECT_TRUE(QTest::qWaitFor([&window] { return window.KeyOffLoop()->isChecked(); }));
  EXPECT_EQ(window.Control(kTrigger)->List()->currentRow(), 2);
  // Refreshing only shows the values; none of them is sent back to the instrument.
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(WaveEnvelopeTest, LfoMacroShapesGiveTheirTimesAndLevels) {
  Store({{Time(4), 99}, {Level(7), 12}, {kKeyOffLoop, 1}, {kKeyOffEnd, 5}});
  LfoMacroWindow lfo(fx.Context());
  lfo.show();
  UiFixture::Settle();
  // The case table below refers to the shapes by their row in this list of 23.
  ASSERT_EQ(lfo.Shapes()->count(), 23);
  EXPECT_EQ(lfo.Shapes()->item(6)->text(), "Ramp Up  Decay");
  // Each case is a shape row, the rate set before clicking it, and the eight times and levels the
  // click must leave stored.
  const struct {
    int shape;
    int rate;
    std::array<int, 8> times;
    std::array<int, 8> levels;
  } cases[] = {
      {2, 40, {0, 40, 40, 40, 40, 40, 40, 0}, {0, 127, 0, 127, 0, 127, 0, 0}},
      {8, 10, {10, 10, 10, 10, 10, 10, 10, 10}, {127, 0, 95, 0, 63, 0, 31, 0}},
      {11, 50, {0, 50, 0, 0, 0, 50, 0, 0}, {0, 63, 0, 0, 0, 127, 0, 0}},
      {15, 20, {0, 0, 20, 20, 0, 0, 0, 0}, {0, 127, 127, 0, 0, 0, 0, 0}},
      {18, 127, {0, 127, 127, 127, 127, 127, 127, 127}, {127, 64, 64, 0, 0, 64, 64, 127}},
      {22, 5, {0, 5, 5, 5, 5, 5, 5, 0}, {0, 3, 0, 3, 0, 3, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lfo.Shapes()->item(c.shape)->text().toStdString());
    // The rate is set first, so the click applies the shape at that rate; the expected times carry
    // the same numbers, such as 40 for row 2 and 10 for row 8.
    lfo.Rate()->setValue(c.rate);
    QTest::mouseClick(lfo.Shapes()->viewport(), Qt::LeftButton, {},
                      lfo.Shapes()->visualItemRect(lfo.Shapes()->item(c.shape)).center());
    EXPECT_EQ(Times(), c.times);
    EXPECT_EQ(Levels(), c.levels);
  }
  // "Tri" from the cleared envelope: the times in order, then the levels as listed.
  lfo.Rate()->setValue(40);
  // This first selection of row 2 only sets things up and its messages are dropped; moving to row
  // 0 and back then makes row 2 a fresh change.
  lfo.Shapes()->setCurrentRow(2);
  TakeSent();
  lfo.Shapes()->setCurrentRow(0);
  lfo.Shapes()->setCurrentRow(2);
  const std::vector<Bytes> sent = TakeSent();
  const std::vector<Bytes> tri = {Change(Time(1), 40), Change(Time(2), 40), Change(Time(3), 40),
                                  Change(Time(4), 40), Change(Time(5), 40), Change(Time(6), 40),
                                  Change(Level(1), 127), Change(Level(3), 127), Change(Level(5), 127)};
  // Only the last nine messages are compared; before them come the messages of clearing the
  // envelope, and Tri then sends its six times of 40 before its three levels of 127.
  ASSERT_GE(sent.size(), tri.size());
  EXPECT_EQ(std::vector<Bytes>(sent.end() - tri.size(), sent.end()), tri);
  // The rate re-applies the shape without clearing.
  fx.output.Clear();
  lfo.Rate()->setValue(41);
  // At rate 41 only Time(1)..Time(6) change, from 40 to 41; the levels already match and send
  // nothing, which gives six messages.
  EXPECT_EQ(TakeSent().size(), 6u);
  EXPECT_EQ(lfo.RateDisplay()->text(), "41");
  // Key Off Loop: the key-off loop over points 2..8, checked or not; its end
  // first follows the start it would lie before.
  lfo.KeyOffLoop()->setChecked(true);
  // The end goes to 1 first, so it never lies before the new start 1, and then moves on to 7, the
  // last point.
  EXPECT_EQ(TakeSent(), (std::vector<Bytes>{Change(kKeyOffLoop, 1), Change(kKeyOffEnd, 1), Change(kKeyOffStart, 1),
                                            Change(kKeyOffEnd, 7)}));
  lfo.Trigger()->List()->setCurrentRow(1);
  // Only the trigger is sent; the shape is not applied again.
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{Change(kTrigger, 1)});
  // The instrument plays what the window shows.
  UiFixture::Settle();
  // After settling, the instrument's edit buffer must hold each stored parameter at its own
  // offset, from kFirst to kLast.
  const Bytes& playing = fx.Sim().SoundEditBuffer();
  ASSERT_EQ(playing.size(), kRecordSize);
  for (int p = kFirst; p <= kLast; ++p) EXPECT_EQ(static_cast<unsigned char>(playing[p]), Stored(p)) << p;
}

TEST_F(WaveEnvelopeTest, RampMacroStartsAfreshAndItsControlsSetTheFirstTwoPoints) {
  Store({{Time(0), 50}, {Time(1), 60}, {Level(0), 70}, {Level(5), 80}, {kKeyOnLoop, 1}, {kKeyOffLoop, 1},
         {kKeyOffEnd, 3}, {kTrigger, 2}});
  RampWindow ramp(fx.Context());
  ramp.show();
  UiFixture::Settle();
  // The window opens showing the stored trigger 2.
  EXPECT_EQ(ramp.Trigger()->List()->currentRow(), 2);
  // The first move clears the envelope; with the key-on loop off for a
  // moment, the key-off loop's end went to point 8.
  ramp.Level()->setValue(100);
  // Every time is 0 and only Level(1) carries the slider's 100.
  EXPECT_EQ(Times(), (std::array<int, 8>{}));
  EXPECT_EQ(Levels(), (std::array<int, 8>{0, 100, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ((std::array<int, 6>{Stored(142), Stored(143), Stored(144), Stored(145), Stored(146), Stored(147)}),
            (std::array<int, 6>{1, 3, 3, 0, 0, 7}));
  // The slider's own value is the last message, after those of the clearing.
  EXPECT_EQ(TakeSent().back(), Change(Level(1), 100));
  // Each step is an action on a ramp control and the exact messages it must send; the steps run in
  // order, each from the state the last one left.
  const struct {
    const char* step;
    std::function<void()> act;
    std::vector<Bytes> sent;
  } steps[] = {
      {"time", [&] { ramp.Time()->setValue(60); }, {Change(Time(1), 60)}},
      {"down", [&] { ramp.Down()->setChecked(true); }, {Change(Level(0), 100), Change(Level(1), 0)}},
      {"level down", [&] { ramp.Level()->setValue(90); }, {Change(Level(0), 90)}},
      {"up again", [&] { ramp.Down()->setChecked(false); }, {Change(Level(0), 0), Change(Level(1), 90)}},
      {"loop", [&] { ramp.Loop()->setChecked(true); }, {Change(kKeyOnStart, 0), Change(kKeyOnEnd, 2)}},
      {"no loop", [&] { ramp.Loop()->setChecked(false); }, {Change(kKeyOnLoop, 0)}},
      {"trigger", [&] { ramp.Trigger()->List()->setCurrentRow(1); }, {Change(kTrigger, 1)}},
  };
  // Down swaps the two levels, so 100 moves from Level(1) to Level(0); checking Loop sends only
  // the start and end because the key-on loop flag already holds 1 and an unchanged value sends
  // nothing, while unchecking sends only the flag.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.act();
    EXPECT_EQ(TakeSent(), s.sent);
  }
  // The panel shows the slider's last level, 90, set while Down was checked.
  EXPECT_EQ(ramp.LevelPanel()->text(), "90");
  // Every showing starts again from rest; the next move from a cleared envelope.
  ramp.hide();
  ramp.show();
  UiFixture::Settle();
  // Showing again puts the level slider back to 0 without sending anything.
  EXPECT_EQ(ramp.Level()->value(), 0);
  EXPECT_TRUE(TakeSent().empty());
  ramp.Level()->setValue(5);
  EXPECT_EQ(Levels(), (std::array<int, 8>{0, 5, 0, 0, 0, 0, 0, 0}));
  // The second start cleared the envelope again, so Time(1) is 0 rather than the 60 set before
  // hiding.
  EXPECT_EQ(Stored(Time(1)), 0);
}

// Opening a macro changes nothing; the first move of any of its controls
// starts it (here from a busy envelope) and the instrument plays the result.
TEST_F(WaveEnvelopeTest, AMacroStartsAtTheFirstMoveOfAControlNotWhenItOpens) {
  // Moves a named control once as a user would: a list, or a list inside the control, gets a click
  // on the given row; a check box gets a click; anything else gets focus and one Up key, one step
  // above the value it shows.
  const auto move = [](QWidget* window, const char* name, int row) {
    auto* control = window->findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name;
    auto* list = qobject_cast<QListWidget*>(control);
    // A control may hold its list as a child, so the control itself need not be the list.
    if (list == nullptr) list = control->findChild<QListWidget*>();
    if (list != nullptr) {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
      // The click lands six pixels from the left, halfway down, on the box itself.
      QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    } else {
      control->setFocus();
      QTest::keyClick(control, Qt::Key_Up);
    }
  };
  using enum WindowId;
  // Each case names a window, a control and a row, and the stored values the first move must
  // leave; the LFO rate shows 32, so Up on LFOTime gives Time(1) 33, while the other LFO cases
  // keep 32.
  const struct {
    WindowId window;
    const char* control;
    int row;  // of a list
    std::vector<std::pair<int, int>> after;
  } cases[] = {
      // The LFO: cleared, looped over all points, "Ramp Up" at the rate shown (32).
      {kLfoMacro, "LFOTime", 0,
       {{Time(0), 0}, {Time(1), 33}, {Level(1), 127}, {Level(0), 0}, {kKeyOnStart, 0}, {kKeyOnEnd, 7}}},
      {kLfoMacro, "WaveShape", 2, {{Time(6), 32}, {Time(7), 0}, {Level(5), 127}, {Level(7), 0}, {kKeyOffLoop, 0}}},
      {kLfoMacro, "WaveShape", 0, {{Time(1), 32}, {Time(2), 0}, {Level(7), 127}, {kKeyOnEnd, 7}}},
      {kLfoMacro, "Lp2ON", 0, {{Time(1), 32}, {kKeyOffLoop, 1}, {kKeyOffStart, 1}, {kKeyOffEnd, 7}}},
      {kLfoMacro, "WavEnvLFOTrig", 0, {{kTrigger, 0}, {Time(0), 0}, {Time(1), 32}, {kKeyOnEnd, 7}}},
      // DADSR: cleared, the key-on loop on point 4, the attack rising to the top.
      {kDadsr, "Atk", 0, {{Time(0), 0}, {Time(1), 1}, {Level(1), 127}, {kKeyOnStart, 3}, {kKeyOnEnd, 3}}},
      {kDadsr, "DADSRTrig", 0, {{kTrigger, 0}, {Time(1), 0}, {Level(1), 127}, {kKeyOffLoop, 0}}},
      // Ramp: cleared, the key-on loop on point 4.
      {kRampMacro, "RampTime", 0, {{Time(0), 0}, {Time(1), 1}, {Level(1), 0}, {kKeyOnStart, 3}, {kKeyOffEnd, 7}}},
      {kRampMacro, "Polarity", 0, {{Level(0), 0}, {Level(1), 0}, {Time(1), 0}, {kKeyOnStart, 3}}},
      {kRampMacro, "RampLoop", 0, {{Time(1), 0}, {kKeyOnLoop, 1}, {kKeyOnStart, 0}, {kKeyOnEnd, 2}}},
      {kRampMacro, "RampTrig", 0, {{kTrigger, 0}, {Level(0), 0}, {kKeyOnEnd, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(WindowName(c.window)) + " " + c.control);
    // Each parameter below the trigger gets p - 100, a busy envelope whose values differ from one
    // to the next, before the loops and the trigger get their own values.
    for (int p = kFirst; p < kTrigger; ++p) Store({{p, p - 100}});
    Store({{kTrigger, 2}, {kKeyOnLoop, 1}, {kKeyOnStart, 5}, {kKeyOnEnd, 2}, {kKeyOffLoop, 1}, {kKeyOffStart, 4},
           {kKeyOffEnd, 6}});
    // The instrument plays it before the macro opens.
    fx.output.SendSysex(msg::SoundDump(0, msg::kEditBuffer, 0, PackEditSound(fx.workspace.edit_sounds, 0)));
    UiFixture::Settle();
    // Snapshots of the workspace and of the instrument's buffer, compared after opening and again
    // after Undo.
    const EditSounds before = fx.workspace.edit_sounds;
    const Bytes played_before = fx.Sim().SoundEditBuffer();
    TakeSent();
    std::unique_ptr<QWidget> window = MakeWindow(c.window, fx.Context());
    window->show();
    UiFixture::Settle();
    // Opening alone neither sends anything nor changes a stored value.
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(fx.workspace.edit_sounds == before);

    move(window.get(), c.control, c.row);
    for (const auto& [p, v] : c.after) EXPECT_EQ(Stored(p), v) << p;
    UiFixture::Settle();
    // The instrument must then play exactly what is stored.
    const Bytes& playing = fx.Sim().SoundEditBuffer();
    ASSERT_EQ(playing.size(), kRecordSize);
    for (int p = kFirst; p <= kLast; ++p) EXPECT_EQ(static_cast<unsigned char>(playing[p]), Stored(p)) << p;

    // The macro is one step: one Undo brings the envelope back, and the instrument plays it.
    const std::string step = c.window == kLfoMacro ? "LFO macro" : c.window == kDadsr ? "DADSR macro" : "Ramp macro";
    EXPECT_EQ(fx.workspace.history.UndoName(), step);
    // One Undo puts back every value the macro changed and sends them, so the instrument's buffer
    // again matches the one from before the macro.
    ASSERT_TRUE(fx.Context().edit_path.Undo());
    EXPECT_TRUE(fx.workspace.edit_sounds == before);
    UiFixture::Settle();
    EXPECT_EQ(fx.Sim().SoundEditBuffer(), played_before);
  }
}

// Runs the whole application through AppTest's StartApp instead of a UiFixture, so windows are
// looked up through the application.
class WaveEnvelopeAppTest : public AppTest {};

TEST_F(WaveEnvelopeAppTest, TheMacroButtonsOpenOneMacroAtATimeAndDoneClosesThemAll) {
  Application& app = StartApp();
  // Pmenu2 is the main window button that opens the wave envelope window.
  auto* button = app.Main()->findChild<QPushButton*>("Pmenu2");
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  QWidget* envelope = app.Window(WindowId::kWaveEnvelope);
  ASSERT_NE(envelope, nullptr);
  EXPECT_TRUE(envelope->isVisible());
  const auto click = [&](const char* name) { QTest::mouseClick(envelope->findChild<QPushButton*>(name), Qt::LeftButton); };
  // A window never made counts as not shown.
  const auto shown = [&](WindowId id) { return app.Window(id) != nullptr && app.Window(id)->isVisible(); };
  // Each macro button shows its macro and hides the one shown before, so at most one macro is
  // visible at a time.
  click("Ramp");
  EXPECT_TRUE(shown(WindowId::kRampMacro));
  click("LFOEnvCmd");
  EXPECT_TRUE(shown(WindowId::kLfoMacro));
  EXPECT_FALSE(shown(WindowId::kRampMacro));
  click("DADSRmacro");
  EXPECT_TRUE(shown(WindowId::kDadsr));
  EXPECT_FALSE(shown(WindowId::kLfoMacro));
  click("Done");
  // Done hides the envelope window and every macro.
  for (const WindowId id : {WindowId::kWaveEnvelope, WindowId::kLfoMacro, WindowId::kRampMacro, WindowId::kDadsr}) {
    EXPECT_FALSE(shown(id)) << WindowName(id);
  }
}

}  // namespace
}  // namespace vexlo::test
