/*
 * Tests open envelope section editors and the DADSR macro window on a fixture with sound 5
 * selected. They drag handles, move bars, click lists and value panels, or feed changes from the
 * simulated instrument, then check the sound parameter changes sent on the output port, the stored
 * edit values and the handle positions. Open sizes the drawing so that one unit is one pixel, and
 * Pixel converts unit positions to widget points, so handle positions and drag paths are written
 * in units. Store writes instrument column 0, while Stored reads the current instrument's column.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QSlider>
#include <QTest>

#include "midi/messages.h"
#include "sound/envelope_geometry.h"
#include "ui/requested_windows.h"
#include "ui/ui_fixture.h"
#include "widgets/envelope_drawing.h"
#include "widgets/panel_label.h"
#include "windows/parameter_control.h"
#include "windows/sound/dadsr_window.h"
#include "windows/sound/envelope_editor.h"

namespace vexlo::test {
namespace {

// The expected change message for parameter p with value v; the first two arguments are 0
// throughout.
Bytes Change(int p, int v) { return msg::SoundParameterChange(0, 0, p, v); }

class EnvelopeEditorTest : public ::testing::Test {
 protected:
  EnvelopeEditorTest() {
    fx.edit_path.SelectSound(0, 5);
    UiFixture::Settle();
    // The selection's own traffic would otherwise appear in every test's Sent().
    fx.output.Clear();
  }

  // The drawing one pixel per unit, so a pointer position is a position in units.
  std::unique_ptr<EnvelopeEditor> Open(WindowId id) {
    auto editor = std::make_unique<EnvelopeEditor>(*FindEnvelope(id), fx.Context());
    editor->Drawing()->setFixedSize(QSize(kEnvelopeWidth, kEnvelopeHeight) + QSize(12, 12));
    editor->show();
    UiFixture::Settle();
    return editor;
  }

  void Store(std::initializer_list<std::pair<int, int>> values) {
    // Writes column 0, which Stored reads back only while current_instrument is 0.
    for (const auto& [p, v] : values) fx.workspace.edit_sounds[p][0] = static_cast<std::int16_t>(v);
  }
  int Stored(int p) const { return fx.workspace.edit_sounds[p][fx.workspace.current_instrument]; }

  // Presses on the handle, moves through the points (in units), releases
  // at the last; returns what reached the port.
  std::vector<Bytes> Drag(EnvelopeEditor& editor, int handle, std::vector<QPointF> points) {
    EnvelopeDrawing* drawing = editor.Drawing();
    fx.output.Clear();
    // The press lands on the handle's current position, so the index chooses which handle is
    // grabbed.
    QTest::mousePress(drawing, Qt::LeftButton, {}, Pixel(editor, drawing->Handles().at(handle)));
    for (const QPointF& point : points) QTest::mouseMove(drawing, Pixel(editor, point));
    QTest::mouseRelease(drawing, Qt::LeftButton, {}, Pixel(editor, points.back()));
    // Returns everything sent since the clear, in order.
    return fx.output.Sent();
  }
  static QPoint Pixel(EnvelopeEditor& editor, QPointF units) { return editor.Drawing()->ToWidget(units).toPoint(); }

  UiFixture fx;
};

TEST_F(EnvelopeEditorTest, DraggingAnAdsrHandleSendsTheBarsItMovesAndClampsAtTheEdges) {
  Store({{119, 10}, {120, 50}, {121, 100}, {122, 10}});
  auto editor = Open(WindowId::kAmplitudeEnvelope);
  EXPECT_TRUE(fx.output.Sent().empty());
  // Handle 0 is at x 10 (attack). Handle 1 is at 10+50=60, at height 127-100=27 for sustain 100.
  // Handle 2 is at 60 plus a 127-unit sustain stretch plus the release: 60+127+10=197.
  EXPECT_EQ(editor->Drawing()->Handles(), (std::vector<QPointF>{{10, 2}, {60, 27}, {197, 127}}));

  // The attack follows the pointer, beyond the drawing to either side as well.
  EXPECT_EQ(Drag(*editor, 0, {{100, 40}, {300, 40}, {-30, 40}}),
            (std::vector<Bytes>{Change(119, 100), Change(119, 127), Change(119, 0)}));
  EXPECT_EQ(editor->Control(119)->Slider()->value(), 0);
  EXPECT_EQ(editor->Control(119)->PanelText(), "0");
  EXPECT_EQ(editor->Drawing()->Handles()[0], QPointF(0, 2));

  // The decay's end carries the sustain level first, then the decay time.
  EXPECT_EQ(Drag(*editor, 1, {{80, 64}, {400, -20}}),
            (std::vector<Bytes>{Change(121, 64), Change(120, 80), Change(121, 127), Change(120, 127)}));
  // Decay 127 after attack 0, with sustain 127 drawn at the top.
  EXPECT_EQ(editor->Drawing()->Handles()[1], QPointF(127, 0));

  // The release is measured from the end of the sustain stretch.
  EXPECT_EQ(Drag(*editor, 2, {{254 + 40, 127}, {600, 127}, {200, 300}}),
            (std::vector<Bytes>{Change(122, 40), Change(122, 127), Change(122, 0)}));
  EXPECT_EQ(Stored(122), 0);

  // A press beside the handles drags nothing.
  fx.output.Clear();
  // (400, 60) is away from all three handles, so the press grabs nothing.
  QTest::mousePress(editor->Drawing(), Qt::LeftButton, {}, Pixel(*editor, {400, 60}));
  QTest::mouseMove(editor->Drawing(), Pixel(*editor, {450, 10}));
  QTest::mouseRelease(editor->Drawing(), Qt::LeftButton, {}, Pixel(*editor, {450, 10}));
  EXPECT_TRUE(fx.output.Sent().empty());
}

TEST_F(EnvelopeEditorTest, DraggingAFreeEnvelopeHandleSendsLevelThenTimeAndTheStartStays) {
  Store({{149, 20}, {150, 100}, {151, 20}, {152, 80}, {153, 20}, {154, 60}, {155, 20}, {156, 64}});
  auto editor = Open(WindowId::kFreeEnvelope);
  // The start handle does not move, so dragging it sends nothing.
  EXPECT_TRUE(Drag(*editor, 0, {{200, 100}, {-50, -50}}).empty());
  // The time is taken from the previous handle: 70-20=50. The level at y 64 is 127-64=63.
  EXPECT_EQ(Drag(*editor, 2, {{70, 64}}), (std::vector<Bytes>{Change(152, 63), Change(151, 50)}));
  // Free levels are shown relative to 64, so 63 shows as -1.
  EXPECT_EQ(editor->Control(152)->PanelText(), "-1");
  EXPECT_EQ(editor->Drawing()->Handles()[2], QPointF(70, 64));
  // Handle 3 is 20 units further along (153=20), at height 127-60=67.
  EXPECT_EQ(editor->Drawing()->Handles()[3], QPointF(90, 67));
  // The pointer clamps, giving level 0 and time 127.
  EXPECT_EQ(Drag(*editor, 4, {{900, 200}}), (std::vector<Bytes>{Change(156, 0), Change(155, 127)}));
}

TEST_F(EnvelopeEditorTest, EveryBarAndListSendsOneChangeAndTheValuePanelsResetTheirBars) {
  for (const EnvelopeTable& table : EnvelopeTables()) {
    auto editor = Open(table.section.id);
    for (const SectionRow& row : table.section.rows) {
      SCOPED_TRACE(std::string(WindowName(table.section.id)) + " " + std::to_string(row.p));
      ParameterControl* control = editor->Control(row.p);
      ASSERT_NE(control, nullptr);
      if (QListWidget* list = control->List()) {
        // Each list has three items; Apply(1) comes first, so the clicks on items 2 and 0 are both
        // changes.
        ASSERT_EQ(list->count(), 3);
        control->Apply(1);
        EXPECT_EQ(list->item(2)->text(), "RETRIGGER");
        for (const int item : {2, 0}) {
          fx.output.Clear();
          QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(item)).center());
          EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{Change(row.p, item)});
        }
        continue;
      }
      QSlider* bar = control->Slider();
      // Starting from 64 makes the first move to 127 a real change, so each of the three moves
      // sends exactly one message.
      bar->setValue(64);
      for (const int v : {127, 0, 127}) {
        fx.output.Clear();
        bar->setValue(v);
        EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{Change(row.p, v)});
      }
      // After the last move to 127, free-envelope levels (even parameters from 150) show 63, being
      // relative to 64; other bars show 127.
      EXPECT_EQ(control->PanelText().toStdString(), std::to_string(row.p >= 150 && row.p % 2 == 0 ? 63 : 127));
      // The right button on the bar does nothing; on its value panel it resets the bar.
      fx.output.Clear();
      QTest::mousePress(bar, Qt::RightButton);
      EXPECT_TRUE(fx.output.Sent().empty());
      QTest::mousePress(control->findChild<PanelLabel*>(), Qt::RightButton);
      // The neutral value is 64 for free levels and 0 for the others. The panel press both sends
      // it and stores it.
      const int neutral = row.p >= 150 && row.p % 2 == 0 ? 64 : 0;
      EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{Change(row.p, neutral)});
      EXPECT_EQ(Stored(row.p), neutral);
    }
  }
}

TEST_F(EnvelopeEditorTest, TheControllerMovesTheTimeBarsAndTheFreeLevelsButNotTheSustain) {
  auto amp = Open(WindowId::kAmplitudeEnvelope);
  amp->Control(120)->Slider()->setFocus();
  EXPECT_EQ(fx.slider.Focused(), amp->Control(120));
  amp->Control(121)->Slider()->setFocus();
  // Focusing sustain (121) does not take the controller, so the decay bar stays the focused
  // control.
  EXPECT_EQ(fx.slider.Focused(), amp->Control(120));
  auto free = Open(WindowId::kFreeEnvelope);
  free->Control(154)->Slider()->setFocus();
  ASSERT_EQ(fx.slider.Focused(), free->Control(154));
  // The bar starts at 0, so the controller move must raise the stored value and send exactly that
  // value.
  free->Control(154)->Apply(0);
  fx.output.Clear();
  fx.slider.Move(90);
  EXPECT_GT(Stored(154), 0);
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{Change(154, Stored(154))});
}

TEST_F(EnvelopeEditorTest, AChangeFromTheInstrumentMovesBarAndHandleAndSendsNothingBack) {
  Store({{113, 0}, {114, 0}, {115, 0}, {116, 0}});
  auto filter = Open(WindowId::kFilterEnvelope);
  auto free = Open(WindowId::kFreeEnvelope);
  fx.cable.DeviceOut().SendSysex(Change(115, 30));
  fx.cable.DeviceOut().SendSysex(Change(149, 90));
  UiFixture::Settle();
  EXPECT_EQ(filter->Control(115)->Slider()->value(), 30);
  EXPECT_EQ(filter->Control(115)->PanelText(), "30");
  // Attack and decay are 0, so x is 0; sustain 30 puts the handle at 127-30=97.
  EXPECT_EQ(filter->Drawing()->Handles()[1], QPointF(0, 97));
  EXPECT_EQ(free->Control(149)->Slider()->value(), 90);
  EXPECT_EQ(free->Drawing()->Handles()[1].x(), 90);
  // Changes from the instrument update the bars, panels and handles without echoing anything back.
  EXPECT_TRUE(fx.output.Sent().empty());
}

TEST_F(EnvelopeEditorTest, RestoreBringsBackTheValuesOfTheOpeningForEachInstrument) {
  Store({{113, 5}, {114, 6}, {115, 7}, {116, 8}, {117, 1}});
  auto editor = Open(WindowId::kFilterEnvelope);
  Drag(*editor, 1, {{100, 30}});
  editor->Control(117)->Apply(2);
  fx.output.Clear();
  QTest::mouseClick(editor->findChild<QWidget*>("SSCommand1"), Qt::LeftButton);
  // Only parameters that differ from their opening values are restored, in parameter order. 113
  // and 116 were untouched, so they are not sent.
  EXPECT_EQ(fx.output.Sent(), (std::vector<Bytes>{Change(114, 6), Change(115, 7), Change(117, 1)}));
  // x is 5+6=11 (attack plus decay), and y is 127-7=120 for sustain 7.
  EXPECT_EQ(editor->Drawing()->Handles()[1], QPointF(11, 120));

  fx.workspace.settings.edit_mode = 1;
  fx.workspace.current_instrument = 2;
  editor->Refresh();
  // In multi mode, the editor follows instrument index 2, shown as Inst 3.
  EXPECT_EQ(editor->windowTitle(), "Filter Envelope (Inst 3)");
  editor->Control(116)->Apply(99);
  fx.output.Clear();
  editor->Restore();
  ASSERT_EQ(fx.output.Sent().size(), 1u);
  // Byte 5 of the change holds the instrument index.
  EXPECT_EQ(fx.output.Sent()[0][5], 2);  // instrument 3's column
}

TEST_F(EnvelopeEditorTest, BadInputNeitherCrashesNorSendsStrayOrOutOfRangeValues) {
  // Values beyond their range show at the bar's end and drag within the range.
  Store({{119, 300}, {120, -4}, {121, 200}, {122, 0}, {123, 9}});
  auto amp = Open(WindowId::kAmplitudeEnvelope);
  EXPECT_TRUE(fx.output.Sent().empty());
  EXPECT_EQ(amp->Control(119)->Slider()->value(), 127);
  EXPECT_EQ(amp->Control(120)->Slider()->value(), 0);
  EXPECT_EQ(amp->Control(123)->List()->currentRow(), -1);
  // Attack shows as 127 and decay as 0, so x is 127; sustain 200 draws at the top.
  EXPECT_EQ(amp->Drawing()->Handles()[1], QPointF(127, 0));
  // The stretch ends at 127+0+127=254, so x 300 gives 46.
  EXPECT_EQ(Drag(*amp, 2, {{300, 127}}), std::vector<Bytes>{Change(122, 46)});
  // 157-127 gives decay 30. The pointer above the drawing sends no sustain change here.
  EXPECT_EQ(Drag(*amp, 1, {{127 + 30, -5}}), std::vector<Bytes>{Change(120, 30)});

  // Closing the window during a drag ends it.
  fx.output.Clear();
  EnvelopeDrawing* drawing = amp->Drawing();
  QTest::mousePress(drawing, Qt::LeftButton, {}, Pixel(*amp, drawing->Handles()[0]));
  amp->close();
  // The window is closed while the button is down, so this move and the later ones are not treated
  // as a drag.
  QTest::mouseMove(drawing, Pixel(*amp, {20, 20}));
  amp->show();
  UiFixture::Settle();
  QTest::mouseMove(drawing, Pixel(*amp, {40, 20}));
  QTest::mouseRelease(drawing, Qt::LeftButton, {}, Pixel(*amp, {40, 20}));
  EXPECT_TRUE(fx.output.Sent().empty());
  EXPECT_FALSE(drawing->Dragging());
  // ... and destroying it during one as well.
  QTest::mousePress(drawing, Qt::LeftButton, {}, Pixel(*amp, drawing->Handles()[0]));
  amp.reset();
  QWidget elsewhere;
  // The release goes to another widget, after the editor and its drawing are gone.
  QTest::mouseRelease(&elsewhere, Qt::LeftButton);
  UiFixture::Settle();
  EXPECT_TRUE(fx.output.Sent().empty());
}

TEST_F(EnvelopeEditorTest, TheRightButtonAsksForTheInstrumentMenuOnlyInMultiMode) {
  auto amp = Open(WindowId::kAmplitudeEnvelope);
  auto filter = Open(WindowId::kFilterEnvelope);
  RequestedWindows menu(fx.Context().windows);
  QTest::mousePress(amp->Drawing(), Qt::RightButton, {}, Pixel(*amp, amp->Drawing()->Handles()[1]));
  QTest::mousePress(amp.get(), Qt::RightButton, {}, QPoint(2, 2));
  // Outside multi mode, right presses on the drawing or the window request no instrument switch.
  EXPECT_EQ(menu.Switches(), std::vector<RequestedWindows::InstrumentSwitch>{});
  fx.workspace.settings.edit_mode = 1;
  QTest::mousePress(amp->Drawing(), Qt::RightButton, {}, Pixel(*amp, amp->Drawing()->Handles()[1]));
  QTest::mousePress(filter->Drawing(), Qt::RightButton, {}, QPoint(30, 30));
  QTest::mousePress(filter.get(), Qt::RightButton, {}, QPoint(2, 2));
  // Three right presses in multi mode yield these two requests, each a window with an instrument
  // number.
  EXPECT_EQ(menu.Switches(), (std::vector<RequestedWindows::InstrumentSwitch>{{amp.get(), 0}, {filter.get(), 2}}));
  EXPECT_TRUE(fx.output.Sent().empty());
}

TEST_F(EnvelopeEditorTest, TheDadsrMacroStartsAtItsFirstMoveOnceAndSendsEachChangeInOrder) {
  for (int p = 125; p <= 147; ++p) fx.workspace.edit_sounds[p][0] = 5;
  fx.workspace.edit_sounds[141][0] = 1;
  fx.workspace.edit_sounds[140][0] = 0;
  const EditSounds before = fx.workspace.edit_sounds;
  DadsrWindow dadsr(fx.Context());
  dadsr.show();
  UiFixture::Settle();
  // Opening changes nothing.
  EXPECT_TRUE(fx.output.Sent().empty());
  EXPECT_TRUE(fx.workspace.edit_sounds == before);
  // Stored trigger 1 is shown as row 1.
  EXPECT_EQ(dadsr.Trigger()->List()->currentRow(), 1);

  // The first move clears the wave envelope to the macro's shape, then the
  // sustain holds the decay's level with no time of its own.
  QSlider* sustain = dadsr.Slider(DadsrWindow::kSustain);
  sustain->setFocus();
  // A single step up on the sustain bar is the first move, and it starts the macro.
  QTest::keyClick(sustain, Qt::Key_Up);
  std::vector<Bytes> expected;
  for (int p = 125; p <= 139; p += 2) expected.push_back(Change(p, 0));
  for (int p = 126; p <= 138; p += 2) expected.push_back(Change(p, 0));  // level 8 is 0 already
  for (const auto& [p, v] : {std::pair{142, 1}, {143, 3}, {144, 3}, {145, 0}, {146, 0}, {147, 0}, {128, 127},
                             {130, 1}, {132, 1}}) {
    expected.push_back(Change(p, v));
  }
  // The macro zeroes the odd times 125–139, then the even levels 126–138. It sets 142–147, then
  // level 128 to 127, and finally levels 130 and 132 to the new sustain of 1.
  EXPECT_EQ(fx.output.Sent(), expected);
  EXPECT_EQ(dadsr.Panel(DadsrWindow::kSustain)->text(), "1");

  const struct {
    DadsrWindow::Stage stage;
    int v;
    std::vector<Bytes> sent;
  } moves[] = {
      {DadsrWindow::kSustain, 100, {Change(130, 100), Change(132, 100)}},
      {DadsrWindow::kDelay, 20, {Change(125, 20)}},
      {DadsrWindow::kAttack, 21, {Change(127, 21)}},
      {DadsrWindow::kDecay, 22, {Change(129, 22)}},
      {DadsrWindow::kRelease, 23, {Change(133, 23)}},
  };
  for (const auto& move : moves) {
    fx.output.Clear();
    dadsr.Slider(move.stage)->setValue(move.v);
    EXPECT_EQ(fx.output.Sent(), move.sent) << move.stage;
    EXPECT_EQ(dadsr.Panel(move.stage)->text(), QString::number(move.v));
  }
  // Time 131, between the two sustain levels, stays 0.
  EXPECT_EQ(Stored(131), 0);

  // The trigger is the wave envelope's: chosen here, or reported by the instrument.
  QListWidget* trigger = dadsr.Trigger()->List();
  fx.output.Clear();
  QTest::mouseClick(trigger->viewport(), Qt::LeftButton, {}, trigger->visualItemRect(trigger->item(2)).center());
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{Change(141, 2)});
  fx.output.Clear();
  fx.cable.DeviceOut().SendSysex(Change(141, 0));
  UiFixture::Settle();
  // An incoming trigger value moves the list without sending.
  EXPECT_EQ(trigger->currentRow(), 0);

  // Shown again, it does not clear the envelope a second time.
  QTest::mouseClick(dadsr.findChild<QWidget*>("done"), Qt::LeftButton);
  EXPECT_FALSE(dadsr.isVisible());
  dadsr.show();
  UiFixture::Settle();
  dadsr.Slider(DadsrWindow::kRelease)->setValue(30);
  // After hiding and showing the window again, a move sends only its own change; the envelope is
  // not zeroed a second time.
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{Change(133, 30)});
}

TEST(EnvelopeWindows, AreListedWithIdsFromTheirCaptions) {
  for (const auto& [id, caption] : {std::pair{"amplitude-envelope", "Amplitude Envelope"},
                                    {"filter-envelope", "Filter Envelope"},
                                    {"free-envelope", "Free Envelope"},
                                    {"dadsr", "DADSR"}}) {
    // Each id must parse, and the window it names must have the matching caption.
    const std::optional<WindowId> window = ParseWindowName(id);
    ASSERT_TRUE(window.has_value()) << id;
    EXPECT_EQ(WindowCaption(*window), caption);
  }
}

}  // namespace
}  // namespace vexlo::test
