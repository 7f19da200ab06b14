/*
 * Drives the sound-parameters sheet through a UiFixture. Most tests write stored values straight
 * into the workspace's edit_sounds, call Refresh(), then read labels, thumbnails and the popup
 * scroller. They check what each user action puts on fx.output. Messages fed in from the device
 * side through fx.cable must update the sheet without sending anything back. The last test starts
 * the whole application to reach the sheet from the main window's button and menu.
 */
#include "windows/sound/sound_parameters_sheet.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "midi/messages.h"
#include "ui/app_fixture.h"
#include "ui/requested_windows.h"
#include "ui/turn_wheel.h"
#include "ui/ui_fixture.h"
#include "widgets/panel_label.h"
#include "widgets/popup_list.h"
#include "windows/main/main_window.h"
#include "windows/parameter_control.h"
#include "windows/sound/envelope_thumbnail.h"
#include "windows/sound/section_editor.h"

namespace vexlo::test {
namespace {

// Builds the expected one-parameter edit message, with the first argument held at 0 in every test
// here.
Bytes Change(int instrument, int p, int v) { return msg::SoundParameterChange(0, instrument, p, v); }

class SheetTest : public ::testing::Test {
 protected:
  // The fixture settles after both selecting the sound and showing the sheet, then clears the
  // output. Anything sent during setup would otherwise show up in each test's Sent().
  SheetTest() {
    fx.edit_path.SelectSound(0, 3);
    UiFixture::Settle();
    sheet.show();
    UiFixture::Settle();
    fx.output.Clear();
  }

  // Writes into the current instrument's column directly, with no message. The tests call
  // Refresh() before reading the sheet.
  void Set(int p, int v) { fx.workspace.edit_sounds[p][fx.workspace.current_instrument] = static_cast<std::int16_t>(v); }
  int Edit(int p) const { return fx.workspace.edit_sounds[p][fx.workspace.current_instrument]; }
  // A missing label records a failure but returns an empty string, so the test goes on instead of
  // dereferencing null.
  QString Text(int p) const {
    PanelLabel* label = sheet.ValueLabel(p);
    EXPECT_NE(label, nullptr) << p;
    return label != nullptr ? label->text() : QString();
  }
  QCheckBox* Box(int p) const { return sheet.CheckControl(p)->Check(); }

  // A click on the value label of p, as the user makes it.
  PopupList* OpenScroller(int p) {
    QTest::mouseClick(sheet.ValueLabel(p), Qt::LeftButton);
    return sheet.Scroller();
  }
  // Looks up by the stored value in Qt::UserRole, not by row. For the octave parameter 12, row 8
  // holds 112.
  static QListWidgetItem* ItemOf(PopupList* list, int v) {
    for (int row = 0; row < list->count(); ++row) {
      if (list->item(row)->data(Qt::UserRole).toInt() == v) return list->item(row);
    }
    return nullptr;
  }
  static void ClickItem(PopupList* list, QListWidgetItem* item) {
    // Scrolling first puts the item on screen, so the click at its visualItemRect centre lands on
    // it.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  }

  UiFixture fx;
  // Declared after fx so that fx exists when its Context() is passed in.
  SoundParametersSheet sheet{fx.Context()};
};

TEST_F(SheetTest, EveryLabelShowsItsSectionsTextAtBothEndsAndShowingSendsNothing) {
  const struct {
    int p;
    int v;
    const char* text;
  } cases[] = {
      {1, 16, "-4"},          {1, 112, "4"},          {2, 52, "-12"},          {3, 0, "-64"},
      {14, 127, "63"},        {5, 120, "120"},        {5, 121, "Harm"},        {17, 122, "Glob"},
      {6, 0, "-100%"},        {18, 127, "455%"},      {7, 127, "127"},         {26, 60, "60"},
      {26, 61, "TRI"},        {36, 62, "SQR"},        {36, 63, "SAW"},         {27, 0, "FREE"},
      {37, 8, "23º"},         {30, 0, "-200%"},       {28, 0, "-64"},          {49, 127, "127"},
      {53, 0, "OFF"},         {54, 5, "5"},           {55, 0, "Sat"},          {55, 1, "Over"},
      {108, 0, "Poly"},       {108, 1, "Mono"},       {109, 0, "Norm"},        {109, 1, "Dual"},
      {109, 2, "Unis"},       {110, 0, "0"},          {58, 0, "Osc 1 Octave"}, {61, 82, "Control Z !!"},
      {62, 127, "127"},       {64, 0, "24dB Lowpass"}, {64, 12, "BandStop"},  {65, 127, "197%"},
      {66, 0, "-64"},         {67, 127, "63"},        {74, 0, "6dB LP"},       {74, 1, "6dB HP"},
      {75, 64, "0%"},         {77, 0, "0"},           {79, 127, "63"},         {84, 0, "L64"},
      {84, 63, "L1"},         {84, 64, "CNT"},        {84, 65, "R1"},          {84, 127, "R63"},
      {85, 0, "-200%"},       {76, 0, "00 Off"},      {76, 8, "08 "},          {76, 9, "09"},
      {76, 35, "35"},         {81, 127, "127"},       {88, 0, "Portamen"},     {88, 3, "F.Glissan"},
      {89, 0, "Expon"},       {89, 1, "Linear"},      {90, 127, "127"},        {159, 0, "0"},
      {160, 0, "Sine"},       {160, 5, "S/H"},        {167, 3, "Sawtooth"},    {161, 0, "OFF"},
      {161, 1, "RT"},         {161, 2, "1"},          {168, 127, "126"},       {162, 3, "MIDI"},
      {169, 0, "Off"},        {163, 0, "-64"},        {170, 127, "63"},        {172, 0, "FREE"},
      {113, 127, "127"},      {117, 0, "NORMAL"},     {123, 2, "RETRIGGER"},   {141, 1, "SINGLE"},
      {157, 2, "RETRIGGER"},  {149, 127, "127"},      {150, 0, "-64"},         {156, 127, "63"},
      {125, 0, "0"},          {140, 127, "127"},
  };
  // Every case reuses one sheet, so each Refresh() must overwrite the text left by the case
  // before.
  for (const auto& c : cases) {
    Set(c.p, c.v);
    sheet.Refresh();
    EXPECT_EQ(Text(c.p).toStdString(), c.text) << "p " << c.p << " v " << c.v;
  }
  // Outside Multi mode the title ends in a bare space; in Multi mode it names the instrument.
  EXPECT_EQ(sheet.windowTitle(), "Sound Parameters ");
  EXPECT_TRUE(fx.output.Sent().empty());
}

// A value label is as wide as the widest text of its parameter's range, so
// no value is ever cut off.
TEST_F(SheetTest, EveryValueOfItsRangeFitsItsLabel) {
  int labels = 0;
  for (int p = 0; p < kParameterCount; ++p) {
    PanelLabel* label = sheet.ValueLabel(p);
    if (label == nullptr) continue;
    ++labels;
    // The contents rect leaves out frame and margins, so the check uses the room the text really
    // has.
    const int room = label->contentsRect().width();
    // Runs every value from min to max inclusive, so the widest text of the range is always tried.
    for (int v = fx.workspace.tables.ParameterMin(p); v <= fx.workspace.tables.ParameterMax(p); ++v) {
      Set(p, v);
      sheet.Refresh();
      ASSERT_LE(label->fontMetrics().horizontalAdvance(label->text()), room)
          << "p " << p << " \"" << label->text().toStdString() << "\"";
    }
  }
  // Guards against every ValueLabel returning null, which would let the loop pass with nothing
  // checked.
  EXPECT_GT(labels, 100);
}

// Heights are drawn as 127 minus the value. With attack 10, decay 20, sustain 100 and release 30,
// the x values run 10, 10+20=30, then a fixed span of 127 to 157, then +30 to 187. Sustain 100
// sits at y 127-100=27.
TEST_F(SheetTest, ThumbnailsDrawTheEnvelopesInParameterUnits) {
  for (const auto& [p, v] : std::initializer_list<std::pair<int, int>>{
           {119, 10}, {120, 20}, {121, 100}, {122, 30}, {149, 5}, {150, 127}, {151, 6}, {152, 0},
           {153, 7}, {154, 64}, {155, 8}, {156, 1}}) {
    Set(p, v);
  }
  // Pairs 125/126 up to 139/140 give eight steps of 10*i across and 127-i up. Heading 9 draws them
  // after a start point, so it has 9 points ending at x 0+10+…+70=280, y 127-120=7.
  for (int i = 0; i < 8; ++i) {
    Set(125 + 2 * i, 10 * i);
    Set(126 + 2 * i, 127 - i);
  }
  sheet.Refresh();
  EXPECT_EQ(sheet.Thumbnail(8)->Line(),
            (std::vector<EnvelopePoint>{{0, 127}, {10, 2}, {30, 27}, {157, 27}, {187, 127}}));
  EXPECT_EQ(sheet.Thumbnail(15)->Line(),
            (std::vector<EnvelopePoint>{{0, 64}, {5, 0}, {11, 127}, {18, 63}, {26, 126}}));
  const std::vector<EnvelopePoint> wave = sheet.Thumbnail(9)->Line();
  ASSERT_EQ(wave.size(), 9u);
  EXPECT_EQ(wave.front(), (EnvelopePoint{0, 127}));
  EXPECT_EQ(wave.back(), (EnvelopePoint{280, 7}));

  // The filter envelope follows an edit of its sustain at once.
  fx.cable.DeviceOut().SendSysex(Change(0, 115, 127));
  UiFixture::Settle();
  EXPECT_EQ(sheet.Thumbnail(7)->Line()[2].y, 0);
}

TEST_F(SheetTest, ScrollerOffersTheRangeAndAPickSendsOneChange) {
  Set(84, 70);
  sheet.Refresh();
  PopupList* scroller = OpenScroller(84);
  ASSERT_TRUE(scroller->isVisible());
  EXPECT_EQ(sheet.ScrollerTag(), 84);
  const ParameterTable& tables = fx.workspace.tables;
  // One entry for each value of the range, both ends included.
  ASSERT_EQ(scroller->count(), tables.ParameterMax(84) - tables.ParameterMin(84) + 1);
  // Each entry ends with the stored number and then its shown text.
  EXPECT_TRUE(scroller->item(0)->text().endsWith("0   L64"));
  // The list opens on the value the parameter holds now.
  EXPECT_EQ(scroller->currentItem(), ItemOf(scroller, 70));

  ClickItem(scroller, ItemOf(scroller, 60));
  EXPECT_FALSE(scroller->isVisible());
  // Exactly one change is sent, and the edit buffer and label follow it: 60 shows as "L4", that is
  // 64-60.
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{Change(0, 84, 60)});
  EXPECT_EQ(Edit(84), 60);
  EXPECT_EQ(Text(84), "L4");

  // The octaves offer their nine values.
  scroller = OpenScroller(12);
  ASSERT_EQ(scroller->count(), 9);
  // Only the nine octave values 16, 28, … 112 are offered, not every number in between.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(scroller->item(i)->data(Qt::UserRole).toInt(), 16 + 12 * i);
  EXPECT_TRUE(scroller->item(0)->text().endsWith("16   -4"));
  fx.output.Clear();
  ClickItem(scroller, scroller->item(8));
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{Change(0, 12, 112)});
  EXPECT_EQ(Text(12), "4");
}

// Typing picks a value by the text the sheet shows for it, not by the stored
// number; the wheel over a value moves it through its choices, one a notch.
TEST_F(SheetTest, TypingPicksTheShownValueAndTheWheelStepsThroughTheChoices) {
  constexpr int kSemitone = 2;  // stored 52..76, shown -12..12
  PopupList* scroller = OpenScroller(kSemitone);
  // "7" matches the shown text, so it selects stored 71 (64+7), not an item whose number starts
  // with 7.
  QTest::keyClicks(scroller, "7");
  ASSERT_NE(scroller->currentItem(), nullptr);
  EXPECT_EQ(scroller->currentItem()->data(Qt::UserRole).toInt(), 71);
  QTest::keyClick(scroller, Qt::Key_Return);
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{Change(0, kSemitone, 71)});
  EXPECT_EQ(Text(kSemitone), "7");

  fx.output.Clear();
  scroller = OpenScroller(kSemitone);
  // Typing "-12" lands on stored 52. Escape then closes the list without sending.
  QTest::keyClicks(scroller, "-12");
  EXPECT_EQ(scroller->currentItem()->data(Qt::UserRole).toInt(), 52);
  QTest::keyClick(scroller, Qt::Key_Escape);
  EXPECT_TRUE(fx.output.Sent().empty());

  // The octave's choices are twelve apart; a half notch waits for the other half.
  Set(12, 64);
  sheet.Refresh();
  // Starting from 64: one notch (120) sends 76. Two notches (-240) come in one event and send a
  // single change to 52. The two -60 halves together make one notch, which sends 40.
  TurnWheel(*sheet.ValueLabel(12), 120);
  TurnWheel(*sheet.ValueLabel(12), -240);
  TurnWheel(*sheet.ValueLabel(12), -60);
  TurnWheel(*sheet.ValueLabel(12), -60);
  EXPECT_EQ(fx.output.Sent(), (std::vector<Bytes>{Change(0, 12, 76), Change(0, 12, 52), Change(0, 12, 40)}));
  EXPECT_EQ(Edit(12), 40);
  // Up and Down on the focused value move it as a notch does.
  fx.output.Clear();
  sheet.ValueLabel(12)->setFocus();
  // Up from 40 goes to the next octave choice, 52.
  QTest::keyClick(sheet.ValueLabel(12), Qt::Key_Up);
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{Change(0, 12, 52)});
  // At the end of the range the wheel sends nothing more.
  fx.output.Clear();
  Set(kSemitone, 76);
  sheet.Refresh();
  // Stored 76 is the top of the semitone range, so a notch up has nothing to send.
  TurnWheel(*sheet.ValueLabel(kSemitone), 120);
  EXPECT_TRUE(fx.output.Sent().empty());
}

TEST_F(SheetTest, EscapeAndAClickElsewhereCloseTheScrollerWithoutSending) {
  PopupList* scroller = OpenScroller(62);
  QTest::keyClick(scroller, Qt::Key_Down);
  QTest::keyClick(scroller, Qt::Key_Escape);
  EXPECT_FALSE(scroller->isVisible());

  OpenScroller(62);
  ASSERT_TRUE(scroller->isVisible());
  // A point at negative coordinates lies outside the popup, so it counts as a click elsewhere.
  QTest::mouseClick(scroller, Qt::LeftButton, {}, QPoint(-20, -20));
  EXPECT_FALSE(scroller->isVisible());
  EXPECT_TRUE(fx.output.Sent().empty());

  // The same label again keeps its list; another label fills it anew.
  scroller->item(0)->setData(Qt::UserRole + 1, true);
  OpenScroller(62);
  EXPECT_TRUE(scroller->item(0)->data(Qt::UserRole + 1).toBool());
  QTest::keyClick(scroller, Qt::Key_Escape);
  OpenScroller(63);
  EXPECT_FALSE(scroller->item(0)->data(Qt::UserRole + 1).toBool());
  EXPECT_EQ(sheet.ScrollerTag(), 63);
  QTest::keyClick(scroller, Qt::Key_Escape);
  EXPECT_TRUE(fx.output.Sent().empty());
}

// The values are set past the range, below it, or on parameters the sheet shows elsewhere, as with
// 25 in the "WavTbl" label.
TEST_F(SheetTest, StoredValuesOutOfRangeShowWithoutCrashingOrSending) {
  for (const auto& [p, v] : std::initializer_list<std::pair<int, int>>{
           {84, 200}, {64, 99}, {76, 300}, {160, -3}, {1, 0}, {58, 120}, {121, 500}, {125, -40}, {25, 400}}) {
    Set(p, v);
  }
  sheet.Refresh();
  // The pan text still counts from 64: 200 gives R136.
  EXPECT_EQ(Text(84), "R136");
  EXPECT_EQ(Text(64), "99");
  EXPECT_EQ(Text(76), "300");
  EXPECT_EQ(Text(160), "-3");
  EXPECT_EQ(Text(58), "120");
  EXPECT_EQ(sheet.findChild<QLabel*>("WavTbl")->text(), "Wavetable: 400");
  // The drawings keep to their units.
  for (int heading : {7, 8, 9, 15}) {
    for (const EnvelopePoint& point : sheet.Thumbnail(heading)->Line()) {
      EXPECT_GE(point.y, 0);
      EXPECT_LE(point.y, 127);
      EXPECT_GE(point.x, 0);
      EXPECT_LE(point.x, 1016);
    }
  }
  // The list has no entry for it: nothing is chosen, nothing sent.
  PopupList* scroller = OpenScroller(84);
  // No entry matches 200, so no row is current and Return has nothing to pick.
  EXPECT_EQ(scroller->currentRow(), -1);
  QTest::keyClick(scroller, Qt::Key_Return);
  QTest::keyClick(scroller, Qt::Key_Escape);
  EXPECT_TRUE(fx.output.Sent().empty());
}

TEST_F(SheetTest, CheckBoxesSendTheirValueAndAccuracyIsShownAsOnOrOff) {
  const struct {
    int p;
    const char* name;
  } boxes[] = {{16, "oCsx16"}, {19, "oCsx19"}, {31, "oCsx31"}, {41, "oCsx41"}, {42, "oCsx42"},
               {57, "oCsx57"}, {82, "Chorus"}, {87, "Glide"}};
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.name);
    QCheckBox* check = sheet.findChild<QCheckBox*>(box.name);
    ASSERT_NE(check, nullptr);
    // Each click toggles, so the expected value is the opposite of the box's state before it.
    const int next = check->isChecked() ? 0 : 1;
    fx.output.Clear();
    check->click();
    EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{Change(0, box.p, next)});
    EXPECT_EQ(Edit(box.p), next);
  }
  // A stored 5 still shows as checked: any value other than zero reads as on. Refresh() leaves the
  // 5 as it is and sends nothing.
  Set(57, 5);
  fx.output.Clear();
  sheet.Refresh();
  // Shown as on, and showing it is no edit.
  EXPECT_EQ(Edit(57), 5);
  EXPECT_TRUE(Box(57)->isChecked());
  EXPECT_TRUE(fx.output.Sent().empty());
}

TEST_F(SheetTest, HeadingsCaptionsAndThumbnailsAskForTheirSectionsWindow) {
  // Records the window-open and instrument-switch requests the sheet makes, without opening
  // anything.
  RequestedWindows requested(fx.Context().windows);
  QTest::mouseClick(sheet.Heading(0), Qt::LeftButton);
  QTest::mouseClick(sheet.Heading(14), Qt::LeftButton);
  // A caption label opens its own section: " Uni-Tune" belongs to Voice.
  for (PanelLabel* caption : sheet.findChildren<PanelLabel*>("LaX6")) {
    if (caption->text() == " Uni-Tune") QTest::mouseClick(caption, Qt::LeftButton);
  }
  // "Effect" opens nothing itself.
  QTest::mouseClick(sheet.Heading(92), Qt::LeftButton);
  // Headings 0 and 14 and the " Uni-Tune" caption give three requests; heading 92 adds none.
  EXPECT_EQ(requested.Opened(), (std::vector<WindowId>{WindowId::kOsc1, WindowId::kMixer, WindowId::kVoice}));

  // The heading under the mouse turns yellow, the one before back to white.
  const auto color = [this](int heading) { return sheet.Heading(heading)->palette().color(QPalette::WindowText); };
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(sheet.Heading(0), &enter);
  EXPECT_EQ(color(0), QColor(0xFF, 0xFF, 0x00));
  QCoreApplication::sendEvent(sheet.Heading(1), &enter);
  EXPECT_EQ(color(0), QColor(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(color(1), QColor(0xFF, 0xFF, 0x00));

  // In Multi mode the right button asks for the instrument menu.
  QTest::mouseClick(sheet.Heading(0), Qt::RightButton);
  EXPECT_EQ(requested.Switches(), std::vector<RequestedWindows::InstrumentSwitch>{});
  fx.workspace.settings.edit_mode = 1;
  QTest::mouseClick(sheet.Heading(0), Qt::RightButton);
  QTest::mouseClick(&sheet, Qt::RightButton, {}, QPoint(2, sheet.height() - 2));
  EXPECT_EQ(requested.Switches(), (std::vector<RequestedWindows::InstrumentSwitch>{
                                      {&sheet, SoundParametersSheet::kTag}, {&sheet, SoundParametersSheet::kTag}}));
}

TEST_F(SheetTest, ChangesMadeElsewhereShowAtOnceAndNothingIsSentBack) {
  SectionEditor osc(*FindSection(WindowId::kOsc1), fx.Context());
  osc.show();
  UiFixture::Settle();
  // The slider works in shown units: setting 7 shows "7" on the sheet with no Refresh() call.
  osc.Control(2)->Slider()->setValue(7);
  EXPECT_EQ(Text(2), "7");
  osc.Control(1)->Slider()->setValue(-2);
  EXPECT_EQ(Text(1), "-2");

  fx.output.Clear();
  fx.cable.DeviceOut().SendSysex(Change(0, 84, 0));
  fx.cable.DeviceOut().SendSysex(Change(0, 16, 1));
  // These come from the device side. The sheet shows them, and 130 also moves thumbnail 9's point
  // 3 to 127-99, yet nothing is echoed to the output.
  fx.cable.DeviceOut().SendSysex(Change(0, 130, 99));
  UiFixture::Settle();
  EXPECT_EQ(Text(84), "L64");
  EXPECT_TRUE(Box(16)->isChecked());
  EXPECT_EQ(Text(130), "99");
  EXPECT_EQ(sheet.Thumbnail(9)->Line()[3].y, 127 - 99);
  EXPECT_TRUE(fx.output.Sent().empty());
}

TEST_F(SheetTest, InMultiModeTheCaptionNamesTheInstrumentAndEditsGoToItsColumn) {
  fx.workspace.settings.edit_mode = 1;
  fx.workspace.current_instrument = 2;
  Set(90, 40);
  sheet.Refresh();
  // Instrument 2 is shown one-based as "Inst 3".
  EXPECT_EQ(sheet.windowTitle(), "Sound Parameters - (Inst 3)");
  EXPECT_EQ(Text(90), "40");

  PopupList* scroller = OpenScroller(90);
  ClickItem(scroller, ItemOf(scroller, 41));
  // The pick is sent for instrument 2 and stored in column 2 of edit_sounds.
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{Change(2, 90, 41)});
  EXPECT_EQ(fx.workspace.edit_sounds[90][2], 41);

  // Another instrument's change leaves the sheet as it is.
  fx.output.Clear();
  // A change for instrument 5 does not touch the label, which still shows instrument 2's 41.
  fx.cable.DeviceOut().SendSysex(Change(5, 90, 7));
  UiFixture::Settle();
  EXPECT_EQ(Text(90), "41");
  EXPECT_TRUE(fx.output.Sent().empty());
}

class SheetAppTest : public AppTest {};

TEST_F(SheetAppTest, ParamButtonAndMenuOpenTheSheetAndItsHeadingsOpenTheEditors) {
  Application& app = StartApp();
  MainWindow* main = app.Main();
  auto* param = main->findChild<QPushButton*>("Pmenu1");
  ASSERT_NE(param, nullptr);
  // The button must be enabled, or the click would do nothing and the sheet lookup below would
  // fail.
  ASSERT_TRUE(param->isEnabled());
  QTest::mouseClick(param, Qt::LeftButton);
  auto* sheet = dynamic_cast<SoundParametersSheet*>(app.Window(WindowId::kSoundParameters));
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->isVisible());

  sheet->close();
  QAction* entry = nullptr;
  for (QAction* action : main->findChild<QMenu*>("SoundEdit")->actions()) {
    if (action->text() == "&Sound Parameters") entry = action;
  }
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  EXPECT_TRUE(sheet->isVisible());

  // Heading 1 opens Osc 2 through the running application, not through a recorder.
  QTest::mouseClick(sheet->Heading(1), Qt::LeftButton);
  QWidget* osc2 = app.Window(WindowId::kOsc2);
  ASSERT_NE(osc2, nullptr);
  EXPECT_TRUE(osc2->isVisible());
}

}  // namespace
}  // namespace vexlo::test
