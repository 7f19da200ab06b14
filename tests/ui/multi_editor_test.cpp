/*
 * Checks the separate Multi window against the main window's Multi panel and the simulated
 * instrument. Most tests work a named control in the editor and then compare three things: the
 * parameter-change messages that went out, the value kept in the workspace's edit multi, and the
 * text the main window shows. Other tests run the other way, checking that changes made on the
 * main panel or through the edit path reach the editor. The fixture picks Multi mode before it
 * builds and shows the editor, then clears the output, so Sent() in a test holds only what that
 * test caused. Zone pictures are driven through At, which turns a value into a pixel.
 */
#include "windows/multi/multi_editor.h"

#include <cmath>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>

#include "core/sound_record.h"
#include "midi/messages.h"
#include "multi/edit_multi.h"
#include "multi/multi_record.h"
#include "ui/main_window_fixture.h"
#include "ui/requested_windows.h"
#include "windows/multi/multi_panel.h"
#include "windows/multi/zone_picture.h"

namespace vexlo::test {
namespace {

// The main window in Multi mode on the initial multi, with the Multi window shown beside it.
class MultiEditorTest : public MainWindowTest {
 protected:
  // Multi mode is chosen before the editor exists, and the output is cleared only after the window
  // is exposed, so any messages from switching mode or showing the editor are thrown away.
  MultiEditorTest() {
    Choose({"Mo&de", "Multi"});
    editor = std::make_unique<MultiEditor>(ui.Context());
    editor->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    ui.output.Clear();
  }

  template <typename T>
  T* Own(const QString& name) const {
    // Finds the child by object name. A missing control records a non-fatal failure naming it, and
    // the lookup result is returned as it is.
    T* control = editor->findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
  }
  QString OwnText(const QString& name) const { return Own<QLabel>(name)->text(); }
  QString MainText(const QString& name) const { return window->Multi()->findChild<QLabel*>(name)->text(); }
  // Reads parameter n of instrument i from the edit multi, at the offset MultiInstrumentByte
  // gives.
  int Value(int i, int n) const { return ui.workspace.edit_multi[MultiInstrumentByte(i, n)]; }

  static void ClickPanel(QWidget* panel, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(panel, button);
    // Settle lets queued work run, so the checks see the message and the updated texts.
    UiFixture::Settle();
  }
  static void Step(QScrollBar* scroll) {
    // Moves the bar one single step up, as a click on its arrow does, so the control goes through
    // the same action path a user would trigger.
    scroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    UiFixture::Settle();
  }
  // The point of picture row `row` that stands for value v.
  static QPoint At(const ZonePicture* picture, int row, int v) {
    // x spreads 0..127 over the picture's width minus one pixel: with a width of 255, v = 100
    // gives 100 * 254 / 127 = 200. y is the middle of a band one eighth of the height tall: with a
    // height of 160, row 1 gives 3 * 160 / 16 = 30.
    const int x = static_cast<int>(std::lround(v * (picture->width() - 1) / 127.0));
    return {x, (2 * row + 1) * picture->height() / 16};
  }

  std::unique_ptr<MultiEditor> editor;
};

// The message a test expects for one parameter, compared byte for byte with what the output
// recorded.
Bytes Change(int location, int index, int value) { return msg::MultiParameterChange(0, location, index, value); }

TEST_F(MultiEditorTest, EveryControlSendsItsValueAndTheMainPanelFollows) {
  struct Case {
    QString control;  // the Multi window's control, by name
    enum Action { kStep, kClick, kRightPress } action;
    int location;  // instrument, or 20 hex for the multi's own values
    int index;
    int value;
    QString main_label;  // the main window's panel of the same value and what it shows
    QString main_text;
  };
  const int kCommon = kMultiCommonLocation;
  // Rows run in order on the same window, so a control listed twice starts from what the row
  // before left: InsOut2 goes to 1 then back to 0, InsVol5 to 127 then 0, and Arp4 to 3 then 0.
  // The expected texts pin down the panels' formatting: channel value 5 reads 4, pan 65 reads R1
  // and 64 reads CNT, and transpose or detune 65 reads 1. The editor numbers its controller
  // controls from 1 and the main window from 0, so Mcon2 sets W + 1 and the main window shows it
  // as Mltwxyz1.
  const Case cases[] = {
      {"ChnV2", Case::kStep, 2, kInstChannel, 5, "InsCh2", "4"},
      {"volp2", Case::kStep, 2, kInstVolume, 101, "InsVol2", "101"},
      {"PanV2", Case::kStep, 2, kInstPanning, 65, "InsPan2", "R1"},
      {"PmV2", Case::kStep, 2, kInstPanModulation, 1, "InsPmd2", "ON"},
      {"TrnV2", Case::kStep, 2, kInstTranspose, 65, "InsTrn2", "1"},
      {"DetV2", Case::kStep, 2, kInstDetune, 65, "InsDtn2", "1"},
      {"InsOut2", Case::kClick, 2, kInstOutput, 1, "InsOut2", "Sub"},
      {"InsOut2", Case::kClick, 2, kInstOutput, 0, "InsOut2", "Main"},
      {"InsVol5", Case::kClick, 5, kInstVolume, 127, "InsVol5", "127"},
      {"InsVol5", Case::kClick, 5, kInstVolume, 0, "InsVol5", "0"},
      {"InsPan2", Case::kClick, 2, kInstPanning, 64, "InsPan2", "CNT"},
      {"InsPmd2", Case::kClick, 2, kInstPanModulation, 0, "InsPmd2", "OFF"},
      {"InsDtn2", Case::kClick, 2, kInstDetune, 64, "InsDtn2", "0"},
      {"Arp4", Case::kClick, 4, kInstArpeggiator, 3, "", ""},
      {"Arp4", Case::kClick, 4, kInstArpeggiator, 0, "", ""},
      {"InsLV6", Case::kClick, 6, kInstVelocityLow, 1, "InsLV6", "1"},
      {"InsHV6", Case::kClick, 6, kInstVelocityHigh, 127, "InsHV6", "127"},
      {"InsLK6", Case::kClick, 6, kInstKeyLow, 0, "InsLK6", "C-2"},
      {"InsHK6", Case::kClick, 6, kInstKeyHigh, 127, "InsHK6", "G8"},
      {"Mcon2", Case::kStep, kCommon, kMultiControllerW + 1, 5, "Mltwxyz1", " X:5"},
      {"Mltwxyz4", Case::kRightPress, kCommon, kMultiControllerW + 3, 23, "Mltwxyz3", " Z:23"},
      {"ArpV", Case::kStep, kCommon, kMultiArpTempo, 38, "ArpMp", "122 bpm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control.toStdString());
    // Cleared for each row, so the check below expects exactly one message, from this control
    // alone.
    ui.output.Clear();
    QWidget* control = Own<QWidget>(c.control);
    if (c.action == Case::kStep) Step(qobject_cast<QScrollBar*>(control));
    if (c.action == Case::kClick) ClickPanel(control);
    if (c.action == Case::kRightPress) ClickPanel(control, Qt::RightButton);
    EXPECT_EQ(Sent(), std::vector<Bytes>{Change(c.location, c.index, c.value)});
    // Values of the multi itself sit at their own index in the edit multi; instrument values sit
    // at the instrument's offset.
    const int stored = c.location == kCommon ? ui.workspace.edit_multi[c.index] : Value(c.location, c.index);
    EXPECT_EQ(stored, c.value);
    // Arp rows have no main-window label, so only the message and the stored value are checked for
    // them.
    if (!c.main_label.isEmpty()) {
      EXPECT_EQ(MainText(c.main_label), c.main_text);
    }
  }
  // The instrument took every change.
  const Bytes& played = ui.Sim().MultiEditBuffer();
  // A sample of the changes is read back from the simulator's multi edit buffer, which shows the
  // messages arrived and not only that they were sent.
  EXPECT_EQ(ByteAt(played, MultiInstrumentByte(2, kInstChannel)), 5);
  EXPECT_EQ(ByteAt(played, MultiInstrumentByte(6, kInstVelocityLow)), 1);
  EXPECT_EQ(ByteAt(played, kMultiControllerW + 3), 23);
  // The editor's own labels follow as well: Arp4 was last set to 0 and reads Off.
  EXPECT_EQ(OwnText("InsCh2"), "4");
  EXPECT_EQ(OwnText("Arp4"), "Off");
}

TEST_F(MultiEditorTest, StatusVolumeAndTheOwnControllerTexts) {
  // The status box sends on a click, and the main window's box of the same name is checked
  // afterwards.
  Own<QCheckBox>("InsStt3")->click();
  UiFixture::Settle();
  EXPECT_EQ(Sent(), std::vector<Bytes>{Change(3, kInstStatus, 1)});
  EXPECT_TRUE(window->Multi()->findChild<QCheckBox*>("InsStt3")->isChecked());

  ui.output.Clear();
  // One step of the volume slider lands on 101.
  Own<QSlider>("Mltvol")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  UiFixture::Settle();
  EXPECT_EQ(Sent(), std::vector<Bytes>{Change(kMultiCommonLocation, kMultiVolume, 101)});
  EXPECT_EQ(MainText("Mltvp"), "101");
  EXPECT_EQ(window->Multi()->findChild<QSlider*>("Mltvol")->value(), 101);

  // The global setting reads "Glb" here after a change, as the window always wrote it.
  Own<QScrollBar>("Mcon1")->setValue(kMultiUseGlobalController);
  UiFixture::Settle();
  EXPECT_EQ(OwnText("Mltwxyz1"), " W:Glb");
  // The main window spells the same setting GLB.
  EXPECT_EQ(MainText("Mltwxyz0"), " W:GLB");
}

TEST_F(MultiEditorTest, ChangesOnTheMainPanelShowHere) {
  // This time the changes start on the main window's own controls, and only the editor is checked.
  window->Multi()->findChild<QCheckBox*>("InsStt5")->click();
  window->Multi()->findChild<QSlider*>("Mltvol")->setValue(42);
  UiFixture::Settle();
  EXPECT_TRUE(Own<QCheckBox>("InsStt5")->isChecked());
  EXPECT_EQ(Own<QSlider>("Mltvol")->value(), 42);
  EXPECT_EQ(OwnText("Mltvp"), "42");
  // And the instrument's own parameter changes, sent by whoever, the same way.
  ui.edit_path.SendMultiValue(1, kInstPanning, 10);
  // Pan 10 is 54 below the centre of 64, hence L54.
  EXPECT_EQ(Own<QScrollBar>("PanV1")->value(), 10);
  EXPECT_EQ(OwnText("InsPan1"), "L54");
}

TEST_F(MultiEditorTest, ActivationKeepsATranspositionBelowTheBarsRangeUntilTheBarMoves) {
  // The editor is hidden while the value is written straight into the workspace, so no control
  // sees it until showing the editor reads every value again.
  editor->hide();
  ui.workspace.edit_multi[MultiInstrumentByte(4, kInstTranspose)] = 10;
  editor->show();
  UiFixture::Settle();
  // The text shows the stored 10 as 10 - 64 = -54, while the bar stops at its lowest position, 16.
  // Showing changes neither the workspace nor the output.
  EXPECT_EQ(OwnText("InsTrn4"), "-54");
  EXPECT_EQ(Own<QScrollBar>("TrnV4")->value(), 16);
  EXPECT_EQ(Value(4, kInstTranspose), 10);
  EXPECT_TRUE(Sent().empty());
  // The first real move starts from the bar's 16, not the stored 10, and so sends 17.
  Own<QScrollBar>("TrnV4")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(Sent(), std::vector<Bytes>{Change(4, kInstTranspose, 17)});
}

TEST_F(MultiEditorTest, ValuesBeyondTheirRangesAreShownAndNeverSentBeyondThem) {
  editor->hide();
  // Out-of-range values for instrument 1, written while the editor is hidden so that nothing
  // reacts until it is shown.
  const struct {
    int n;
    int stored;
  } garbled[] = {{kInstBank, 9},    {kInstChannel, 50},         {kInstOutput, 5},       {kInstTranspose, 120},
                 {kInstPanModulation, 9}, {kInstArpeggiator, 200}, {kInstVelocityHigh, 200}};
  for (const auto& g : garbled) {
    ui.workspace.edit_multi[MultiInstrumentByte(1, g.n)] = static_cast<std::int16_t>(g.stored);
  }
  editor->show();
  UiFixture::Settle();
  // Bank 9 gives no instrument name at all. Channel 50 reads 49 while its bar stops at 17, pan
  // modulation 9 shows the raw number, and transpose 120 puts its bar at the top, 112.
  EXPECT_EQ(OwnText("InsNam1"), "");
  EXPECT_EQ(OwnText("InsCh1"), "49");
  EXPECT_EQ(Own<QScrollBar>("ChnV1")->value(), 17);
  EXPECT_EQ(OwnText("InsPmd1"), "9");
  EXPECT_EQ(Own<QScrollBar>("TrnV1")->value(), 112);
  EXPECT_TRUE(Sent().empty());

  // Each click or press sends a value inside its range. Output 5 becomes 1 and arpeggiator 200
  // becomes 0. A left click on transposition goes an octave down from the bar's 112 to 100, not
  // from the stored 120. A right press at 100 on velocity row 1 sets the high end to 100.
  ClickPanel(Own<QWidget>("InsOut1"));
  ClickPanel(Own<QWidget>("Arp1"));
  ClickPanel(Own<QWidget>("InsTrn1"));
  auto* picture = Own<ZonePicture>("VelPic");
  QTest::mousePress(picture, Qt::RightButton, {}, At(picture, 1, 100));
  QTest::mouseRelease(picture, Qt::RightButton, {}, At(picture, 1, 100));
  UiFixture::Settle();
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Change(1, kInstOutput, 1), Change(1, kInstArpeggiator, 0),
                                        Change(1, kInstTranspose, 100), Change(1, kInstVelocityHigh, 100)}));
}

TEST_F(MultiEditorTest, PanelClickRulesForChannelAndTransposition) {
  // With instrument 2 on channel value 15, a click on instrument 3's channel sends nothing. With
  // 14, the same click sends 15 for instrument 3, which then reads 14.
  Own<QScrollBar>("ChnV2")->setValue(15);
  // Clearing after setValue keeps only the click's messages in Sent().
  ui.output.Clear();
  ClickPanel(Own<QWidget>("InsCh3"));
  EXPECT_TRUE(Sent().empty());
  Own<QScrollBar>("ChnV2")->setValue(14);
  ui.output.Clear();
  ClickPanel(Own<QWidget>("InsCh3"));
  EXPECT_EQ(Sent(), std::vector<Bytes>{Change(3, kInstChannel, 15)});
  EXPECT_EQ(OwnText("InsCh3"), "14");

  // Octaves: the left button down, the right button up, inside 16..112.
  ui.output.Clear();
  // From the initial 64, each press moves by 12: a left click gives 52, then a right click 64 and
  // another right click 76.
  ClickPanel(Own<QWidget>("InsTrn0"));
  ClickPanel(Own<QWidget>("InsTrn0"), Qt::RightButton);
  ClickPanel(Own<QWidget>("InsTrn0"), Qt::RightButton);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Change(0, kInstTranspose, 52), Change(0, kInstTranspose, 64),
                                        Change(0, kInstTranspose, 76)}));
  Own<QScrollBar>("TrnV0")->setValue(101);
  ui.output.Clear();
  ClickPanel(Own<QWidget>("InsTrn0"), Qt::RightButton);
  Own<QScrollBar>("TrnV0")->setValue(27);
  ui.output.Clear();
  // A left click at 27 would land on 15, under the lower limit of 16, so nothing is sent.
  ClickPanel(Own<QWidget>("InsTrn0"));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(MultiEditorTest, DraggingAZoneKeepsItsEndsTwoApartAndSendsOnRelease) {
  auto* picture = Own<ZonePicture>("VelPic");
  // The high end of instrument 1's velocity zone is set to 40 first, so the drag has something to
  // run into.
  ui.edit_path.SendMultiValue(1, kInstVelocityHigh, 40);
  ui.output.Clear();
  QTest::mousePress(picture, Qt::LeftButton, {}, At(picture, 1, 30));
  // Dragging the low end from 30 toward 45 stops at 38, two below the high end of 40. The
  // workspace and the main window follow every move, but nothing is sent while the button is down.
  for (int v = 31; v <= 45; ++v) QTest::mouseMove(picture, At(picture, 1, v));
  EXPECT_EQ(Value(1, kInstVelocityLow), 38);
  EXPECT_EQ(MainText("InsLV1"), "38");
  EXPECT_TRUE(Sent().empty());
  // The release sends the final low end once and makes the dragged instrument current.
  QTest::mouseRelease(picture, Qt::LeftButton, {}, At(picture, 1, 45));
  UiFixture::Settle();
  EXPECT_EQ(Sent(), std::vector<Bytes>{Change(1, kInstVelocityLow, 38)});
  EXPECT_EQ(ui.workspace.current_instrument, 1);

  // The right button moves the top of a key zone.
  auto* keys = Own<ZonePicture>("KbdPic");
  ui.output.Clear();
  // Row 6 of the keyboard picture is instrument 6. Key 72 reads C4, just as 60 reads C3 and 0
  // reads C-2.
  QTest::mousePress(keys, Qt::RightButton, {}, At(keys, 6, 72));
  QTest::mouseRelease(keys, Qt::RightButton, {}, At(keys, 6, 72));
  UiFixture::Settle();
  EXPECT_EQ(Sent(), std::vector<Bytes>{Change(6, kInstKeyHigh, 72)});
  EXPECT_EQ(OwnText("InsHK6"), "C4");
}

TEST_F(MultiEditorTest, TheNameRenamesTheCurrentMultiAsOneUndoStep) {
  auto* name = Own<QLineEdit>("CurMltT");
  name->selectAll();
  // Typing seven characters one key at a time still leaves a single undo step.
  QTest::keyClicks(name, "Strings");
  UiFixture::Settle();
  // The stored name is padded with spaces to 16 characters and the main window shows it padded,
  // while the editor's box keeps the typed text. Multi 0 is called 001 in the undo name.
  EXPECT_EQ(MultiName(ui.workspace.multi_bank[0]), "Strings         ");
  EXPECT_EQ(window->Multi()->findChild<QLineEdit*>("CurMltT")->text(), "Strings         ");
  EXPECT_EQ(name->text(), "Strings");
  EXPECT_EQ(ui.workspace.history.UndoName(), "Rename Multi 001");
  ui.workspace.history.Undo(ui.workspace);
  EXPECT_EQ(MultiName(ui.workspace.multi_bank[0]), "Init Multi V1.0 ");
}

TEST_F(MultiEditorTest, AnInstrumentNameChoosesItAndAsksForSoundSelect) {
  RequestedWindows asked(ui.Context().windows);
  // One click both makes instrument 5 current and asks the window list for the sound-select
  // window.
  ClickPanel(Own<QWidget>("InsNam5"));
  EXPECT_EQ(ui.workspace.current_instrument, 5);
  EXPECT_EQ(asked.Opened(), std::vector<WindowId>{WindowId::kSoundSelect});
}

TEST_F(MultiEditorTest, EveryMultiEntryOfTheMainWindowOpensTheMultiWindow) {
  RequestedWindows asked(ui.Context().windows);
  const QString entries[] = {"Midi &Channel", "&Volume",  "&Transpose",      "&Detune",        "&Output",
                             "&Panning",      "Pan&Mod",  "Velocity &Zones", "Key&board Zones"};
  // Nine menu entries, the EditMult button and two clicks on main-window panels make twelve
  // requests, each one for the Multi edit window.
  for (const QString& entry : entries) Choose({"&Edit", entry});
  Control<QPushButton>("EditMult")->click();
  ClickPanel(window->Multi()->findChild<QWidget*>("InsVol0"));
  ClickPanel(window->Multi()->findChild<QWidget*>("InsLK7"));
  EXPECT_EQ(asked.Opened(), std::vector<WindowId>(std::size(entries) + 3, WindowId::kMultiEdit));
}

}  // namespace
}  // namespace vexlo::test
