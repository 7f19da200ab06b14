/*
 * Tests keyboard handling across the windows: Escape against each window's close button, Escape
 * inside a pop-up list, and Space and typed characters while the computer keyboard's event filter
 * is installed. Windows are built by MakeWindow from a UiFixture context, and MIDI output is read
 * from fx.output, which is cleared before each step whose messages are compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include "app/window_catalog.h"
#include "midi/messages.h"
#include "support/bytes_of.h"
#include "ui/ui_fixture.h"
#include "widgets/panel_label.h"
#include "widgets/popup_list.h"
#include "windows/play/computer_keyboard.h"
#include "windows/sound/modulation_windows.h"

namespace vexlo::test {
namespace {

// The button that closes a window, by the caption it shows.
QAbstractButton* CloseButton(QWidget& window) {
  // Returns the first push button, in findChildren order, captioned Done, Exit or Close; null when
  // there is none.
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    const QString text = button->text();
    if (text == "Done" || text == "Exit" || text == "Close") return button;
  }
  return nullptr;
}

// Escape closes a window as its close button does; editor windows without
// one close all the same; the others stay (dialogs cancel, as Qt has them do).
TEST(WindowKeys, EscapePressesTheCloseButtonOfEveryWindowThatHasOne) {
  UiFixture fx;
  fx.edit_path.SelectSound(0, 5);
  UiFixture::Settle();
  const std::set<WindowId> closing = {WindowId::kArpeggiator, WindowId::kZ101, WindowId::kKeyboardZones,
                                      WindowId::kVelocityZones, WindowId::kPatchView};
  int closed = 0;
  for (const WindowNames& names : AllWindows()) {
    SCOPED_TRACE(std::string(names.name));
    // MakeWindow returns null for windows it does not build, and those are skipped.
    auto window = MakeWindow(names.id, fx.Context());
    if (window == nullptr) continue;
    window->show();
    UiFixture::Settle();
    QAbstractButton* close = CloseButton(*window);
    std::unique_ptr<QSignalSpy> clicks;
    // The spy exists before the key press, so it counts only a click that Escape causes.
    if (close != nullptr) clicks = std::make_unique<QSignalSpy>(close, &QAbstractButton::clicked);
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    UiFixture::Settle();
    if (close != nullptr) {
      EXPECT_EQ(clicks->count(), 1);
      EXPECT_FALSE(window->isVisible());
      ++closed;
    } else if (closing.contains(names.id)) {
      EXPECT_FALSE(window->isVisible());
    } else {
      // With no close button and not in `closing`, a plain window must stay visible while a
      // QDialog must be hidden by Escape.
      EXPECT_EQ(window->isVisible(), qobject_cast<QDialog*>(window.get()) == nullptr);
    }
    window->close();
  }
  // At least 14 windows must have gone through the close-button branch, so the test cannot pass by
  // finding no buttons.
  EXPECT_GE(closed, 14);
}

TEST(WindowKeys, EscapeInAPopUpListClosesTheListOnly) {
  UiFixture fx;
  ModulationMatrixWindow window(fx.Context());
  window.show();
  UiFixture::Settle();
  // Clicking matrix source 0's panel opens chooser 0.
  QTest::mouseClick(window.Panel(param::MatrixSource(0)), Qt::LeftButton);
  PopupList* list = window.Chooser(0);
  ASSERT_TRUE(list->isVisible());
  // The key goes to the list's own window, so the check below shows it did not reach the matrix
  // window.
  QTest::keyClick(list->windowHandle(), Qt::Key_Escape);
  EXPECT_FALSE(list->isVisible());
  EXPECT_TRUE(window.isVisible());
}

// With the computer keyboard playing, as in the program.
TEST(WindowKeys, SpaceWorksTheFocusedButtonAndSilencesTheNotesElsewhere) {
  UiFixture fx;
  ComputerKeyboard keyboard(fx.Context().key_player);
  // Installed on the whole application so the keyboard sees key events before the focused widget
  // does; it is removed at the end, before `keyboard` leaves scope.
  qApp->installEventFilter(&keyboard);
  fx.edit_path.SelectSound(0, 5);
  auto window = MakeWindow(WindowId::kOsc2, fx.Context());
  window->show();
  UiFixture::Settle();
  auto* sync = window->findChild<QCheckBox*>("check16");
  ASSERT_NE(sync, nullptr);
  const bool was = sync->isChecked();
  auto* restore = window->findChild<QPushButton*>("SSCommand1");
  QSignalSpy restored(restore, &QAbstractButton::clicked);
  fx.output.Clear();

  sync->setFocus();
  QTest::keyClick(sync, Qt::Key_Space);
  EXPECT_EQ(sync->isChecked(), !was);
  // Toggling check16 sends exactly one parameter change for parameter 16 with the new state: 1 if
  // it was unchecked, 0 if checked.
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{msg::SoundParameterChange(0, 0, 16, was ? 0 : 1)});
  restore->setFocus();
  QTest::keyClick(restore, Qt::Key_Space);
  EXPECT_EQ(restored.count(), 1);
  // Clicking SSCommand1 puts the checkbox back to its earlier state.
  EXPECT_EQ(sync->isChecked(), was);

  // Elsewhere Space ends the notes and changes nothing.
  QSlider* octave = window->findChild<QSlider*>("vs12");
  octave->setFocus();
  const int position = octave->value();
  fx.output.Clear();
  QTest::keyClick(octave, Qt::Key_Space);
  EXPECT_EQ(octave->value(), position);
  const std::vector<Bytes> sent = fx.output.Sent();
  // Space on a slider sends 16 messages; the first is control change 123 (All Notes Off) on the
  // first channel.
  ASSERT_EQ(sent.size(), 16u);
  EXPECT_EQ(sent[0], BytesOf({0xB0, 123, 0}));
  // Other typed characters still play on a button.
  fx.output.Clear();
  sync->setFocus();
  QTest::keyClick(sync, Qt::Key_X);
  // Waits until the keyboard has no release pending, so the note-off is in the output before it is
  // read.
  EXPECT_TRUE(QTest::qWaitFor([&keyboard] { return !keyboard.ReleasePending(); }));
  EXPECT_EQ(sync->isChecked(), was);
  // X plays note 48 at velocity 100 and then releases it, and the checkbox is left as it was.
  EXPECT_EQ(fx.output.Sent(), (std::vector<Bytes>{BytesOf({0x90, 48, 100}), BytesOf({0x80, 48, 0})}));
  qApp->removeEventFilter(&keyboard);
}

}  // namespace
}  // namespace vexlo::test
