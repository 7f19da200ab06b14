/*
 * Checks that the simulated instrument's memory, kept as a file in the data folder, persists
 * between runs. Sounds and the mode written to it over MIDI come back at the next start. A damaged
 * file is reported and set aside under the damaged suffix, and a save that fails at exit is
 * reported. The MIDI setup window's reset button restores factory content only after the user
 * agrees. The fixture's messages_ supplies the answers and records both messages and questions.
 */
#include <QPushButton>
#include <QTest>

#include "core/sound_record.h"
#include "midi/messages.h"
#include "sim/sim_memory.h"
#include "ui/app_fixture.h"
#include "windows/main/main_window.h"
#include "windows/midi/midi_setup_window.h"
#include "windows/multi/multi_panel.h"

namespace vexlo::test {
namespace {

Bytes MySound() {
  Bytes record = InitSound();
  record.replace(kNameOffset, kNameLength, "Kept Across Runs");
  return record;
}

class AppSimMemoryTest : public AppTest {
 protected:
  std::filesystem::path MemoryFile() const { return Folder() / kSimMemoryFile; }
  // Sent as the program sends it, to the instrument's bank B, entry 9.
  static void WriteMySound(Application& app) {
    // Bank B is index 1 on the simulator side, so the dump to kBankB entry 8 is read back as
    // Sound(1, 8); Settle lets the sysex reach the simulator first.
    app.Context().ports.Output().SendSysex(msg::SoundDump(0, msg::kBankB, 8, MySound()));
    UiFixture::Settle();
    ASSERT_EQ(app.Sim().Sound(1, 8), MySound());
  }
};

TEST_F(AppSimMemoryTest, TheSimulatedInstrumentKeepsItsSoundsAndModeAcrossARestart) {
  {
    Application& app = StartApp();
    WriteMySound(app);
    // As if switched on the instrument's own panel: the program does not know.
    app.Context().ports.Output().SendSysex(msg::ModeChange(0, SimInstrument::kMultiMode));
    UiFixture::Settle();
    ASSERT_EQ(app.GetWorkspace().settings.edit_mode, 0);
  }
  ASSERT_TRUE(StopApp());
  // The configuration still records Sound mode, so the Multi mode seen after the restart can only
  // come from the kept memory.
  ASSERT_EQ(ConfigLines()[27], "0");

  Application& again = StartApp();
  EXPECT_EQ(again.Sim().Sound(1, 8), MySound());
  // The start-up's ModeRequest is answered from the kept memory, and the program follows.
  UiFixture::Settle();
  EXPECT_EQ(again.GetWorkspace().settings.edit_mode, 1);
  EXPECT_TRUE(again.Main()->Multi()->isVisible());
  EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(AppSimMemoryTest, ADamagedMemoryIsReportedKeptAsideAndTheInstrumentStartsAsFromTheFactory) {
  const Bytes damaged = "not a memory";
  ASSERT_TRUE(WriteFileAtomically(MemoryFile(), damaged));
  std::filesystem::path kept_as = MemoryFile();
  kept_as += kDamagedSuffix;

  Application& app = StartApp();
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_NE(messages_.messages[0].find(MemoryFile().string()), std::string::npos);
  EXPECT_NE(messages_.messages[0].find(kept_as.string()), std::string::npos);
  EXPECT_TRUE(app.Main()->isVisible());
  // A freshly constructed SimInstrument gives the factory content to compare with.
  EXPECT_EQ(app.Sim().Sound(1, 8), SimInstrument().Sound(1, 8));

  ASSERT_TRUE(StopApp());
  EXPECT_EQ(ReadWholeFile(kept_as), damaged);
  SimInstrument saved;
  // The exit writes a valid memory under the normal name, while the damaged bytes stay under the
  // suffixed name.
  EXPECT_EQ(ReadSimMemory(MemoryFile(), saved).result, SimMemoryRead::kLoaded);
  EXPECT_EQ(messages_.messages.size(), 1u);
}

TEST_F(AppSimMemoryTest, AMemoryThatCannotBeSavedIsReportedAtExit) {
  StartApp();
  // A folder in the file's place: the save cannot replace it.
  ASSERT_TRUE(std::filesystem::create_directory(MemoryFile()));
  ASSERT_TRUE(StopApp());
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_NE(messages_.messages[0].find(kSimMemoryFile), std::string::npos);
  EXPECT_NE(messages_.messages[0].find(Folder().string()), std::string::npos);
}

TEST_F(AppSimMemoryTest, TheMidiSetupWindowResetsTheSimulatedInstrumentWhenTheUserAgrees) {
  Application& app = StartApp();
  WriteMySound(app);
  MidiSetupWindow* window = app.MidiSetup();
  window->show();
  auto* reset = window->findChild<QPushButton*>("simreset");
  ASSERT_NE(reset, nullptr);

  messages_.answer = false;
  QTest::mouseClick(reset, Qt::LeftButton);
  ASSERT_EQ(messages_.questions.size(), 1u);
  EXPECT_EQ(app.Sim().Sound(1, 8), MySound());
  // Refusing leaves the sound as it was and writes no memory file.
  EXPECT_FALSE(std::filesystem::exists(MemoryFile()));

  messages_.answer = true;
  QTest::mouseClick(reset, Qt::LeftButton);
  EXPECT_EQ(messages_.questions.size(), 2u);
  EXPECT_EQ(app.Sim().Sound(1, 8), SimInstrument().Sound(1, 8));
  // Saved at once: a crash now still starts it from the factory content.
  SimInstrument saved;
  ASSERT_EQ(ReadSimMemory(MemoryFile(), saved).result, SimMemoryRead::kLoaded);
  EXPECT_EQ(saved.Sound(1, 8), SimInstrument().Sound(1, 8));
  EXPECT_TRUE(messages_.messages.empty());
}

}  // namespace
}  // namespace vexlo::test
