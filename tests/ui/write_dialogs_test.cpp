/*
 * Tests the sound and multi write dialogs as the main window's toolbar opens them. The fixture
 * answers window-open requests by showing its own dialog members, so triggering writeS or writeM
 * opens the matching dialog. Each test sets bank, location and name, clicks oks or scl, and then
 * checks the workspace banks, the bank grids, the simulated instrument from ui.Sim() and the dump
 * messages sent. Output is cleared before the action, so Sent() holds only what the write
 * produced.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/texts.h"
#include "midi/messages.h"
#include "multi/edit_multi.h"
#include "multi/multi_record.h"
#include "ui/main_window_fixture.h"
#include "windows/midi/write_multi_dialog.h"
#include "windows/midi/write_sound_dialog.h"

namespace vexlo::test {
namespace {

// The main window with the write dialogs its toolbar asks for, opened as the
// application opens them.
class WriteDialogs : public MainWindowTest {
 protected:
  WriteDialogs() {
    // Members are built before this body runs, so the lambda can refer to both dialogs.
    QObject::connect(&ui.Context().windows, &WindowRequests::OpenRequested, [this](WindowId id) {
      QWidget* dialog = id == WindowId::kWriteSound   ? static_cast<QWidget*>(&sound_dialog)
                        : id == WindowId::kWriteMulti ? static_cast<QWidget*>(&multi_dialog)
                                                      : nullptr;
      // A request for any other window fails the test; ASSERT returns only from the lambda.
      ASSERT_NE(dialog, nullptr) << WindowName(id);
      dialog->show();
      // Waits until the dialog is on screen, so the test's key and mouse events reach it.
      ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    });
  }

  template <typename T>
  static T* Part(QWidget& dialog, const char* name) {
    // Uses EXPECT rather than ASSERT because the function returns a value; a missing part records
    // a failure and yields null.
    T* part = dialog.findChild<T*>(name);
    EXPECT_NE(part, nullptr) << name;
    return part;
  }

  // Types over the name, which the dialog opens selected.
  static void TypeName(QWidget& dialog, const QString& text) {
    auto* box = Part<QLineEdit>(dialog, "sper");
    // Selecting all makes the first typed character replace the name.
    box->selectAll();
    for (const QChar c : text) {
      // Key events that carry characters no key of the test's keyboard has.
      QTest::sendKeyEvent(QTest::Click, box, c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown,
                          QString(c), Qt::NoModifier);
    }
  }

  static void Click(QWidget& dialog, const char* button) {
    QTest::mouseClick(Part<QPushButton>(dialog, button), Qt::LeftButton);
    // Lets the dialog's effects finish before the test checks them.
    UiFixture::Settle();
  }

  WriteSoundDialog sound_dialog{ui.Context()};
  WriteMultiDialog multi_dialog{ui.Context()};
};

TEST_F(WriteDialogs, SoundUnderANewNameReachesBankGridAndInstrument) {
  // Row 6 is the seventh location of bank A.
  ClickRow(BankGridOf(0), 6);  // A007, taken from the instrument
  ui.output.Clear();
  ToolButton("writeS")->trigger();
  ASSERT_TRUE(sound_dialog.isVisible());
  EXPECT_TRUE(sound_dialog.isModal());
  EXPECT_EQ(sound_dialog.windowTitle(), "Write Sound 1 to MicroWave.");
  EXPECT_EQ(Part<QLineEdit>(sound_dialog, "sper")->text().toStdString(), SoundName(ui.Sim().Sound(0, 6)));
  auto* bank = Part<QComboBox>(sound_dialog, "Combo2");
  auto* location = Part<QComboBox>(sound_dialog, "Combo1");
  EXPECT_EQ(bank->currentIndex(), 0);
  EXPECT_EQ(location->currentIndex(), 6);
  // A location's label is its code, two spaces, then the stored name.
  EXPECT_EQ(location->itemText(6).toStdString(), "A007  " + SoundName(ui.workspace.sound_banks[0][6]));

  bank->setCurrentIndex(1);
  // Choosing bank B refills the list with its 128 locations, so index 99 is B100.
  EXPECT_EQ(location->count(), 128);
  EXPECT_EQ(location->itemText(99).toStdString(), "B100  " + SoundName(ui.workspace.sound_banks[1][99]));
  location->setCurrentIndex(99);
  TypeName(sound_dialog, "Glass Bells");
  Click(sound_dialog, "oks");

  EXPECT_FALSE(sound_dialog.isVisible());
  const Bytes& record = ui.workspace.sound_banks[1][99];
  // Names are stored padded with spaces to 16 characters: 11 letters plus 5 spaces.
  EXPECT_EQ(SoundName(record), "Glass Bells     ");
  EXPECT_EQ(BankGridOf(1)->Model().Name(99), "Glass Bells     ");
  EXPECT_EQ(SoundName(PackEditSound(ui.workspace.edit_sounds, 0)), "Glass Bells     ");
  EXPECT_EQ(ui.Sim().Sound(1, 99), record);
  // The write sends exactly one sound dump, for bank 1 location 99, carrying the stored record.
  EXPECT_EQ(Sent(), std::vector<Bytes>{msg::SoundDump(0, 1, 99, record)});
  // The sound under edit is A007's with its new name.
  EXPECT_EQ(record.substr(0, kNameOffset), ui.Sim().Sound(0, 6).substr(0, kNameOffset));

  // Written back to its own place, the name box says so too.
  ToolButton("writeS")->trigger();
  EXPECT_EQ(bank->currentIndex(), 0);
  EXPECT_EQ(location->currentIndex(), 6);
  TypeName(sound_dialog, "Renamed Here");
  Click(sound_dialog, "oks");
  EXPECT_EQ(SoundName(ui.Sim().Sound(0, 6)), "Renamed Here    ");
  EXPECT_EQ(BankGridOf(0)->Model().Name(6), "Renamed Here    ");
  // The current sound's name box shows the name without its padding.
  EXPECT_EQ(Control<QLineEdit>("CurSndT")->text(), "Renamed Here");

  // Opened again, its list shows the name written while it was closed.
  ToolButton("writeS")->trigger();
  EXPECT_EQ(location->count(), 128);
  // Reopening rebuilds the list, so it shows the name written in the previous round.
  EXPECT_EQ(location->itemText(6).toStdString(), "A007  Renamed Here    ");
  EXPECT_EQ(location->currentIndex(), 6);
  Click(sound_dialog, "scl");
}

TEST_F(WriteDialogs, TypedNamesTooLongOrBeyondLatin1NeverCorruptTheRecord) {
  const struct {
    QString typed;
    std::string name;
  } cases[] = {
      {"Seventeen letters", "Seventeen letter"},  // the box takes 16
      {QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC" "5"), "Caf? ?5         "},
  };
  for (const auto& c : cases) {
    ui.output.Clear();
    ToolButton("writeS")->trigger();
    Part<QComboBox>(sound_dialog, "Combo1")->setCurrentIndex(3);
    TypeName(sound_dialog, c.typed);
    Click(sound_dialog, "oks");
    const Bytes& record = ui.workspace.sound_banks[0][3];
    EXPECT_EQ(SoundName(record), c.name);
    EXPECT_EQ(ui.Sim().Sound(0, 3), record);
    ASSERT_EQ(Sent().size(), 1u);
    // Every byte from index 7 up to the one before the last must be 7-bit.
    for (std::size_t i = 7; i + 1 < Sent()[0].size(); ++i) EXPECT_LT(ByteAt(Sent()[0], i), 0x80) << i;
  }
}

TEST_F(WriteDialogs, CancelWritesNothing) {
  const SoundBanks before = ui.workspace.sound_banks;
  ToolButton("writeS")->trigger();
  TypeName(sound_dialog, "Not written");
  Click(sound_dialog, "scl");
  EXPECT_FALSE(sound_dialog.isVisible());
  // After cancel, the banks are unchanged and nothing has been sent.
  EXPECT_EQ(ui.workspace.sound_banks, before);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(WriteDialogs, InMultiModeTheInstrumentsOwnLocationIsOffered) {
  ToolButton("MmodePL")->trigger();
  UiFixture::Settle();
  ui.workspace.current_instrument = 2;
  // Instrument 2, shown as Sound 3, points at bank 1 location 40, which holds a copy of A013's
  // record, so the dialog opens there with that name.
  ui.workspace.edit_multi[MultiInstrumentByte(2, kInstBank)] = 1;
  ui.workspace.edit_multi[MultiInstrumentByte(2, kInstSound)] = 40;
  ui.workspace.sound_banks[1][40] = ui.Sim().Sound(0, 12);
  // This menu choice makes the edited sound the current instrument's, as the title and the packed
  // record checked below require.
  Choose({"Mo&de", "&Edit Sound In Multi"});
  ui.output.Clear();

  ToolButton("writeS")->trigger();
  EXPECT_EQ(sound_dialog.windowTitle(), "Write Sound 3 to MicroWave.");
  EXPECT_EQ(Part<QComboBox>(sound_dialog, "Combo2")->currentIndex(), 1);
  EXPECT_EQ(Part<QComboBox>(sound_dialog, "Combo1")->currentIndex(), 40);
  EXPECT_EQ(Part<QLineEdit>(sound_dialog, "sper")->text().toStdString(), SoundName(ui.Sim().Sound(0, 12)));
  TypeName(sound_dialog, "Inst Three");
  Click(sound_dialog, "oks");
  EXPECT_EQ(SoundName(ui.Sim().Sound(1, 40)), "Inst Three      ");
  // The written record is instrument 2's edit sound, packed.
  EXPECT_EQ(ui.Sim().Sound(1, 40), PackEditSound(ui.workspace.edit_sounds, 2));
}

TEST_F(WriteDialogs, MultiUnderANewNameReachesBankGridAndInstrument) {
  ToolButton("MmodePL")->trigger();
  UiFixture::Settle();
  ClickRow(Grid("MlGrid"), 4);  // multi 005, taken from the instrument
  // The volume changed in the edit multi must reach the written record, as checked below.
  ui.workspace.edit_multi[MultiInstrumentByte(1, kInstVolume)] = 77;
  ui.output.Clear();

  ToolButton("writeM")->trigger();
  ASSERT_TRUE(multi_dialog.isVisible());
  EXPECT_EQ(multi_dialog.windowTitle(), "Write Multi 5 to MicroWave.");
  EXPECT_EQ(Part<QLineEdit>(multi_dialog, "sper")->text().toStdString(), MultiName(ui.Sim().Multi(4)));
  auto* location = Part<QComboBox>(multi_dialog, "Combo1");
  EXPECT_EQ(location->currentIndex(), 4);
  // Multi locations are labelled 1 to 128, with no bank letter.
  EXPECT_EQ(location->itemText(127).toStdString(), "128  " + MultiName(ui.workspace.multi_bank[127]));
  location->setCurrentIndex(100);
  TypeName(multi_dialog, "Split Live");
  Click(multi_dialog, "oks");

  EXPECT_FALSE(multi_dialog.isVisible());
  const Bytes& record = ui.workspace.multi_bank[100];
  EXPECT_EQ(MultiName(record), "Split Live      ");
  EXPECT_EQ(ByteAt(record, MultiInstrumentByte(1, kInstVolume)), 77);
  EXPECT_EQ(Grid("MlGrid")->Model().Name(100), "Split Live      ");
  EXPECT_EQ(ui.Sim().Multi(100), record);
  // One multi dump is sent, to multi location 100, carrying the stored record.
  EXPECT_EQ(Sent(), std::vector<Bytes>{msg::MultiDump(0, msg::kMultiLocation, 100, record)});

  // Written back to its own place, the multi's name box says so too.
  ToolButton("writeM")->trigger();
  EXPECT_EQ(location->currentIndex(), 4);
  TypeName(multi_dialog, "Own Place");
  Click(multi_dialog, "oks");
  EXPECT_EQ(MultiName(ui.Sim().Multi(4)), "Own Place       ");
  EXPECT_EQ(Grid("MlGrid")->Model().Name(4), "Own Place       ");
  // The current multi's name box keeps the padding, unlike the sound's.
  EXPECT_EQ(Control<QLineEdit>("CurMltT")->text(), "Own Place       ");
}

}  // namespace
}  // namespace vexlo::test
