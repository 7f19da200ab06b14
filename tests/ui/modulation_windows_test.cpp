/*
 * Tests the sound windows that route modulation, the modulation matrix and the modifiers, plus the
 * captions of four catalog windows in multi mode. RoutingWindowTest selects a sound and clears the
 * output so each test sees only its own messages; Choose opens a panel's popup list and clicks one
 * entry. Tests then compare the parameter changes sent, the values stored in column 0 of
 * edit_sounds, the panel texts, the undo history and the simulated instrument's edit buffer.
 */
#include <gtest/gtest.h>

#include <QSlider>
#include <QTest>

#include "app/window_catalog.h"
#include "midi/messages.h"
#include "ui/ui_fixture.h"
#include "widgets/panel_label.h"
#include "widgets/popup_list.h"
#include "windows/parameter_control.h"
#include "windows/sound/modulation_windows.h"

namespace vexlo::test {
namespace {

// Parameter change for p with value v, built with 0 for both leading arguments, as the window's
// messages are expected to be.
Bytes Change(int p, int v) { return msg::SoundParameterChange(0, 0, p, v); }

class RoutingWindowTest : public ::testing::Test {
 protected:
  RoutingWindowTest() {
    // Selecting sound (0, 5) and settling lets its traffic end before the clear, so tests start
    // with an empty output.
    fx.edit_path.SelectSound(0, 5);
    UiFixture::Settle();
    fx.output.Clear();
  }
  int Stored(int p) const { return fx.workspace.edit_sounds[p][0]; }
  std::vector<Bytes> TakeSent() {
    std::vector<Bytes> sent = fx.output.Sent();
    fx.output.Clear();
    return sent;
  }
  // Clicks the panel of p and the entry `index` of the list that pops up.
  void Choose(RoutingWindow& window, int p, int chooser, int index) {
    QTest::mouseClick(window.Panel(p), Qt::LeftButton);
    PopupList* list = window.Chooser(chooser);
    ASSERT_TRUE(list->isVisible());
    // The popup opens on the row of the stored value.
    EXPECT_EQ(list->currentRow(), Stored(p));
    // Clicked at the centre of the item's rectangle in viewport coordinates; choosing closes the
    // list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(index)).center());
    EXPECT_FALSE(list->isVisible());
  }

  UiFixture fx;
};

TEST_F(RoutingWindowTest, MatrixSlotsSendTheirOwnParametersFromTheFirstToTheLast) {
  ModulationMatrixWindow window(fx.Context());
  window.show();
  UiFixture::Settle();
  const struct {
    int slot;
    int source;
    int destination;
  } cases[] = {{0, 5, 9}, {15, 28, 33}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    Choose(window, param::MatrixSource(c.slot), 0, c.source);
    EXPECT_EQ(TakeSent(), std::vector<Bytes>{Change(param::MatrixSource(c.slot), c.source)});
    EXPECT_EQ(window.Panel(param::MatrixSource(c.slot))->text().toStdString(), MatrixSources()[c.source]);
    Choose(window, param::MatrixDestination(c.slot), 1, c.destination);
    EXPECT_EQ(TakeSent(), std::vector<Bytes>{Change(param::MatrixDestination(c.slot), c.destination)});
    QSlider* amount = window.Control(param::MatrixAmount(c.slot))->Slider();
    // Going to 0 first makes setting 127 a real change; the panel shows 127 - 64 = 63, the same
    // offset that makes a stored 64 show as 0 below.
    amount->setValue(0);
    amount->setValue(127);
    EXPECT_EQ(window.Control(param::MatrixAmount(c.slot))->PanelText(), "63");
    // Drops the two slider messages.
    TakeSent();
    // The right button: the source off, the destination "Pitch", the amount 0 (stored 64).
    QTest::mousePress(window.Panel(param::MatrixSource(c.slot)), Qt::RightButton);
    QTest::mousePress(window.Panel(param::MatrixDestination(c.slot)), Qt::RightButton);
    QTest::mousePress(window.findChild<PanelLabel*>(QString("sv%1").arg(param::MatrixAmount(c.slot))), Qt::RightButton);
    EXPECT_EQ(TakeSent(),
              (std::vector<Bytes>{Change(param::MatrixSource(c.slot), 0), Change(param::MatrixDestination(c.slot), 0),
                                  Change(param::MatrixAmount(c.slot), 64)}));
    EXPECT_EQ(window.Panel(param::MatrixSource(c.slot))->text(), " OFF");
    EXPECT_EQ(window.Panel(param::MatrixDestination(c.slot))->text(), "Pitch");
    EXPECT_EQ(window.Control(param::MatrixAmount(c.slot))->PanelText(), "0");
  }
  // The destination list offers no value the parameter cannot hold; one stored anyway shows as its number.
  EXPECT_EQ(window.Chooser(1)->count(), fx.workspace.tables.ParameterMax(param::MatrixDestination(0)) + 1);
  // After settling, bytes 192 to 239 of the instrument's edit buffer match what is stored, so each
  // matrix change reached it.
  UiFixture::Settle();
  const Bytes& playing = fx.Sim().SoundEditBuffer();
  ASSERT_EQ(playing.size(), kRecordSize);
  for (int p = 192; p < 240; ++p) EXPECT_EQ(static_cast<unsigned char>(playing[p]), Stored(p)) << p;
  // 90 is stored directly, with no message; Refresh redraws from the store.
  fx.workspace.edit_sounds[param::MatrixDestination(3)][0] = 90;
  window.Refresh();
  EXPECT_EQ(window.Panel(param::MatrixDestination(3))->text(), "90");
}

TEST_F(RoutingWindowTest, ResetAllThenRestoreBringsTheMatrixBack) {
  ModulationMatrixWindow window(fx.Context());
  // Two values set to differ from what the reset gives, so Restore has something to send.
  fx.workspace.edit_sounds[193][0] = 10;
  fx.workspace.edit_sounds[200][0] = 7;
  window.show();
  UiFixture::Settle();
  std::vector<int> before;
  for (int p = 192; p < 240; ++p) before.push_back(Stored(p));
  QTest::mouseClick(window.findChild<QWidget*>("ResetAll"), Qt::LeftButton);
  // Reset pattern: offsets with (p - 192) % 3 == 1 become 64 and the rest 0; 193 gives 1 and so
  // 64, 200 gives 8 % 3 = 2 and so 0.
  for (int p = 192; p < 240; ++p) EXPECT_EQ(Stored(p), (p - 192) % 3 == 1 ? 64 : 0) << p;
  EXPECT_EQ(window.Control(193)->PanelText(), "0");
  // One message per parameter, 48 in all, changed or not.
  EXPECT_EQ(TakeSent().size(), 48u);
  EXPECT_EQ(fx.workspace.history.UndoName(), "Reset All Modulation Matrix");
  // Activation in between keeps the memory of before the reset; Restore sends what it changes.
  window.Refresh();
  // The Refresh above stands in for an activation.
  QTest::mouseClick(window.findChild<QWidget*>("Restore"), Qt::LeftButton);
  std::vector<Bytes> restored;
  // Only parameters whose earlier value differs from the reset value are expected, in ascending
  // order.
  for (int p = 192; p < 240; ++p) {
    if (before[p - 192] != ((p - 192) % 3 == 1 ? 64 : 0)) restored.push_back(Change(p, before[p - 192]));
  }
  EXPECT_EQ(TakeSent(), restored);
  for (int p = 192; p < 240; ++p) EXPECT_EQ(Stored(p), before[p - 192]) << p;
}

TEST_F(RoutingWindowTest, ModifierTypesChooseBetweenSourceTwoAndTheParameter) {
  ModifiersWindow window(fx.Context());
  window.show();
  UiFixture::Settle();
  using W = ModifiersWindow;
  for (int j : {0, 3}) {
    SCOPED_TRACE(j);
    TakeSent();
    // Type entry 8, "Ramp", hides Source 2 and shows the parameter control; entry 11 swaps them
    // back.
    Choose(window, W::Type(j), 1, 8);
    EXPECT_EQ(TakeSent(), std::vector<Bytes>{Change(W::Type(j), 8)});
    EXPECT_EQ(window.Panel(W::Type(j))->text(), "Ramp");
    EXPECT_FALSE(window.Panel(W::Source2(j))->isVisible());
    EXPECT_TRUE(window.Control(W::Parameter(j))->isVisible());
    Choose(window, W::Type(j), 1, 11);
    EXPECT_TRUE(window.Panel(W::Source2(j))->isVisible());
    EXPECT_FALSE(window.Control(W::Parameter(j))->isVisible());
    // Entry 25 of the source list reads "Modifier 1".
    Choose(window, W::Source2(j), 0, 25);
    EXPECT_EQ(window.Panel(W::Source2(j))->text(), "Modifier 1");
  }
  // Delay time set to 100 so the undo below has a value to bring back.
  window.Control(W::kDelayTime)->Slider()->setValue(100);
  EXPECT_EQ(window.Control(W::kDelayTime)->PanelText(), "100");
  TakeSent();
  QTest::mouseClick(window.findChild<QWidget*>("ResetAll"), Qt::LeftButton);
  const std::vector<Bytes> sent = TakeSent();
  ASSERT_EQ(sent.size(), 18u);
  // The 18 modifier parameters 174 to 191, each set to 0, in ascending order.
  for (int p = 174; p <= 191; ++p) EXPECT_EQ(sent[p - 174], Change(p, 0));
  EXPECT_EQ(window.Panel(W::kDelaySource)->text(), "OFF");
  EXPECT_EQ(window.Panel(W::Type(2))->text(), "Addition");
  EXPECT_EQ(window.Control(W::kDelayTime)->PanelText(), "0");
  // One step takes the whole reset back.
  ASSERT_TRUE(fx.edit_path.Undo());
  UiFixture::Settle();
  EXPECT_EQ(window.Control(W::kDelayTime)->PanelText(), "100");
  EXPECT_EQ(window.Panel(W::Source2(3))->text(), "Modifier 1");
}

TEST_F(RoutingWindowTest, WindowsNameTheirInstrumentInMultiMode) {
  const struct {
    WindowId id;
    const char* sound;
    const char* multi;
  } cases[] = {{WindowId::kWaveEnvelope, "Wave Envelope", "Wave Envelope (Inst 3)"},
               {WindowId::kModulationMatrix, "Modulation Matrix", "Modulation Matrix(Inst 3)"},
               {WindowId::kModifiers, "Modifiers", "Modifiers (Inst 3)"},
               {WindowId::kArpeggiator, "Arpeggiator", "Arpeggiator (Inst 3)"}};
  // Each case holds the exact caption text per window, spacing included.
  for (const auto& c : cases) {
    SCOPED_TRACE(WindowName(c.id));
    EXPECT_EQ(WindowCaption(c.id), c.sound);
    std::unique_ptr<QWidget> window = MakeWindow(c.id, fx.Context());
    // Sound mode with instrument 0 gives the plain caption; multi mode with instrument index 2
    // shows "Inst 3". The caption is set on showing.
    fx.workspace.settings.edit_mode = 0;
    fx.workspace.current_instrument = 0;
    window->show();
    EXPECT_EQ(window->windowTitle(), c.sound);
    window->hide();
    fx.workspace.settings.edit_mode = 1;
    fx.workspace.current_instrument = 2;
    window->show();
    EXPECT_EQ(window->windowTitle(), c.multi);
    window->hide();
  }
  // Showing and hiding these windows sends nothing.
  EXPECT_TRUE(TakeSent().empty());
}

}  // namespace
}  // namespace vexlo::test
