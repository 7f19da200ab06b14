/*
 * Tests the joystick window. Mouse drags on its pad and a hardware joystick send control change
 * messages for the two assigned controllers, and the pitch bend, pressure and breath sliders send
 * and then spring back. The assignment panels pick controllers from a popup list, the channel list
 * sets the transmitting channel, and the controller names file is written to or read from the data
 * folder. JoystickWindowTest builds a fresh window on each call to Window, with an optional
 * joystick source, and Sent drains the captured output so each check sees only what followed the
 * previous one. VirtualJoystickTest adds an SDL virtual stick to exercise the polling path.
 */
#include "windows/play/joystick_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include <SDL.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSlider>
#include <QTest>

#include "core/config_file.h"
#include "core/file_io.h"
#include "play/controller_names.h"
#include "play/sdl/sdl_joystick.h"
#include "support/bytes_of.h"
#include "ui/ui_fixture.h"
#include "widgets/panel_label.h"
#include "widgets/popup_list.h"
#include "windows/play/joystick_pad.h"

namespace vexlo::test {
namespace {

// A joystick that is never there.
class AbsentJoystick : public JoystickSource {
 public:
  // Fails every open with a message that the window shows in its second status line, as the
  // absent-joystick test checks.
  bool Open(std::string& error) override {
    error = "No PC joystick found";
    return false;
  }
  void Close() override {}
  bool IsOpen() const override { return false; }
  std::string Name() const override { return {}; }
  JoystickRange Range() const override { return {}; }
  std::vector<JoystickEvent> Poll() override { return {}; }
};

class JoystickWindowTest : public ::testing::Test {
 protected:
  JoystickWindowTest() {
    // Channel index 2 makes every status byte end in 2, e.g. 0xB2, and the list shows it as
    // "Channel 3"; controllers 1 and 7 are the left and right assignments.
    fx.workspace.settings.transmit_channel = 2;
    fx.workspace.settings.joystick_left_controller = 1;
    fx.workspace.settings.joystick_right_controller = 7;
  }
  // Reassigning the pointer destroys any earlier window first, and output is cleared after show so
  // whatever showing sent is not counted.
  JoystickWindow& Window(std::unique_ptr<JoystickSource> source = nullptr) {
    window = std::make_unique<JoystickWindow>(fx.Context(), std::move(source));
    window->show();
    fx.output.Clear();
    return *window;
  }
  // Calling it and ignoring the result simply discards what was sent so far.
  std::vector<Bytes> Sent() {
    std::vector<Bytes> sent = fx.output.Sent();
    fx.output.Clear();
    return sent;
  }
  // A control change on channel index 2, matching the transmit channel set in the constructor.
  static Bytes Cc(int controller, int value) { return BytesOf({0xB2, controller, value}); }

  // PointOf maps pad units to the pad's pixels, and sendEvent delivers synchronously, so the
  // window's messages are already captured when it returns.
  void Pad(QEvent::Type type, QPointF units, Qt::MouseButton button, Qt::MouseButtons held) {
    JoystickPad* pad = window->Pad();
    const QPointF at = pad->PointOf(units);
    QMouseEvent event(type, at, pad->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(pad, &event);
  }
  void Drag(QPointF units, Qt::MouseButtons held) { Pad(QEvent::MouseMove, units, Qt::NoButton, held); }
  void Release(Qt::MouseButton button, Qt::MouseButtons still_held = Qt::NoButton) {
    // Releases at the fixed point {60, 60}; the checks depend only on which button is let go and
    // which stay held.
    Pad(QEvent::MouseButtonRelease, {60, 60}, button, still_held);
  }
  QString Stat1() const { return window->Stat1()->text(); }
  QString Stat2() const { return window->Stat2()->text(); }

  UiFixture fx;
  std::unique_ptr<JoystickWindow> window;
};

TEST_F(JoystickWindowTest, PadDragsSendTheAssignedControllersRightControllerFirst) {
  Window();
  Pad(QEvent::MouseButtonPress, {40, 100}, Qt::RightButton, Qt::RightButton);
  EXPECT_TRUE(Sent().empty()) << "a press alone plays nothing";
  Drag({40, 100}, Qt::LeftButton | Qt::RightButton);
  // The horizontal unit goes to the right controller as it is (40) and the vertical one inverted
  // as 127 - y (100 gives 27), with the right controller sent first.
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Cc(7, 40), Cc(1, 27)}));
  EXPECT_EQ(Stat1(), "40/27");
  EXPECT_EQ(window->Pad()->LineX(), 40);
  EXPECT_EQ(window->Pad()->LineY(), 27);

  // The left button alone drives both axes, the right one alone the horizontal one.
  Drag({90, 10}, Qt::LeftButton);
  // 127 - 10 = 117.
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Cc(7, 90), Cc(1, 117)}));
  EXPECT_EQ(Stat1(), "90/117");
  Drag({20, 60}, Qt::RightButton);
  // Only the right controller moves, and the status keeps the last vertical value.
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Cc(7, 20)}));
  EXPECT_EQ(Stat1(), "20/117");
  // Dragged off the pad: nothing.
  Drag({130, 10}, Qt::LeftButton | Qt::RightButton);
  Drag({50, -2}, Qt::LeftButton | Qt::RightButton);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(JoystickWindowTest, LettingGoResetsTheButtonsControllerUnlessJsAutoResetIsChecked) {
  Window();
  Drag({40, 100}, Qt::LeftButton | Qt::RightButton);
  Sent();
  // Letting go of the left button sets both controllers to 0, then letting go of the right one
  // sets the right controller to 0 again.
  Release(Qt::LeftButton, Qt::RightButton);
  Release(Qt::RightButton);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Cc(7, 0), Cc(1, 0), Cc(7, 0)}));
  EXPECT_EQ(Stat1(), "0/0");
  EXPECT_EQ(window->Pad()->LineX(), 0);
  EXPECT_EQ(window->Pad()->LineY(), 0);

  // Pressing a check box shows its tooltip in the second status line until the button is released.
  QTest::mousePress(window->AutoReset(), Qt::LeftButton);
  EXPECT_EQ(Stat2(), window->AutoReset()->toolTip());
  QTest::mouseRelease(window->AutoReset(), Qt::LeftButton);
  EXPECT_EQ(Stat2(), "");
  ASSERT_TRUE(window->AutoReset()->isChecked());
  EXPECT_EQ(fx.workspace.settings.joystick_auto_reset, 1);
  // With auto reset stored as 1, the same releases send nothing and the status keeps 40/27.
  Drag({40, 100}, Qt::LeftButton | Qt::RightButton);
  Sent();
  Release(Qt::LeftButton, Qt::RightButton);
  Release(Qt::RightButton);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Stat1(), "40/27");
}

TEST_F(JoystickWindowTest, SlidersSendTheirMessagesAndLettingGoBringsThemBack) {
  Window();
  // For each slider: its message at 100, its release messages and where it rests. Pitch bend
  // returns to 64 and sends it in the last byte, while pressure and breath (controller 2) return
  // to 0.
  const struct {
    QSlider* slider;
    Bytes at_100;
    std::vector<Bytes> on_release;
    int rests_at;
  } cases[] = {
      {window->PitchBend(), BytesOf({0xE2, 0, 100}), {BytesOf({0xE2, 0, 64})}, 64},
      {window->Pressure(), BytesOf({0xD2, 100}), {BytesOf({0xD2, 0})}, 0},
      {window->Breath(), Cc(2, 100), {Cc(2, 0)}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slider->objectName().toStdString());
    QTest::mousePress(c.slider, Qt::LeftButton);
    EXPECT_EQ(Stat2(), c.slider->toolTip());
    Sent();
    // setValue sends as a drag would, and the first status line shows the value.
    c.slider->setValue(100);
    EXPECT_EQ(Sent(), std::vector<Bytes>{c.at_100});
    EXPECT_EQ(Stat1(), "100");
    QTest::mouseRelease(c.slider, Qt::LeftButton);
    EXPECT_EQ(Sent(), c.on_release);
    EXPECT_EQ(c.slider->value(), c.rests_at);
  }
}

TEST_F(JoystickWindowTest, ControllerValueSlidersSendAndAClickOnTheirLabelSendsZeroOnce) {
  Window();
  window->LeftSlider()->setValue(50);
  window->RightSlider()->setValue(60);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Cc(1, 50), Cc(7, 60)}));
  EXPECT_EQ(window->LeftValue()->text(), "50");
  EXPECT_EQ(window->RightValue()->text(), "60");
  // Each label click sends a single zero for its own controller and moves its slider to 0.
  QTest::mouseClick(window->LeftValue(), Qt::LeftButton);
  QTest::mouseClick(window->RightValue(), Qt::LeftButton);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Cc(1, 0), Cc(7, 0)}));
  EXPECT_EQ(window->LeftSlider()->value(), 0);
  EXPECT_EQ(window->RightValue()->text(), "0");
}

TEST_F(JoystickWindowTest, AssignmentPanelsChooseTheControllersFromTheList) {
  Window();
  // Each panel shows its axis's assigned controller number and name.
  EXPECT_EQ(window->RightPanel()->text(), " RM: 7:Main Volume");
  EXPECT_EQ(window->LeftPanel()->text(), " LM: 1:Modulation Wh\"");
  const struct {
    PanelLabel* panel;
    int current;
    int chosen;
    const char* shown;
  } cases[] = {{window->RightPanel(), 7, 64, " RM: 64:Sustain Ped\""},
               {window->LeftPanel(), 1, 11, " LM: 11:Expression"}};
  for (const auto& c : cases) {
    QTest::mouseClick(c.panel, Qt::LeftButton);
    // The list opens on the row of the current controller, so row numbers equal controller
    // numbers.
    PopupList* list = window->ControllerList();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentRow(), c.current);
    // Scrolling first puts the item's rectangle inside the viewport, where the click lands.
    list->scrollToItem(list->item(c.chosen));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(c.chosen)).center());
    EXPECT_FALSE(list->isVisible());
    // Picking an item closes the list and relabels the panel, and the choice is also stored in the
    // settings, as checked below.
    EXPECT_EQ(c.panel->text(), c.shown);
  }
  EXPECT_EQ(fx.workspace.settings.joystick_right_controller, 64);
  EXPECT_EQ(fx.workspace.settings.joystick_left_controller, 11);
  Sent();
  Drag({40, 100}, Qt::LeftButton | Qt::RightButton);
  // The new assignments take over at once: 64 gets the horizontal 40 and 11 the inverted 27.
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Cc(64, 40), Cc(11, 27)}));
}

// As the program starts: the settings come from the data folder's configuration.
TEST_F(JoystickWindowTest, AFreshPadPlaysModulationWheelAndBreathAndASavedConfigurationKeepsItsAxes) {
  const struct {
    const char* name;
    bool saved;
    int left, right;
    const char* left_panel;
    const char* right_panel;
  } cases[] = {
      {"fresh", false, 1, 2, " LM: 1:Modulation Wh\"", " RM: 2:Breath Control\""},
      {"saved", true, 0, 11, " LM: 0:Bank Change", " RM: 11:Expression"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session& session = fx.Context();
    // Removing the file makes the fresh case start with no configuration.
    std::filesystem::remove(session.ConfigPath());
    if (c.saved) {
      Settings saved;
      saved.joystick_left_controller = c.left;
      saved.joystick_right_controller = c.right;
      ASSERT_TRUE(ConfigFile().Save(session.ConfigPath(), saved));
    }
    // Reset first so that the axes come only from Load, not from the fixture's 1 and 7.
    fx.workspace.settings = Settings{};
    session.config.Load(session.ConfigPath(), fx.workspace.settings);
    Window();
    EXPECT_EQ(window->LeftPanel()->text(), c.left_panel);
    EXPECT_EQ(window->RightPanel()->text(), c.right_panel);
    Pad(QEvent::MouseButtonPress, {40, 100}, Qt::LeftButton, Qt::LeftButton);
    Drag({40, 100}, Qt::LeftButton);
    Release(Qt::LeftButton);
    // Settings{} leaves the transmit channel at index 0, hence the 0xB0 status bytes; releasing
    // the left button resets right and then left.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{BytesOf({0xB0, c.right, 40}), BytesOf({0xB0, c.left, 27}),
                                          BytesOf({0xB0, c.right, 0}), BytesOf({0xB0, c.left, 0})}));
  }
}

TEST_F(JoystickWindowTest, TheChannelListSetsTheTransmittingChannel) {
  Window();
  QComboBox* channels = window->Channels();
  ASSERT_EQ(channels->count(), 16);
  EXPECT_EQ(channels->currentText(), "Channel 3");
  // Changed behind the window's back; opening the list picks the change up and shows index 4 as
  // "Channel 5".
  fx.workspace.settings.transmit_channel = 4;  // the mouse piano chose another
  channels->showPopup();
  EXPECT_EQ(channels->currentText(), "Channel 5");
  EXPECT_EQ(Stat2(), "Current Transmiting Channel Change");
  QAbstractItemView* view = channels->view();
  // Row 15 is the last of the 16 channels, after which breath sends with status 0xBF.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(15, 0)).center());
  EXPECT_EQ(fx.workspace.settings.transmit_channel, 15);
  window->Breath()->setValue(9);
  EXPECT_EQ(Sent(), std::vector<Bytes>{BytesOf({0xBF, 2, 9})});
}

TEST_F(JoystickWindowTest, TheFirstOpeningWritesTheControllerNamesFileAndAUsersFileRenamesThem) {
  const std::filesystem::path file = fx.workspace.data_dir / kControllerNamesFile;
  Window();
  // The first window writes the built-in names as the file's text, and the list holds 100
  // controllers.
  EXPECT_EQ(ReadWholeFile(file), ControllerNamesText(BuiltInControllerNames()));
  EXPECT_EQ(window->ControllerList()->count(), 100);

  // A user file naming only the first two controllers, with CRLF line ends. The left panel
  // (controller 1) then shows "Wheel" without a number, row 0 shows "Bank", and the list keeps 100
  // rows.
  std::ofstream(file, std::ios::binary) << "Bank\r\nWheel\r\n";
  Window();
  EXPECT_EQ(window->LeftPanel()->text(), " LM: Wheel");
  EXPECT_EQ(window->ControllerList()->item(0)->text(), "Bank");
  EXPECT_EQ(window->ControllerList()->count(), 100);
}

TEST_F(JoystickWindowTest, AFolderThatCannotBeWrittenStillGivesTheList) {
  // A data folder that does not exist: writing fails and the status line names the file and
  // folder, yet the list is still filled.
  fx.workspace.data_dir /= "gone";
  Window();
  EXPECT_EQ(window->ControllerList()->count(), 100);
  EXPECT_EQ(Stat2().toStdString(), "joycnt.ini cannot be written in " + fx.workspace.data_dir.string());
}

TEST_F(JoystickWindowTest, TheIndicatorShowsTheLastKeyboardBatchAndExitHides) {
  Window();
  // Two note messages arrive in one batch; the indicator keeps the second one's 99, not 40.
  fx.keyboard.HandleMessages({BytesOf({0x90, 60, 40}), BytesOf({0x90, 64, 99})});
  EXPECT_EQ(window->Indicator()->value(), 99);
  // The exit control is found by object name, and a click on it hides the window.
  QTest::mouseClick(window->findChild<QWidget*>("cex"), Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(JoystickWindowTest, WithoutAJoystickTheBoxSaysSoAndStaysOff) {
  Window(std::make_unique<AbsentJoystick>());
  // Trying to enable runs the source's Open; its error is shown and the box stays unchecked.
  window->EnableJoystick()->click();
  EXPECT_FALSE(window->EnableJoystick()->isChecked());
  EXPECT_EQ(Stat2(), "No PC joystick found");
}

// SDL2 is loaded at the first ticking: without it, or with a library that
// is not SDL2, the box says joysticks are unavailable and stays off.
TEST_F(JoystickWindowTest, WithoutSdl2TheBoxSaysJoysticksAreUnavailable) {
  const struct {
    const char* file;
    const char* says;
  } cases[] = {
      {"libSDL2-absent.so.0", "PC joysticks are unavailable: SDL2 (libSDL2-absent.so.0) is not installed"},
      {"libm.so.6", "PC joysticks are unavailable: the installed SDL2 (libm.so.6) has no SDL_SetHint"},
  };
  for (const auto& c : cases) {
    Window(std::make_unique<SdlJoystick>(c.file));
    // Two clicks: the second must fail with the same message after the library load has already
    // been tried once.
    for (int tick = 0; tick < 2; ++tick) {
      window->EnableJoystick()->click();
      EXPECT_FALSE(window->EnableJoystick()->isChecked()) << c.file;
      EXPECT_EQ(Stat2().toStdString(), c.says);
    }
    // Neither failure sends any message.
    EXPECT_TRUE(Sent().empty());
  }
}

// SDL's virtual joystick stands for one plugged in.
class VirtualJoystickTest : public JoystickWindowTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    // Recorded right after init so TearDown quits the subsystem even when a later ASSERT leaves
    // SetUp early.
    started_ = true;
    // A stick of game controller type with two axes, two buttons and no hats.
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 2, 0);
    ASSERT_GE(index_, 0) << SDL_GetError();
    // The tests need the virtual stick at index 0; if another device is there, they are skipped.
    if (index_ != 0) GTEST_SKIP() << "a real joystick comes first";
    stick_ = SDL_JoystickOpen(index_);
    ASSERT_NE(stick_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (stick_ != nullptr) SDL_JoystickClose(stick_);
    // Detaches only while index_ still names a virtual stick, so a stick the test already detached
    // is left alone.
    if (index_ >= 0 && SDL_JoystickIsVirtual(index_)) SDL_JoystickDetachVirtual(index_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  // What the window sent once its timer has polled (an empty wait gives the timer a few rounds).
  std::vector<Bytes> SentAfterPolls(std::size_t expected) {
    // Waits one poll period at a time, at most 100 times, until the expected count has arrived;
    // with 0 expected it waits five more periods so that any stray message would show up.
    for (int i = 0; i < 100 && fx.output.Sent().size() < expected; ++i) QTest::qWait(JoystickWindow::kPollMilliseconds);
    if (expected == 0) QTest::qWait(5 * JoystickWindow::kPollMilliseconds);
    return Sent();
  }
  void Axes(int x, int y) {
    // SDL axes run from -32768 to 32767.
    SDL_JoystickSetVirtualAxis(stick_, 0, static_cast<Sint16>(x));
    SDL_JoystickSetVirtualAxis(stick_, 1, static_cast<Sint16>(y));
  }
  void Button(int button, bool down) {
    SDL_JoystickSetVirtualButton(stick_, button, down ? SDL_PRESSED : SDL_RELEASED);
  }

  bool started_ = false;
  int index_ = -1;
  SDL_Joystick* stick_ = nullptr;
};

TEST_F(VirtualJoystickTest, ButtonsAndAxesPlayTheControllersAndUnpluggingTurnsTheBoxOff) {
  Window();
  window->EnableJoystick()->click();
  ASSERT_TRUE(window->EnableJoystick()->isChecked()) << Stat2().toStdString();

  // Axes alone send nothing while no button is down, and neither does pressing button 0 without
  // motion.
  Axes(32767, -32768);
  EXPECT_TRUE(SentAfterPolls(0).empty()) << "no button held";
  Button(0, true);
  EXPECT_TRUE(SentAfterPolls(0).empty()) << "a press alone plays nothing";
  // x -32768 with y 32767 gives 0 and 0, and x 32767 with y -32768 gives 127 and 127.
  Axes(-32768, 32767);
  EXPECT_EQ(SentAfterPolls(2), (std::vector<Bytes>{Cc(7, 0), Cc(1, 0)}));
  Axes(32767, -32768);
  EXPECT_EQ(SentAfterPolls(2), (std::vector<Bytes>{Cc(7, 127), Cc(1, 127)}));
  EXPECT_EQ(Stat1(), "127/127");
  // Moved by hand so the release can be seen to set it back to 0.
  window->LeftSlider()->setValue(30);
  Sent();
  Button(0, false);
  EXPECT_EQ(SentAfterPolls(2), (std::vector<Bytes>{Cc(7, 0), Cc(1, 0)}));
  EXPECT_EQ(Stat1(), "0/0");
  EXPECT_EQ(window->LeftSlider()->value(), 0);

  // Button 2: the upper right quarter over the whole range.
  Button(1, true);
  SentAfterPolls(0);
  Axes(16384, -16385);
  EXPECT_EQ(SentAfterPolls(2), (std::vector<Bytes>{Cc(7, 63), Cc(1, 63)}));
  // x -100 lies left of the quarter, so nothing is sent.
  Axes(-100, -16385);
  EXPECT_TRUE(SentAfterPolls(0).empty()) << "outside the quarter";

  // Unplugged with the button still down: the controllers go back to 0 and the box goes off.
  SDL_JoystickClose(stick_);
  stick_ = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(index_), 0) << SDL_GetError();
  EXPECT_EQ(SentAfterPolls(2), (std::vector<Bytes>{Cc(7, 0), Cc(1, 0)}));
  EXPECT_FALSE(window->EnableJoystick()->isChecked());
  EXPECT_EQ(Stat2(), "The PC joystick was unplugged");
}

}  // namespace
}  // namespace vexlo::test
