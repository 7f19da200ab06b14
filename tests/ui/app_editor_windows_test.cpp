#include <gtest/gtest.h>

#include <QMenu>
#include <QAbstractButton>
#include <QTest>

#include "multi/multi_record.h"
#include "ui/app_fixture.h"
#include "windows/main/main_window.h"

namespace vexlo::test {
namespace {

// Every window of the program opens by its id, and a second opening shows the same window.
TEST_F(AppTest, EveryWindowOpensByItsIdAndIsMadeOnce) {
  Application& app = StartApp();
  for (const WindowNames& names : AllWindows()) {
    SCOPED_TRACE(names.name);
    QWidget* window = app.OpenWindow(names.id);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(app.Window(names.id), window);
    EXPECT_EQ(app.OpenWindow(names.id), window);
    if (window == app.Main()) continue;
    // Kept above the main window by the window manager.
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), app.Main()->windowHandle());
    window->close();
  }
}

// In Multi mode a right click on an editor's background asks which instrument
// it is to show; the choice becomes the current instrument and that window shows it.
TEST_F(AppTest, TheInstrumentSwitchShowsTheChosenInstrumentInTheAskingWindow) {
  Application& app = StartApp();
  Workspace& ws = app.Context().workspace;
  ws.settings.edit_mode = 1;
  ws.current_instrument = 0;
  Bytes sound = InitSound();
  sound[3] = 70;  // Osc 1 detune
  ws.sound_banks[1][5] = sound;
  ws.edit_multi[MultiInstrumentByte(2, kInstBank)] = 1;
  ws.edit_multi[MultiInstrumentByte(2, kInstSound)] = 5;

  QWidget* osc = app.OpenWindow(WindowId::kOsc1);
  ASSERT_NE(osc, nullptr);
  QTest::mousePress(osc, Qt::RightButton, {}, QPoint(2, 2));
  auto* menu = app.Main()->findChild<QMenu*>("Instrum");
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->isVisible());
  const QList<QAction*> entries = menu->actions();
  // The eight instruments, then the window's own entries below a separator.
  ASSERT_EQ(entries.size(), 10);
  EXPECT_EQ(entries[2]->text().toStdString(), "Inst (3)  B006  " + SoundName(sound));
  EXPECT_TRUE(entries[0]->isChecked());

  entries[2]->trigger();
  EXPECT_EQ(ws.current_instrument, 2);
  EXPECT_EQ(ws.edit_sounds[3][2], 70);
  EXPECT_EQ(ws.current_bank, 1);
  EXPECT_EQ(ws.current_sound, 5);
  EXPECT_TRUE(osc->windowTitle().contains("Inst 3")) << osc->windowTitle().toStdString();
  menu->close();
}

// Every window that offers the instrument-switch menu shows the chosen
// instrument at once, as its edits go to it.
TEST_F(AppTest, EveryWindowWithTheInstrumentMenuShowsTheChosenInstrument) {
  Application& app = StartApp();
  Workspace& ws = app.Context().workspace;
  ws.settings.edit_mode = 1;
  ws.current_instrument = 0;
  for (const WindowId id : {WindowId::kOsc1, WindowId::kSoundParameters, WindowId::kArpeggiator,
                            WindowId::kModulationMatrix, WindowId::kModifiers, WindowId::kWaveEnvelope,
                            WindowId::kWavetable, WindowId::kAmplitudeEnvelope, WindowId::kZSynth,
                            WindowId::kZ101, WindowId::kBlockDiagram}) {
    SCOPED_TRACE(WindowName(id));
    QWidget* window = app.OpenWindow(id);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->windowTitle().contains("3")) << window->windowTitle().toStdString();
    // As a right-button press on the window's background asks.
    app.Context().windows.InstrumentSwitch(*window, 0, QPoint(5, 5));
    auto* menu = app.Main()->findChild<QMenu*>("Instrum");
    ASSERT_NE(menu, nullptr);
    menu->actions()[2]->trigger();
    menu->close();
    EXPECT_EQ(ws.current_instrument, 2);
    EXPECT_TRUE(window->windowTitle().contains("3")) << window->windowTitle().toStdString();
    menu->actions()[0]->trigger();
    window->close();
  }
}

// The function keys open their windows from any window of the program.
TEST_F(AppTest, FunctionKeysOpenTheirWindowsFromAnEditorWindow) {
  Application& app = StartApp();
  QWidget* osc = app.OpenWindow(WindowId::kOsc1);
  ASSERT_NE(osc, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(osc));
  // Through the window system, as a key from the display comes.
  QTest::keyClick(osc->windowHandle(), Qt::Key_F3);
  QWidget* piano = app.Window(WindowId::kMousePiano);
  ASSERT_NE(piano, nullptr);
  EXPECT_TRUE(piano->isVisible());
  const std::size_t before = app.Context().workspace.snapshots.size();
  QTest::keyClick(osc->windowHandle(), Qt::Key_F7);
  EXPECT_EQ(app.Context().workspace.snapshots.size(), before + 1);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(piano));
  QTest::keyClick(piano->windowHandle(), Qt::Key_F8);
  QWidget* snapshots = app.Window(WindowId::kSnapshots);
  ASSERT_NE(snapshots, nullptr);
  EXPECT_TRUE(snapshots->isVisible());
  QTest::keyClick(piano->windowHandle(), Qt::Key_F2);
  QWidget* joystick = app.Window(WindowId::kJoystickControls);
  ASSERT_NE(joystick, nullptr);
  EXPECT_TRUE(joystick->isVisible());
  joystick->showMinimized();
  QTest::keyClick(osc->windowHandle(), Qt::Key_F2);
  EXPECT_FALSE(joystick->isMinimized()) << "F2 opens it in its normal state";
  joystick->hide();
  // The piano's own button opens it again.
  auto* comj = piano->findChild<QAbstractButton*>("comj");
  ASSERT_NE(comj, nullptr);
  ASSERT_TRUE(comj->isEnabled());
  comj->click();
  EXPECT_TRUE(joystick->isVisible());
}

}  // namespace
}  // namespace vexlo::test
