/*
 * Tests of the main window's Program and Multi modes on the simulated instrument: what a mode
 * change sends and shows, how grid clicks, instrument names and pop-up menus act in each mode, and
 * how the multi bank is fetched, copied, initialised, loaded and sent. MultiWindow chooses Multi
 * from the Mode menu and clears the recorded output, so its tests start in Multi mode with nothing
 * sent; ModeWindow starts in Program mode. Each test drives the window with clicks or menu entries
 * and lets UiFixture::Settle deliver the simulator's answers. It then compares the recorded output
 * bytes, the simulator's state, the workspace and the visible widgets.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include "core/file_io.h"
#include "core/sound_panel_texts.h"
#include "core/sound_record.h"
#include "core/texts.h"
#include "midi/messages.h"
#include "multi/edit_multi.h"
#include "ui/main_window_fixture.h"
#include "windows/main/popup_menus.h"
#include "windows/main/sound_panel.h"
#include "windows/multi/multi_panel.h"

namespace vexlo::test {
namespace {

// The main window switched to Multi mode, the instrument with it.
class MultiWindow : public MainWindowTest {
 protected:
  MultiWindow() {
    Choose({"Mo&de", "Multi"});
    // Clearing after the switch drops the mode change, so each test's Sent() holds only its own
    // messages.
    ui.output.Clear();
  }

  // isVisible is true only when the widget and all its ancestors are shown.
  bool Shown(const char* name) const { return Control<QWidget>(name)->isVisible(); }
};

using ModeWindow = MainWindowTest;

TEST_F(ModeWindow, ModeEntriesSwitchTheInstrumentAndTheWindow) {
  struct Case {
    QStringList path;  // a menu entry, or one toolbar key
    int mode;
  };
  // The four cases run in order on one window: the menu to Multi and back, then the toolbar to
  // Multi and back, so each case starts from the mode the previous one left.
  for (const Case& c : {Case{{"Mo&de", "Multi"}, 1}, Case{{"Mo&de", "Program"}, 0}, Case{{"MmodePL"}, 1},
                        Case{{"PmodePL"}, 0}}) {
    SCOPED_TRACE(c.path.join(" / ").toStdString());
    ui.output.Clear();
    if (c.path.size() == 1) {
      // Toolbar keys are object names of QActions; trigger does not settle, so the test settles
      // itself.
      ToolButton(c.path[0].toLatin1().constData())->trigger();
      UiFixture::Settle();
    } else {
      Choose({c.path[0], c.path[1]});
    }
    const bool multi = c.mode == 1;
    // ModeChange is sent in both directions, but only the return to Program mode adds a control
    // change on controller 0x20, a program change and a sound request, all for bank 0, sound 0,
    // where the fresh window starts.
    std::vector<Bytes> expected{msg::ModeChange(0, c.mode)};
    if (!multi) {
      // Back in Sound mode the instrument plays the current location again.
      for (const Bytes& select : {Channel(0xB0, 0x20, 0), Channel(0xC0, 0, 0), msg::SoundRequest(0, 0, 0)}) {
        expected.push_back(select);
      }
    }
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(ui.Sim().Mode(), c.mode);
    EXPECT_EQ(ui.workspace.EditMode(), c.mode);
    // Each mode shows one of the two panels, its own mode and write buttons and its own tool tips;
    // EditMult is checked relative to the window with isVisibleTo.
    EXPECT_EQ(Control<QWidget>("SoundP")->isVisible(), !multi);
    EXPECT_EQ(Control<QWidget>("MenuP")->isVisible(), !multi);
    EXPECT_EQ(Control<QWidget>("MultiP")->isVisible(), multi);
    EXPECT_EQ(Control<QWidget>("EditMult")->isVisibleTo(window.get()), multi);
    EXPECT_EQ(ToolButton("MmodePL")->isVisible(), !multi);
    EXPECT_EQ(ToolButton("PmodePL")->isVisible(), multi);
    EXPECT_EQ(ToolButton("writeS")->isVisible(), !multi);
    EXPECT_EQ(ToolButton("writeM")->isVisible(), multi);
    EXPECT_EQ(ToolButton("openPL")->toolTip(), multi ? "Load Multi Bank from Disk" : "Load Sound Banks from Disk");
    EXPECT_EQ(ToolButton("dumpprgPL")->toolTip(),
              multi ? "Dump Multi Sound to MicroWave" : "Dump Current Sound to MicroWave");
    // Entry is only compared with null, so this checks that the Edit menu offers the copy caption
    // of the current mode.
    EXPECT_EQ(Entry({"&Edit", multi ? "&Copy Multi" : "&Copy Sound"}) != nullptr, true);
    EXPECT_EQ(Entry({"Mo&de", "Program"})->isEnabled(), multi);
    EXPECT_EQ(Entry({"Mo&de", "Multi"})->isEnabled(), !multi);
    EXPECT_EQ(Entry({"Mo&de", "&Edit Sound In Multi"})->isEnabled(), multi);
    // Initialising, fetching and sending multi data are enabled only in Multi mode, and
    // initialising Sound Bank A only in Program mode.
    EXPECT_EQ(Entry({"&File", "Initialize", "Sound Bank A"})->isEnabled(), !multi);
    EXPECT_EQ(Entry({"&File", "Initialize", "Multi Bank"})->isEnabled(), multi);
    EXPECT_EQ(Entry({"&Midi", "&Get Data", "All M&ulti Data"})->isEnabled(), multi);
    EXPECT_EQ(Entry({"&Midi", "&Send Data", "Cu&rrent Multi"})->isEnabled(), multi);
  }
}

TEST_F(ModeWindow, BackInSoundModeTheNameTheLocationAndTheValuesDescribeOneSound) {
  // Fetching all sound data fills the workspace banks with the simulator's sounds, which the final
  // check on bank A slot 2 relies on.
  Choose({"&Midi", "&Get Data", "All S&ound Data"});
  ClickRow(BankGridOf(0), 2);
  Choose({"Mo&de", "Multi"});
  // In Multi mode a click gives the instrument another sound and moves the location.
  ClickRow(BankGridOf(1), 40);
  // The slot gets what the instrument holds at B041, so the edit sound can be compared with it
  // after the switch.
  ui.workspace.sound_banks[1][40] = ui.Sim().Sound(1, 40);
  // The same checks run twice: first after the Program entry, then after a mode change the
  // instrument announces, which first needs a return to Multi mode.
  for (const bool from_instrument : {false, true}) {
    SCOPED_TRACE(from_instrument ? "mode change from the instrument" : "mode entry");
    if (from_instrument) {
      Choose({"Mo&de", "Multi"});
      // Instrument 1 of the multi got another sound meanwhile.
      UnpackSound(InitSound(), ui.workspace.edit_sounds, 0);
      // The simulator takes the mode change first, then the same sysex goes out on the device side
      // of the cable, as if the instrument had sent it.
      ui.Sim().Receive(msg::ModeChange(0, 0));
      ui.cable.DeviceOut().SendSysex(msg::ModeChange(0, 0));
      UiFixture::Settle();
    } else {
      ui.output.Clear();
      Choose({"Mo&de", "Program"});
      // The instrument is asked to play the sound the panel shows.
      EXPECT_EQ(Sent(), (std::vector<Bytes>{msg::ModeChange(0, 0), Channel(0xB0, 0x20, 1), Channel(0xC0, 40, 0),
                                            msg::SoundRequest(0, 1, 40)}));
    }
    const Bytes& shown = ui.Sim().Sound(1, 40);
    EXPECT_EQ(Control<QLineEdit>("CurSndT")->text().toStdString(), StatusName(SoundName(shown)));
    // Row 40 of bank B is labelled B041, since rows count from 0 and labels from 1.
    EXPECT_EQ(Control<QLabel>("CurSndN")->text(), "B041  ");
    // Column 0 of the edit sounds is the one Program mode edits, and it must pack back to the
    // sound at B041.
    EXPECT_EQ(PackEditSound(ui.workspace.edit_sounds, 0), shown);
    for (const int p : {2, 13, 47}) {
      EXPECT_EQ(Control<QLabel>(QString("sp%1").arg(p))->text().toStdString(),
                SoundPanelValueText(ui.workspace.tables, p, ByteAt(shown, p)));
    }
    // Only the bank B grid keeps a selection; bank A's row 2, clicked before Multi mode, is no
    // longer selected.
    EXPECT_EQ(BankGridOf(1)->SelectedRow(), 40);
    EXPECT_TRUE(BankGridOf(0)->selectionModel()->selectedRows().isEmpty());
    // No parameter of the other mode stays on the status line.
    EXPECT_EQ(Control<QLabel>("StatA")->text(), "Sound mode");

    // The dump arrow stores the sound under its own name at its own location.
    ToolButton("dumpprgPL")->trigger();
    UiFixture::Settle();
    // The dump stores the shown sound at B041, and bank A slot 2 still holds the instrument's own
    // sound, so the earlier location is left alone.
    EXPECT_EQ(ui.workspace.sound_banks[1][40], shown);
    EXPECT_EQ(ui.workspace.sound_banks[0][2], ui.Sim().Sound(0, 2));
  }
}

TEST_F(ModeWindow, ModeChangeFromTheInstrumentSwitchesWithoutAnEcho) {
  // current_instrument starts at 5 so the return to Sound mode can be seen to reset it to 0.
  ui.workspace.current_instrument = 5;
  // Only the simulator and the device side get the mode change; the window follows the incoming
  // message and sends nothing back, as the last check confirms.
  ui.Sim().Receive(msg::ModeChange(0, 1));
  ui.cable.DeviceOut().SendSysex(msg::ModeChange(0, 1));
  UiFixture::Settle();
  EXPECT_EQ(ui.workspace.EditMode(), 1);
  EXPECT_TRUE(Control<QWidget>("MultiP")->isVisible());
  EXPECT_FALSE(Control<QWidget>("SoundP")->isVisible());

  ui.Sim().Receive(msg::ModeChange(0, 0));
  ui.cable.DeviceOut().SendSysex(msg::ModeChange(0, 0));
  UiFixture::Settle();
  EXPECT_EQ(ui.workspace.EditMode(), 0);
  EXPECT_EQ(ui.workspace.current_instrument, 0);
  EXPECT_TRUE(Control<QWidget>("SoundP")->isVisible());
  EXPECT_TRUE(Sent().empty());
}

// Every caption and value of the window's visible labels and buttons fits its
// control; a status text of any length may be cut, its tool tip keeps it whole.
void ExpectNoTextCut(QWidget* window) {
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text().isEmpty()) continue;
    if (label->objectName() == "StatA") {
      EXPECT_EQ(label->toolTip(), label->text());
      continue;
    }
    // A text fits when its advance width in the control's font is at most the width inside its
    // margins.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
        << label->objectName().toStdString() << " \"" << label->text().toStdString() << "\"";
  }
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    if (!button->isVisible()) continue;
    // Buttons are checked even when their text is empty, whose advance is 0.
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->contentsRect().width())
        << button->objectName().toStdString() << " \"" << button->text().toStdString() << "\"";
  }
}

TEST_F(ModeWindow, AtItsSmallestSizeNothingIsCutAndTheGridsTakeAnyRoomGiven) {
  // The widest text of each column, in every row.
  for (int i = 0; i < kInstrumentCount; ++i) {
    // set writes value n of instrument i straight into the edit multi; ShowMultiInstrument then
    // redraws that instrument from it.
    auto set = [&](int n, int value) { ui.workspace.edit_multi[MultiInstrumentByte(i, n)] = value; };
    set(kInstChannel, 1);        // "Omni"
    set(kInstVolume, 127);
    set(kInstTranspose, 16);     // -48
    set(kInstDetune, 0);         // -64
    set(kInstOutput, 0);         // "Main"
    set(kInstPanning, 0);        // "L64"
    set(kInstPanModulation, 2);  // "INV"
    set(kInstVelocityLow, 127);
    set(kInstVelocityHigh, 127);
    set(kInstKeyLow, 3);         // "D#-2"
    set(kInstKeyHigh, 1);        // "C#-2"
    window->Multi()->ShowMultiInstrument(i);
  }
  // The longest play-parameter texts.
  for (int p = 58; p <= 61; ++p) ui.workspace.edit_sounds[p][0] = 10;  // "Amp Envelope Velo Amount"
  // The sound panel is redrawn from edit column 0, which now holds the long texts.
  window->Sound()->ShowSoundPanel();
  // Program mode runs first, then Multi is chosen once, and each mode is checked at the smallest
  // and at a large size.
  for (const char* mode : {"Program", "Multi"}) {
    SCOPED_TRACE(mode);
    if (std::string(mode) == "Multi") Choose({"Mo&de", "Multi"});
    // Qt clamps resize to the window's minimum size, so the texts are checked at the smallest
    // layout.
    window->resize(1, 1);
    UiFixture::Settle();
    const int small_grid = BankGridOf(0)->width();
    ExpectNoTextCut(window.get());
    window->resize(1500, 1000);
    UiFixture::Settle();
    // The large size must be taken exactly, and the extra room goes to the grids: bank A's grid
    // grows by more than 200 pixels and the multi grid is over 600 pixels high.
    EXPECT_EQ(window->size(), QSize(1500, 1000));
    EXPECT_GT(BankGridOf(0)->width(), small_grid + 200);
    EXPECT_GT(Grid("MlGrid")->height(), 600);
  }
}

TEST_F(MultiWindow, EditSoundInMultiTakesTheInstrumentsSoundAndAModeEntryLeavesIt) {
  ui.workspace.current_instrument = 3;
  // The location of instrument 3's sound is read from the edit multi and given a known simulator
  // sound, which the entry must load into edit column 3.
  const int bank = ui.workspace.edit_multi[MultiInstrumentByte(3, kInstBank)];
  const int sound = ui.workspace.edit_multi[MultiInstrumentByte(3, kInstSound)];
  ui.workspace.sound_banks[bank][sound] = ui.Sim().Sound(1, 20);

  Choose({"Mo&de", "&Edit Sound In Multi"});
  EXPECT_TRUE(Shown("MenuP"));
  EXPECT_TRUE(ToolButton("writeS")->isVisible());
  EXPECT_EQ(PackEditSound(ui.workspace.edit_sounds, 3), ui.Sim().Sound(1, 20));
  // The name and the location are the instrument's sound's too, and its row is the current one.
  EXPECT_EQ(Control<QLineEdit>("CurSndT")->text().toStdString(), StatusName(SoundName(ui.Sim().Sound(1, 20))));
  // BankRowText gives the row's label, which the field shows followed by two spaces.
  EXPECT_EQ(Control<QLabel>("CurSndN")->text().toStdString(), BankRowText(bank, sound) + "  ");
  EXPECT_EQ(BankGridOf(bank)->SelectedRow(), sound);
  // The sound panel lies over the multi panel and shows the instrument's sound.
  ASSERT_TRUE(Shown("SoundP"));
  EXPECT_FALSE(Shown("MultiP"));
  for (const int p : {2, 13, 27, 48}) {
    EXPECT_EQ(Control<QLabel>(QString("sp%1").arg(p))->text().toStdString(),
              SoundPanelValueText(ui.workspace.tables, p, ByteAt(ui.Sim().Sound(1, 20), p)))
        << "sp" << p;
  }
  // Opening the edit sends nothing, since the sound is taken from the workspace bank.
  EXPECT_TRUE(Sent().empty());

  // An edit on the panel goes to the instrument's sound.
  auto* sync = Control<QCheckBox>("oCsx16");
  // synced is the value the click must produce: 0 if the box was ticked, 1 otherwise.
  const int synced = sync->isChecked() ? 0 : 1;
  // The click lands 6 pixels in at mid-height, on the box itself.
  QTest::mouseClick(sync, Qt::LeftButton, {}, QPoint(6, sync->height() / 2));
  UiFixture::Settle();
  // Parameter 16 changes for instrument 3 alike in the message, in edit column 3 and in the
  // simulator's instrument sound.
  EXPECT_EQ(Sent(), std::vector<Bytes>{msg::SoundParameterChange(0, 3, 16, synced)});
  EXPECT_EQ(ui.workspace.edit_sounds[16][3], synced);
  EXPECT_EQ(ByteAt(ui.Sim().InstrumentSound(3), 16), synced);
  ui.output.Clear();

  // The Multi entry, shown meanwhile, only returns to the plain multi view.
  ASSERT_TRUE(ToolButton("MmodePL")->isVisible());
  ASSERT_TRUE(Entry({"Mo&de", "Multi"})->isEnabled());
  ToolButton("MmodePL")->trigger();
  UiFixture::Settle();
  EXPECT_FALSE(Shown("MenuP"));
  EXPECT_FALSE(Shown("SoundP"));
  EXPECT_TRUE(Shown("MultiP"));
  EXPECT_FALSE(ToolButton("writeS")->isVisible());
  EXPECT_FALSE(ToolButton("MmodePL")->isVisible());
  EXPECT_FALSE(Entry({"Mo&de", "Multi"})->isEnabled());
  // Leaving the edit keeps Multi mode on both sides and sends no mode change.
  EXPECT_EQ(ui.workspace.EditMode(), 1);
  EXPECT_EQ(ui.Sim().Mode(), 1);
  EXPECT_TRUE(Sent().empty());
}

// The window never looks like Sound mode while a grid click would choose an
// instrument's sound: one click on Sound changes the mode, and the next row
// clicked plays in Sound mode, leaving the multi's instruments as they are.
TEST_F(MultiWindow, AfterEditSoundInMultiOneClickOnSoundChangesTheModeAndTheNextRowPlaysInSoundMode) {
  Choose({"Mo&de", "&Edit Sound In Multi"});
  // Editing the instrument's sound, a row is that instrument's new sound, and the status line says so
  // (the slot holds what the instrument answers, so no answer changes it).
  ui.workspace.sound_banks[0][4] = ui.Sim().Sound(0, 4);
  ClickRow(BankGridOf(0), 4);
  // The click requests A005, then sets instrument 0's bank to 0 and its sound to 4; row 4 is
  // labelled A005, counted from 1.
  EXPECT_EQ(Sent(), (std::vector<Bytes>{msg::SoundRequest(0, 0, 4), msg::MultiParameterChange(0, 0, kInstBank, 0),
                                        msg::MultiParameterChange(0, 0, kInstSound, 4)}));
  EXPECT_EQ(Control<QLabel>("StatA")->text(), "Inst 1 now plays A005");
  // The location, the edit multi and instrument 0's sound are kept so the later row click can be
  // shown to change none of them.
  const int bank = ui.workspace.current_bank;
  const int sound = ui.workspace.current_sound;
  const EditMulti multi = ui.workspace.edit_multi;
  const Bytes instrument_1 = ui.Sim().InstrumentSound(0);
  ui.output.Clear();

  auto* toolbar = Control<QToolBar>("Toolbar1");
  // The button is clicked through its toolbar widget, as the user would, rather than triggered.
  QTest::mouseClick(toolbar->widgetForAction(ToolButton("PmodePL")), Qt::LeftButton);
  UiFixture::Settle();
  EXPECT_EQ(ui.workspace.EditMode(), 0);
  EXPECT_EQ(ui.Sim().Mode(), 0);
  EXPECT_TRUE(Shown("SoundP"));
  EXPECT_FALSE(Shown("MultiP"));
  EXPECT_FALSE(ToolButton("PmodePL")->isVisible());
  // The instrument plays the sound the panel showed.
  EXPECT_EQ(Sent(), (std::vector<Bytes>{msg::ModeChange(0, 0), Channel(0xB0, 0x20, bank), Channel(0xC0, sound, 0),
                                        msg::SoundRequest(0, bank, sound)}));
  ui.output.Clear();

  // In Sound mode a row click sends the controller 0x20 change, the program change and the sound
  // request only, with no multi parameter change; row 9 of bank B is labelled B010.
  ClickRow(BankGridOf(1), 9);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Channel(0xB0, 0x20, 1), Channel(0xC0, 9, 0), msg::SoundRequest(0, 1, 9)}));
  EXPECT_TRUE(ui.workspace.edit_multi == multi);
  EXPECT_EQ(ui.Sim().InstrumentSound(0), instrument_1);
  EXPECT_EQ(Control<QLabel>("CurSndN")->text().toStdString(), "B010  ");
}

TEST_F(MultiWindow, TheGreenInstrumentNameIsTheCurrentInstrument) {
  // Names count as current only when their text colour is pure green.
  const auto green = [this] {
    std::vector<int> shown;
    for (int i = 0; i < kInstrumentCount; ++i) {
      const QColor color = Control<QLabel>(QString("InsNam%1").arg(i))->palette().color(QPalette::WindowText);
      if (color == QColor(0, 255, 0)) shown.push_back(i);
    }
    return shown;
  };
  QTest::mouseClick(Control<QWidget>("InsNam3"), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(green(), std::vector<int>{3});

  // Sound mode plays instrument 0; back in Multi mode that is the one selected.
  Choose({"Mo&de", "Program"});
  Choose({"Mo&de", "Multi"});
  ASSERT_EQ(ui.workspace.current_instrument, 0);
  EXPECT_EQ(green(), std::vector<int>{0});

  // "&Edit Sound" of "Channels" makes its instrument the current one.
  QTest::mousePress(Control<QWidget>("InsNam6"), Qt::RightButton, {}, QPoint(5, 5));
  QMenu* channels = window->findChild<PopupMenus*>()->ChannelsMenu();
  channels->actions().first()->trigger();
  // The menu stays up after the press, so it is hidden by hand.
  channels->hide();
  ToolButton("MmodePL")->trigger();
  ASSERT_EQ(ui.workspace.current_instrument, 6);
  EXPECT_EQ(green(), std::vector<int>{6});
}

TEST_F(MultiWindow, EnteringAMultiRowSelectsTheMulti) {
  // A sound row is clicked first so that bank A's grid has a bold row to lose.
  ClickRow(BankGridOf(0), 4);
  ui.output.Clear();
  BankGrid* grid = Grid("MlGrid");
  ClickRow(grid, 6);
  // A multi row sends a program change to its number and a request for the multi stored there; the
  // answer fills multi_bank[6], the grid's name and the multi name field.
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Channel(0xC0, 6, 0), msg::MultiRequest(0, msg::kMultiLocation, 6)}));
  const Bytes& multi = ui.Sim().Multi(6);
  EXPECT_EQ(ui.workspace.multi_bank[6], multi);
  EXPECT_EQ(ui.workspace.current_multi, 6);
  EXPECT_EQ(grid->Model().Name(6).toStdString(), MultiName(multi));
  EXPECT_EQ(Control<QLineEdit>("CurMltT")->text().toStdString(), MultiName(multi));
  // The bold row moves to row 6 of the multi grid and leaves bank A's grid without one.
  EXPECT_EQ(grid->Model().Bold(), grid->model()->index(6, 1));
  EXPECT_FALSE(BankGridOf(0)->Model().Bold().isValid());
}

TEST_F(MultiWindow, RightClickOnAMultiRowMakesItTheOneTheMenuActsOn) {
  BankGrid* grid = Grid("MlGrid");
  ClickRow(grid, 2);
  const Bytes selected = ui.workspace.multi_bank[2];
  // The right click makes row 9 current before the menu opens, so Initialize resets row 9 and
  // leaves row 2, chosen by the left click, as it was.
  RightClickRow(grid, 9);
  EXPECT_EQ(ui.workspace.current_multi, 9);
  QMenu* menu = window->findChild<PopupMenus*>()->MultiMenu();
  ASSERT_TRUE(menu->isVisible());
  MenuEntry(menu, "Initialize")->trigger();
  menu->hide();
  UiFixture::Settle();
  EXPECT_EQ(ui.workspace.multi_bank[9], InitMultiRecord());
  EXPECT_EQ(ui.workspace.multi_bank[2], selected);
}

TEST_F(MultiWindow, OffLineMultiRowShowsTheStoredMultiAndSendsNothing) {
  // Row 12 is given the simulator's multi 30; off line, clicking it shows those stored bytes and
  // sends nothing.
  Bytes stored = ui.Sim().Multi(30);
  ui.workspace.multi_bank[12] = stored;
  Choose({"&Options", "OFF LINE Editing"});
  ClickRow(Grid("MlGrid"), 12);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(ui.workspace.current_multi, 12);
  EXPECT_EQ(Control<QLineEdit>("CurMltT")->text().toStdString(), MultiName(stored));
  // Packing the edit multi over the stored record gives the record back, so the edit multi was
  // unpacked from it.
  EXPECT_EQ(PackEditMulti(stored, ui.workspace.edit_multi), stored);
}

TEST_F(MultiWindow, CopyAndPasteWriteTheMultiToTheInstrumentsLocation) {
  BankGrid* grid = Grid("MlGrid");
  ClickRow(grid, 2);
  const Bytes copied = ui.workspace.multi_bank[2];
  // Paste is disabled before any copy; afterwards its caption carries the copied multi's name, so
  // it is found by that caption.
  EXPECT_FALSE(Entry({"&Edit", "&Paste Multi"})->isEnabled());
  Choose({"&Edit", "&Copy Multi"});
  const QString caption = "&Paste: " + QString::fromLatin1(MultiName(copied).c_str());

  ClickRow(grid, 40);
  // The target must differ beforehand, or the equality after the paste would prove nothing.
  ASSERT_NE(ui.Sim().Multi(40), copied);
  ui.output.Clear();
  Choose({"&Edit", caption});
  // Paste dumps to the current location 40, and the simulator, the workspace and the grid all take
  // the copied multi.
  EXPECT_EQ(Sent(), std::vector<Bytes>{msg::MultiDump(0, msg::kMultiLocation, 40, copied)});
  EXPECT_EQ(ui.Sim().Multi(40), copied);
  EXPECT_EQ(ui.workspace.multi_bank[40], copied);
  EXPECT_EQ(grid->Model().Name(40).toStdString(), MultiName(copied));
}

TEST_F(MultiWindow, SendCurrentMultiPacksTheMultiUnderEditAndSendsIt) {
  ClickRow(Grid("MlGrid"), 8);
  // The volume change exists only in the edit multi; the dump arrow sends the packed record to the
  // edit buffer and stores it in multi_bank[8].
  ui.workspace.edit_multi[MultiInstrumentByte(1, kInstVolume)] = 33;
  const Bytes packed = PackEditMulti(ui.workspace.multi_bank[8], ui.workspace.edit_multi);
  ui.output.Clear();
  ToolButton("dumpprgPL")->trigger();
  UiFixture::Settle();
  EXPECT_EQ(Sent(), std::vector<Bytes>{msg::MultiDump(0, msg::kEditBuffer, 0, packed)});
  EXPECT_EQ(ui.Sim().MultiEditBuffer(), packed);
  EXPECT_EQ(ui.workspace.multi_bank[8], packed);
}

TEST_F(MultiWindow, GetAllMultiDataAndInitializeMultiBankRefillTheGrid) {
  BankGrid* grid = Grid("MlGrid");
  Choose({"&Midi", "&Get Data", "All M&ulti Data"});
  // A single request asks for all multis, and the answers, let in by Choose, fill every row's
  // name.
  EXPECT_EQ(Sent(), std::vector<Bytes>{msg::MultiRequest(0, msg::kAll, 0)});
  for (int row = 0; row < kMultiCount; ++row) {
    ASSERT_EQ(grid->Model().Name(row).toStdString(), MultiName(ui.Sim().Multi(row))) << row;
  }

  // Initialising resets all kMultiCount rows and their names, and the sound bank entry stays
  // disabled in Multi mode.
  Choose({"&File", "Initialize", "Multi Bank"});
  for (int row = 0; row < kMultiCount; ++row) {
    ASSERT_EQ(ui.workspace.multi_bank[row], InitMultiRecord()) << row;
    ASSERT_EQ(grid->Model().Name(row).toStdString(), MultiName(InitMultiRecord())) << row;
  }
  EXPECT_FALSE(Entry({"&File", "Initialize", "Sound Bank A + B"})->isEnabled());
}

TEST_F(MultiWindow, InstrumentSettingsSwitchIsRecordedAndRestoredAtLoad) {
  // hidden refers to the workspace setting, so each toggle can be seen to write 1 for hidden and 0
  // for shown.
  int& hidden = ui.workspace.settings.instrument_settings_state;
  Choose({"&Options", "Show/Hide Instrument Settings"});
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(window->Multi()->InstrumentSettingsVisible());
  EXPECT_TRUE(Entry({"&Options", "Show/Hide Instrument Settings"})->isChecked());
  Choose({"&Options", "Show/Hide Instrument Settings"});
  EXPECT_EQ(hidden, 0);
  EXPECT_TRUE(window->Multi()->InstrumentSettingsVisible());

  // A second window on the same context, with the setting at 1, starts with the instrument
  // settings hidden, and loading leaves the value at 1.
  hidden = 1;
  MainWindow next_run(ui.Context());
  next_run.Load();
  EXPECT_FALSE(next_run.Multi()->InstrumentSettingsVisible());
  EXPECT_EQ(hidden, 1);
}

TEST_F(MultiWindow, ClickOnAnInstrumentMovesTheGridToItsSoundWithoutSelectingIt) {
  ClickRow(BankGridOf(0), 1);
  ui.workspace.edit_multi[MultiInstrumentByte(3, kInstBank)] = 1;
  ui.workspace.edit_multi[MultiInstrumentByte(3, kInstSound)] = 9;
  ui.output.Clear();
  // The instrument click moves bank B's selection to row 9, where its sound lies, while neither
  // grid keeps a bold row and nothing is sent.
  QTest::mouseClick(Control<QWidget>("InsNam3"), Qt::LeftButton, {}, QPoint(5, 5));
  UiFixture::Settle();
  EXPECT_EQ(ui.workspace.current_instrument, 3);
  EXPECT_EQ(BankGridOf(1)->SelectedRow(), 9);
  EXPECT_FALSE(BankGridOf(0)->Model().Bold().isValid());
  EXPECT_FALSE(BankGridOf(1)->Model().Bold().isValid());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(MultiWindow, LoadSingleMultiFromTheMenuLoadsIntoRowZeroAndSendsIt) {
  const Bytes multi = ui.Sim().Multi(90);
  const auto file = ui.workspace.data_dir / "one.zsm";
  // The file holds a multi dump of location 90, and the fake dialog answers with that file.
  ASSERT_TRUE(WriteFileAtomically(file, msg::MultiDump(0, msg::kMultiLocation, 90, multi)));
  ui.dialogs.answers = {file};
  // current_multi is set to 33 to show the load ignores it: the multi lands in row 0, row 33 keeps
  // the initial record, and the multi goes to the edit buffer.
  ui.workspace.current_multi = 33;

  Choose({"&File", "Load Single Multi"});
  EXPECT_EQ(Grid("MlGrid")->SelectedRow(), 0);
  EXPECT_EQ(ui.workspace.multi_bank[0], multi);
  EXPECT_EQ(ui.workspace.multi_bank[33], InitMultiRecord());
  EXPECT_EQ(Sent(), std::vector<Bytes>{msg::MultiDump(0, msg::kEditBuffer, 0, multi)});
  EXPECT_EQ(ui.Sim().MultiEditBuffer(), multi);
}

TEST_F(MultiWindow, ChannelsMenuEditsAndCopiesInstruments) {
  // Instrument 2 points at bank B slot 17, which gets the simulator's bank A sound 60, so the Edit
  // entry must load that sound into edit column 2.
  ui.workspace.sound_banks[1][17] = ui.Sim().Sound(0, 60);
  ui.workspace.edit_multi[MultiInstrumentByte(2, kInstBank)] = 1;
  ui.workspace.edit_multi[MultiInstrumentByte(2, kInstSound)] = 17;
  window->Multi()->ShowMultiInstrument(2);

  auto* name = Control<QWidget>("InsNam2");
  QTest::mousePress(name, Qt::RightButton, {}, QPoint(5, 5));
  PopupMenus* popups = window->findChild<PopupMenus*>();
  QMenu* menu = popups->ChannelsMenu();
  ASSERT_TRUE(menu->isVisible());
  QList<QAction*> entries = menu->actions();
  // Without separators the three entries remain in menu order: edit, copy and paste.
  entries.removeIf([](QAction* a) { return a->isSeparator(); });
  ASSERT_EQ(entries.size(), 3);
  EXPECT_EQ(entries[0]->text(), "&Edit " + QString::fromLatin1(window->Multi()->InstrumentName(2).c_str()));
  EXPECT_FALSE(entries[2]->isEnabled());  // "&Paste Instrument" before a copy

  entries[0]->trigger();
  EXPECT_EQ(ui.workspace.current_instrument, 2);
  EXPECT_TRUE(Shown("MenuP"));
  EXPECT_EQ(PackEditSound(ui.workspace.edit_sounds, 2), ui.Sim().Sound(0, 60));
  EXPECT_TRUE(Sent().empty());

  // Instrument 2's values onto instrument 5, each stored and sent in order.
  entries[1]->trigger();
  EXPECT_TRUE(entries[2]->isEnabled());
  // The press on InsNam5 makes instrument 5 the one the menu acts on before paste is triggered.
  QTest::mousePress(Control<QWidget>("InsNam5"), Qt::RightButton, {}, QPoint(5, 5));
  entries[2]->trigger();
  menu->hide();
  const std::vector<Bytes> sent = Sent();
  // Paste sends one parameter change for each instrument value, kMultiInstrumentSize in all, in
  // index order.
  ASSERT_EQ(sent.size(), static_cast<std::size_t>(kMultiInstrumentSize));
  for (int n = 0; n < kMultiInstrumentSize; ++n) {
    const int value = ui.workspace.edit_multi[MultiInstrumentByte(2, n)];
    EXPECT_EQ(ui.workspace.edit_multi[MultiInstrumentByte(5, n)], value) << n;
    EXPECT_EQ(sent[n], msg::MultiParameterChange(0, 5, n, value)) << n;
  }
  EXPECT_EQ(window->Multi()->InstrumentName(5), window->Multi()->InstrumentName(2));
}

}  // namespace
}  // namespace vexlo::test
