// Restore and Revert Section of the editor windows, with the main window's
// Edit menu and the bytes that reach the instrument.

#include <memory>
#include <vector>

#include <QMenu>
#include <QPushButton>
#include <QSlider>

#include "app/window_catalog.h"
#include "core/sound_record.h"
#include "midi/messages.h"
#include "sound/section_table.h"
#include "sound/wave_envelope_edit.h"
#include "ui/main_window_fixture.h"
#include "windows/parameter_control.h"
#include "windows/sound/envelope_editor.h"
#include "windows/sound/section_editor.h"

namespace vexlo::test {
namespace {

// A change message for parameter p with value v, in instrument column 0.
Bytes Change(int p, int v) { return msg::SoundParameterChange(0, 0, p, v); }

// The instrument's sounds in the working banks, A003 under edit.
class SectionRestoreTest : public MainWindowTest {
 protected:
  // Focuses bank 0's grid, fetches all sound data through the Midi menu, and clicks row 2 so that
  // A003 is under edit. The output is cleared so the tests count only their own traffic.
  SectionRestoreTest() {
    BankGridOf(0)->setFocus();
    Choose({"&Midi", "&Get Data", "All S&ound Data"});
    ClickRow(BankGridOf(0), 2);
    ui.output.Clear();
  }

  // The window comes from MakeWindow, so any id in the catalog works. Waiting until the window is
  // exposed lets later activation and clicks reach it.
  std::unique_ptr<QWidget> Open(WindowId id) {
    std::unique_ptr<QWidget> editor = MakeWindow(id, ui.Context());
    editor->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    UiFixture::Settle();
    return editor;
  }
  // Waits until the window is really active before the test goes on.
  static void Activate(QWidget* editor) {
    editor->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
  }
  // The static_cast assumes the window for this id is a SectionEditor. Use it only with such ids.
  static QSlider* SliderOf(QWidget* editor, int p) { return static_cast<SectionEditor*>(editor)->Control(p)->Slider(); }

  int Stored(int p) const { return ui.workspace.edit_sounds[p][ui.workspace.current_instrument]; }
  // The byte for parameter p in bank 0, slot 2: the stored A003 that Revert Section goes back to.
  int InSlot(int p) const { return ByteAt(ui.workspace.sound_banks[0][2], p); }
  Bytes UnderEdit() const { return PackEditSound(ui.workspace.edit_sounds, ui.workspace.current_instrument); }

  // Clicks every button captioned "Restore". A window without one is left untouched, and the
  // test's value checks then fail.
  static void ClickRestore(QWidget* editor) {
    for (QPushButton* button : editor->findChildren<QPushButton*>()) {
      if (button->text() == "Restore") QTest::mouseClick(button, Qt::LeftButton);
    }
  }
  // The right button on the window's background; the menu it opens stays up.
  static void RightClickBackground(QWidget* editor) {
    // The press at (2, 2) lands on the window's background rather than on a control, so it opens
    // the window's own menu.
    QTest::mousePress(editor, Qt::RightButton, {}, QPoint(2, 2));
    UiFixture::Settle();
  }
  // Records a failure unless the menu exists and is open, and returns null when the menu is
  // missing.
  static QAction* RevertEntry(QMenu* menu) {
    EXPECT_TRUE(menu != nullptr && menu->isVisible());
    return menu != nullptr ? MenuEntry(menu, "Revert Section") : nullptr;
  }

  // The Edit menu's Undo entry as the user sees it when the menu opens.
  QAction* UndoEntry() const {
    // Emitting aboutToShow lets the Edit menu update its entries' text, as it would when opened.
    // The first action is taken to be Undo.
    QMenu* edit = Entry({"&Edit"})->menu();
    emit edit->aboutToShow();
    return edit->actions()[0];
  }
};

// The filter edit and the Osc 1 detune edit happen in different windows. The edited value is 20,
// or 30 when the opening value is already 20, so it always differs. Restore in the filter window
// puts back only parameter 62 and leaves 3 as it was. Undo sends a whole dump of the edit buffer
// rather than a single change.
TEST_F(SectionRestoreTest, RestoreBringsBackTheOpeningValueAfterEditsInAnotherWindowAsOneStep) {
  auto filter = Open(WindowId::kFilter);
  auto osc = Open(WindowId::kOsc1);
  const int opening = Stored(62);
  const int edited = opening == 20 ? 30 : 20;
  SliderOf(filter.get(), 62)->setValue(edited);
  Activate(osc.get());
  QSlider* detune = SliderOf(osc.get(), 3);
  detune->setValue(detune->value() == 0 ? 1 : 0);
  const int detuned = Stored(3);
  Activate(filter.get());
  ui.output.Clear();

  ClickRestore(filter.get());
  EXPECT_EQ(Stored(62), opening);
  EXPECT_EQ(Stored(3), detuned);
  EXPECT_EQ(Sent(), std::vector<Bytes>{Change(62, opening)});
  EXPECT_EQ(UndoEntry()->text(), "Undo Restore FILTER 1 && 2");
  // Nothing left to restore adds no step.
  ui.output.Clear();
  ClickRestore(filter.get());
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(UndoEntry()->text(), "Undo Restore FILTER 1 && 2");

  UndoEntry()->trigger();
  UiFixture::Settle();
  EXPECT_EQ(Stored(62), edited);
  EXPECT_EQ(SliderOf(filter.get(), 62)->value(), edited);
  EXPECT_EQ(Sent(), std::vector<Bytes>{msg::SoundDump(0, msg::kEditBuffer, 0, UnderEdit())});

  // Another sound under edit is what Restore goes back to from then on.
  ClickRow(BankGridOf(0), 7);
  const int selected = Stored(62);
  Activate(filter.get());
  SliderOf(filter.get(), 62)->setValue(selected == 20 ? 30 : 20);
  ClickRestore(filter.get());
  EXPECT_EQ(Stored(62), selected);
}

// Revert Section is disabled until the section differs from the stored slot. After edits to 62 and
// 63, plus one to parameter 3 outside the section, it sends changes for 62 and 63 only, in that
// order, as a single undo step. Undoing it restores the whole edited record and sends it as one
// dump.
TEST_F(SectionRestoreTest, RevertSectionSetsTheSectionToTheStoredSlotAsOneStepThatUndoTakesBack) {
  auto filter = Open(WindowId::kFilter);
  auto* menu = filter->findChild<QMenu*>("SectionMenu");
  RightClickBackground(filter.get());
  EXPECT_FALSE(RevertEntry(menu)->isEnabled());
  menu->close();

  SliderOf(filter.get(), 62)->setValue(InSlot(62) == 20 ? 30 : 20);
  SliderOf(filter.get(), 63)->setValue(InSlot(63) == 20 ? 30 : 20);
  // An edit outside the section stays.
  ui.edit_path.SendParameter(3, InSlot(3) == 0 ? 1 : 0);
  const Bytes edited = UnderEdit();
  RightClickBackground(filter.get());
  QAction* revert = RevertEntry(menu);
  ASSERT_TRUE(revert->isEnabled());
  ui.output.Clear();
  revert->trigger();
  menu->close();
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Change(62, InSlot(62)), Change(63, InSlot(63))}));
  EXPECT_EQ(SliderOf(filter.get(), 62)->value(), InSlot(62));
  EXPECT_NE(Stored(3), InSlot(3));
  EXPECT_EQ(UndoEntry()->text(), "Undo Revert FILTER 1 && 2 section");

  ui.output.Clear();
  UndoEntry()->trigger();
  UiFixture::Settle();
  EXPECT_EQ(UnderEdit(), edited);
  EXPECT_EQ(Sent(), std::vector<Bytes>{msg::SoundDump(0, msg::kEditBuffer, 0, edited)});
}

// In Multi mode, a right click on the background opens the main window's "Instrum" menu instead.
// That menu holds kInstrumentCount instrument entries, then a separator, then Revert Section,
// which behaves as in single mode.
TEST_F(SectionRestoreTest, InMultiModeRevertSectionFollowsTheInstrumentSwitchMenu) {
  window->SwitchMode(1);
  ClickRow(BankGridOf(0), 2);
  auto filter = Open(WindowId::kFilter);
  SliderOf(filter.get(), 62)->setValue(InSlot(62) == 20 ? 30 : 20);

  RightClickBackground(filter.get());
  auto* instruments = window->findChild<QMenu*>("Instrum");
  ASSERT_TRUE(instruments->isVisible());
  const QList<QAction*> entries = instruments->actions();
  ASSERT_EQ(entries.size(), kInstrumentCount + 2);
  EXPECT_TRUE(entries[kInstrumentCount]->isSeparator());
  ASSERT_EQ(entries.back()->text(), "Revert Section");
  entries.back()->trigger();
  instruments->close();
  EXPECT_EQ(Stored(62), InSlot(62));
  EXPECT_EQ(UndoEntry()->text(), "Undo Revert FILTER 1 && 2 section");
}

// Every window with Restore: a parameter and two values it can show, to
// edit it elsewhere away from the sound's own value.
struct WindowWithRestore {
  // The window, the parameter it edits, and two values, at least one of which differs from any
  // opening value.
  WindowId id;
  int p;
  int low;
  int high;
};

// Each section table contributes its first row. A slider row uses the stored values at its two
// ends, and any other row uses 0 and 1. Envelope windows go through their section table, and three
// windows whose rows aren't tabled are added with 0 and 127.
std::vector<WindowWithRestore> WindowsWithRestore() {
  std::vector<WindowWithRestore> windows;
  const auto add = [&windows](const SectionTable& table) {
    const SectionRow& row = table.rows.front();
    const bool slider = row.kind == RowKind::kSlider;
    windows.push_back({table.id, row.p, slider ? row.ValueOf(row.min) : 0, slider ? row.ValueOf(row.max) : 1});
  };
  for (const SectionTable& table : SectionTables()) add(table);
  for (const EnvelopeTable& envelope : EnvelopeTables()) add(envelope.section);
  windows.push_back({WindowId::kWaveEnvelope, wave_envelope::Level(0), 0, 127});
  windows.push_back({WindowId::kModulationMatrix, 193, 0, 127});
  windows.push_back({WindowId::kModifiers, 175, 0, 127});
  return windows;
}

// For each window, the parameter is changed through the edit path, not in the window. Restore
// after reactivation must return it to the opening value, and so must Revert Section after the
// same change again.
TEST_F(SectionRestoreTest, EveryWindowWithRestoreOffersRevertSectionAndRestoresAfterReactivation) {
  for (const WindowWithRestore& w : WindowsWithRestore()) {
    SCOPED_TRACE(WindowName(w.id));
    auto editor = Open(w.id);
    const int origin = Stored(w.p);
    // The value to set is low unless the opening value is already low, in which case it is high,
    // so the edit is always a real change.
    const int other = origin == w.low ? w.high : w.low;

    ui.edit_path.SendParameter(w.p, other);
    Activate(editor.get());
    ClickRestore(editor.get());
    EXPECT_EQ(Stored(w.p), origin);

    ui.edit_path.SendParameter(w.p, other);
    RightClickBackground(editor.get());
    auto* menu = editor->findChild<QMenu*>("SectionMenu");
    QAction* revert = RevertEntry(menu);
    ASSERT_NE(revert, nullptr);
    EXPECT_TRUE(revert->isEnabled());
    revert->trigger();
    menu->close();
    EXPECT_EQ(Stored(w.p), origin);
  }
}

}  // namespace
}  // namespace vexlo::test
