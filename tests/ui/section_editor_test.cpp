/*
 * Tests the section editors and the tables behind them. The first test checks each SectionRow in
 * both directions: slider position to stored byte, and stored byte back to position and panel
 * text. The others open a SectionEditor on a UiFixture's context. They check that each user move
 * sends exactly one parameter change, that most controls ignore input while the workspace is
 * refreshing, and that Restore brings back the values from when the editor opened. The last test
 * checks that a change coming in from the instrument is shown without being sent back. The fixture
 * clears the captured output after selecting a sound, so each test sees only the messages it
 * caused.
 */
#include "windows/sound/section_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <QTest>

#include "core/sound_panel_texts.h"
#include "midi/messages.h"
#include "ui/turn_wheel.h"
#include "ui/ui_fixture.h"
#include "windows/main/sound_panel.h"
#include "windows/parameter_control.h"

namespace vexlo::test {
namespace {

// Each case is checked both ways: ValueOf turns a position into the stored byte, PositionOf turns
// that byte back into the same position, and the row's panel text is rendered from the byte. For
// kOsc1 row 1, position -4 stores 16 and position 4 stores 112. A row whose position equals its
// stored value, such as kWave1 row 26, maps one to one.
TEST(SectionTables, MapPositionsToStoredValuesAndShowThePanelTexts) {
  const ParameterTable tables;
  using enum WindowId;
  // A window, a parameter number of one of its rows, a slider position, the byte that position
  // stores, and the text the main panel shows for that byte.
  const struct {
    WindowId id;
    int p;
    int position;
    int stored;
    const char* panel;
  } cases[] = {
      {kOsc1, 1, -4, 16, "-4"},     {kOsc1, 1, 4, 112, "4"},       {kOsc1, 2, -12, 52, "-12"},
      {kOsc1, 2, 12, 76, "12"},     {kOsc1, 3, 0, 0, "-64"},       {kOsc1, 5, 121, 121, "Harm"},
      {kOsc1, 5, 122, 122, "Glob"}, {kOsc2, 12, -1, 52, "-1"},     {kWave1, 26, 61, 61, "TRI"},
      {kWave2, 36, 63, 63, "SAW"},  {kWave1, 28, 127, 127, "63"},  {kPan, 84, 0, 0, "L64"},
      {kPan, 84, 64, 64, "CNT"},    {kPan, 84, 127, 127, "R63"},   {kQuality, 53, 0, 0, "off"},
      {kQuality, 54, 5, 5, "5"},    {kMixer, 51, 127, 127, "127"}, {kAmp, 79, 0, 0, "-64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(WindowName(c.id)) + " " + std::to_string(c.p));
    // FindSection and Row return null for an unknown window or parameter, so both are asserted
    // before they are used.
    const SectionTable* table = FindSection(c.id);
    ASSERT_NE(table, nullptr);
    const SectionRow* row = table->Row(c.p);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ValueOf(c.position), c.stored);
    EXPECT_EQ(row->PositionOf(c.stored), c.position);
    EXPECT_EQ(row->panel(tables, c.stored), c.panel);
  }
  // A stored value beyond the slider's range shows at its end, never beyond.
  EXPECT_EQ(FindSection(kOsc1)->Row(1)->PositionOf(127), 4);
  EXPECT_EQ(FindSection(kQuality)->Row(53)->PositionOf(90), 5);
  // CaptionFor takes a flag and a zero-based instrument index. With the flag set, Osc 1 adds
  // "(Inst 4)" for index 3 and Pan adds "1" for index 0. With the flag clear, Amp keeps its bare
  // name.
  EXPECT_EQ(FindSection(kOsc1)->CaptionFor(true, 3), "Osc 1 (Inst 4)");
  EXPECT_EQ(FindSection(kPan)->CaptionFor(true, 0), "Pan1");
  EXPECT_EQ(FindSection(kAmp)->CaptionFor(false, 5), "Amp");
}

class SectionEditorTest : public ::testing::Test {
 protected:
  // Puts the sound at bank 0, row 5 under edit and lets events settle. It then clears the output,
  // so the selection's own traffic is never counted by a test.
  SectionEditorTest() {
    fx.Context().edit_path.SelectSound(0, 5);
    UiFixture::Settle();
    fx.output.Clear();
  }

  // The editor is shown and settled before it is returned, so its first display of the sound has
  // already happened when a test clears or reads the output. The caller owns the editor.
  std::unique_ptr<SectionEditor> Open(WindowId id) {
    auto editor = std::make_unique<SectionEditor>(*FindSection(id), fx.Context());
    editor->show();
    UiFixture::Settle();
    return editor;
  }
  // The byte the workspace holds for parameter p in the current instrument's column of the edit
  // sound.
  int Stored(int p) const { return fx.workspace.edit_sounds[p][fx.workspace.current_instrument]; }

  UiFixture fx;
};

// For every table from SectionTables and every row in it, the test drives the row's control to its
// top and then its bottom. After each move it expects one change carrying the stored value, and
// the workspace holding that value.
TEST_F(SectionEditorTest, EveryControlOfEverySectionSendsOneChangeWithItsStoredValue) {
  for (const SectionTable& table : SectionTables()) {
    fx.output.Clear();
    auto editor = Open(table.id);
    // Showing the sound sends nothing.
    EXPECT_TRUE(fx.output.Sent().empty()) << WindowName(table.id);
    for (const SectionRow& row : table.rows) {
      SCOPED_TRACE(std::string(WindowName(table.id)) + " " + std::to_string(row.p));
      ParameterControl* control = editor->Control(row.p);
      ASSERT_NE(control, nullptr);
      for (const bool to_top : {true, false}) {
        fx.output.Clear();
        int expected = 0;
        if (control->Slider() != nullptr) {
          QSlider* slider = control->Slider();
          const int position = to_top ? slider->maximum() : slider->minimum();
          // If the slider already sits at the target, it is first stepped one away. This makes the
          // final setValue a real change that emits a signal. The output is cleared again so that
          // only the final move is counted.
          if (slider->value() == position) slider->setValue(to_top ? position - 1 : position + 1);
          fx.output.Clear();
          slider->setValue(position);
          expected = row.ValueOf(position);
        } else if (control->List() != nullptr) {
          QListWidget* list = control->List();
          // A list control stores its row index, so the expected value is that index: the last row
          // for the top, or 0.
          expected = to_top ? list->count() - 1 : 0;
          if (list->currentRow() == expected) list->setCurrentRow(to_top ? expected - 1 : expected + 1);
          fx.output.Clear();
          // The item is clicked with the mouse, as a user would, instead of calling setCurrentRow.
          QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(expected)).center());
        } else {
          QCheckBox* check = control->Check();
          // A check box stores 1 when it becomes checked and 0 when it becomes cleared, so the
          // expected value is the opposite of its current state.
          expected = check->isChecked() ? 0 : 1;
          check->click();
        }
        EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{msg::SoundParameterChange(0, 0, row.p, expected)});
        EXPECT_EQ(Stored(row.p), expected);
        // A move shows the text for a moved slider where the row has one.
        if (const PanelText& panel = row.moved_panel ? row.moved_panel : row.panel) {
          EXPECT_EQ(control->PanelText().toStdString(), panel(fx.workspace.tables, expected));
        }
      }
    }
  }
}

// Detune starts at 10. A right press sends the stored 64, which displays as "0". Giving the slider
// focus makes it the hardware controller's target, so moving the controller to 127 sends 127 for
// parameter 3.
TEST_F(SectionEditorTest, RightButtonSetsTheNeutralPositionAndFocusGivesTheControllerTheSlider) {
  auto editor = Open(WindowId::kOsc1);
  QSlider* detune = editor->Control(3)->Slider();
  detune->setValue(10);
  fx.output.Clear();
  QTest::mousePress(detune, Qt::RightButton);
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{msg::SoundParameterChange(0, 0, 3, 64)});
  EXPECT_EQ(editor->Control(3)->PanelText(), "0");

  detune->setFocus();
  ASSERT_EQ(fx.slider.Focused(), editor->Control(3));
  fx.output.Clear();
  fx.slider.Move(127);
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{msg::SoundParameterChange(0, 0, 3, 127)});
}

// From each slider's minimum, the loop takes up to six steps, bounded by the maximum. Even
// positions get a wheel notch and odd ones the Up key. For kOsc1 row 1, whose positions run from
// -4 to 4, it visits -3 through 2; -3 % 2 is -1, so -3 comes from a key press.
TEST_F(SectionEditorTest, AWheelNotchOrAnArrowKeyMovesASliderOneStepAndSendsIt) {
  const struct {
    WindowId id;
    int p;
  } cases[] = {{WindowId::kOsc1, 1}, {WindowId::kQuality, 53}, {WindowId::kOsc1, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(WindowName(c.id)) + " " + std::to_string(c.p));
    auto editor = Open(c.id);
    const SectionRow& row = editor->Control(c.p)->Row();
    QSlider* slider = editor->Control(c.p)->Slider();
    slider->setValue(slider->minimum());
    slider->setFocus();
    fx.output.Clear();
    std::vector<Bytes> expected;
    for (int position = slider->minimum() + 1; position <= std::min(slider->maximum(), slider->minimum() + 6);
         ++position) {
      if (position % 2 == 0) {
        TurnWheel(*slider, 120);
      } else {
        QTest::keyClick(slider, Qt::Key_Up);
      }
      EXPECT_EQ(slider->value(), position);
      expected.push_back(msg::SoundParameterChange(0, 0, c.p, row.ValueOf(position)));
    }
    // A notch downwards steps back one position, and that move is sent like the others.
    TurnWheel(*slider, -120);
    expected.push_back(msg::SoundParameterChange(0, 0, c.p, row.ValueOf(slider->value())));
    EXPECT_EQ(fx.output.Sent(), expected);
    // Ctrl still moves a page, here to the end.
    TurnWheel(*slider, -120, Qt::ControlModifier);
    EXPECT_EQ(slider->value(), slider->minimum());
  }
}

// While refreshing is set, the Osc 2 slider and the Glide check box send nothing, but the Osc 2
// check box on parameter 16 still sends its one change. Refreshing is cleared at the end.
TEST_F(SectionEditorTest, WhileRefreshingOnlyTheOscillatorAndWaveBoxesTakeAChange) {
  auto osc = Open(WindowId::kOsc2);
  auto glide = Open(WindowId::kGlide);
  fx.output.Clear();
  fx.workspace.refreshing = true;
  osc->Control(13)->Slider()->setValue(5);
  glide->Control(87)->Check()->click();
  EXPECT_TRUE(fx.output.Sent().empty());
  osc->Control(16)->Check()->click();
  EXPECT_EQ(fx.output.Sent().size(), 1u);
  fx.workspace.refreshing = false;
}

// The editor remembers each instrument's values from when it opened. The button named SSCommand1
// puts back both edited parameters and sends one change for each, in table order. With edit_mode 1
// and instrument index 2, Refresh changes the caption to "(3)". Restore then sends only parameter
// 13, the one edited for that instrument.
TEST_F(SectionEditorTest, RestoreBringsBackTheValuesOfTheOpeningForEachInstrument) {
  auto editor = Open(WindowId::kOsc2);
  const int octave = Stored(12);
  const int sync = Stored(16);
  editor->Control(12)->Slider()->setValue(3);
  editor->Control(16)->Check()->click();
  fx.output.Clear();
  QTest::mouseClick(editor->findChild<QWidget*>("SSCommand1"), Qt::LeftButton);
  EXPECT_EQ(Stored(12), octave);
  EXPECT_EQ(Stored(16), sync);
  EXPECT_EQ(fx.output.Sent(), (std::vector<Bytes>{msg::SoundParameterChange(0, 0, 12, octave),
                                                   msg::SoundParameterChange(0, 0, 16, sync)}));

  // Another instrument has its own memory; the caption names it in Multi mode.
  fx.workspace.settings.edit_mode = 1;
  fx.workspace.current_instrument = 2;
  editor->Refresh();
  EXPECT_EQ(editor->windowTitle(), "Osc 2 (3)");
  editor->Control(13)->Slider()->setValue(5);
  fx.output.Clear();
  editor->Restore();
  EXPECT_EQ(fx.output.Sent().size(), 1u);
  EXPECT_EQ(fx.output.Sent()[0][5], 2);  // instrument 3's column
}

// The panel and both editors share one context. Osc 1 row 2 stores 64 plus the position, so moving
// to 7 stores 71, and the panel shows 71's text. An incoming 88 for Osc 1 row 1, which stores 16
// plus 12 for each step above -4, lands on position 2. Nothing is sent back to the instrument.
TEST_F(SectionEditorTest, AChangeMadeAnywhereShowsAtOnceAndSendsNothingBack) {
  SoundPanel panel(fx.Context());
  panel.show();
  auto osc = Open(WindowId::kOsc1);
  auto amp = Open(WindowId::kAmp);
  // An edit in a section editor reaches the main window's panel.
  osc->Control(2)->Slider()->setValue(7);
  EXPECT_EQ(panel.findChild<QLabel*>("sp2")->text().toStdString(),
            SoundPanelValueText(fx.workspace.tables, 2, 71));
  // One from the instrument reaches every open editor; nothing goes back.
  fx.output.Clear();
  fx.cable.DeviceOut().SendSysex(msg::SoundParameterChange(0, 0, 77, 99));
  fx.cable.DeviceOut().SendSysex(msg::SoundParameterChange(0, 0, 1, 88));
  UiFixture::Settle();
  EXPECT_EQ(amp->Control(77)->Slider()->value(), 99);
  EXPECT_EQ(amp->Control(77)->PanelText(), "99");
  EXPECT_EQ(osc->Control(1)->Slider()->value(), 2);
  EXPECT_TRUE(fx.output.Sent().empty());
}

}  // namespace
}  // namespace vexlo::test
