#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QAbstractSlider>
#include <QApplication>
#include <QTest>

#include "app/window_catalog.h"
#include "midi/messages.h"
#include "multi/multi_record.h"
#include "support/bytes_of.h"
#include "ui/ui_fixture.h"

namespace vexlo::test {
namespace {

constexpr int kControllerNumber = 74;
constexpr int kChannel = 3;

// Windows that edit no sound or multi: their sliders move other things.
const std::set<WindowId> kNotEditors = {
    WindowId::kHelp,             WindowId::kSupportInformation, WindowId::kMousePiano,
    WindowId::kJoystickControls, WindowId::kBlockDiagram,       WindowId::kGlobalSettings,
    WindowId::kSoundBanksDump,   WindowId::kMultiBanksDump,     WindowId::kWriteSound,
    WindowId::kWriteMulti,       WindowId::kPhantomSoundBanks,  WindowId::kPhantomMultiBanks,
    WindowId::kSnapshots,        WindowId::kGenetics,           WindowId::kPatchView,
    WindowId::kSoundSelect,      WindowId::kWaveEditor,         WindowId::kWavetable,
    WindowId::kLibrary,          WindowId::kSendSysexFile,      WindowId::kReceiveSysexToFile,
    WindowId::kMidiMonitor,
};

// Controls their windows keep from the controller on purpose; a name ending
// in '*' stands for every name it begins.
const std::map<WindowId, std::vector<std::string>> kKeptFromTheController = {
    {WindowId::kFx, {"vs81", "vs83", "vs86"}},
    // The sustain levels: of these envelopes only the time bars.
    {WindowId::kAmplitudeEnvelope, {"vs121"}},
    {WindowId::kFilterEnvelope, {"vs115"}},
    // The group time slider and the loop bounds: only the time and level bars and the group level slider.
    {WindowId::kWaveEnvelope, {"HSlider1", "ws*"}},
    // The switches and the bender itself; the bender's VCF knob.
    {WindowId::kZ101, {"VSwitch*", "HSlider*", "Bender"}},
    {WindowId::kZSynth, {"bendVCF"}},
};

bool KeptFromTheController(WindowId id, const std::string& name) {
  const auto kept = kKeptFromTheController.find(id);
  if (kept == kKeptFromTheController.end()) return false;
  for (const std::string& pattern : kept->second) {
    if (pattern == name) return true;
    if (pattern.back() == '*' && name.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0) return true;
  }
  return false;
}

class FocusedSliderTest : public ::testing::Test {
 protected:
  FocusedSliderTest() {
    fx.workspace.settings.controller_number = kControllerNumber;
    fx.workspace.settings.transmit_channel = kChannel;
  }
  std::unique_ptr<QWidget> Open(WindowId id) {
    auto window = MakeWindow(id, fx.Context());
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
    return window;
  }
  // Gives the control the focus afresh; whether it is then the one a controller moves.
  bool Focus(QAbstractSlider& control) {
    control.clearFocus();
    fx.slider.SetFocusedSlider(nullptr);
    control.setFocus();
    return fx.slider.Focused() != nullptr;
  }

  UiFixture fx;
};

TEST_F(FocusedSliderTest, EverySliderAndScrollBarOfEveryEditorBecomesTheFocusedSlider) {
  for (const WindowNames& names : AllWindows()) {
    // The main window and Midi Setup come with the start-up.
    if (kNotEditors.count(names.id) != 0 || names.id == WindowId::kMain || names.id == WindowId::kMidiSetup) continue;
    auto window = Open(names.id);
    ASSERT_NE(window, nullptr) << names.name;
    for (QAbstractSlider* control : window->findChildren<QAbstractSlider*>()) {
      if (!control->isVisible() || !control->isEnabled() || control->focusPolicy() == Qt::NoFocus) continue;
      const std::string name = control->objectName().toStdString();
      EXPECT_EQ(Focus(*control), !KeptFromTheController(names.id, name)) << names.name << " " << name;
    }
  }
}

TEST_F(FocusedSliderTest, AnEditorOpensWithASliderTheControllerMovesInTheFocus) {
  for (const WindowNames& names : AllWindows()) {
    if (kNotEditors.count(names.id) != 0 || names.id == WindowId::kMain || names.id == WindowId::kMidiSetup) continue;
    SCOPED_TRACE(names.name);
    fx.slider.SetFocusedSlider(nullptr);
    auto window = Open(names.id);
    ASSERT_NE(window, nullptr);
    const bool moves_one = std::ranges::any_of(window->findChildren<QAbstractSlider*>(), [&](QAbstractSlider* control) {
      return control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus &&
             !KeptFromTheController(names.id, control->objectName().toStdString());
    });
    auto* focused = qobject_cast<QAbstractSlider*>(QApplication::focusWidget());
    if (!moves_one) {
      EXPECT_EQ(fx.slider.Focused(), nullptr);
      continue;
    }
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->window(), window.get());
    ASSERT_NE(fx.slider.Focused(), nullptr);
    // The controller moves that very slider.
    const int other = focused->value() == focused->minimum() ? focused->maximum() : focused->minimum();
    fx.slider.Focused()->SetValue(other);
    EXPECT_EQ(focused->value(), other);
  }
}

TEST_F(FocusedSliderTest, TheKeyboardsControllerMovesTheFocusedSliderThroughTheEditPath) {
  const int device = fx.workspace.settings.device_id;
  const struct {
    WindowId window;
    const char* control;
    Bytes sent;  // the last message at the port
  } cases[] = {
      {WindowId::kOsc1, "vs3", msg::SoundParameterChange(device, 0, 3, 127)},
      {WindowId::kDadsr, "Dly", msg::SoundParameterChange(device, 0, 125, 127)},
      {WindowId::kWaveEnvelope, "vs126", msg::SoundParameterChange(device, 0, 126, 127)},
      {WindowId::kMultiEdit, "volp2", msg::MultiParameterChange(device, 2, kInstVolume, 127)},
      {WindowId::kMultiControls, "vs5",
       msg::MultiParameterChange(device, kMultiCommonLocation, kMultiControllerW + 4, 127)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(WindowName(c.window)) + " " + c.control);
    auto window = Open(c.window);
    ASSERT_NE(window, nullptr);
    auto* control = window->findChild<QAbstractSlider*>(c.control);
    ASSERT_NE(control, nullptr);
    control->setValue(control->minimum());
    ASSERT_TRUE(Focus(*control));
    fx.output.Clear();
    // From the bottom to the top: the same value twice in a row would move nothing.
    fx.keyboard.HandleMessages(
        {BytesOf({0xB0 + kChannel, kControllerNumber, 0}), BytesOf({0xB0 + kChannel, kControllerNumber, 127})});
    EXPECT_EQ(control->value(), control->maximum());
    ASSERT_FALSE(fx.output.Sent().empty());
    EXPECT_EQ(fx.output.Sent().back(), c.sent);
    // Another controller, or the same one on another channel, is played on, not taken.
    fx.output.Clear();
    fx.keyboard.HandleMessages(
        {BytesOf({0xB0 + kChannel, kControllerNumber + 1, 0}), BytesOf({0xB1, kControllerNumber, 0})});
    EXPECT_EQ(control->value(), control->maximum());
    EXPECT_EQ(fx.output.Sent(),
              (std::vector<Bytes>{BytesOf({0xB0, kControllerNumber + 1, 0}), BytesOf({0xB0, kControllerNumber, 0})}));
  }
}

}  // namespace
}  // namespace vexlo::test
