/*
 * Tests the snapshots window through a running application. F7 stores the sound under edit as a
 * snapshot, and F8 opens the list, newest first. A click recalls a snapshot unless Auto Audition
 * has been switched off. Rename changes one snapshot in place, and Paste adds the copied sound as
 * the newest. Phantom banks are saved on stop and reloaded on start, and a damaged file is
 * reported while the others still load.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>

#include "library/phantom_files.h"
#include "library/test_records.h"
#include "ui/app_fixture.h"
#include "windows/library/snapshots_window.h"
#include "windows/main/main_window.h"

namespace vexlo::test {
namespace {

class SnapshotsTest : public AppTest {
 protected:
  // A key as the user presses it in `window`, made active first.
  static void Press(QWidget* window, Qt::Key key) {
    // A key only triggers a window's shortcut when that window is active, so the test waits for
    // activation before typing.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, key);
    UiFixture::Settle();
  }

  // Matches the text exactly, including any & marker. A missing entry records a failure and
  // returns null.
  static QAction* Entry(QWidget* window, const QString& text) {
    for (QAction* action : window->findChildren<QAction*>()) {
      if (action->text() == text) return action;
    }
    ADD_FAILURE() << text.toStdString();
    return nullptr;
  }

  // Cells are trimmed because names are padded with spaces.
  static QStringList Column(QTableWidget* grid, int column) {
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row) texts << grid->item(row, column)->text().trimmed();
    return texts;
  }

  // The sound under edit gets a name of its own.
  static void NameSoundUnderEdit(Workspace& ws, const std::string& name) {
    // The name is cut or padded with spaces to kNameLength and written into instrument 0's column,
    // starting at kNameOffset.
    std::string padded = name;
    padded.resize(kNameLength, ' ');
    for (int k = 0; k < kNameLength; ++k) ws.edit_sounds[kNameOffset + k][0] = static_cast<unsigned char>(padded[k]);
  }
};

// Three F7 presses make three snapshots without creating the window. F8 then shows them labelled 0
// to 2, the newest first. A fourth F7, pressed in the window itself, puts a row labelled "---" on
// top while the older rows keep their labels.
TEST_F(SnapshotsTest, F7TakesSnapshotsAndF8ListsThemNewestFirstThenNewOnesShowAsDashes) {
  Application& app = StartApp();
  Workspace& ws = app.GetWorkspace();
  for (const char* name : {"first", "second", "third"}) {
    NameSoundUnderEdit(ws, name);
    Press(app.Main(), Qt::Key_F7);
  }
  ASSERT_EQ(ws.snapshots.size(), 3u);
  EXPECT_EQ(app.Window(WindowId::kSnapshots), nullptr);

  Press(app.Main(), Qt::Key_F8);
  auto* window = qobject_cast<SnapshotsWindow*>(app.Window(WindowId::kSnapshots));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(Column(window->Grid(), 0), (QStringList{"0", "1", "2"}));
  EXPECT_EQ(Column(window->Grid(), 1), (QStringList{"third", "second", "first"}));

  // F7 in the snapshots window itself: a new top row, the others keep their labels.
  NameSoundUnderEdit(ws, "fourth");
  Press(window, Qt::Key_F7);
  EXPECT_EQ(Column(window->Grid(), 0), (QStringList{"---", "0", "1", "2"}));
  EXPECT_EQ(Column(window->Grid(), 1), (QStringList{"fourth", "third", "second", "first"}));
}

// Five test sounds are added directly. Clicking row 2 sends that snapshot to the simulator and
// makes it the sound under edit. After Auto Audition is triggered, a click on row 3 leaves the
// simulator's buffer unchanged.
TEST_F(SnapshotsTest, AClickRecallsOnlyWithAutoAuditionAndRenameKeepsThePlace) {
  Application& app = StartApp();
  Workspace& ws = app.GetWorkspace();
  for (int n = 0; n < 5; ++n) ws.snapshots.push_back(TestSound(n));
  auto* window = qobject_cast<SnapshotsWindow*>(app.OpenWindow(WindowId::kSnapshots));
  ASSERT_NE(window, nullptr);
  QTableWidget* grid = window->Grid();
  ASSERT_EQ(grid->rowCount(), 5);

  const auto click = [grid](int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 1)).center());
    UiFixture::Settle();
  };
  click(2);
  EXPECT_EQ(app.Sim().SoundEditBuffer(), TestSound(2));
  EXPECT_EQ(PackEditSound(ws.edit_sounds, 0), TestSound(2));

  Entry(window, "&Auto Audition")->trigger();
  click(3);
  EXPECT_EQ(app.Sim().SoundEditBuffer(), TestSound(2)) << "nothing sent";

  // Rename the second snapshot in place.
  grid->setCurrentCell(1, 1);
  Entry(window, "&Rename")->trigger();
  auto* box = grid->findChild<QLineEdit*>();
  ASSERT_NE(box, nullptr);
  box->selectAll();
  QTest::keyClicks(box, "Brass");
  QTest::keyClick(box, Qt::Key_Return);
  UiFixture::Settle();
  EXPECT_EQ(SoundName(ws.snapshots[1]), "Brass           ");
  EXPECT_EQ(grid->item(1, 1)->text().trimmed(), "Brass");

  // A copied sound pasted is the newest snapshot.
  ws.copied_sound = TestSound(77);
  Entry(window, "&Paste")->trigger();
  ASSERT_EQ(ws.snapshots.size(), 6u);
  EXPECT_EQ(ws.snapshots[0], TestSound(77));
  EXPECT_EQ(grid->item(0, 1)->text().trimmed(), "Sound 77");
}

// The first session sets a name and entries and stops, which writes the banks to files. Sound bank
// index 5's file is then overwritten with junk. On restart the other banks load, bank 5 is empty,
// and exactly one message names its file, sounds-06.vxp, numbered from one.
TEST_F(SnapshotsTest, PhantomBanksSurviveARestartAndADamagedFileIsToldWhileTheOthersLoad) {
  {
    Application& app = StartApp();
    PhantomBanks& phantom = app.GetWorkspace().phantom;
    phantom.sounds[2].name = "Keep me.zsl";
    phantom.sounds[2].entries[17] = TestSound(17);
    phantom.multis[0].entries[0] = TestMulti(1);
    phantom.sounds[5].entries[0] = TestSound(5);
    ASSERT_TRUE(StopApp());
  }
  const std::filesystem::path damaged = PhantomBankFile(Folder(), RecordKind::kSound, 5);
  ASSERT_TRUE(WriteFileAtomically(damaged, "VXPHANTM garbage"));

  Application& app = StartApp();
  const PhantomBanks& phantom = app.GetWorkspace().phantom;
  EXPECT_EQ(phantom.sounds[2].name, "Keep me.zsl");
  EXPECT_EQ(phantom.sounds[2].entries[17], TestSound(17));
  EXPECT_EQ(phantom.multis[0].entries[0], TestMulti(1));
  EXPECT_TRUE(phantom.sounds[5].entries[0].empty());
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_NE(messages_.messages[0].find("sounds-06.vxp"), std::string::npos);
}

}  // namespace
}  // namespace vexlo::test
