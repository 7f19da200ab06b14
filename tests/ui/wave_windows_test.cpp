/*
 * Checks the wave windows against the simulated instrument: receiving and transmitting user waves
 * and wavetables with retries, verify and Send Again; the wave editor's drawing, auto send, steps,
 * wavetable choice, template banks and user wave files; and the wavetable chooser with its Undo.
 * Make builds windows through MakeWindow and casts them to their concrete type, and Stroke drives
 * a drawing with raw mouse events at logical wave positions. SentWithId picks tapped messages by
 * the byte at offset 4. Transfers finish asynchronously, so SettleUntil keeps events flowing while
 * the instrument answers. Timeouts are forced by calling ReplyTimedOut directly instead of waiting
 * for a timer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/window_catalog.h"
#include "core/file_io.h"
#include "midi/messages.h"
#include "ui/ui_fixture.h"
#include "waves/wave_files.h"
#include "windows/waves/wave_drawing.h"
#include "windows/waves/wave_editor_window.h"
#include "windows/waves/wave_transfer_window.h"
#include "windows/waves/wavetable_window.h"

namespace vexlo::test {
namespace {

// The caller must pass an id whose window is a W, because the static_cast does not check the type;
// ownership moves from MakeWindow's pointer to the returned one.
template <typename W>
std::unique_ptr<W> Make(UiFixture& fx, WindowId id) {
  std::unique_ptr<QWidget> window = MakeWindow(id, fx.Context());
  return std::unique_ptr<W>(static_cast<W*>(window.release()));
}

// Sends one synthetic mouse event at a local position; button is the button that changed and held
// is the set of buttons down after the event.
void Mouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

// A left-button stroke through the logical points of the wave drawing.
void Stroke(WaveDrawing* drawing, std::initializer_list<QPointF> logical) {
  // The press sits on the first point, every point (the first included) then gets a move with the
  // left button held, and the release sits on the last; Position maps logical wave coordinates to
  // widget pixels.
  const QPointF first = drawing->Position(logical.begin()->x(), logical.begin()->y());
  Mouse(drawing, QEvent::MouseButtonPress, first, Qt::LeftButton, Qt::LeftButton);
  for (const QPointF& p : logical) {
    Mouse(drawing, QEvent::MouseMove, drawing->Position(p.x(), p.y()), Qt::NoButton, Qt::LeftButton);
  }
  const QPointF last = drawing->Position((logical.end() - 1)->x(), (logical.end() - 1)->y());
  Mouse(drawing, QEvent::MouseButtonRelease, last, Qt::LeftButton, Qt::NoButton);
}

// The dumps of one kind that reached the port, in order.
std::vector<Bytes> SentWithId(const UiFixture& fx, int id) {
  std::vector<Bytes> found;
  for (const Bytes& m : fx.output.Sent()) {
    // Messages of five bytes or fewer, such as three-byte channel messages, are skipped, so byte 4
    // is always there to read.
    if (m.size() > 5 && ByteAt(m, 4) == id) found.push_back(m);
  }
  return found;
}

// Lets the instrument's answers arrive until `done`, for at most ten seconds.
bool SettleUntil(const std::function<bool()>& done) {
  // Events are processed in slices of at most 10 ms; the final done() is returned, so a timeout
  // gives false and the caller's ASSERT prints the window status.
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

class WaveWindowTest : public ::testing::Test {
 protected:
  UiFixture fx;
};

TEST_F(WaveWindowTest, ReceiveFetchesUserWavesFromTheInstrumentAndCloses) {
  auto window = Make<WaveTransferWindow>(fx, WindowId::kWaveReceive);
  fx.session.waves.SetMode(WaveSequence::kUserWaves);
  window->show();
  EXPECT_EQ(window->SequenceLabel()->text(), "Get All User Waves");
  // The progress counts wave numbers, starting at 1000.
  EXPECT_EQ(window->Progress()->minimum(), 1000);
  QTest::mouseClick(window->StartButton(), Qt::LeftButton);
  // The window closes itself when the sequence ends; SettleUntil waits for that, for up to ten
  // seconds.
  ASSERT_TRUE(SettleUntil([&] { return !window->isVisible(); })) << window->Status()->text().toStdString();
  // One message with id 0x02 per user wave: 250 of them, for waves 1000 through 1249.
  EXPECT_EQ(SentWithId(fx, 0x02).size(), 250u);
  // The last wave is stored as a dump of what the instrument holds for it.
  EXPECT_EQ(fx.session.waves.stores.Wave(1249), msg::WaveDump(0, 1249, fx.Sim().WaveData(1249)));
  // The finished receive writes the stores' cache image into the data folder.
  EXPECT_EQ(ReadWholeFile(fx.workspace.data_dir / kWaveCacheFile), fx.session.waves.stores.WaveCacheImage());
  EXPECT_EQ(fx.session.waves.Mode(), WaveSequence::kNone) << "closing clears the sequence";
}

TEST_F(WaveWindowTest, ReceiveWithoutAnswerStopsAndSaysSo) {
  fx.workspace.settings.device_id = 9;  // the instrument answers device 0 only
  auto window = Make<WaveTransferWindow>(fx, WindowId::kWaveReceive);
  fx.session.waves.SetMode(WaveSequence::kUserTables);
  window->show();
  QTest::mouseClick(window->StartButton(), Qt::LeftButton);
  UiFixture::Settle();
  EXPECT_FALSE(window->StartButton()->isEnabled());
  fx.session.waves.ReplyTimedOut();  // asked once more
  EXPECT_TRUE(fx.messages.messages.empty());
  // The second timeout gives up and reports once, naming the wavetable it waited for.
  fx.session.waves.ReplyTimedOut();
  ASSERT_EQ(fx.messages.messages.size(), 1u);
  EXPECT_NE(fx.messages.messages[0].find("097 User 1"), std::string::npos) << fx.messages.messages[0];
  // The window stays open and Start comes back, so the user can try again.
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->StartButton()->isEnabled());
  window->close();
  EXPECT_EQ(fx.session.waves.Mode(), WaveSequence::kNone);
  // A receive that never finished writes no wavetable cache.
  EXPECT_FALSE(FileLength(fx.workspace.data_dir / kWavetableCacheFile));
}

// The user releases the ports in the MIDI setup window while waves arrive:
// the receive stops with the message of a missing answer, keeps what came,
// writes no cache, and runs whole once the ports are used again.
TEST_F(WaveWindowTest, PortsReleasedDuringAReceiveStopItAndItRunsAgainOnceTheyAreBack) {
  // Closes the ports from inside the store notification for wave 1010, while the receive is still
  // running.
  struct ReleaseAt : WaveLibraryListener {
    explicit ReleaseAt(UiFixture& fx) : fx(fx) {}
    void WaveStored(int wave) override {
      if (wave == 1010) fx.ports.Close();
    }
    UiFixture& fx;
  } release(fx);
  fx.session.waves.AddListener(&release);
  auto window = Make<WaveTransferWindow>(fx, WindowId::kWaveReceive);
  fx.session.waves.SetMode(WaveSequence::kUserWaves);
  window->show();
  QTest::mouseClick(window->StartButton(), Qt::LeftButton);
  const Bytes wave_1010 = msg::WaveDump(0, 1010, fx.Sim().WaveData(1010));
  // Waits until wave 1010 has arrived, the point at which the ports close.
  ASSERT_TRUE(SettleUntil([&] { return fx.session.waves.stores.Wave(1010) == wave_1010; }));
  UiFixture::Settle();
  // The receive still runs; since nothing answers any more, it ends only through the two timeouts.
  EXPECT_TRUE(fx.session.waves.Running());
  fx.session.waves.ReplyTimedOut();
  fx.session.waves.ReplyTimedOut();
  ASSERT_EQ(fx.messages.messages.size(), 1u);
  EXPECT_NE(fx.messages.messages[0].find("did not answer"), std::string::npos) << fx.messages.messages[0];
  EXPECT_EQ(fx.session.waves.stores.Wave(1010), wave_1010);
  EXPECT_FALSE(FileLength(fx.workspace.data_dir / kWaveCacheFile));
  // The listener is removed before the second run, so it does not close the ports again at wave
  // 1010.
  fx.session.waves.RemoveListener(&release);

  // Reopening the ports with the saved settings enables Start again.
  fx.ports.Open(fx.workspace.settings);
  ASSERT_TRUE(window->StartButton()->isEnabled());
  QTest::mouseClick(window->StartButton(), Qt::LeftButton);
  ASSERT_TRUE(SettleUntil([&] { return !window->isVisible(); })) << window->Status()->text().toStdString();
  EXPECT_EQ(ReadWholeFile(fx.workspace.data_dir / kWaveCacheFile), fx.session.waves.stores.WaveCacheImage());
}

TEST_F(WaveWindowTest, TransmitSendsTheUserWavetables) {
  // Every step of the 32 user tables 96..127 points at wave 1003, so each table holds a full dump
  // to send.
  TableSteps steps;
  steps.fill(1003);
  for (int t = 96; t < 128; ++t) WriteTableDump(steps, fx.session.waves.stores.Table(t));
  auto window = Make<WaveTransferWindow>(fx, WindowId::kWaveTransmit);
  fx.session.waves.SetMode(WaveSequence::kUserTables);
  window->show();
  EXPECT_EQ(window->SequenceLabel()->text(), "Send All User WaveTables");
  QTest::mouseClick(window->StartButton(), Qt::LeftButton);
  UiFixture::Settle();
  // One message with id 0x13 per user table.
  EXPECT_EQ(SentWithId(fx, 0x13).size(), 32u);
  EXPECT_EQ(window->Status()->text(), "USER and CARD WaveTables Sent!");
  // The instrument's table equals the 256 bytes that follow the first 7 of the stored dump.
  EXPECT_EQ(fx.Sim().WavetableData(127), fx.session.waves.stores.Table(127).substr(7, 256));
}

// Transmit with Verify fetches the wavetables back: the one the connection
// lost is named, the answers leave the stores as they were, and Send Again
// sends that one alone and proves it.
TEST_F(WaveWindowTest, TransmitWithVerifyNamesALostWavetableAndSendsOnlyItAgain) {
  TableSteps steps;
  steps.fill(1003);
  for (int t = 96; t < 128; ++t) WriteTableDump(steps, fx.session.waves.stores.Table(t));
  const Bytes table_100 = fx.session.waves.stores.Table(100);
  fx.workspace.settings.verify_transfers = 1;
  // The connection drops the dump of table 100 on its way out, after the tap has recorded it.
  fx.connection.Lose(msg::kWavetableDumpId, 0, 100);
  auto window = Make<WaveTransferWindow>(fx, WindowId::kWaveTransmit);
  fx.session.waves.SetMode(WaveSequence::kUserTables);
  window->show();
  ASSERT_TRUE(window->VerifyBox()->isChecked());
  QTest::mouseClick(window->StartButton(), Qt::LeftButton);
  // Right after the click the window is already verifying, and Start stays disabled until that
  // ends.
  EXPECT_TRUE(window->Status()->text().startsWith("Verifying wavetable ")) << window->Status()->text().toStdString();
  EXPECT_FALSE(window->StartButton()->isEnabled());
  ASSERT_TRUE(SettleUntil([&] { return window->StartButton()->isEnabled(); }));
  EXPECT_EQ(window->Status()->text().toStdString(),
            "1 of 32 records differ on the instrument: wavetable " + WavetableNames()[100]);
  EXPECT_EQ(fx.session.waves.stores.Table(100), table_100) << "the answer was compared, not stored";

  fx.output.Clear();
  QTest::mouseClick(window->AgainButton(), Qt::LeftButton);
  // Send Again sends table 100 alone, with the stored payload.
  EXPECT_EQ(SentWithId(fx, msg::kWavetableDumpId).size(), 1u);
  EXPECT_EQ(SentWithId(fx, msg::kWavetableDumpId)[0].substr(7, 256), table_100.substr(7, 256));
  ASSERT_TRUE(SettleUntil([&] { return window->StartButton()->isEnabled(); }));
  // The second round verifies the single record and hides Send Again.
  EXPECT_EQ(window->Status()->text(), "1 of 1 record verified");
  EXPECT_FALSE(window->AgainButton()->isVisible());
  EXPECT_EQ(fx.Sim().WavetableData(100), table_100.substr(7, 256));
}

class WaveEditorTest : public WaveWindowTest {
 protected:
  // A fixed window size gives the drawing a stable mapping from wave positions to pixels; the
  // output is cleared after showing, so each test starts with an empty tap.
  WaveEditorTest() {
    editor = Make<WaveEditorWindow>(fx, WindowId::kWaveEditor);
    editor->resize(1100, 700);
    editor->show();
    UiFixture::Settle();
    drawing = editor->findChild<WaveDrawing*>("PicStartWave");
    fx.output.Clear();
  }
  template <typename T>
  T* Child(const char* name) {
    // A missing child records a failure that names it and returns null.
    T* child = editor->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  std::unique_ptr<WaveEditorWindow> editor;
  WaveDrawing* drawing = nullptr;
};

TEST_F(WaveEditorTest, DrawnStrokeReachesThePortAsTheUserWave) {
  Stroke(drawing, {{10, 55}, {10.5, 0}, {11.5, -40}, {70, 300}});
  EXPECT_EQ(editor->EditorWave()[10], 255);
  EXPECT_EQ(editor->EditorWave()[12], 255) << "11.5 rounds to 12";
  EXPECT_EQ(editor->EditorWave()[11], 127);
  EXPECT_EQ(editor->EditorWave()[63], 0) << "past the right and bottom edges";
  EXPECT_TRUE(fx.output.Sent().empty()) << "without Auto nothing is sent while drawing";
  // Row 4 of the user wave list sends to wave 1004.
  Child<QComboBox>("SUWList")->setCurrentIndex(4);
  QTest::mouseClick(Child<QPushButton>("SendToUVCom"), Qt::LeftButton);
  const std::vector<Bytes> sent = SentWithId(fx, 0x12);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(ReadWaveSamples(sent[0]), editor->EditorWave());
  // The wave number travels as two 7-bit bytes: 1004 = 7 * 128 + 108.
  EXPECT_EQ(ByteAt(sent[0], 5) * 128 + ByteAt(sent[0], 6), 1004);
  UiFixture::Settle();
  // The instrument stores the 128 sample bytes that follow the 7-byte head.
  EXPECT_EQ(fx.Sim().WaveData(1004), sent[0].substr(7, 128)) << "the instrument took it";
}

TEST_F(WaveEditorTest, AutoSendSendsWaveThenTableAndStepsBackAfterTheTimer) {
  // Checking wave auto send also checks table auto send.
  Child<QCheckBox>("SWvCheck")->setChecked(true);
  EXPECT_TRUE(Child<QCheckBox>("SwTCheck")->isChecked());
  Child<QListWidget>("UWList")->setCurrentRow(3);  // U-1003: the step and the storage place
  fx.output.Clear();
  // One short stroke sets off the whole auto send.
  Stroke(drawing, {{20, 10}, {21, 10}});
  const std::vector<Bytes> sent = fx.output.Sent();
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(ByteAt(sent[0], 4), 0x12) << "the wave first";
  // Byte 6 holds only the low seven bits of the number: 1003 % 128 = 107.
  EXPECT_EQ(ByteAt(sent[0], 6), 1003 % 128);
  // Between the wave and the table, the sound's parameter 25, which holds its wavetable, is set to
  // 96.
  EXPECT_EQ(sent[1], msg::SoundParameterChange(0, 0, 25, 96));
  EXPECT_EQ(ByteAt(sent[2], 4), 0x13);
  EXPECT_TRUE(editor->Busy());
  EXPECT_EQ(editor->EditorTable()[0], 1002) << "the step points at the neighbour meanwhile";
  Stroke(drawing, {{30, 0}, {31, 0}});
  EXPECT_NE(editor->EditorWave()[30], 255) << "busy: drawing is ignored";
  // Shortening the timer to 1 ms and restarting it ends the busy phase without waiting for its
  // usual interval.
  editor->AutoTimer().setInterval(1);
  editor->AutoTimer().start();
  ASSERT_TRUE(SettleUntil([&] { return !editor->Busy(); }));
  EXPECT_EQ(editor->EditorTable()[0], 1003);
  EXPECT_EQ(editor->EditorWave()[20], 245) << "read back from its slot";
  TableSteps stored{};
  // The last table sent carries step 0 back on 1003.
  ASSERT_TRUE(ReadTableSteps(SentWithId(fx, 0x13).back(), stored));
  EXPECT_EQ(stored[0], 1003);
}

TEST_F(WaveEditorTest, StepsFollowTheWaveListAndTheStepColumnEmptiesAStep) {
  auto* steps = Child<QTableWidget>("PFGrid");
  // Emitting cellClicked on the wave column makes step 5 current, so the wave list choice goes to
  // that step.
  steps->cellClicked(5, WaveEditorWindow::kWaveColumn);
  Child<QListWidget>("WVList")->setCurrentRow(300);
  EXPECT_EQ(editor->CurrentStep(), 5);
  EXPECT_EQ(editor->EditorTable()[5], 300);
  EXPECT_EQ(steps->item(5, WaveEditorWindow::kWaveColumn)->text(), "300");
  // The label names the wave with a four-digit number.
  EXPECT_EQ(Child<QLabel>("WaveNo")->text(), "R-0300 ");
  Child<QCheckBox>("SwTCheck")->setChecked(true);
  fx.output.Clear();
  // A click on the step column empties the step, which shows as -1.
  steps->cellClicked(5, WaveEditorWindow::kStepColumn);
  EXPECT_EQ(editor->EditorTable()[5], kEmptyStep);
  EXPECT_EQ(steps->item(5, WaveEditorWindow::kWaveColumn)->text(), "-1");
  ASSERT_EQ(SentWithId(fx, 0x13).size(), 1u) << "Auto sends the emptied table at once";
}

TEST_F(WaveEditorTest, ChoosingAWavetableSendsItAndShowsTheAnswer) {
  auto* list = Child<QComboBox>("WTlist");
  // Emitting activated picks a table as the user would; table 40 has never been received, so there
  // are no steps to show yet.
  list->activated(40);  // never received: no steps to show
  EXPECT_TRUE(Child<QLabel>("ARLab")->isVisible());
  EXPECT_FALSE(Child<QTableWidget>("PFGrid")->isVisible());
  // The choice is stored as parameter 25, and the table is then requested.
  EXPECT_EQ(fx.workspace.edit_sounds[25][0], 40);
  EXPECT_EQ(fx.output.Sent().back(), msg::WavetableRequest(0, 40));
  TableSteps expected{};
  ReadTableSteps(msg::WavetableDump(0, 40, fx.Sim().WavetableData(40)), expected);
  ASSERT_TRUE(SettleUntil([&] { return editor->EditorTable() == expected; })) << "the answer is shown";
  EXPECT_TRUE(Child<QLabel>("ARLab")->isVisible()) << "the instrument generates table 40";
  list->activated(100);
  EXPECT_EQ(fx.output.Sent().back(), msg::WavetableRequest(0, 100));
  EXPECT_FALSE(Child<QTableWidget>("PFGrid")->isVisible());
  ReadTableSteps(msg::WavetableDump(0, 100, fx.Sim().WavetableData(100)), expected);
  ASSERT_TRUE(SettleUntil([&] { return editor->EditorTable() == expected; }));
  EXPECT_TRUE(Child<QTableWidget>("PFGrid")->isVisible()) << "its answer shows the steps";
  list->activated(100);
  EXPECT_TRUE(Child<QTableWidget>("PFGrid")->isVisible()) << "a table received before shows at once";
  // Table 100 is the fifth user table counting from 96, so the user table list shows index 4.
  EXPECT_EQ(Child<QComboBox>("UTList")->currentIndex(), 4);
}

TEST_F(WaveEditorTest, WaveTemplatesAreNamedInTurnAndKeptInFiles) {
  auto* grid = Child<QTableWidget>("WBGrid");
  // The first add stores the current wave; after a stroke, the second add stores another, numbered
  // in turn.
  QTest::mouseClick(Child<QPushButton>("BankAdd1"), Qt::LeftButton);
  Stroke(drawing, {{0, 0}, {1, 0}});
  QTest::mouseClick(Child<QPushButton>("BankAdd1"), Qt::LeftButton);
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->item(1, 0)->text(), "002");
  // Names are padded to 16 characters.
  EXPECT_EQ(grid->item(1, 1)->text(), "Wave 2          ");
  grid->cellDoubleClicked(0, 1);
  // Double-clicking the first template loads it back; it was taken before the stroke, so sample 0
  // is flat.
  EXPECT_EQ(editor->EditorWave()[0], kFlatSample);

  const std::filesystem::path file = fx.workspace.data_dir / "mine.zvt";
  // The scripted answers in order: the file for the save, a file with the wrong extension, then
  // the file again for the second load prompt.
  fx.dialogs.answers = {file, fx.workspace.data_dir / "mine.txt", file};
  auto* menu = Child<QMenu>("WaveTemplateMenu");
  QTest::mouseClick(Child<QPushButton>("BankFL1"), Qt::LeftButton);
  EXPECT_TRUE(menu->isVisible());
  menu->actions()[0]->trigger();  // save
  menu->close();
  // Two templates of 153 bytes each.
  EXPECT_EQ(FileLength(file), 2u * 153);
  menu->actions()[2]->trigger();  // clear
  EXPECT_EQ(grid->rowCount(), 0);
  menu->actions()[1]->trigger();  // load: the wrong extension asks again
  // Three dialogs in all: one for the save and two for the load.
  EXPECT_EQ(fx.dialogs.requests.size(), 3u);
  ASSERT_EQ(grid->rowCount(), 2);
  QTest::mouseClick(Child<QPushButton>("BankAdd1"), Qt::LeftButton);
  // Numbering continues after the loaded templates.
  EXPECT_EQ(grid->item(2, 1)->text(), "Wave 3          ");
  menu->actions()[2]->trigger();
  fx.dialogs.requests.clear();
  // Saving an empty bank only reports it and opens no dialog.
  menu->actions()[0]->trigger();
  EXPECT_EQ(fx.messages.messages, std::vector<std::string>{"Nothing to save!"});
  EXPECT_TRUE(fx.dialogs.requests.empty());
}

TEST_F(WaveEditorTest, UserWaveFilesLoadWholeOrTellWhy) {
  const std::filesystem::path good = fx.workspace.data_dir / "good.wvu";
  const std::filesystem::path bad = fx.workspace.data_dir / "bad.wvu";
  WaveStores source;
  WaveSamples samples;
  // Every sample of wave 1100 is 9 in the source stores, so a successful load shows up.
  samples.fill(9);
  WriteWaveDump(samples, source.Wave(1100));
  ASSERT_TRUE(WriteFileAtomically(good, source.UserWavesImage()));
  // One extra byte gives the file the wrong length.
  ASSERT_TRUE(WriteFileAtomically(bad, source.UserWavesImage() + "x"));
  QAction* load = nullptr;
  for (QAction* a : editor->findChildren<QAction*>()) {
    if (a->text() == "&Load All User Waves  from Disk") load = a;
  }
  ASSERT_NE(load, nullptr);
  fx.dialogs.answers = {bad};
  load->trigger();
  ASSERT_EQ(fx.messages.messages.size(), 1u);
  EXPECT_NE(fx.messages.messages[0].find("34251"), std::string::npos) << fx.messages.messages[0];
  // The rejected file changes nothing: wave 1100 still holds 137 spaces, as it did before the
  // load.
  EXPECT_EQ(fx.session.waves.stores.Wave(1100), Bytes(137, ' '));
  fx.dialogs.answers = {good};
  load->trigger();
  // The good file loads whole, so wave 1100 carries the source's samples.
  EXPECT_EQ(ReadWaveSamples(fx.session.waves.stores.Wave(1100))[0], 9);
  EXPECT_EQ(fx.dialogs.requests.back().title, "Load All User and Card Waves");
}

TEST_F(WaveWindowTest, WavetableChooserGivesTheSoundItsTable) {
  auto window = Make<WavetableWindow>(fx, WindowId::kWavetable);
  window->show();
  UiFixture::Settle();
  fx.output.Clear();
  // The table at activation, which Undo gives back.
  const int before = fx.workspace.edit_sounds[25][0];
  // Cell gives the column as x and the row as y, so cellClicked takes them in swapped order.
  const QPoint cell = WavetableWindow::Cell(97);
  window->List()->cellClicked(cell.y(), cell.x());
  // Exactly one parameter change is sent: parameter 25 set to 97.
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{msg::SoundParameterChange(0, 0, 25, 97)});
  EXPECT_EQ(window->List()->currentItem()->text(), "098 User 2");
  fx.output.Clear();
  QTest::mouseClick(window->findChild<QPushButton*>("Undo"), Qt::LeftButton);
  EXPECT_EQ(fx.workspace.edit_sounds[25][0], before) << "Undo gives back the table of the activation";
  EXPECT_EQ(fx.output.Sent(), std::vector<Bytes>{msg::SoundParameterChange(0, 0, 25, before)});
}

TEST_F(WaveWindowTest, AWavetableValueBeyondTheTablesIsShownClampedAndNeverSent) {
  // 200 lies beyond the tables, which run from 0 to 127.
  fx.workspace.edit_sounds[25][0] = 200;
  auto editor = Make<WaveEditorWindow>(fx, WindowId::kWaveEditor);
  editor->show();
  auto chooser = Make<WavetableWindow>(fx, WindowId::kWavetable);
  chooser->show();
  UiFixture::Settle();
  // The editor shows the value clamped to the last table.
  EXPECT_EQ(editor->findChild<QComboBox*>("WTlist")->currentIndex(), 127);
  for (QAction* a : editor->findChildren<QAction*>()) {
    // Initial WaveTable fills table 127, the clamped one, with a full dump.
    if (a->text() == "&Initial WaveTable") a->trigger();
  }
  EXPECT_TRUE(HoldsDump(fx.session.waves.stores.Table(127), kWavetableDumpLength));
  fx.output.Clear();
  QTest::mouseClick(chooser->findChild<QPushButton*>("Undo"), Qt::LeftButton);
  // Undo back to the activation's 200 sends nothing and leaves 200 stored.
  EXPECT_TRUE(fx.output.Sent().empty());
  EXPECT_EQ(fx.workspace.edit_sounds[25][0], 200);
}

}  // namespace
}  // namespace vexlo::test
