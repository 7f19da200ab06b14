// Restore of the editor windows, with the main window's Edit menu and the
// bytes that reach the instrument.

#include <memory>
#include <string>
#include <vector>

#include <QPushButton>
#include <QSlider>

#include "core/sound_record.h"
#include "editor/editor_windows.h"
#include "editor/parameter_control.h"
#include "editor/section_editor.h"
#include "midi/messages.h"
#include "ui/main_window_fixture.h"

namespace vexlo::test {
namespace {

Bytes Change(int p, int v) { return msg::SoundParameterChange(0, 0, p, v); }

// The instrument's sounds in the working banks, A003 under edit.
class SectionRestoreTest : public MainWindowTest {
 protected:
  SectionRestoreTest() {
    BankGridOf(0)->setFocus();
    Choose({"&Midi", "&Get Data", "All S&ound Data"});
    ClickRow(BankGridOf(0), 2);
    ui.output.Clear();
  }

  std::unique_ptr<QWidget> Open(const std::string& id) {
    std::unique_ptr<QWidget> editor = FindEditorWindow(id)->make(ui.Context());
    editor->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    UiFixture::Settle();
    return editor;
  }
  static void Activate(QWidget* editor) {
    editor->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
  }
  static QSlider* SliderOf(QWidget* editor, int p) { return static_cast<SectionEditor*>(editor)->Control(p)->Slider(); }

  int Stored(int p) const { return ui.workspace.edit_sounds[p][ui.workspace.current_instrument]; }
  Bytes UnderEdit() const { return PackEditSound(ui.workspace.edit_sounds, ui.workspace.current_instrument); }

  static void ClickRestore(QWidget* editor) {
    for (QPushButton* button : editor->findChildren<QPushButton*>()) {
      if (button->text() == "Restore") QTest::mouseClick(button, Qt::LeftButton);
    }
  }

  // The Edit menu's Undo entry as the user sees it when the menu opens.
  QAction* UndoEntry() const {
    QMenu* edit = Entry({"&Edit"})->menu();
    emit edit->aboutToShow();
    return edit->actions()[0];
  }
};

TEST_F(SectionRestoreTest, RestoreBringsBackTheOpeningValueAfterEditsInAnotherWindowAsOneStep) {
  auto filter = Open("filter-1-2");
  auto osc = Open("osc-1");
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
  EXPECT_EQ(UndoEntry()->text(), "Undo Restore FILTER 1 & 2");
  // Nothing left to restore adds no step.
  ui.output.Clear();
  ClickRestore(filter.get());
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(UndoEntry()->text(), "Undo Restore FILTER 1 & 2");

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

}  // namespace
}  // namespace vexlo::test
