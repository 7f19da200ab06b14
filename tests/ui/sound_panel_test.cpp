/*
 * Tests the main window's sound panel on a UiFixture. It checks that showing a sound, whether
 * fetched, stored or reported by the instrument, fills the labels, boxes and buttons without
 * sending anything. It checks that each user control sends exactly one change and updates both the
 * workspace and the simulator's edit buffer, and that input is ignored while refreshing. Further
 * tests cover the play-parameter chooser and pop-up slider, renaming through the name box, the
 * edited mark, and section labels that stay inert until editors exist.
 */
#include "windows/main/sound_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include "core/sound_panel_texts.h"
#include "core/texts.h"
#include "midi/incoming_handler.h"
#include "midi/messages.h"
#include "ui/turn_wheel.h"
#include "ui/ui_fixture.h"

namespace vexlo {
namespace {

// Parameters whose values the panel shows in labels named "sp" followed by the number.
constexpr int kPanelValues[] = {1,  2,  3,  5,  6,  7,  12, 13, 14, 17, 18, 26, 27, 28, 29,
                                30, 36, 37, 38, 39, 40, 47, 48, 49, 50, 53, 54};
// Parameters the panel shows as check boxes named "oCsx" followed by the number.
constexpr int kPanelChecks[] = {16, 19, 31, 41, 42, 57};

class SoundPanelTest : public ::testing::Test {
 protected:
  // fx is declared before panel, so it is built first and its context exists when the panel takes
  // it.
  SoundPanelTest() : panel(fx.Context()) {}

  // Looks for a label with the name first, then a button, and records a failure if neither exists.
  QString Text(const char* name) const {
    if (auto* label = panel.findChild<QLabel*>(name)) return label->text();
    if (auto* button = panel.findChild<QPushButton*>(name)) return button->text();
    ADD_FAILURE() << "no control " << name;
    return {};
  }
  QString ValueText(int p) const { return Text(QString("sp%1").arg(p).toLatin1().constData()); }
  QCheckBox* Check(int p) const { return panel.findChild<QCheckBox*>(QString("oCsx%1").arg(p)); }
  // The current instrument's byte for p in the edit sound.
  int Edit(int p) const { return fx.workspace.edit_sounds[p][fx.workspace.current_instrument]; }

  // The sound at (bank, row) as the instrument sends it, through the grid click's road.
  void SelectFromSimulator(int bank, int row) {
    // Selects the sound through the edit path, lets the simulator's reply arrive, then clears the
    // output.
    fx.edit_path.SelectSound(bank, row);
    test::UiFixture::Settle();
    fx.output.Clear();
  }

  // Shows `record` as if it had been received for the current location.
  void Store(const Bytes& record) { StoreReceivedSound(fx.workspace, fx.observers, "OFFLINE" + record); }
  // The panel shown on a sound whose Aliasing is 2, and a click on its value: the pop-up slider.
  QWidget* AliasingPopup() {
    // Stores a record whose parameter 53 is 2, then clicks its label. The pop-up slider that opens
    // is found by the name SldFrm.
    panel.show();
    Bytes record = InitSound();
    record[53] = 2;
    Store(record);
    QTest::mouseClick(panel.findChild<QLabel*>("sp53"), Qt::LeftButton);
    return panel.findChild<QWidget*>("SldFrm");
  }

  test::UiFixture fx;
  SoundPanel panel;
};

// On the box itself: a box stretched by the layout reacts only near its indicator and caption.
void Click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

// A change message for parameter p with value v, in the given instrument's column.
Bytes Change(int instrument, int p, int v) { return msg::SoundParameterChange(0, instrument, p, v); }

// Bank index 1 and row 5 show as "B006": the letter follows the bank and the number counts from
// one. The output is cleared before events settle, so anything sent while the sound is shown would
// be caught. The four labels sv58 to sv61 all use parameter 58's texts.
TEST_F(SoundPanelTest, ShowsTheSimulatorsSoundWithoutSendingAnything) {
  panel.show();
  fx.edit_path.SelectSound(1, 5);
  fx.output.Clear();
  test::UiFixture::Settle();

  const Bytes& sound = fx.Sim().Sound(1, 5);
  ASSERT_EQ(fx.workspace.sound_banks[1][5], sound);
  EXPECT_EQ(Text("CurSndN"), "B006  ");
  EXPECT_EQ(panel.findChild<QLineEdit*>("CurSndT")->text().toStdString(), StatusName(SoundName(sound)));
  for (int p : kPanelValues) {
    EXPECT_EQ(ValueText(p).toStdString(), SoundPanelValueText(fx.workspace.tables, p, ByteAt(sound, p))) << p;
  }
  for (int p : kPanelChecks) EXPECT_EQ(Check(p)->isChecked(), ByteAt(sound, p) != 0) << p;
  EXPECT_EQ(Text("Clip").toStdString(), SoundPanelButtonText(55, ByteAt(sound, 55)));
  EXPECT_EQ(Text("Alloc").toStdString(), SoundPanelButtonText(108, ByteAt(sound, 108)));
  EXPECT_EQ(Text("assig").toStdString(), SoundPanelButtonText(109, ByteAt(sound, 109)));
  for (int p = 58; p <= 61; ++p) {
    EXPECT_EQ(Text(QString("sv%1").arg(p).toLatin1().constData()).toStdString(),
              fx.workspace.tables.ValueText(58, ByteAt(sound, p)));
  }
  EXPECT_TRUE(fx.output.Sent().empty());
}

// The record is built by hand and shown through Store. Parameter 57 is set to 5 after the loop
// sets every box to 1, so its box appears checked while the workspace keeps 5. Showing a value
// never writes it back.
TEST_F(SoundPanelTest, ShowsAKnownSoundByItsRules) {
  panel.show();
  Bytes record = InitSound();
  auto set = [&](int p, int v) { record[p] = static_cast<char>(v); };
  set(1, 16);
  set(5, 121);
  set(17, 122);
  set(26, 61);
  set(36, 63);
  set(53, 0);
  set(54, 3);
  set(25, 1);
  set(55, 1);
  set(108, 0);
  set(109, 2);
  set(58, 10);
  // Every box on, Accuracy with a value the box cannot show.
  for (int p : kPanelChecks) set(p, 1);
  set(57, 5);
  Store(record);

  EXPECT_EQ(ValueText(1), "-4");
  EXPECT_EQ(ValueText(5), "Harm");
  EXPECT_EQ(ValueText(17), "Glob");
  EXPECT_EQ(ValueText(26), "TRI");
  EXPECT_EQ(ValueText(36), "SAW");
  EXPECT_EQ(ValueText(53), "OFF");
  EXPECT_EQ(ValueText(54), "3");
  EXPECT_EQ(Text("WavTbl"), "Wavetable: 002 Resonant 2");
  EXPECT_EQ(Text("Clip"), "Over");
  EXPECT_EQ(Text("Alloc"), "Poly");
  EXPECT_EQ(Text("assig"), "Unis");
  EXPECT_EQ(Text("sv58"), "Wavetable");
  for (int p : kPanelChecks) EXPECT_TRUE(Check(p)->isChecked()) << p;
  // Shown as on, and showing it is no edit.
  EXPECT_EQ(Edit(57), 5);
  // Setting the boxes raised their change events: none reached the instrument.
  EXPECT_TRUE(fx.output.Sent().empty());
}

// Each box click sends one change with the box's new state. That value then appears in the
// workspace and in the simulator's edit buffer.
TEST_F(SoundPanelTest, EachCheckBoxSendsOneChangeThatReachesTheInstrument) {
  panel.show();
  SelectFromSimulator(0, 3);
  for (int p : kPanelChecks) {
    QCheckBox* box = Check(p);
    const int v = box->isChecked() ? 0 : 1;
    fx.output.Clear();
    Click(box);
    test::UiFixture::Settle();
    ASSERT_EQ(fx.output.Sent(), std::vector<Bytes>{Change(0, p, v)}) << p;
    EXPECT_EQ(Edit(p), v);
    EXPECT_EQ(ByteAt(fx.Sim().SoundEditBuffer(), p), v) << p;
  }
}

// The starting values are set so that each click moves to the listed value. Clip and Alloc toggle
// between 0 and 1, while assig cycles 0, 1, 2 and back to 0. Each click leaves refreshing off.
TEST_F(SoundPanelTest, ValueButtonsStepAndSend) {
  panel.show();
  Bytes record = InitSound();
  record[55] = 0;
  record[108] = 1;
  record[109] = 0;
  Store(record);

  struct Step {
    const char* button;
    int p;
    int v;
    const char* caption;
  };
  const Step steps[] = {
      {"Clip", 55, 1, "Over"},  {"Clip", 55, 0, "Sat"},   {"Alloc", 108, 0, "Poly"}, {"Alloc", 108, 1, "Mono"},
      {"assig", 109, 1, "Dual"}, {"assig", 109, 2, "Unis"}, {"assig", 109, 0, "Norm"},
  };
  for (const Step& s : steps) {
    fx.output.Clear();
    QTest::mouseClick(panel.findChild<QPushButton*>(s.button), Qt::LeftButton);
    test::UiFixture::Settle();
    EXPECT_EQ(Text(s.button), s.caption);
    EXPECT_EQ(Edit(s.p), s.v);
    EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{Change(0, s.p, s.v)}) << s.button << " " << s.v;
    EXPECT_EQ(ByteAt(fx.Sim().SoundEditBuffer(), s.p), s.v);
    EXPECT_FALSE(fx.workspace.refreshing);
  }
}

// While refreshing, a box click, a button click and a click on the sv58 label do nothing. The box
// keeps InitSound's value and the chooser stays hidden.
TEST_F(SoundPanelTest, ControlsIgnoreUsersWhileRefreshing) {
  panel.show();
  Store(InitSound());
  fx.workspace.refreshing = true;
  Click(Check(16));
  QTest::mouseClick(panel.findChild<QPushButton*>("Clip"), Qt::LeftButton);
  QTest::mouseClick(panel.findChild<QLabel*>("sv58"), Qt::LeftButton);
  EXPECT_TRUE(fx.output.Sent().empty());
  EXPECT_EQ(Edit(16), ByteAt(InitSound(), 16));
  EXPECT_TRUE(panel.findChild<QListWidget*>("PlayPar")->isHidden());
}

// Clicking sv60 opens the 83-entry chooser at the row of the current value. Picking row 13 hides
// the chooser, shows that item's text after a leading space, and sends 13.
TEST_F(SoundPanelTest, PlayParameterChooserStoresCaptionsAndSends) {
  panel.show();
  SelectFromSimulator(0, 7);
  auto* chooser = panel.findChild<QListWidget*>("PlayPar");
  ASSERT_EQ(chooser->count(), 83);
  EXPECT_EQ(chooser->item(82)->text(), "Control Z !!");

  QTest::mouseClick(panel.findChild<QLabel*>("sv60"), Qt::LeftButton);
  ASSERT_TRUE(chooser->isVisible());
  EXPECT_EQ(chooser->currentRow(), Edit(60));

  QListWidgetItem* item = chooser->item(13);
  chooser->scrollToItem(item);
  QTest::mouseClick(chooser->viewport(), Qt::LeftButton, {}, chooser->visualItemRect(item).center());
  test::UiFixture::Settle();
  EXPECT_TRUE(chooser->isHidden());
  EXPECT_EQ(Text("sv60"), " Wave 1 Env Amount");
  EXPECT_EQ(Edit(60), 13);
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{Change(0, 60, 13)});
  EXPECT_EQ(ByteAt(fx.Sim().SoundEditBuffer(), 60), 13);
}

// The pop-up's range is 0 to 5 and it opens at the stored 2, sending nothing. Setting 4 and then 0
// sends two changes, and 0 shows as "OFF". In Multi mode with instrument index 2, clicking sp54
// opens a single new pop-up, and its change goes to instrument 2.
TEST_F(SoundPanelTest, PopupSliderEditsAliasingFromItsStoredValue) {
  QWidget* popup = AliasingPopup();
  ASSERT_NE(popup, nullptr);
  auto* slider = popup->findChild<QSlider*>("vs");
  EXPECT_EQ(slider->minimum(), 0);
  EXPECT_EQ(slider->maximum(), 5);
  EXPECT_EQ(slider->value(), 2);
  EXPECT_EQ(popup->findChild<QLabel*>("sv")->text(), "2");
  EXPECT_TRUE(fx.output.Sent().empty());

  slider->setValue(4);
  slider->setValue(0);
  test::UiFixture::Settle();
  EXPECT_EQ(fx.output.Sent(), (std::vector<Bytes>{Change(0, 53, 4), Change(0, 53, 0)}));
  EXPECT_EQ(popup->findChild<QLabel*>("sv")->text(), "OFF");
  EXPECT_EQ(ValueText(53), "OFF");
  EXPECT_EQ(Edit(53), 0);
  EXPECT_EQ(ByteAt(fx.Sim().SoundEditBuffer(), 53), 0);
  popup->close();
  test::UiFixture::Settle();

  // Editing a sound of the multi: the change goes to that instrument and the label follows.
  fx.workspace.settings.edit_mode = 1;
  fx.workspace.current_instrument = 2;
  fx.output.Clear();
  QTest::mouseClick(panel.findChild<QLabel*>("sp54"), Qt::LeftButton);
  // Only one SldFrm exists, so the pop-up closed earlier is gone before the new one appears.
  ASSERT_EQ(panel.findChildren<QWidget*>("SldFrm").size(), 1);
  popup = panel.findChild<QWidget*>("SldFrm");
  popup->findChild<QSlider*>("vs")->setValue(3);
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{Change(2, 54, 3)});
  EXPECT_EQ(ValueText(54), "3");
  popup->close();
}

// Starting at 2, Up gives 3, two Downs give 2 and then 1, and a wheel notch up gives 2. Each step
// sends its own change, four in all.
TEST_F(SoundPanelTest, PopupSliderTakesTheArrowKeysAndTheWheelOneStepAtATime) {
  QWidget* popup = AliasingPopup();
  ASSERT_NE(popup, nullptr);
  auto* slider = popup->findChild<QSlider*>("vs");
  EXPECT_EQ(QApplication::focusWidget(), slider);

  // Keys as the user types them reach the pop-up's window.
  QTest::keyClick(popup->windowHandle(), Qt::Key_Up);
  QTest::keyClick(popup->windowHandle(), Qt::Key_Down);
  QTest::keyClick(popup->windowHandle(), Qt::Key_Down);
  test::TurnWheel(*slider, 120);
  test::UiFixture::Settle();
  EXPECT_EQ(fx.output.Sent(), (std::vector<Bytes>{Change(0, 53, 3), Change(0, 53, 2), Change(0, 53, 1),
                                                  Change(0, 53, 2)}));
  EXPECT_EQ(ValueText(53), "2");
  popup->close();
}

// Typing alone only sets the mark. Return writes the padded name into both the bank slot and the
// edit sound, sends the renamed record as a dump to bank B, slot 9, and adds the undo step "Rename
// B010", slot 9 counted from one.
TEST_F(SoundPanelTest, NameBoxRenamesTheWholeRecordAtTheCurrentLocationOnly) {
  panel.show();
  SelectFromSimulator(1, 9);
  auto* box = panel.findChild<QLineEdit*>("CurSndT");
  auto* mark = panel.findChild<QLabel*>("EditMark");
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, "Bright Keys");
  // Typed, not stored yet: the box says so.
  EXPECT_EQ(mark->text(), "name not stored");
  EXPECT_NE(SoundName(fx.workspace.sound_banks[1][9]), "Bright Keys     ");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(SoundName(fx.workspace.sound_banks[1][9]), "Bright Keys     ");
  // The sound under edit has the name too, so sending it keeps the name; the
  // instrument's slot takes the renamed record.
  EXPECT_EQ(PackEditSound(fx.workspace.edit_sounds, 0), fx.workspace.sound_banks[1][9]);
  EXPECT_TRUE(mark->text().isEmpty());
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{msg::SoundDump(0, msg::kBankB, 9, fx.workspace.sound_banks[1][9])});
  EXPECT_EQ(fx.workspace.history.UndoName(), "Rename B010");

  // Typing stops at 16 characters.
  box->selectAll();
  QTest::keyClicks(box, "A name far too long");
  QTest::keyClick(box, Qt::Key_Enter);
  // The box takes at most 16 characters, so the long name is cut to "A name far too l".
  EXPECT_EQ(SoundName(fx.workspace.sound_banks[1][9]), "A name far too l");

  // Leaving the box without typing renames nothing, even when the bank slot
  // changed underneath the name the box still shows.
  fx.workspace.sound_banks[1][9] = fx.Sim().Sound(0, 3);
  box->setFocus();
  box->clearFocus();
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(fx.workspace.sound_banks[1][9], fx.Sim().Sound(0, 3));

  // A slot that is not a whole record stays as it is.
  fx.workspace.current_sound = 10;
  fx.workspace.sound_banks[1][10] = Bytes(100, 'x');
  box->selectAll();
  QTest::keyClicks(box, "Other");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(fx.workspace.sound_banks[1][10], Bytes(100, 'x'));
}

// The four incoming changes update a value label, a box, a button and the chooser text, and
// nothing is sent back.
TEST_F(SoundPanelTest, AChangeTheInstrumentReportsShowsAtOnceAndSendsNothing) {
  panel.show();
  SelectFromSimulator(0, 4);
  // A value label, a check box, a button and a play parameter.
  const struct {
    int p, v;
  } changes[] = {{13, 52}, {16, 1}, {108, 1}, {60, 7}};
  for (const auto& c : changes) fx.cable.DeviceOut().SendSysex(msg::SoundParameterChange(0, 0, c.p, c.v));
  test::UiFixture::Settle();
  EXPECT_EQ(Text("sp13"), QString::fromStdString(SoundPanelValueText(fx.workspace.tables, 13, 52)));
  EXPECT_TRUE(panel.findChild<QCheckBox*>("oCsx16")->isChecked());
  EXPECT_EQ(panel.findChild<QPushButton*>("Alloc")->text(), "Mono");
  EXPECT_EQ(Text("sv60"), " " + panel.findChild<QListWidget*>("PlayPar")->item(7)->text());
  EXPECT_TRUE(fx.output.Sent().empty());
}

// The mark compares the sound under edit with its bank slot. A second click that returns the box
// to the bank's value clears the mark, and selecting a new sound clears it too.
TEST_F(SoundPanelTest, TheMarkByTheNameShowsASoundUnderEditThatDiffersFromItsBankSlot) {
  panel.show();
  SelectFromSimulator(0, 4);
  auto* mark = panel.findChild<QLabel*>("EditMark");
  EXPECT_TRUE(mark->text().isEmpty());
  auto* sync = panel.findChild<QCheckBox*>("oCsx16");
  sync->click();
  EXPECT_EQ(mark->text(), "edited");
  EXPECT_NE(mark->toolTip().indexOf("A005"), -1);
  // Back to the bank's value: nothing to lose any more.
  sync->click();
  EXPECT_TRUE(mark->text().isEmpty());
  // A change the instrument reports counts the same.
  fx.cable.DeviceOut().SendSysex(msg::SoundParameterChange(0, 0, 2, (Edit(2) + 1) % 128));
  test::UiFixture::Settle();
  EXPECT_EQ(mark->text(), "edited");
  // A sound that arrives is the bank's again.
  SelectFromSimulator(0, 5);
  EXPECT_TRUE(mark->text().isEmpty());
}

// The name label updates at once while hidden, but value labels stay empty until the panel is
// shown. Parameter 2 stored as 70 then shows "6", that is 70 - 64.
TEST_F(SoundPanelTest, ASoundStoredWhileHiddenShowsWhenThePanelAppears) {
  Bytes record = InitSound();
  record[2] = 70;
  Store(record);
  EXPECT_EQ(Text("CurSndN"), "A001  ");
  EXPECT_EQ(ValueText(2), "");

  panel.show();
  EXPECT_EQ(ValueText(2), "6");
}

// The labels are disabled until SetSectionEditorsAvailable(true). After that, clicks emit
// EditorRequested carrying 3 for LabB3 and 5 for LabE5.
TEST_F(SoundPanelTest, SectionLabelsStayInertUntilTheirEditorsExist) {
  panel.show();
  QSignalSpy requested(&panel, &SoundPanel::EditorRequested);
  auto* wave2 = panel.findChild<QLabel*>("LabB3");
  ASSERT_NE(wave2, nullptr);
  EXPECT_FALSE(wave2->isEnabled());
  QTest::mouseClick(wave2, Qt::LeftButton);
  EXPECT_EQ(requested.count(), 0);

  panel.SetSectionEditorsAvailable(true);
  QTest::mouseClick(wave2, Qt::LeftButton);
  QTest::mouseClick(panel.findChild<QLabel*>("LabE5"), Qt::LeftButton);
  ASSERT_EQ(requested.count(), 2);
  EXPECT_EQ(requested[0][0].toInt(), 3);
  EXPECT_EQ(requested[1][0].toInt(), 5);
}

}  // namespace
}  // namespace vexlo
