#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "app/window_catalog.h"
#include "core/edit_mode.h"
#include "core/parameter_table.h"
#include "core/sound_record.h"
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

// What a window shows: its caption and the state of each of its controls, in
// the order they were made.
std::vector<std::string> Shown(const QWidget& window) {
  std::vector<std::string> shown{window.windowTitle().toStdString()};
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    // A window fitted to a small screen scrolls: the area's bars are not the window's.
    const QWidget* parent = widget->parentWidget();
    if (qobject_cast<const QScrollBar*>(widget) && parent != nullptr &&
        qobject_cast<const QAbstractScrollArea*>(parent->parentWidget())) {
      continue;
    }
    std::string state;
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(widget)) {
      state = std::to_string(slider->value());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      state = (button->isChecked() ? "on " : "off ") + button->text().toStdString();
    } else if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
      state = box->currentText().toStdString();
    } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      state = label->text().toStdString();
    } else {
      continue;
    }
    shown.push_back(widget->objectName().toStdString() + ": " + state);
  }
  return shown;
}

// A sound unlike the initial one in every parameter that can differ.
Bytes UnlikeInitSound() {
  const ParameterTable& table = SharedParameterTable();
  Bytes sound = InitSound();
  for (int p = 0; p < kNameOffset; ++p) {
    const int span = table.ParameterMax(p) - table.ParameterMin(p) + 1;
    if (span > 1) sound[p] = static_cast<std::uint8_t>(table.ParameterMin(p) + (sound[p] + 1 + p % 3) % span);
  }
  return sound;
}

// Every window that offers the instrument-switch menu (a right-button press
// on its background in Multi mode) shows the chosen instrument at once, as
// its edits go to it: the same as the window made afresh for it.
TEST_F(AppTest, EveryWindowWithTheInstrumentMenuShowsTheChosenInstrument) {
  Application& app = StartApp();
  Workspace& ws = app.Context().workspace;
  ws.settings.edit_mode = kMultiMode;
  ws.current_instrument = 0;
  ws.sound_banks[1][5] = UnlikeInitSound();
  ws.edit_multi[MultiInstrumentByte(2, kInstBank)] = 1;
  ws.edit_multi[MultiInstrumentByte(2, kInstSound)] = 5;
  const std::set<WindowId> offering = {
      WindowId::kSoundParameters, WindowId::kOsc1,           WindowId::kOsc2,
      WindowId::kWave1,           WindowId::kWave2,          WindowId::kMixer,
      WindowId::kAmp,             WindowId::kPan,            WindowId::kFilter,
      WindowId::kFx,              WindowId::kLfo1,           WindowId::kLfo2,
      WindowId::kQuality,         WindowId::kVoice,
      WindowId::kAmplitudeEnvelope, WindowId::kFilterEnvelope, WindowId::kFreeEnvelope,
      WindowId::kBlockDiagram,    WindowId::kWaveEnvelope,   WindowId::kModulationMatrix,
      WindowId::kModifiers,       WindowId::kArpeggiator,    WindowId::kZ101,
      WindowId::kZSynth,          WindowId::kWavetable,      WindowId::kGenetics,
  };
  std::set<WindowId> offered;
  QSignalSpy asked(&app.Context().windows, &WindowRequests::InstrumentSwitchRequested);
  for (const WindowNames& names : AllWindows()) {
    SCOPED_TRACE(names.name);
    QWidget* window = app.OpenWindow(names.id);
    ASSERT_NE(window, nullptr);
    asked.clear();
    // On the background (what lies under the corner takes no right button),
    // or on the wavetable list, which offers it.
    QWidget* pressed = window->childAt(2, 2);
    if (pressed == nullptr) pressed = window;
    if (auto* list = window->findChild<QAbstractItemView*>("WTList")) pressed = list->viewport();
    QTest::mousePress(pressed, Qt::RightButton, {}, QPoint(2, 2));
    auto* menu = app.Main()->findChild<QMenu*>("Instrum");
    if (asked.isEmpty() || menu == nullptr || !menu->isVisible()) {
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
      if (window != app.Main()) window->close();
      continue;
    }
    offered.insert(names.id);
    menu->actions()[2]->trigger();
    menu->close();
    ASSERT_EQ(ws.current_instrument, 2);
    // Genetics breeds from the current instrument's sound, and names none.
    if (names.id != WindowId::kGenetics) {
      EXPECT_TRUE(window->windowTitle().contains("3")) << window->windowTitle().toStdString();
    }
    auto fresh = MakeWindow(names.id, app.Context());
    fresh->show();
    const std::vector<std::string> shown = Shown(*window);
    const std::vector<std::string> fresh_shown = Shown(*fresh);
    ASSERT_EQ(shown.size(), fresh_shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], fresh_shown[i]);
    fresh.reset();
    menu->actions()[0]->trigger();
    window->close();
  }
  const auto names_of = [](const std::set<WindowId>& ids) {
    std::string names;
    for (const WindowId id : ids) names += std::string(WindowName(id)) + " ";
    return names;
  };
  EXPECT_EQ(names_of(offered), names_of(offering));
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
