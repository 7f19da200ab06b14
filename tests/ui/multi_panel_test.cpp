/*
 * Checks the main window's Multi panel on its own: how a multi record is shown once it arrives,
 * and what each control sends, stores and writes to the status line. It also covers renaming,
 * choosing an instrument and hiding the settings columns. The fixture builds a UiFixture first and
 * the panel on its context second, and registers a RecordingObserver for the test's lifetime so
 * status messages can be read back. Store puts a record into a bank slot and runs it through the
 * received-multi path that updates the panel. LoadSimulatorMulti copies a slot into the
 * simulator's edit buffer, so a later check of that buffer shows what a control's message changed.
 */
#include "windows/multi/multi_panel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include "midi/dispatch_recorders.h"
#include "midi/incoming_handler.h"
#include "midi/messages.h"
#include "multi/edit_multi.h"
#include "multi/multi_record.h"
#include "ui/ui_fixture.h"

namespace vexlo {
namespace {

class MultiPanelTest : public ::testing::Test {
 protected:
  MultiPanelTest() : panel(fx.Context()) {
    panel.show();
    fx.observers.Add(&seen);
  }
  // Takes the observer back off the fixture's list before the members it points to are destroyed.
  ~MultiPanelTest() override { fx.observers.Remove(&seen); }

  QString Text(const QString& name) const {
    auto* label = panel.findChild<QLabel*>(name);
    // A missing label is a non-fatal failure with an empty text, so one absent name does not stop
    // the remaining checks.
    if (!label) ADD_FAILURE() << "no label " << name.toStdString();
    return label ? label->text() : QString();
  }
  // Joins a column name and an instrument index, so Cell("InsVol", 2) reads the label InsVol2.
  QString Cell(const char* column, int i) const { return Text(QString("%1%2").arg(column).arg(i)); }
  int Value(int i, int n) const { return fx.workspace.edit_multi[MultiInstrumentByte(i, n)]; }

  // Shows multi `number` as if it had been received for that slot.
  void Store(int number, const Bytes& record) {
    fx.workspace.current_multi = number;
    fx.workspace.multi_bank[number] = record;
    // The record goes in behind an OFFLINE prefix, the form StoreReceivedMulti is handed here, and
    // the observers, the panel among them, are told about it.
    StoreReceivedMulti(fx.workspace, fx.observers, "OFFLINE" + record);
  }

  // The simulator's multi edit buffer takes multi `number` of the working bank.
  void LoadSimulatorMulti(int number) {
    // The dump goes through the output to the simulator; clearing afterwards keeps it out of the
    // Sent() checks.
    fx.output.SendSysex(msg::MultiDump(0, msg::kEditBuffer, 0, fx.workspace.multi_bank[number]));
    test::UiFixture::Settle();
    fx.output.Clear();
  }

  std::string LastStatus() const { return seen.status_a.empty() ? std::string() : seen.status_a.back(); }

  // Declared before panel because the panel's constructor takes fx.Context(). Members are built in
  // this order and destroyed in reverse.
  test::UiFixture fx;
  MultiPanel panel;
  testing::RecordingObserver seen;
};

Bytes MultiChange(int location, int index, int value) { return msg::MultiParameterChange(0, location, index, value); }

TEST_F(MultiPanelTest, ShowsEveryColumnOfAKnownMulti) {
  Bytes sound = InitSound();
  sound.replace(kNameOffset, kNameLength, "Glass Bells     ");
  fx.workspace.sound_banks[1][5] = sound;

  Bytes record = InitMultiRecord();
  auto set = [&](int byte, int v) { record[byte] = static_cast<char>(v); };
  set(kMultiVolume, 80);
  set(kMultiControllerW, 121);
  set(kMultiControllerW + 1, 120);
  set(kMultiControllerW + 2, 0);
  set(kMultiControllerW + 3, 1);
  set(kMultiArpTempo, 1);
  record.replace(kMultiNameOffset, kMultiNameLength, "Test Multi 7    ");
  const int values[][2] = {{kInstBank, 1},          {kInstSound, 5},         {kInstChannel, 0},
                           {kInstVolume, 90},       {kInstTranspose, 52},    {kInstDetune, 70},
                           {kInstOutput, 1},        {kInstStatus, 1},        {kInstPanning, 63},
                           {kInstPanModulation, 2}, {kInstVelocityLow, 10},  {kInstVelocityHigh, 100},
                           {kInstKeyLow, 60},       {kInstKeyHigh, 127}};
  // Only instrument 2 is changed, which leaves instrument 3 as a reference with the initial
  // values.
  for (const auto& [n, v] : values) set(MultiInstrumentByte(2, n), v);
  Store(7, record);

  // Slot 7 shows as 008 and sound 5 of bank 1 as B006: numbers on screen start at 1, and bank
  // index 1 is letter B.
  EXPECT_EQ(Text("CurMltN"), "008  ");
  EXPECT_EQ(panel.findChild<QLineEdit*>("CurMltT")->text(), "Test Multi 7    ");
  EXPECT_EQ(Cell("InsNam", 2), " B006  Glass Bells     ");
  EXPECT_EQ(panel.InstrumentMenuEntry(2), "Inst (3)  B006  Glass Bells     ");
  // Expected formats for instrument 2: channel 0 reads Glob, transpose 52 is 52 - 64 = -12, detune
  // 70 is 6, pan 63 is L1, pan modulation 2 reads INV, key 60 is C3 and key 127 is G8.
  const char* expected[][2] = {{"InsCh", "Glob"}, {"InsVol", "90"}, {"InsTrn", "-12"}, {"InsDtn", "6"},
                               {"InsOut", "Sub"}, {"InsPan", "L1"},  {"InsPmd", "INV"}, {"InsLV", "10"},
                               {"InsHV", "100"},  {"InsLK", "C3"},   {"InsHK", "G8"}};
  for (const auto& [column, text] : expected) EXPECT_EQ(Cell(column, 2), text) << column;
  EXPECT_TRUE(panel.findChild<QCheckBox*>("InsStt2")->isChecked());
  EXPECT_FALSE(panel.findChild<QCheckBox*>("InsStt3")->isChecked());
  // Instrument 3 keeps the initial values.
  EXPECT_EQ(Cell("InsCh", 3), "4");
  EXPECT_EQ(Cell("InsPan", 3), "CNT");
  EXPECT_EQ(Cell("InsLK", 3), "C-2");

  EXPECT_EQ(panel.findChild<QSlider*>("Mltvol")->value(), 80);
  EXPECT_EQ(Text("Mltvp"), "80");
  // Controller W at 121 reads GLB, X at 120 reads as its number, and an arp tempo value of 1 reads
  // 48 bpm.
  EXPECT_EQ(Text("Mltwxyz0"), " W:GLB");
  EXPECT_EQ(Text("Mltwxyz1"), " X:120");
  EXPECT_EQ(Text("Mltwxyz2"), " Y:0");
  EXPECT_EQ(Text("Mltwxyz3"), " Z:1");
  EXPECT_EQ(Text("ArpMp"), "48 bpm");
  EXPECT_TRUE(Text("LCD").contains("Test Multi 7"));
  // Showing moved the volume slider without a word to the instrument.
  EXPECT_TRUE(fx.output.Sent().empty());
  // The shown volume is kept in the edit multi, even though nothing went to the instrument.
  EXPECT_EQ(fx.workspace.edit_multi[kMultiVolume], 80);
}

TEST_F(MultiPanelTest, ShowsAMultiTheSimulatorSends) {
  for (int b = 0; b < kBankCount; ++b) {
    // Every sound is copied from the simulator first, so the instrument names can be looked up
    // when the multi arrives.
    for (int s = 0; s < kSoundsPerBank; ++s) fx.workspace.sound_banks[b][s] = fx.Sim().Sound(b, s);
  }
  // Asking for multi 41 makes the simulator answer with a dump. That answer alone must fill slot
  // 41, make it current and show it as 042.
  fx.output.SendSysex(msg::MultiRequest(0, msg::kMultiLocation, 41));
  test::UiFixture::Settle();

  const Bytes& multi = fx.Sim().Multi(41);
  EXPECT_EQ(fx.workspace.multi_bank[41], multi);
  EXPECT_EQ(fx.workspace.current_multi, 41);
  EXPECT_EQ(panel.findChild<QLineEdit*>("CurMltT")->text().toStdString(), MultiName(multi));
  EXPECT_EQ(Text("CurMltN"), "042  ");
  // Each instrument's name and volume are compared with the bytes of the record the simulator
  // holds.
  for (int i = 0; i < kInstrumentCount; ++i) {
    const int bank = ByteAt(multi, MultiInstrumentByte(i, kInstBank));
    const int sound = ByteAt(multi, MultiInstrumentByte(i, kInstSound));
    EXPECT_EQ(panel.InstrumentName(i), InstrumentPanelText(bank, sound, SoundName(fx.Sim().Sound(bank, sound))));
    EXPECT_EQ(Cell("InsVol", i).toInt(), ByteAt(multi, MultiInstrumentByte(i, kInstVolume)));
  }
}

TEST_F(MultiPanelTest, StatusBoxStoresAndSendsOnRelease) {
  Store(3, InitMultiRecord());
  // The simulator starts from the same multi, so the buffer check below shows the effect of this
  // one change.
  LoadSimulatorMulti(3);
  auto* status = panel.findChild<QCheckBox*>("InsStt4");
  ASSERT_FALSE(status->isChecked());
  QTest::mouseClick(status, Qt::LeftButton);
  test::UiFixture::Settle();
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{MultiChange(4, kInstStatus, 1)});
  EXPECT_EQ(Value(4, kInstStatus), 1);
  EXPECT_EQ(ByteAt(fx.Sim().MultiEditBuffer(), MultiInstrumentByte(4, kInstStatus)), 1);
  // Instrument index 4 is reported as Inst 5.
  EXPECT_EQ(LastStatus(), " [Inst 5] Status = On");

  fx.output.Clear();
  // The second click is checked without Settle, so the message and the stored value must change
  // within the click itself.
  QTest::mouseClick(status, Qt::LeftButton);
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{MultiChange(4, kInstStatus, 0)});
  EXPECT_EQ(Value(4, kInstStatus), 0);
}

TEST_F(MultiPanelTest, MuteSendsSilenceButKeepsTheStoredVolume) {
  Bytes record = InitMultiRecord();
  // A non-default volume of 87 shows that unmuting restores the stored value rather than some
  // default.
  record[MultiInstrumentByte(1, kInstVolume)] = 87;
  Store(0, record);
  LoadSimulatorMulti(0);
  auto* mute = panel.findChild<QCheckBox*>("partmute1");
  EXPECT_EQ(mute->toolTip(), "Inst 2 mute");

  QTest::mouseClick(mute, Qt::LeftButton);
  test::UiFixture::Settle();
  // Muting sends volume 0, which the simulator takes, yet the workspace keeps 87.
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{MultiChange(1, kInstVolume, 0)});
  EXPECT_EQ(ByteAt(fx.Sim().MultiEditBuffer(), MultiInstrumentByte(1, kInstVolume)), 0);
  EXPECT_EQ(Value(1, kInstVolume), 87);
  EXPECT_EQ(LastStatus(), " [Inst 2] Volume = 0 (muted)");

  fx.output.Clear();
  QTest::mouseClick(mute, Qt::LeftButton);
  test::UiFixture::Settle();
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{MultiChange(1, kInstVolume, 87)});
  EXPECT_EQ(ByteAt(fx.Sim().MultiEditBuffer(), MultiInstrumentByte(1, kInstVolume)), 87);
  // The next dump carries the unmuted volume.
  EXPECT_EQ(ByteAt(PackEditMulti(fx.workspace.multi_bank[0], fx.workspace.edit_multi), MultiInstrumentByte(1, kInstVolume)),
            87);
}

TEST_F(MultiPanelTest, VolumeSliderSendsTheCommonVolume) {
  Store(0, InitMultiRecord());
  LoadSimulatorMulti(0);
  auto* slider = panel.findChild<QSlider*>("Mltvol");
  slider->setValue(77);
  test::UiFixture::Settle();
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{MultiChange(kMultiCommonLocation, kMultiVolume, 77)});
  EXPECT_EQ(Text("Mltvp"), "77");
  EXPECT_EQ(fx.workspace.edit_multi[kMultiVolume], 77);
  EXPECT_EQ(ByteAt(fx.Sim().MultiEditBuffer(), kMultiVolume), 77);
  EXPECT_EQ(LastStatus(), " [Multi] Volume = 77");

  fx.output.Clear();
  // With refreshing set, a slider move is display only: nothing is sent and the edit multi keeps
  // 77.
  fx.workspace.refreshing = true;
  slider->setValue(20);
  EXPECT_TRUE(fx.output.Sent().empty());
  EXPECT_EQ(fx.workspace.edit_multi[kMultiVolume], 77);
}

TEST_F(MultiPanelTest, AMultiValueChangedAnywhereShowsAtOnce) {
  Store(0, InitMultiRecord());
  // The values come through the edit path, not through the panel's controls.
  fx.edit_path.SendMultiValue(2, kInstVolume, 55);
  fx.edit_path.SendMultiValue(2, kInstStatus, 1);
  fx.edit_path.SendMultiValue(kMultiCommonLocation, kMultiVolume, 33);
  EXPECT_EQ(Cell("InsVol", 2), "55");
  EXPECT_TRUE(panel.findChild<QCheckBox*>("InsStt2")->isChecked());
  EXPECT_EQ(panel.findChild<QSlider*>("Mltvol")->value(), 33);
  EXPECT_EQ(Text("Mltvp"), "33");
  EXPECT_EQ(LastStatus(), " [Multi] Volume = 33");
  // Showing them sent nothing more than the three changes.
  EXPECT_EQ(fx.output.Sent(), (std::vector<Bytes>{MultiChange(2, kInstVolume, 55), MultiChange(2, kInstStatus, 1),
                                                   MultiChange(kMultiCommonLocation, kMultiVolume, 33)}));
}

TEST_F(MultiPanelTest, NameBoxRenamesAWholeRecordAndTheDisplay) {
  Store(12, InitMultiRecord());
  auto* box = panel.findChild<QLineEdit*>("CurMltT");
  box->setFocus();
  box->selectAll();
  // Return ends the edit. The record's name is padded to 16 characters, and the display shows slot
  // 12 as 013.
  QTest::keyClicks(box, "Strings Split");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(MultiName(fx.workspace.multi_bank[12]), "Strings Split   ");
  EXPECT_EQ(Text("LCD"), "013  Strings Split   ");
  // Renaming changes only the stored record, so no message goes to the instrument.
  EXPECT_TRUE(fx.output.Sent().empty());
  EXPECT_EQ(LastStatus(), "Renamed multi 013 to Strings Split");
  EXPECT_EQ(fx.workspace.history.UndoName(), "Rename Multi 013");

  // Leaving the box without typing renames nothing, even when the slot changed underneath.
  fx.workspace.multi_bank[12] = fx.Sim().Multi(7);
  // Return without typing leaves the replaced record in slot 12 as it is.
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(fx.workspace.multi_bank[12], fx.Sim().Multi(7));

  // Slot 13 is made current and holds a 40-byte record of 'm' bytes. After typing a name and
  // pressing Return, the test expects it unchanged byte for byte.
  fx.workspace.current_multi = 13;
  fx.workspace.multi_bank[13] = Bytes(40, 'm');
  box->selectAll();
  QTest::keyClicks(box, "Nothing");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(fx.workspace.multi_bank[13], Bytes(40, 'm'));
}

TEST_F(MultiPanelTest, InstrumentNameSelectsOrAsksForTheChannelsMenu) {
  Store(0, InitMultiRecord());
  QSignalSpy selected(&panel, &MultiPanel::InstrumentSelected);
  QSignalSpy menu(&panel, &MultiPanel::ChannelsMenuRequested);
  auto* name = panel.findChild<QLabel*>("InsNam5");
  // A left click emits InstrumentSelected with the index and makes that instrument current in the
  // workspace.
  QTest::mouseClick(name, Qt::LeftButton);
  ASSERT_EQ(selected.count(), 1);
  EXPECT_EQ(selected[0][0].toInt(), 5);
  EXPECT_EQ(fx.workspace.current_instrument, 5);
  for (int i = 0; i < kInstrumentCount; ++i) {
    // The current instrument's name is drawn in green and every other one in cyan; none is empty.
    const QColor expected = i == 5 ? QColor(0, 255, 0) : QColor(0, 255, 255);
    EXPECT_EQ(Text(QString("InsNam%1").arg(i)).isEmpty(), false);
    EXPECT_EQ(panel.findChild<QLabel*>(QString("InsNam%1").arg(i))->palette().color(QPalette::WindowText), expected) << i;
  }

  // A right press asks for the channels menu for instrument 2. It leaves the selection, the
  // selection signal count and the output alone.
  QTest::mousePress(panel.findChild<QLabel*>("InsNam2"), Qt::RightButton);
  ASSERT_EQ(menu.count(), 1);
  EXPECT_EQ(menu[0][0].toInt(), 2);
  EXPECT_EQ(selected.count(), 1);
  EXPECT_EQ(fx.workspace.current_instrument, 5);
  EXPECT_TRUE(fx.output.Sent().empty());
}

TEST_F(MultiPanelTest, ASoundChosenInMultiModeNamesTheInstrument) {
  // With edit_mode set to 1 and instrument 4 current, choosing sound 9 of bank 0 gives instrument
  // 4 that bank and sound.
  fx.workspace.settings.edit_mode = 1;
  fx.workspace.current_instrument = 4;
  Store(0, InitMultiRecord());
  fx.edit_path.SelectSound(0, 9);
  test::UiFixture::Settle();
  // Bank 0 is letter A and sound 9 shows as 010. The menu entry puts Inst (5) and a space before
  // the same text.
  const std::string panel_text = " A010  " + SoundName(fx.Sim().Sound(0, 9));
  EXPECT_EQ(panel.InstrumentName(4), panel_text);
  EXPECT_EQ(panel.InstrumentMenuEntry(4), "Inst (5) " + panel_text);
  EXPECT_EQ(Value(4, kInstBank), 0);
  EXPECT_EQ(Value(4, kInstSound), 9);
}

TEST_F(MultiPanelTest, HidingTheSettingsLeavesNamesChannelsAndTheDisplay) {
  auto* header = panel.findChild<QLabel*>("InsHead");
  auto* frame = panel.findChild<QFrame*>("LcdFrame");
  // The full header is kept for comparison once the columns come back.
  const QString full = header->text();
  EXPECT_TRUE(full.startsWith("Instrument                       Chn "));
  EXPECT_FALSE(frame->isVisible());

  panel.SetInstrumentSettingsVisible(false);
  // Hiding the settings cuts the header after Chn and brings the LCD frame into view; the frame
  // stays hidden while the settings show.
  EXPECT_EQ(header->text(), "Instrument                       Chn");
  EXPECT_TRUE(frame->isVisible());
  // The volume, pan, key, status and mute columns hide, along with the multi's volume, arp and
  // controller widgets. The names, channels, controller texts and name box stay visible.
  for (const char* name : {"InsVol0", "InsPan3", "InsHK7", "InsStt2", "partmute6", "Mltvol", "Mltvp", "ArpM", "MltCtl"}) {
    EXPECT_FALSE(panel.findChild<QWidget*>(name)->isVisible()) << name;
  }
  for (const char* name : {"InsNam0", "InsCh7", "Mltwxyz0", "CurMltT"}) {
    EXPECT_TRUE(panel.findChild<QWidget*>(name)->isVisible()) << name;
  }

  panel.SetInstrumentSettingsVisible(true);
  EXPECT_EQ(header->text(), full);
  EXPECT_FALSE(frame->isVisible());
  EXPECT_TRUE(panel.findChild<QWidget*>("partmute6")->isVisible());
}

}  // namespace
}  // namespace vexlo
