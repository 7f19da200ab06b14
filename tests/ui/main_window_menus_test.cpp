/*
 * Tests of the main window's menu bar, toolbar and controller panels, each run on a freshly loaded
 * window from MainWindowTest. Most tests attach a RequestedWindows recorder to the context's
 * window registry, then trigger entries or click controls and compare the ordered list of window
 * ids asked for. Others spy on MainWindow's signals or check the message boxes and dialog requests
 * recorded by the fixture. Entries are found by their visible captions, so a renamed caption or a
 * hidden menu makes Entry report a failure and return null.
 */
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>

#include "core/version.h"
#include "ui/main_window_fixture.h"
#include "ui/requested_windows.h"
#include "widgets/panel_label.h"

namespace vexlo::test {
namespace {

using MenuWindow = MainWindowTest;

TEST_F(MenuWindow, EntriesOfLaterWindowsAreShownButDisabled) {
  const std::vector<QStringList> later = {
      {"&Edit", "&Filter"},
  };
  for (const QStringList& path : later) {
    QAction* entry = nullptr;
    // Each path is passed on as a braced list, because Entry takes an initializer_list, whose
    // length is fixed when compiled.
    switch (path.size()) {
      case 1: entry = Entry({path[0]}); break;
      case 2: entry = Entry({path[0], path[1]}); break;
      default: entry = Entry({path[0], path[1], path[2]}); break;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isEnabled()) << path.join(" / ").toStdString();
  }
}

// Three menu entries plus the toolbar's joystick action give four requests in the order triggered,
// with the joystick window twice.
TEST_F(MenuWindow, ToolsEntriesAndToolbarButtonsAskForThePlayingAids) {
  RequestedWindows requested(ui.Context().windows);
  Choose({"&Tools", "z101"});
  Choose({"&Tools", "zSynth"});
  Choose({"&Tools", "Joystick"});
  ToolButton("joystick")->trigger();
  EXPECT_EQ(requested.Opened(), (std::vector<WindowId>{WindowId::kZ101, WindowId::kZSynth, WindowId::kJoystickControls,
                                                       WindowId::kJoystickControls}));
  EXPECT_EQ(Entry({"&Tools", "Joystick"})->shortcut(), QKeySequence(Qt::Key_F2));
}

TEST_F(MenuWindow, ControllerPanelsAndTheBlockDiagramButtonAskForTheirWindows) {
  RequestedWindows requested(ui.Context().windows);
  // Both panel labels open the multi controls window, so kMultiControls appears twice before the
  // block diagram.
  QTest::mouseClick(Control<PanelLabel>("Mltwxyz2"), Qt::LeftButton);
  QTest::mouseClick(Control<PanelLabel>("ArpM"), Qt::LeftButton);
  QTest::mouseClick(Control<QPushButton>("SSCommand1"), Qt::LeftButton);
  EXPECT_EQ(requested.Opened(),
            (std::vector<WindowId>{WindowId::kMultiControls, WindowId::kMultiControls, WindowId::kBlockDiagram}));
}

TEST_F(MenuWindow, LibrarianEntriesAskForTheirWindows) {
  RequestedWindows requested(ui.Context().windows);
  // These entries are triggered directly rather than through Choose, so their enabled state is not
  // asserted and no settle step runs; Genetics is a menu-bar action reached by a single caption.
  Entry({"&File", "&Patch View"})->trigger();
  Entry({"&Genetics"})->trigger();
  Entry({"&Librarians", "Sound &Library…"})->trigger();
  EXPECT_EQ(requested.Opened(),
            (std::vector<WindowId>{WindowId::kPatchView, WindowId::kGenetics, WindowId::kLibrary}));
}

TEST_F(MenuWindow, TheMidiMonitorEntryAsksForItsWindow) {
  RequestedWindows requested(ui.Context().windows);
  Entry({"&Midi", "MIDI &Monitor…"})->trigger();
  EXPECT_EQ(requested.Opened(), (std::vector<WindowId>{WindowId::kMidiMonitor}));
}

TEST_F(MenuWindow, HelpSetupAndExitEntriesAskTheApplication) {
  // Each spy records every emission in order with its arguments, so help[i][0] is the argument of
  // the i-th HelpRequested.
  QSignalSpy help(window.get(), &MainWindow::HelpRequested);
  QSignalSpy support(window.get(), &MainWindow::SupportRequested);
  QSignalSpy setup(window.get(), &MainWindow::MidiSetupRequested);
  QSignalSpy closing(window.get(), &MainWindow::Closing);

  Choose({"&Help", "&Help Contents"});
  Choose({"&Help", "Keyboard Assignment"});
  Choose({"&Help", "&Getting Started"});
  ASSERT_EQ(help.count(), 3);
  // Each help entry passes its own page number: Help Contents 0, Keyboard Assignment 3 and Getting
  // Started 1.
  EXPECT_EQ(help[0][0].toInt(), 0);
  EXPECT_EQ(help[1][0].toInt(), 3);
  EXPECT_EQ(help[2][0].toInt(), 1);
  EXPECT_EQ(window->windowTitle(), "Vexlo");

  QMenu* menu = Entry({"&Help"})->menu();
  // The Help menu's aboutToShow is emitted by hand, as Qt does before showing a menu, before the
  // two entries that follow are chosen.
  emit menu->aboutToShow();
  Choose({"&Help", "How &to..."});
  Choose({"&Help", QString::fromStdString(VersionText())});
  EXPECT_EQ(support.count(), 2);

  Choose({"&Midi", "Midi &Setup"});
  ToolButton("midisetPL")->trigger();
  EXPECT_EQ(setup.count(), 2);

  // A recorder made only now sees just the two Mouse Piano requests that follow.
  RequestedWindows windows(ui.Context().windows);
  Choose({"&Tools", "Mouse Piano"});
  ToolButton("piano")->trigger();
  EXPECT_EQ(windows.Opened(), (std::vector<WindowId>{WindowId::kMousePiano, WindowId::kMousePiano}));

  // Exit emits Closing once and hides the window; the test program goes on, because main turns off
  // quitting on the last window closed.
  Choose({"&File", "&Exit"});
  EXPECT_EQ(closing.count(), 1);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MenuWindow, RemoteSliderMovesTheFocusedSlider) {
  struct Focused : FocusedSlider {
    int Min() const override { return 0; }
    int Max() const override { return 63; }
    std::string ToolTip() const override { return "Focused"; }
    void SetValue(int v) override { values.push_back(v); }
    std::vector<int> values;
  } focused;
  auto* remote = Control<QSlider>("vs1");
  // The remote slider is disabled until the window is linked to a controller that has a focused
  // slider.
  EXPECT_FALSE(remote->isEnabled());
  ui.slider.SetFocusedSlider(&focused);
  window->SetControllerToSlider(&ui.slider);
  ASSERT_TRUE(remote->isEnabled());
  remote->setValue(127);
  remote->setValue(64);
  // The values fit 0..127 scaled onto 0..63 and rounded to nearest: 127 gives 63, and 64 × 63 /
  // 127 ≈ 31.75 gives 32.
  EXPECT_EQ(focused.values, (std::vector<int>{63, 32}));
  // The focused slider is a local object, so it is detached before it goes out of scope.
  ui.slider.SetFocusedSlider(nullptr);
}

TEST_F(MenuWindow, IncompleteBanksAreNotSavedFromTheToolbar) {
  // Emptying slot 100 of bank B makes the sound banks incomplete, so saving shows only the message
  // box and asks for no file.
  ui.workspace.sound_banks[1][100].clear();
  ToolButton("savePL")->trigger();
  EXPECT_EQ(ui.messages.boxes, std::vector<std::string>{"Sound Banks (A & B) not complete!"});
  EXPECT_TRUE(ui.dialogs.requests.empty());
}

}  // namespace
}  // namespace vexlo::test
