/*
 * Tests the Multi-mode sound selection window on top of the main-window fixture, with bank 1 entry
 * 5 renamed. Clicking an entry sends bank then sound for the current instrument. That updates
 * edit_multi, the Multi panel's instrument name and menu entry, and the simulator's multi edit
 * buffer. Opening the window only selects the instrument's present sound and sends nothing.
 */
#include "windows/multi/sound_select_window.h"

#include <QListWidget>

#include "core/sound_record.h"
#include "midi/messages.h"
#include "multi/multi_record.h"
#include "ui/main_window_fixture.h"
#include "windows/multi/multi_panel.h"

namespace vexlo::test {
namespace {

class SoundSelectTest : public MainWindowTest {
 protected:
  SoundSelectTest() {
    // Switches the main window to Multi mode through its menu before any test runs.
    Choose({"Mo&de", "Multi"});
    Bytes sound = ui.workspace.sound_banks[1][5];
    // The new name fills the name bytes of bank 1, entry 5, padded with spaces as the entry texts
    // below show.
    sound.replace(kNameOffset, kNameLength, "Glass Bells     ");
    ui.workspace.sound_banks[1][5] = sound;
    // Tells observers the banks changed, so lists built afterwards carry the new name.
    ui.observers.BanksInstalled();
  }
  void Open() {
    select.show();
    UiFixture::Settle();
    // Clears what showing the window sent, so Sent() holds only what the test does.
    ui.output.Clear();
  }
  static void ClickEntry(QListWidget* list, int row) {
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    UiFixture::Settle();
  }

  SoundSelectWindow select{ui.Context()};
};

TEST_F(SoundSelectTest, AnEntryGivesTheCurrentInstrumentItsSound) {
  ui.workspace.current_instrument = 3;
  Open();
  // Bank 1, index 5 is listed as "B006", numbered from one.
  EXPECT_EQ(select.List(1)->item(5)->text(), "B006  Glass Bells     ");
  ClickEntry(select.List(1), 5);
  // Bank goes out before sound, both addressed to instrument 3.
  EXPECT_EQ(Sent(), (std::vector<Bytes>{msg::MultiParameterChange(0, 3, kInstBank, 1),
                                        msg::MultiParameterChange(0, 3, kInstSound, 5)}));
  EXPECT_EQ(ui.workspace.edit_multi[MultiInstrumentByte(3, kInstBank)], 1);
  EXPECT_EQ(ui.workspace.edit_multi[MultiInstrumentByte(3, kInstSound)], 5);
  EXPECT_EQ(window->Multi()->InstrumentName(3), " B006  Glass Bells     ");
  // The menu entry counts instruments from one, so instrument 3 reads "Inst (4)".
  EXPECT_EQ(window->Multi()->InstrumentMenuEntry(3), "Inst (4)  B006  Glass Bells     ");
  // The simulated device holds the same two bytes, so the sent messages reached it.
  const Bytes& played = ui.Sim().MultiEditBuffer();
  EXPECT_EQ(ByteAt(played, MultiInstrumentByte(3, kInstBank)), 1);
  EXPECT_EQ(ByteAt(played, MultiInstrumentByte(3, kInstSound)), 5);
}

TEST_F(SoundSelectTest, OpeningSelectsTheInstrumentsSoundWithoutSending) {
  ui.workspace.edit_multi[MultiInstrumentByte(6, kInstBank)] = 1;
  ui.workspace.edit_multi[MultiInstrumentByte(6, kInstSound)] = 100;
  ui.workspace.current_instrument = 6;
  Open();
  // Only bank 1's list selects row 100; bank 0's list keeps no selection.
  EXPECT_EQ(select.List(1)->currentRow(), 100);
  EXPECT_TRUE(select.List(0)->selectedItems().isEmpty());
  // Another instrument, another selection; a sound beyond the bank selects nothing.
  select.hide();
  ui.workspace.current_instrument = 2;
  // Sound 200 lies beyond the bank's rows, so neither list selects anything and nothing is sent.
  ui.workspace.edit_multi[MultiInstrumentByte(2, kInstSound)] = 200;
  Open();
  EXPECT_TRUE(select.List(0)->selectedItems().isEmpty());
  EXPECT_TRUE(select.List(1)->selectedItems().isEmpty());
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace vexlo::test
