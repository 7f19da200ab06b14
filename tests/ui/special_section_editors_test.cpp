/*
 * Tests the section editor windows that MakeWindow builds against a UiFixture: their captions,
 * slider ranges, ticks and panel texts, which depend on other parameters, and the parameter
 * changes each user action sends, in order. The fixture selects sound (0, 5) and clears the
 * output. Open writes values straight into the current instrument's column of edit_sounds before
 * showing a window, and Activate writes values and then calls Refresh; both expect nothing to be
 * sent. Move and Click clear the output before acting, so Sent() holds only that action's
 * messages. The last test starts the whole application and opens windows through their buttons.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "app/window_catalog.h"
#include "midi/messages.h"
#include "ui/app_fixture.h"
#include "ui/ui_fixture.h"
#include "windows/main/main_window.h"
#include "windows/main/sound_panel.h"
#include "windows/parameter_control.h"
#include "windows/sound/section_editor.h"

namespace vexlo::test {
namespace {

// The expected message for parameter p set to v, with the first two arguments of
// SoundParameterChange fixed at 0.
Bytes Change(int p, int v) { return msg::SoundParameterChange(0, 0, p, v); }

class SpecialSectionEditorTest : public ::testing::Test {
 protected:
  // Settling before the clear keeps the selection's own traffic out of every test's Sent().
  SpecialSectionEditorTest() {
    fx.Context().edit_path.SelectSound(0, 5);
    UiFixture::Settle();
    fx.output.Clear();
  }

  // Writes go directly into the workspace, not through the edit path, so nothing is sent, and only
  // the current instrument's column changes.
  void Store(std::initializer_list<std::pair<int, int>> values) {
    for (const auto& [p, v] : values) fx.workspace.edit_sounds[p][fx.workspace.current_instrument] = v;
  }
  int Stored(int p) const { return fx.workspace.edit_sounds[p][fx.workspace.current_instrument]; }

  // The window as the program makes it, shown after `values` are stored; showing it sends nothing.
  std::unique_ptr<SectionEditor> Open(WindowId id, std::initializer_list<std::pair<int, int>> values = {}) {
    Store(values);
    std::unique_ptr<QWidget> window = MakeWindow(id, fx.Context());
    // Ownership passes from window to editor. The cast relies on every id used in these tests
    // making a SectionEditor.
    std::unique_ptr<SectionEditor> editor(static_cast<SectionEditor*>(window.release()));
    // Cleared after construction so the check below covers only what showing the window sends.
    fx.output.Clear();
    editor->show();
    UiFixture::Settle();
    EXPECT_TRUE(fx.output.Sent().empty()) << WindowName(id) << " sent on showing";
    return editor;
  }
  // Activation after `values` are stored; it sends nothing.
  void Activate(SectionEditor& editor, std::initializer_list<std::pair<int, int>> values) {
    Store(values);
    fx.output.Clear();
    editor.Refresh();
    EXPECT_TRUE(fx.output.Sent().empty()) << "activation sent";
  }

  static QSlider* SliderOf(const SectionEditor& editor, int p) { return editor.Control(p)->Slider(); }
  static QString Panel(const SectionEditor& editor, int p) { return editor.Control(p)->PanelText(); }
  // The user moves slider p to position s (as a drag does).
  void Move(const SectionEditor& editor, int p, int s) {
    fx.output.Clear();
    SliderOf(editor, p)->setValue(s);
  }
  // The row is scrolled into view first, because visualItemRect of an item out of sight would not
  // give a point on it. The click then lands on the item's centre in the list's viewport.
  void Click(const SectionEditor& editor, int p, int row) {
    fx.output.Clear();
    QListWidget* list = editor.Control(p)->List();
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  }
  std::vector<Bytes> Sent() const { return fx.output.Sent(); }

  UiFixture fx;
};

// With the filter type stored in parameter 64, the SpPar label, the range, the ticks and the panel
// of slider 70 follow the type. Types that have no special parameter give an empty caption and a
// disabled slider.
TEST_F(SpecialSectionEditorTest, TheSpecialFilterParameterTakesCaptionRangeTicksAndPanelFromTheFilterType) {
  auto filter = Open(WindowId::kFilter);
  QLabel* caption = filter->findChild<QLabel*>("SpPar");
  ASSERT_NE(caption, nullptr);
  QSlider* special = SliderOf(*filter, 70);
  // Each case gives the filter type and the stored value of 70, then the expected caption, slider
  // maximum, slider position and panel. Under type 6 the top is 63, so a stored 100 sits at 63 and
  // reads "SAW". Under the unused types the value is kept and the maximum stays 127.
  const struct {
    int type;
    int stored;
    const char* caption;
    int top;
    int position;
    const char* panel;
  } cases[] = {
      {6, 100, "Wave", 63, 63, "SAW"}, {6, 61, "Wave", 63, 61, "TRI"},  {6, 10, "Wave", 63, 10, "10"},
      {7, 70, "OffSet", 127, 70, "6"}, {8, 5, "Osc2FM", 127, 5, "5"},   {9, 127, "Rate", 127, 127, "127"},
      {12, 0, "Width", 127, 0, "0"},   {0, 50, "", 127, 50, ""},        {5, 50, "", 127, 50, ""},
      {10, 50, "", 127, 50, ""},       {11, 50, "", 127, 50, ""},       {40, 50, "", 127, 50, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " value " + std::to_string(c.stored));
    Activate(*filter, {{64, c.type}, {70, c.stored}});
    // An empty caption marks a type that has no special parameter; it decides both whether the
    // slider is enabled and whether it shows ticks.
    const bool used = *c.caption != '\0';
    EXPECT_EQ(caption->text(), c.caption);
    EXPECT_EQ(special->isEnabled(), used);
    EXPECT_EQ(special->tickPosition() != QSlider::NoTicks, used);
    if (used) {
      // The tick interval is the range divided into 16 parts: top 63 gives 64 / 16 = 4, and top
      // 127 gives 128 / 16 = 8.
      EXPECT_EQ(special->tickInterval() * 16, c.top + 1);
    }
    EXPECT_EQ(special->maximum(), c.top);
    EXPECT_EQ(special->value(), c.position);
    EXPECT_EQ(Panel(*filter, 70), c.panel);
  }
  // A type outside the list selects nothing.
  EXPECT_EQ(filter->Control(64)->List()->currentRow(), -1);
  // Every other slider stands under the word of its own parameter.
  for (const auto& [p, word] : {std::pair{62, "Freq"}, {63, "Res"}, {65, "Kbrd"}, {66, "Env"}, {67, "Vel"},
                                {73, "Freq"}, {75, "Kbrd"}}) {
    // Each listed parameter's own Caption() carries its fixed word, whatever type was activated
    // last.
    EXPECT_EQ(filter->Control(p)->Caption()->text(), word) << p;
  }
}

// Clicking a type first sends parameter 70 as the new type's range leaves it, then sends the type.
// From type 0 with 100 stored, type 6 clamps 70 to 63.
TEST_F(SpecialSectionEditorTest, AFilterTypeChangeSendsTheSpecialParameterThroughItsSliderBeforeTheType) {
  auto filter = Open(WindowId::kFilter, {{64, 0}, {70, 100}});
  Click(*filter, 64, 6);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Change(70, 63), Change(64, 6)}));
  EXPECT_EQ(SliderOf(*filter, 70)->maximum(), 63);
  EXPECT_EQ(Panel(*filter, 70), "SAW");
  // Under type 6, position 62 reads "SQR", next to 63 "SAW" and 61 "TRI".
  Move(*filter, 70, 62);
  EXPECT_EQ(Sent(), std::vector<Bytes>{Change(70, 62)});
  EXPECT_EQ(Panel(*filter, 70), "SQR");

  // Type 7 opens the range to 127 and resends 62 unchanged, which now reads "-2" (70 read "6" in
  // the cases above).
  Click(*filter, 64, 7);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Change(70, 62), Change(64, 7)}));
  EXPECT_EQ(SliderOf(*filter, 70)->maximum(), 127);
  EXPECT_EQ(Panel(*filter, 70), "-2");
  EXPECT_EQ(filter->findChild<QLabel*>("SpPar")->text(), "OffSet");

  // Type 11 has no special parameter, but 70 still goes out before the type; the slider is
  // disabled and both texts are empty.
  Click(*filter, 64, 11);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Change(70, 62), Change(64, 11)}));
  EXPECT_FALSE(SliderOf(*filter, 70)->isEnabled());
  EXPECT_EQ(Panel(*filter, 70), "");
  EXPECT_EQ(filter->findChild<QLabel*>("SpPar")->text(), "");

  // Filter 2's type is a plain list.
  Click(*filter, 74, 1);
  // Only the type goes out, because filter 2's type has no special parameter tied to it.
  EXPECT_EQ(Sent(), std::vector<Bytes>{Change(74, 1)});

  // "Restore" sends what it changes: the type (after the special parameter) and the special parameter's own value.
  fx.output.Clear();
  // Restore goes back to the values stored at Open. The type returns to 0, preceded as always by
  // 70 at its current 62; then 70 returns to 100 and 74 returns to 0.
  filter->Restore();
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Change(70, 62), Change(64, 0), Change(70, 100), Change(74, 0)}));
  EXPECT_EQ(Stored(64), 0);
  EXPECT_EQ(Stored(70), 100);
}

// With edit_mode 1 and current_instrument 3 (the fourth, counting from zero), the window is titled
// "NONE!", shows the warning and disables its sliders. Instrument 2 gives "Fx (3)". With edit_mode
// 0 the title is plain "Fx" even for instrument 3.
TEST_F(SpecialSectionEditorTest, TheEffectWindowOfInstrumentsFourToEightInMultiModeSaysThereIsNone) {
  fx.workspace.settings.edit_mode = 1;
  fx.workspace.current_instrument = 3;
  auto effect = Open(WindowId::kFx);
  QLabel* warning = effect->findChild<QLabel*>("Warning");
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(effect->windowTitle(), "NONE!");
  EXPECT_TRUE(warning->isVisible());
  EXPECT_TRUE(warning->text().startsWith("No effects are available for instuments 4,5,6,7 and 8 when in Multimode."));
  for (const int p : {81, 83, 86}) EXPECT_FALSE(SliderOf(*effect, p)->isEnabled()) << p;

  fx.workspace.current_instrument = 2;
  // Activate with no values only calls Refresh, so the window re-reads the mode and the instrument
  // it was changed to.
  Activate(*effect, {});
  EXPECT_EQ(effect->windowTitle(), "Fx (3)");
  EXPECT_FALSE(warning->isVisible());
  for (const int p : {81, 83, 86}) EXPECT_TRUE(SliderOf(*effect, p)->isEnabled()) << p;

  fx.workspace.settings.edit_mode = 0;
  fx.workspace.current_instrument = 3;
  Activate(*effect, {});
  EXPECT_EQ(effect->windowTitle(), "Fx");
  EXPECT_FALSE(warning->isVisible());
}

// The effect type (parameter 76) relabels the three slider columns. Under type 6 the third slider
// (86) has a range of 32 and names amp types.
TEST_F(SpecialSectionEditorTest, TheEffectTypeSetsTheColumnLabelAndTheOverdriveNamesItsAmpTypes) {
  auto effect = Open(WindowId::kFx, {{76, 6}, {86, 5}});
  QLabel* label = effect->findChild<QLabel*>("Label");
  ASSERT_NE(label, nullptr);
  QListWidget* types = effect->Control(76)->List();
  // 36 entries, rows 0 to 35. Some texts end with a space and some do not, and the tests compare
  // them exactly.
  ASSERT_EQ(types->count(), 36);
  EXPECT_EQ(types->item(10)->text(), "10 ");
  EXPECT_EQ(types->item(32)->text(), "32 Delay ");
  EXPECT_EQ(types->item(35)->text(), "35");
  // Type 6 stored at Open gives 86 a maximum of 32, and the stored 5 reads "Dir".
  EXPECT_EQ(SliderOf(*effect, 86)->maximum(), 32);
  EXPECT_EQ(Panel(*effect, 86), "Dir");
  EXPECT_EQ(label->text(), "Drive      Gain        AmpTyp");

  // Positions map to names in ranges: 0 and 7 both read DIR, 8 reads CMB, 20 reads MED, and 24 and
  // 32 both read STK. Each move sends exactly one change.
  const struct {
    int s;
    const char* name;
  } amps[] = {{0, "DIR"}, {7, "DIR"}, {8, "CMB"}, {20, "MED"}, {24, "STK"}, {32, "STK"}};
  for (const auto& amp : amps) {
    Move(*effect, 86, amp.s);
    EXPECT_EQ(Sent(), std::vector<Bytes>{Change(86, amp.s)}) << amp.s;
    EXPECT_EQ(Panel(*effect, 86), amp.name) << amp.s;
  }

  // Type 0 brings back the generic "Par#" labels and the full 127 range, so 100 reads as a plain
  // number.
  Click(*effect, 76, 0);
  EXPECT_EQ(Sent(), std::vector<Bytes>{Change(76, 0)});
  EXPECT_EQ(label->text(), "Par#1      Par#2      Par#3");
  EXPECT_EQ(SliderOf(*effect, 86)->maximum(), 127);
  Move(*effect, 86, 100);
  EXPECT_EQ(Panel(*effect, 86), "100");
  // The overdrive's range takes parameter 3 down before the type goes out.
  Click(*effect, 76, 6);
  // Going back to type 6 clamps the 100 down to 32 and sends it before the type. The panel then
  // reads "Stk", in a different case from the "STK" seen after a move.
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Change(86, 32), Change(76, 6)}));
  EXPECT_EQ(Panel(*effect, 86), "Stk");
  EXPECT_EQ(label->text(), "Drive        Gain      AmpTyp");

  // Each type has one label text after a click and another after Refresh; for types 1 and 3 they
  // differ only in spacing. Type 20 shows question marks.
  const struct {
    int type;
    const char* on_change;
    const char* on_activation;
  } labels[] = {{1, "Speed      Depth        Mix", "Speed      Depth       Mix"},
                {3, "Speed      FdBk         Mix", "Speed      FdBk        Mix"},
                {5, "Sense      CutOff     Reson", "Sense      CutOff     Reson"},
                {7, "Speed     Spread       Mix", "Speed     Spread       Mix"},
                {33, "Time         FdBk         Mix", "Time         FdBk         Mix"},
                {34, "Time        Speed         Mix", "Time        Speed         Mix"},
                {20, "????         ????         ???", "????         ????         ???"}};
  for (const auto& c : labels) {
    Click(*effect, 76, c.type);
    EXPECT_EQ(Sent(), std::vector<Bytes>{Change(76, c.type)});
    EXPECT_EQ(label->text(), c.on_change);
    Activate(*effect, {});
    EXPECT_EQ(label->text(), c.on_activation);
  }
}

// Releasing the right button anywhere in the window sends type 0 and selects row 0. Focusing an
// effect slider does not make it fx.slider's focused control.
TEST_F(SpecialSectionEditorTest, TheRightButtonReleasedOnTheEffectWindowTurnsTheEffectOffAndItsSlidersTakeNoController) {
  auto effect = Open(WindowId::kFx, {{76, 2}});
  fx.output.Clear();
  QTest::mouseRelease(effect.get(), Qt::RightButton, {}, QPoint(2, 2));
  EXPECT_EQ(Sent(), std::vector<Bytes>{Change(76, 0)});
  EXPECT_EQ(effect->Control(76)->List()->currentRow(), 0);

  // Even with real focus, slider 81's control is not the one fx.slider reports, so it takes no
  // controller input.
  SliderOf(*effect, 81)->setFocus();
  ASSERT_TRUE(SliderOf(*effect, 81)->hasFocus());
  EXPECT_NE(fx.slider.Focused(), effect->Control(81));
}

TEST_F(SpecialSectionEditorTest, WithMidiSyncTheLfoRatePanelNamesTheClockDivision) {
  using enum WindowId;
  // Each case names an LFO window, its sync and rate parameters, the stored rate and sync values,
  // and the expected rate panel. Sync 3 turns the rate into a clock division (127 → "1/64", 3 →
  // "128", 4 → "96", 64 → "1"); sync 2 or 0 shows the number itself.
  const struct {
    WindowId id;
    int sync;
    int rate;
    int rate_value;
    int sync_value;
    const char* panel;
  } cases[] = {
      {kLfo1, 162, 159, 127, 3, "1/64"}, {kLfo1, 162, 159, 3, 3, "128"},   {kLfo1, 162, 159, 4, 3, "96"},
      {kLfo1, 162, 159, 64, 3, "1"},     {kLfo1, 162, 159, 127, 2, "127"}, {kLfo2, 169, 166, 127, 3, "1/64"},
      {kLfo2, 169, 166, 70, 0, "70"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(WindowName(c.id)) + " rate " + std::to_string(c.rate_value));
    // Parameter 172 is stored as 0 so that LFO2's rate is not tied to LFO1, which the next test
    // shows happens when 172 is nonzero.
    auto lfo = Open(c.id, {{c.sync, c.sync_value}, {c.rate, c.rate_value}, {172, 0}});
    EXPECT_EQ(Panel(*lfo, c.rate), c.panel);
  }
  auto lfo = Open(WindowId::kLfo1, {{162, 3}, {159, 0}});
  // A move under sync 3 sends the raw position 8, while the panel reads "64".
  Move(*lfo, 159, 8);
  EXPECT_EQ(Sent(), std::vector<Bytes>{Change(159, 8)});
  EXPECT_EQ(Panel(*lfo, 159), "64");
  // The delay names its first two values one way on activation, another after a move.
  Activate(*lfo, {{161, 1}});
  EXPECT_EQ(Panel(*lfo, 161), "RT");
  Move(*lfo, 161, 0);
  EXPECT_EQ(Panel(*lfo, 161), "Off");
  Move(*lfo, 161, 1);
  EXPECT_EQ(Panel(*lfo, 161), "Rtrig");
  Activate(*lfo, {});
  EXPECT_EQ(Panel(*lfo, 161), "RT");
  // LFO2's parameter 168 uses its own words: "OFF" at 0 and "Rtrg" at 1.
  auto lfo2 = Open(WindowId::kLfo2, {{168, 0}});
  EXPECT_EQ(Panel(*lfo2, 168), "OFF");
  Move(*lfo2, 168, 1);
  EXPECT_EQ(Panel(*lfo2, 168), "Rtrg");
}

// While 172 is nonzero, LFO2's rate slider (166) is disabled and reads "=LFO1". Setting 172 to 0
// also resends the stored rate of 50.
TEST_F(SpecialSectionEditorTest, WhileLfo2HasAPhaseItsRateFollowsLfo1AndBackAtPhaseZeroTheRateIsSentAgain) {
  auto lfo = Open(WindowId::kLfo2, {{169, 0}, {166, 50}, {172, 10}});
  EXPECT_EQ(Panel(*lfo, 166), "=LFO1");
  EXPECT_FALSE(SliderOf(*lfo, 166)->isEnabled());
  // The panel of 172 comes from the workspace tables, entry 27, for the value 10.
  EXPECT_EQ(Panel(*lfo, 172).toStdString(), fx.workspace.tables.ValueText(27, 10));

  // The stored rate goes out right after the phase change, so the instrument gets LFO2's own rate
  // back.
  Move(*lfo, 172, 0);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Change(172, 0), Change(166, 50)}));
  EXPECT_EQ(Panel(*lfo, 172), "Off");
  EXPECT_TRUE(SliderOf(*lfo, 166)->isEnabled());
  EXPECT_EQ(Panel(*lfo, 166), "50");

  // Going from zero to a nonzero phase sends only 172; the rate is not sent.
  Move(*lfo, 172, 5);
  EXPECT_EQ(Sent(), std::vector<Bytes>{Change(172, 5)});
  EXPECT_FALSE(SliderOf(*lfo, 166)->isEnabled());
  EXPECT_EQ(Panel(*lfo, 166), "=LFO1");

  // "Restore" brings back the sliders only, not the lists.
  Click(*lfo, 167, 3);
  // List 167 was changed by the click but is not restored, and 166 is unchanged, so Restore sends
  // only 172 back to 10.
  fx.output.Clear();
  lfo->Restore();
  EXPECT_EQ(Sent(), std::vector<Bytes>{Change(172, 10)});
  EXPECT_EQ(Stored(167), 3);
}

// Parameters 110 and 112 are visible only while assignment 109 is nonzero. The loop ends at 0,
// leaving them hidden, and activation with 2 shows them again.
TEST_F(SpecialSectionEditorTest, VoiceDetuningAndPanningShowOnlyForDualAndUnisono) {
  auto voice = Open(WindowId::kVoice, {{109, 0}});
  QGroupBox* dual = voice->findChild<QGroupBox*>("Frame0");
  ASSERT_NE(dual, nullptr);
  EXPECT_EQ(dual->title(), "Dual/Unisono");
  EXPECT_FALSE(voice->Control(110)->isVisible());
  EXPECT_FALSE(voice->Control(112)->isVisible());
  for (const int assignment : {1, 2, 0}) {
    Click(*voice, 109, assignment);
    EXPECT_EQ(Sent(), std::vector<Bytes>{Change(109, assignment)});
    EXPECT_EQ(voice->Control(110)->isVisible(), assignment != 0) << assignment;
    EXPECT_EQ(voice->Control(112)->isVisible(), assignment != 0) << assignment;
  }
  Activate(*voice, {{109, 2}});
  EXPECT_TRUE(voice->Control(110)->isVisible());
}

// The OverFlow label shows only while 55 is 1 and levels 47 to 50 add up to more than 128:
// 40+40+40+8 = 128 stays hidden, and moving 50 to 9 makes 129 and shows it.
TEST_F(SpecialSectionEditorTest, TheMixerOverflowBarShowsWhenClippingOverflowsAndTheLevelsPass128) {
  auto mixer = Open(WindowId::kMixer, {{55, 1}, {47, 40}, {48, 40}, {49, 40}, {50, 8}});
  QLabel* overflow = mixer->findChild<QLabel*>("OverFlow");
  ASSERT_NE(overflow, nullptr);
  EXPECT_EQ(overflow->toolTip(), "Digital OverFlow");
  EXPECT_FALSE(overflow->isVisible());
  Move(*mixer, 50, 9);
  EXPECT_EQ(Sent(), std::vector<Bytes>{Change(50, 9)});
  EXPECT_TRUE(overflow->isVisible());
  // Clipping set elsewhere (the quality window) shows here at once.
  fx.edit_path.SendParameter(55, 0);
  // Clipping set to 0 through the edit path, not through this window, hides the bar at once.
  EXPECT_FALSE(overflow->isVisible());
  Move(*mixer, 47, 127);
  EXPECT_FALSE(overflow->isVisible());
  // Clipping back on with levels of 127+40+40+9 = 216 shows the bar on activation.
  Activate(*mixer, {{55, 1}});
  EXPECT_TRUE(overflow->isVisible());
}

TEST_F(SpecialSectionEditorTest, MicrowaveOneSetsAliasingTimeQuantizationClippingAndAccuracyInThatOrder) {
  auto quality = Open(WindowId::kQuality, {{53, 2}, {54, 5}, {55, 0}, {57, 1}});
  auto* button = quality->findChild<QPushButton*>("mwI");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Microwave I");
  EXPECT_EQ(button->toolTip(), "Microwave 1 Settings");
  fx.output.Clear();
  QTest::mouseClick(button, Qt::LeftButton);
  // The sliders end at 5: asked for 6 they stay there, and Time Quantization was there already.
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Change(53, 5), Change(55, 1), Change(57, 0)}));
  // Slider 54 stays at the 5 it held, so no change for it went out.
  EXPECT_EQ(SliderOf(*quality, 54)->value(), 5);
  fx.output.Clear();
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(Sent().empty());
}

// Both wave windows have an enabled WaveTable label and an enabled Env button with its tooltip.
TEST_F(SpecialSectionEditorTest, TheWaveWindowsOfferTheWavetableAndTheWaveEnvelope) {
  for (const WindowId id : {WindowId::kWave1, WindowId::kWave2}) {
    auto wave = Open(id);
    auto* wavetable = wave->findChild<QLabel*>("WavTbl");
    ASSERT_NE(wavetable, nullptr);
    EXPECT_EQ(wavetable->text(), "WaveTable");
    EXPECT_TRUE(wavetable->isEnabled());
    QPushButton* envelope = nullptr;
    // The Env button is found by its text, since it is not looked up by name.
    for (QPushButton* button : wave->findChildren<QPushButton*>()) {
      if (button->text() == "Env") envelope = button;
    }
    ASSERT_NE(envelope, nullptr);
    EXPECT_EQ(envelope->toolTip(), "Edit Wave Envelope");
    EXPECT_TRUE(envelope->isEnabled());
  }
}

// A SoundPanel is shown next to each editor. Clicking a checkbox in the editor sends one change
// and the panel's box oCsx<p> follows; two clicks check both directions.
TEST_F(SpecialSectionEditorTest, CheckBoxesOfTheOscAndWaveWindowsReachTheMainWindowsBoxes) {
  SoundPanel panel(fx.Context());
  panel.show();
  const struct {
    WindowId id;
    int p;
  } cases[] = {{WindowId::kOsc2, 16},
               {WindowId::kOsc2, 19},
               {WindowId::kWave1, 31},
               {WindowId::kWave2, 41},
               {WindowId::kWave2, 42}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(WindowName(c.id)) + " " + std::to_string(c.p));
    auto editor = Open(c.id);
    QCheckBox* main_box = panel.findChild<QCheckBox*>(QString("oCsx%1").arg(c.p));
    ASSERT_NE(main_box, nullptr);
    for (int i = 0; i < 2; ++i) {
      fx.output.Clear();
      editor->Control(c.p)->Check()->click();
      EXPECT_EQ(Sent().size(), 1u);
      EXPECT_EQ(main_box->isChecked(), Stored(c.p) == 1);
      EXPECT_EQ(main_box->isChecked(), editor->Control(c.p)->Check()->isChecked());
    }
  }
}

// Runs the whole application, so windows are opened the way the program itself opens them.
class SpecialSectionEditorAppTest : public AppTest {};

// The Pmenu6 button in the main window opens the filter window. That window's Env button opens the
// filter envelope window through app.Window.
TEST_F(SpecialSectionEditorAppTest, TheFilterButtonOpensTheFilterWindowAndEditorsAskForWindowsTheMainWindowsWay) {
  Application& app = StartApp();
  auto* filter_button = app.Main()->findChild<QPushButton*>("Pmenu6");
  ASSERT_NE(filter_button, nullptr);
  ASSERT_TRUE(filter_button->isEnabled());
  QTest::mouseClick(filter_button, Qt::LeftButton);
  auto* filter = qobject_cast<SectionEditor*>(app.Window(WindowId::kFilter));
  ASSERT_NE(filter, nullptr);
  EXPECT_TRUE(filter->isVisible());

  QPushButton* envelope = nullptr;
  for (QPushButton* button : filter->findChildren<QPushButton*>()) {
    if (button->text() == "Env") envelope = button;
  }
  ASSERT_NE(envelope, nullptr);
  QTest::mouseClick(envelope, Qt::LeftButton);
  ASSERT_NE(app.Window(WindowId::kFilterEnvelope), nullptr);
  EXPECT_TRUE(app.Window(WindowId::kFilterEnvelope)->isVisible());
}

}  // namespace
}  // namespace vexlo::test
