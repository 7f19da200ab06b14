/*
 * Drives the main window's sound and multi views through widgets, menus and the fixture's
 * simulated instrument. Each test then compares three things: what was sent (Sent/ui.output), what
 * the workspace banks and edit buffer hold, and what the grids, name box and panel labels show.
 * Most tests run on the SoundWindow fixture, whose window is already built. The first test builds
 * its own UiFixture and MainWindow so it can seed the working banks before Load. Tests clear
 * ui.output just before the step under test, so Sent holds only that step's messages.
 */
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>

#include "core/file_io.h"
#include "core/sound_panel_texts.h"
#include "core/sound_record.h"
#include "core/texts.h"
#include "midi/messages.h"
#include "multi/edit_multi.h"
#include "multi/multi_ops.h"
#include "ui/main_window_fixture.h"
#include "windows/main/popup_menus.h"

namespace vexlo::test {
namespace {

// Adds to MainWindowTest a helper that renames the current sound through the name box, the way a
// user does.
class SoundWindow : public MainWindowTest {
 protected:
  // Typed over the name in the box and stored with Enter.
  void Rename(const char* name) {
    auto* box = Control<QLineEdit>("CurSndT");
    box->setFocus();
    // selectAll makes the typed text replace the whole shown name rather than insert at the
    // cursor.
    box->selectAll();
    QTest::keyClicks(box, name);
    QTest::keyClick(box, Qt::Key_Return);
    // Settled after Return so the caller's checks see the stored name and any message it caused.
    UiFixture::Settle();
  }
};

// Runs once per edit mode, 0 for Sound and 1 for Multi. Each pass builds a fresh UiFixture, so no
// state carries between modes.
TEST(MainWindowLoad, ShowsTheSoundAndTheMultiOfTheCurrentLocationWithoutSendingThem) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode == 0 ? "Sound mode" : "Multi mode");
    UiFixture ui;
    // The simulated instrument and the workspace setting are put in the same mode before the
    // window exists.
    ui.Sim().Receive(msg::ModeChange(0, mode));
    ui.workspace.settings.edit_mode = mode;
    // Working banks of an earlier session: A001 and multi 1 came from the instrument.
    ReadWorkingBanks(ui.workspace);
    const Bytes sound = ui.Sim().Sound(1, 20);
    const Bytes multi = ui.Sim().Multi(3);
    // Both records are asserted to differ from the init records, so a window showing init data
    // instead of the stored banks fails the checks below.
    ASSERT_NE(sound, InitSound());
    ASSERT_NE(multi, InitMultiRecord());
    ui.workspace.sound_banks[0][0] = sound;
    ui.workspace.multi_bank[0] = multi;

    MainWindow window(ui.Context());
    window.Load();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    UiFixture::Settle();

    // Loading sends only a mode request. The stored sound and multi are shown, never sent or asked
    // for.
    EXPECT_EQ(ui.output.Sent(), std::vector<Bytes>{msg::ModeRequest(0)});
    // Packing edit slot 0 must rebuild the exact bytes stored at A001. The same holds for the
    // multi's edit copy below.
    EXPECT_EQ(PackEditSound(ui.workspace.edit_sounds, 0), sound);
    EXPECT_EQ(PackEditMulti(multi, ui.workspace.edit_multi), multi);
    EXPECT_EQ(window.findChild<QLineEdit*>("CurSndT")->text().toStdString(), StatusName(SoundName(sound)));
    // The location label carries two trailing blanks after the bank-and-row text.
    EXPECT_EQ(window.findChild<QLabel*>("CurSndN")->text(), "A001  ");
    if (mode == 0) {
      // Only in Sound mode, a sample of value labels is checked. Each is named "sp" plus a
      // parameter number and shows SoundPanelValueText of that byte of the record.
      for (const int p : {2, 3, 13, 47}) {
        EXPECT_EQ(window.findChild<QLabel*>(QString("sp%1").arg(p))->text().toStdString(),
                  SoundPanelValueText(ui.workspace.tables, p, ByteAt(sound, p)))
            << "sp" << p;
      }
    }
    EXPECT_EQ(window.findChild<QLineEdit*>("CurMltT")->text().toStdString(), MultiName(multi));
    EXPECT_EQ(window.findChild<QLabel*>("CurMltN")->text(), "001  ");
    EXPECT_EQ(window.findChild<QLabel*>("Mltvp")->text().toInt(), ByteAt(multi, kMultiVolume));
    // Every instrument of the multi has a channel label, formatted by MultiChannelText, and a
    // volume label holding the raw byte as a number.
    for (int i = 0; i < kInstrumentCount; ++i) {
      EXPECT_EQ(window.findChild<QLabel*>(QString("InsCh%1").arg(i))->text().toStdString(),
                MultiChannelText(ByteAt(multi, MultiInstrumentByte(i, kInstChannel))));
      EXPECT_EQ(window.findChild<QLabel*>(QString("InsVol%1").arg(i))->text().toInt(),
                ByteAt(multi, MultiInstrumentByte(i, kInstVolume)));
    }
  }
}

// The three cases share one fixture and run in order. The arrow case moves down from row 4 of bank
// 1, which the first case's click left current, so it lands on row 5.
TEST_F(SoundWindow, EnteringABankRowSelectsTheSoundAndShowsTheInstrumentsVersion) {
  struct Case {
    const char* how;
    int bank;
    int row;
  };
  for (const Case c : {Case{"click", 1, 4}, Case{"arrow down", 1, 5}, Case{"click", 0, 127}}) {
    SCOPED_TRACE(c.how);
    // Cleared per case so Sent holds only this entry's messages.
    ui.output.Clear();
    BankGrid* grid = BankGridOf(c.bank);
    if (std::string(c.how) == "click") {
      ClickRow(grid, c.row);
    } else {
      QTest::keyClick(grid, Qt::Key_Down);
      UiFixture::Settle();
    }
    // Entering a row sends two channel messages carrying the bank and the row, then a sound
    // request for that location. The grid and labels then show the instrument's answer.
    const std::vector<Bytes> expected = {Channel(0xB0, 0x20, c.bank), Channel(0xC0, c.row, 0),
                                         msg::SoundRequest(0, c.bank, c.row)};
    EXPECT_EQ(Sent(), expected);

    const Bytes& sound = ui.Sim().Sound(c.bank, c.row);
    // Asserted unlike the init record so that equality below proves the row came from the
    // instrument.
    ASSERT_NE(sound, InitSound());
    EXPECT_EQ(ui.workspace.sound_banks[c.bank][c.row], sound);
    EXPECT_EQ(grid->Model().Name(c.row).toStdString(), SoundName(sound));
    EXPECT_EQ(Control<QLineEdit>("CurSndT")->text().toStdString(), StatusName(SoundName(sound)));
    EXPECT_EQ(Control<QLabel>("CurSndN")->text().toStdString(), BankRowText(c.bank, c.row) + "  ");
    // Every value label of the sound panel shows the sound's value.
    const QList<QLabel*> values =
        Control<QWidget>("SoundP")->findChildren<QLabel*>(QRegularExpression("^sp[0-9]+$"));
    // At least 20 must be found, so an empty search cannot let the loop pass with no checks.
    ASSERT_GE(values.size(), 20);
    for (QLabel* value : values) {
      // mid(2) drops the "sp" prefix to give the parameter number, e.g. "sp47" gives 47.
      const int p = value->objectName().mid(2).toInt();
      EXPECT_EQ(value->text().toStdString(), SoundPanelValueText(ui.workspace.tables, p, ByteAt(sound, p)))
          << "sp" << p;
    }
    // Only the entered cell is bold, in both bank grids.
    EXPECT_EQ(grid->Model().Bold(), grid->model()->index(c.row, 1));
    EXPECT_FALSE(BankGridOf(1 - c.bank)->Model().Bold().isValid());
  }
}

// Labels are the bank letter and the one-based row in three digits, so row 127 of bank 1 is
// "B128". Multi rows have no letter, so row 9 is "010". Names here come from init records, since
// nothing was received.
TEST_F(SoundWindow, RowsAreLabelledAndNamedFromTheWorkingBanks) {
  EXPECT_EQ(BankGridOf(0)->Model().Label(0), "A001");
  EXPECT_EQ(BankGridOf(1)->Model().Label(127), "B128");
  EXPECT_EQ(Grid("MlGrid")->Model().Label(9), "010");
  EXPECT_EQ(BankGridOf(1)->Model().Name(3).toStdString(), SoundName(InitSound()));
  EXPECT_EQ(Grid("MlGrid")->Model().Name(3).toStdString(), MultiName(InitMultiRecord()));
}

TEST_F(SoundWindow, SendCurrentSoundMakesTheEditBufferTheSoundUnderEdit) {
  ClickRow(BankGridOf(0), 2);
  // Changed without a parameter change reaching the instrument.
  ui.workspace.edit_sounds[13][0] = 52;
  ui.workspace.edit_sounds[240][0] = 'Q';
  const Bytes under_edit = PackEditSound(ui.workspace.edit_sounds, 0);
  // Asserted to differ first, so the check after the menu entry proves the send.
  ASSERT_NE(ui.Sim().SoundEditBuffer(), under_edit);

  Choose({"&Midi", "&Send Data", "&Current Sound"});
  EXPECT_EQ(ui.Sim().SoundEditBuffer(), under_edit);
  // It also becomes the sound of the current location.
  EXPECT_EQ(ui.workspace.sound_banks[0][2], under_edit);
  EXPECT_EQ(BankGridOf(0)->Model().Name(2).toStdString(), SoundName(under_edit));
}

TEST_F(SoundWindow, GetAllSoundDataFillsBothGridsFromTheInstrument) {
  Choose({"&Midi", "&Get Data", "All S&ound Data"});
  // One request with msg::kAll asks for everything. Every row of both grids is then compared with
  // the simulator.
  EXPECT_EQ(Sent(), std::vector<Bytes>{msg::SoundRequest(0, msg::kAll, 0)});
  for (int bank = 0; bank < kBankCount; ++bank) {
    for (int row = 0; row < kSoundsPerBank; ++row) {
      ASSERT_EQ(BankGridOf(bank)->Model().Name(row).toStdString(), SoundName(ui.Sim().Sound(bank, row)))
          << bank << "/" << row;
    }
  }
}

TEST_F(SoundWindow, GetCurrentSoundTakesTheEditBufferUnderEditAndStoresOnlyOnTheDumpArrow) {
  ClickRow(BankGridOf(1), 7);
  const Bytes stored = ui.workspace.sound_banks[1][7];
  // The instrument's edit buffer is loaded with A010's record, unlike B008, so taking it can be
  // told apart from the stored sound.
  ui.Sim().Receive(msg::SoundDump(0, msg::kEditBuffer, 0, ui.Sim().Sound(0, 9)));
  ui.output.Clear();
  ToolButton("getprgPL")->trigger();
  UiFixture::Settle();
  EXPECT_EQ(Sent(), std::vector<Bytes>{msg::SoundRequest(0, msg::kEditBuffer, 0)});
  EXPECT_EQ(PackEditSound(ui.workspace.edit_sounds, 0), ui.Sim().Sound(0, 9));
  // Getting the current sound fills only the edit slots, leaves B008 stored as it was, and marks
  // the panel "edited".
  EXPECT_EQ(ui.workspace.sound_banks[1][7], stored);
  EXPECT_EQ(Control<QLabel>("EditMark")->text(), "edited");

  // The dump button is what writes the edited record into B008 and its grid name.
  ToolButton("dumpprgPL")->trigger();
  UiFixture::Settle();
  EXPECT_EQ(ui.workspace.sound_banks[1][7], ui.Sim().Sound(0, 9));
  EXPECT_EQ(BankGridOf(1)->Model().Name(7).toStdString(), SoundName(ui.Sim().Sound(0, 9)));
}

TEST_F(SoundWindow, CopyAndPasteWriteTheSoundToTheInstrumentsLocation) {
  ClickRow(BankGridOf(0), 0);
  const Bytes copied = ui.workspace.sound_banks[0][0];
  // Through the grid's pop-up menu.
  QTest::mouseClick(BankGridOf(0)->viewport(), Qt::RightButton, {}, QPoint(10, 10));
  PopupMenus* popups = window->findChild<PopupMenus*>();
  ASSERT_NE(popups, nullptr);
  QMenu* menu = popups->SoundMenu();
  ASSERT_TRUE(menu->isVisible());
  const QList<QAction*> entries = menu->actions();
  EXPECT_TRUE(entries[0]->isEnabled());   // "&Copy Sound"
  // Paste is disabled until something has been copied.
  EXPECT_FALSE(entries[1]->isEnabled());  // "&Paste Sound": nothing copied yet
  entries[0]->trigger();
  menu->hide();
  // After copying, the paste entry's caption includes the copied sound's name, converted as
  // Latin-1. The same caption names the Edit menu entry.
  const QString caption = "&Paste: " + QString::fromLatin1(SoundName(copied).c_str());
  EXPECT_EQ(entries[1]->text(), caption);
  EXPECT_EQ(Entry({"&Edit", caption})->isEnabled(), true);

  ClickRow(BankGridOf(1), 5);
  ASSERT_NE(ui.Sim().Sound(1, 5), copied);
  ui.output.Clear();
  Choose({"&Edit", caption});
  // Paste sends one dump addressed to B006 with the copied bytes. The simulator, the stored bank,
  // the grid, the name box and the edit buffer all follow.
  EXPECT_EQ(Sent(), std::vector<Bytes>{msg::SoundDump(0, 1, 5, copied)});
  EXPECT_EQ(ui.Sim().Sound(1, 5), copied);
  EXPECT_EQ(ui.workspace.sound_banks[1][5], copied);
  EXPECT_EQ(BankGridOf(1)->Model().Name(5).toStdString(), SoundName(copied));
  EXPECT_EQ(Control<QLineEdit>("CurSndT")->text().toStdString(), StatusName(SoundName(copied)));
  EXPECT_EQ(PackEditSound(ui.workspace.edit_sounds, 0), copied);
}

TEST_F(SoundWindow, RightClickMakesTheRowUnderThePointerTheOneTheMenuActsOn) {
  // All sounds are received first, so each stored row equals the instrument's and differs from the
  // init record that Initialize writes.
  Choose({"&Midi", "&Get Data", "All S&ound Data"});
  PopupMenus* popups = window->findChild<PopupMenus*>();
  struct Case {
    const char* what;
    int current_bank;
    int current_row;
    int clicked_bank;
    int clicked_row;
  };
  // The last case clicks the row its grid still had current while the other grid held the location.
  for (const Case c : {Case{"other row", 0, 3, 0, 6}, Case{"other grid", 0, 3, 1, 9}, Case{"grid's old row", 1, 2, 0, 3}}) {
    SCOPED_TRACE(c.what);
    ClickRow(BankGridOf(c.current_bank), c.current_row);
    ui.output.Clear();
    RightClickRow(BankGridOf(c.clicked_bank), c.clicked_row);
    // The same request a left click makes.
    EXPECT_EQ(Sent().back(), msg::SoundRequest(0, c.clicked_bank, c.clicked_row));
    ASSERT_TRUE(popups->SoundMenu()->isVisible());
    MenuEntry(popups->SoundMenu(), "Initialize")->trigger();
    popups->SoundMenu()->hide();
    UiFixture::Settle();
    EXPECT_EQ(ui.workspace.sound_banks[c.clicked_bank][c.clicked_row], InitSound());
    // Whenever the clicked row is not the current one, the current row must keep the instrument's
    // record, proving Initialize acted on the clicked row.
    if (c.current_bank != c.clicked_bank || c.current_row != c.clicked_row) {
      EXPECT_EQ(ui.workspace.sound_banks[c.current_bank][c.current_row], ui.Sim().Sound(c.current_bank, c.current_row));
    }
    // One look for the current row: only the clicked grid shows a row.
    EXPECT_EQ(BankGridOf(c.clicked_bank)->selectionModel()->selectedRows(), QModelIndexList{BankGridOf(c.clicked_bank)->model()->index(c.clicked_row, 0)});
    EXPECT_TRUE(BankGridOf(1 - c.clicked_bank)->selectionModel()->selectedRows().isEmpty());
    EXPECT_FALSE(BankGridOf(1 - c.clicked_bank)->Model().Bold().isValid());
  }
}

// Clicking label sv59 opens the PlayPar chooser. Each of the four closings must hide it, send
// nothing and leave the label's caption.
TEST_F(SoundWindow, PlayParameterChooserClosesWithoutChoosingAndCutsNoText) {
  auto* chooser = Control<QListWidget>("PlayPar");
  auto* panel = Control<QLabel>("sv59");
  const QString caption = panel->text();
  for (const QString how : {"Escape", "Tab", "Alt+letter", "click elsewhere"}) {
    SCOPED_TRACE(how.toStdString());
    QTest::mouseClick(panel, Qt::LeftButton);
    UiFixture::Settle();
    ASSERT_TRUE(chooser->isVisible());
    // Moving the highlight to row 7 means a closing that chose would change the caption.
    chooser->setCurrentRow(7);
    if (how == "Escape") QTest::keyClick(chooser, Qt::Key_Escape);
    if (how == "Tab") QTest::keyClick(chooser, Qt::Key_Tab);
    if (how == "Alt+letter") QTest::keyClick(chooser, Qt::Key_F, Qt::AltModifier);
    // Through the window system, where a click outside a pop-up closes it.
    if (how == "click elsewhere") {
      // The click goes to the window handle, 40 pixels above the panel in window coordinates.
      QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, window->mapFromGlobal(panel->mapToGlobal(QPoint(0, -40))));
    }
    UiFixture::Settle();
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(panel->text(), caption);
  }
  // Every entry's text must fit the viewport width less 4 pixels, so no entry is cut.
  for (int row = 0; row < chooser->count(); ++row) {
    EXPECT_LE(chooser->fontMetrics().horizontalAdvance(chooser->item(row)->text()),
              chooser->viewport()->width() - 4)
        << chooser->item(row)->text().toStdString();
  }
}

// A rename is sent to the instrument's slot, so selecting the row again
// brings back the new name, not the instrument's old one.
TEST_F(SoundWindow, ARenameReachesTheInstrumentsSlotSoSelectingTheRowAgainKeepsIt) {
  Choose({"&Midi", "&Get Data", "All S&ound Data"});
  ClickRow(BankGridOf(0), 6);
  ui.output.Clear();
  const QString before = BankGridOf(0)->Model().Name(6);
  Rename("Night Pad");
  // The record pads the name to 16 characters: nine for "Night Pad" and seven blanks.
  EXPECT_EQ(BankGridOf(0)->Model().Name(6), "Night Pad       ");
  EXPECT_EQ(Control<QLabel>("StatA")->text(), "Renamed A007 to Night Pad");
  // A007 is bank A row 6 shown one-based. The rename sends one dump of the whole renamed record to
  // that slot.
  EXPECT_EQ(Sent(), std::vector<Bytes>{msg::SoundDump(0, msg::kBankA, 6, ui.workspace.sound_banks[0][6])});
  EXPECT_EQ(ui.Sim().Sound(0, 6), ui.workspace.sound_banks[0][6]);

  // Leaving the row and entering it again requests the slot anew. The name survives because the
  // instrument now holds it.
  ClickRow(BankGridOf(0), 9);
  ClickRow(BankGridOf(0), 6);
  EXPECT_EQ(BankGridOf(0)->Model().Name(6), "Night Pad       ");
  EXPECT_EQ(Control<QLineEdit>("CurSndT")->text(), "Night Pad");
  EXPECT_EQ(SoundName(ui.workspace.sound_banks[0][6]), "Night Pad       ");

  // The rename is an undo step named after the slot.
  Choose({"&Edit", "Undo Rename A007"});
  EXPECT_EQ(BankGridOf(0)->Model().Name(6), before);
}

// Off line the rename stays in the program; when the instrument later answers
// the old name, the row keeps the new one and the status line says so.
TEST_F(SoundWindow, ARenameTheInstrumentHasNotTakenKeepsTheNewNameAndSaysWhatTheInstrumentHolds) {
  Choose({"&Midi", "&Get Data", "All S&ound Data"});
  ClickRow(BankGridOf(0), 6);
  const Bytes instruments = ui.Sim().Sound(0, 6);
  const std::string old_name = StatusName(SoundName(instruments));
  // The entry toggles off line editing. It is chosen again further down to go back on line.
  Choose({"&Options", "OFF LINE Editing"});
  ui.output.Clear();
  Rename("Night Pad");
  // Off line, the rename sends nothing. The status line names the instrument's old name.
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Control<QLabel>("StatA")->text().toStdString(),
            "Renamed A007 to Night Pad; the instrument still holds " + old_name + " (OFF LINE)");

  Choose({"&Options", "OFF LINE Editing"});
  ClickRow(BankGridOf(0), 9);
  // Back on line, entering the row again brings the instrument's old record. The row, name box and
  // edit buffer keep the new name, and the status line says what the instrument holds.
  ClickRow(BankGridOf(0), 6);
  EXPECT_EQ(BankGridOf(0)->Model().Name(6), "Night Pad       ");
  EXPECT_EQ(Control<QLineEdit>("CurSndT")->text(), "Night Pad");
  EXPECT_EQ(SoundName(PackEditSound(ui.workspace.edit_sounds, 0)), "Night Pad       ");
  EXPECT_EQ(Control<QLabel>("StatA")->text().toStdString(),
            "A007 keeps the name Night Pad; the instrument still holds " + old_name);
  // Nothing is written to the instrument without the user asking.
  EXPECT_EQ(ui.Sim().Sound(0, 6), instruments);
}

// The box holds the name without the blanks that pad it in the record, so End
// and typing extend it; the record takes it padded to 16 again.
TEST_F(SoundWindow, TheNameBoxShowsTheNameUnpaddedSoEndAndTypingExtendIt) {
  ClickRow(BankGridOf(0), 6);
  const std::string name = StatusName(SoundName(ui.workspace.sound_banks[0][6]));
  // The name must be shorter than 15 characters so one more character still leaves room in the
  // 16-character record.
  ASSERT_LT(name.size(), 15u);
  auto* box = Control<QLineEdit>("CurSndT");
  EXPECT_EQ(box->text().toStdString(), name);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_End);
  QTest::keyClicks(box, "b");
  QTest::keyClick(box, Qt::Key_Return);
  // The record takes the extended name padded back to 16. A 9-character name plus "b" gets 6
  // blanks.
  EXPECT_EQ(SoundName(ui.workspace.sound_banks[0][6]), (name + "b").append(15 - name.size(), ' '));
}

TEST_F(SoundWindow, OffLineEditingSendsNothingAndShowsTheStoredSound) {
  // B004 is given A041's record, which differs from the instrument's B004. Showing the stored
  // sound can then be told from showing the instrument's.
  ui.workspace.sound_banks[1][3] = ui.Sim().Sound(0, 40);
  Choose({"&Options", "OFF LINE Editing"});
  ASSERT_TRUE(ui.workspace.off_line);

  ClickRow(BankGridOf(1), 3);
  ToolButton("getprgPL")->trigger();
  UiFixture::Settle();
  // Off line, neither the click nor the get button sends anything. The box and edit buffer take
  // the stored record.
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Control<QLineEdit>("CurSndT")->text().toStdString(), StatusName(SoundName(ui.Sim().Sound(0, 40))));
  EXPECT_EQ(PackEditSound(ui.workspace.edit_sounds, 0), ui.Sim().Sound(0, 40));
  // Get Data is disabled off line and enabled again when off line editing is turned off.
  EXPECT_FALSE(Entry({"&Midi", "&Get Data"})->isEnabled());

  Choose({"&Options", "OFF LINE Editing"});
  EXPECT_TRUE(Entry({"&Midi", "&Get Data"})->isEnabled());
}

TEST_F(SoundWindow, InitializeEntriesResetTheirBanksAndKeepTheLocation) {
  struct Case {
    const char* entry;
    bool bank_a;
    bool bank_b;
  };
  for (const Case c : {Case{"Sound Bank A", true, false}, Case{"Sound Bank B", false, true},
                       Case{"Sound Bank A + B", true, true}}) {
    SCOPED_TRACE(c.entry);
    // All sounds are received again each case, so a bank reset by the previous case does not pass
    // for a kept one. Rows 0, 9 and 127 are sampled.
    Choose({"&Midi", "&Get Data", "All S&ound Data"});
    ClickRow(BankGridOf(1), 9);
    Choose({"&File", "Initialize", c.entry});
    for (int bank = 0; bank < kBankCount; ++bank) {
      const bool reset = bank == 0 ? c.bank_a : c.bank_b;
      for (int row : {0, 9, 127}) {
        const Bytes expected = reset ? InitSound() : ui.Sim().Sound(bank, row);
        EXPECT_EQ(ui.workspace.sound_banks[bank][row], expected);
        EXPECT_EQ(BankGridOf(bank)->Model().Name(row).toStdString(), SoundName(expected));
      }
    }
    // The location B010 chosen before the entry stays current.
    EXPECT_EQ(ui.workspace.current_bank, 1);
    EXPECT_EQ(ui.workspace.current_sound, 9);
  }
  EXPECT_FALSE(Entry({"&File", "Initialize", "Multi Bank"})->isEnabled());
}

TEST_F(SoundWindow, LoadSingleSoundFromTheMenuLoadsIntoRowZeroAndSendsIt) {
  const Bytes sound = ui.Sim().Sound(1, 77);
  const auto file = ui.workspace.data_dir / "one.zss";
  // The file holds a dump addressed to B078. Loading still places it at row 0 of the current bank,
  // bank 1.
  ASSERT_TRUE(WriteFileAtomically(file, msg::SoundDump(0, 1, 77, sound)));
  // The fixture's file dialog answers with this path.
  ui.dialogs.answers = {file};
  ui.workspace.current_bank = 1;

  Choose({"&File", "Load Single Sound"});
  EXPECT_EQ(BankGridOf(1)->SelectedRow(), 0);
  EXPECT_EQ(ui.workspace.sound_banks[1][0], sound);
  EXPECT_EQ(BankGridOf(1)->Model().Name(0).toStdString(), SoundName(sound));
  // The selection itself sent nothing; the loaded sound went to the edit buffer.
  EXPECT_EQ(Sent(), std::vector<Bytes>{msg::SoundDump(0, msg::kEditBuffer, 0, sound)});
  EXPECT_EQ(ui.Sim().SoundEditBuffer(), sound);
}

TEST_F(SoundWindow, StatusFieldsFollowTheEditPathAndTheKeyboard) {
  // SendParameter through the edit path sets status field A to the parameter's number, name and
  // shown value. Observers drive status field B and the keyboard level bar.
  ui.edit_path.SendParameter(13, 52);
  EXPECT_EQ(Control<QLabel>("StatA")->text(), " [13] Osc 2 Semitone = -12");
  ui.edit_path.SendParameter(27, 8);
  EXPECT_EQ(Control<QLabel>("StatA")->text(), QString::fromUtf8(" [27] Wave 1 Start Phase = 23\u00BA"));
  ui.observers.StatusTextB("B");
  EXPECT_EQ(Control<QLabel>("StatB")->text(), "B");
  ui.observers.KeyboardLevel(90);
  EXPECT_EQ(Control<QProgressBar>("pbar")->value(), 90);
}

TEST_F(SoundWindow, TypedCharactersDoNotMoveTheGrid) {
  ClickRow(BankGridOf(0), 3);
  ui.output.Clear();
  // Typed letters and digits in the grid neither move the selection nor send anything.
  QTest::keyClicks(BankGridOf(0), "b1");
  UiFixture::Settle();
  EXPECT_EQ(BankGridOf(0)->SelectedRow(), 3);
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace vexlo::test
