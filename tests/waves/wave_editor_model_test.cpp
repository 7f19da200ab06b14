/*
 * Tests WaveEditorModel, which edits one wave and one 64-step wavetable against the shared wave
 * stores and sends through a recording output. The model points the current step at chosen waves
 * and shows a slot's samples. It sends waves and tables, automatically or on demand, to the user
 * place chosen: wave place p means wave 1000 + p and table place p means table 96 + p. It also
 * keeps copy buffers and templates. The fixture from WaveEditorParts supplies editor, workspace,
 * waves, output and edit_path, and Sent turns each message reaching the port into a short text so
 * expectations read as lists.
 */
#include "waves/wave_editor_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/parameter_numbers.h"
#include "midi/messages.h"
#include "support/wave_editor_parts.h"
#include "waves/wave_editing.h"
#include "waves/wave_files.h"

namespace vexlo {
namespace {

// What reached the port, one short text per message: "wave 1003", "p25=96",
// "table 96", "request 40".
std::vector<std::string> Sent(RecordingOutput& output) {
  // Byte 4 is the message kind. Wave dumps carry their number as 128 * byte 5 + byte 6, tables and
  // requests carry it in byte 6, and parameter messages carry the number in bytes 6 and 7 and the
  // value in byte 8.
  std::vector<std::string> texts;
  for (const Bytes& m : output.Messages()) {
    switch (ByteAt(m, 4)) {
      case 0x12: texts.push_back("wave " + std::to_string(ByteAt(m, 5) * 128 + ByteAt(m, 6))); break;
      case 0x13: texts.push_back("table " + std::to_string(ByteAt(m, 6))); break;
      case 0x20:
        texts.push_back("p" + std::to_string(ByteAt(m, 6) * 128 + ByteAt(m, 7)) + "=" +
                        std::to_string(ByteAt(m, 8)));
        break;
      case 0x03: texts.push_back("request " + std::to_string(ByteAt(m, 6))); break;
      default: texts.push_back("other");
    }
  }
  // Clearing makes each call report only what was sent since the previous one.
  output.Clear();
  return texts;
}

WaveSamples Filled(int v) {
  WaveSamples samples;
  samples.fill(v);
  return samples;
}

class WaveEditorModelTest : public ::testing::Test, protected test::WaveEditorParts {
 protected:
  // Every user slot is filled with its own index, so a wave's samples show which slot it came
  // from; user wave 7 (wave 1007) reads as all 7s.
  WaveEditorModelTest() {
    // Every user wave holds its own index as every sample.
    for (int i = 0; i < kUserWaveCount; ++i) WriteWaveDump(Filled(i), waves.stores.Wave(kFirstUserWave + i));
  }
  std::vector<std::string> Sent() { return vexlo::Sent(output); }

};

// Selecting an empty step returns false but still moves the current step. ChooseWave points that
// step at the wave and shows its slot, and a wave without a slot (600) shows flat while UserWave
// keeps its last value. Only ChooseUserWave sets the storage place, and returning to step 5 shows
// 1009 again from its slot.
TEST_F(WaveEditorModelTest, ChoosingAWavePointsTheCurrentStepAtItAndShowsItsSlot) {
  EXPECT_EQ(editor.Wave(), Filled(kFlatSample));
  EXPECT_FALSE(editor.SelectStep(5)) << "an empty step chooses nothing";
  EXPECT_EQ(editor.CurrentStep(), 5);
  editor.ChooseWave(1007);
  EXPECT_EQ(editor.Table()[5], 1007);
  EXPECT_EQ(editor.Wave(), Filled(7));
  EXPECT_EQ(editor.UserWave(), 7);
  EXPECT_EQ(editor.WavePlace(), 0) << "the wave list leaves the storage place";
  editor.ChooseWave(600);
  EXPECT_EQ(editor.Wave(), Filled(kFlatSample)) << "no slot: flat";
  EXPECT_EQ(editor.UserWave(), 7);

  editor.ChooseUserWave(9);
  EXPECT_EQ(editor.Table()[5], 1009);
  EXPECT_EQ(editor.WavePlace(), 9) << "the user wave list sets the storage place";
  editor.SelectStep(0);
  editor.ChooseWave(1002);
  EXPECT_TRUE(editor.SelectStep(5));
  EXPECT_EQ(editor.ChosenWave(), 1009);
  EXPECT_EQ(editor.Wave(), Filled(9));
  EXPECT_TRUE(Sent().empty()) << "without the automatic send nothing goes out";
}

// With the automatic table send, each step change sends parameter 25 set to the table number and
// then the table dump. With place 3 that is table 99, and it is also written into stores.Table(99)
// and the sound's wavetable parameter.
TEST_F(WaveEditorModelTest, TheAutomaticTableSendFollowsEveryStepChange) {
  editor.SetTablePlace(3);
  editor.SetAutoTableSend(true);
  editor.ChooseWave(1001);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"p25=99", "table 99"}));
  TableSteps stored{};
  ASSERT_TRUE(ReadTableSteps(waves.stores.Table(99), stored));
  EXPECT_EQ(stored[0], 1001);
  editor.EmptyStep(0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"p25=99", "table 99"}));
  ReadTableSteps(waves.stores.Table(99), stored);
  EXPECT_EQ(stored[0], kEmptyStep);
  EXPECT_EQ(workspace.edit_sounds[param::kWavetable][0], 99);
}

// The two switches are coupled. Turning the table send on turns the wave send on, but turning it
// off leaves the wave send alone. Switching the wave send sets the table send to the same state.
TEST_F(WaveEditorModelTest, AutoSendsAreLinked) {
  const struct {
    bool wave_switch;  // which box is clicked
    bool on;
    bool wave_after, table_after;
  } steps[] = {
      {false, true, true, true},    // the table send takes the wave send along
      {false, false, true, false},  // but not off
      {true, false, false, false},  // the wave send takes the table send either way
      {true, true, true, true},
  };
  for (const auto& s : steps) {
    s.wave_switch ? editor.SetAutoWaveSend(s.on) : editor.SetAutoTableSend(s.on);
    EXPECT_EQ(editor.AutoWaveSend(), s.wave_after);
    EXPECT_EQ(editor.AutoTableSend(), s.table_after);
  }
}

// StartAutoSend sends the edited wave to its user slot and sends the table pointing at it. It then
// points step 0 at another user wave (here 3 goes to 2 and 0 goes to 1) and sends the table again,
// leaving the model busy. EndAutoSend points the step back, sends the table once more and rereads
// the wave from its slot. The flat start of 127 inverts to 128, and user wave 3 inverts to 252.
TEST_F(WaveEditorModelTest, AutoSendSendsWaveThenTableAndStepsAwayUntilItEnds) {
  const struct {
    int user_wave;  // -1: none chosen yet
    int away;
    int inverted;  // every sample of the edited wave
    std::vector<std::string> sent;
  } cases[] = {
      {3, 2, 252, {"wave 1003", "p25=96", "table 96", "p25=96", "table 96"}},
      {0, 1, 255, {"wave 1000", "p25=96", "table 96", "p25=96", "table 96"}},
      // The first user wave is chosen, its table sent, then its neighbour.
      {-1, 1, 128, {"wave 1000", "p25=96", "table 96", "p25=96", "table 96", "p25=96", "table 96"}},
  };
  for (const auto& c : cases) {
    WaveEditorModel fresh(workspace, edit_path, waves);
    fresh.SetAutoWaveSend(true);
    if (c.user_wave >= 0) fresh.ChooseUserWave(c.user_wave);
    // With no user wave chosen, user wave 0 is the one edited and sent.
    const int edited = std::max(c.user_wave, 0);
    fresh.Apply(InvertWave);
    // Discards anything sent before StartAutoSend, so the expectation covers only the send
    // sequence.
    Sent();
    fresh.StartAutoSend();
    EXPECT_EQ(Sent(), c.sent) << c.user_wave;
    EXPECT_TRUE(fresh.Busy());
    EXPECT_EQ(fresh.Table()[0], kFirstUserWave + c.away) << c.user_wave;
    EXPECT_EQ(fresh.Wave(), Filled(c.away));
    fresh.EndAutoSend();
    EXPECT_FALSE(fresh.Busy());
    EXPECT_EQ(Sent(), (std::vector<std::string>{"p25=96", "table 96"}));
    EXPECT_EQ(fresh.Table()[0], kFirstUserWave + edited);
    EXPECT_EQ(fresh.Wave(), Filled(c.inverted)) << "read back from its slot";
    EXPECT_EQ(fresh.WavePlace(), edited);
  }
}

// A wave place of -1 means there is no place, so nothing is sent and slot 1000 keeps its 0s. The
// flat wave, inverted to 128, then goes to place 249, which is wave 1249. Table place 31 goes to
// table 127.
TEST_F(WaveEditorModelTest, SendingStoresIntoTheChosenPlacesAndNothingWithoutAPlace) {
  editor.Apply(InvertWave);
  editor.SetWavePlace(-1);
  editor.SendToUserWave();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(ReadWaveSamples(waves.stores.Wave(1000)), Filled(0));
  editor.SetWavePlace(249);
  editor.SendToUserWave();
  EXPECT_EQ(Sent(), std::vector<std::string>{"wave 1249"});
  EXPECT_EQ(ReadWaveSamples(waves.stores.Wave(1249)), Filled(128));
  editor.SetTablePlace(31);
  editor.SendToUserTable();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"p25=127", "table 127"}));
  EXPECT_TRUE(HoldsDump(waves.stores.Table(127), kWavetableDumpLength));
}

// Pasting fails until something has been copied. Pasting restores the wave and the table as
// copied, and sends nothing while the automatic sends are off.
TEST_F(WaveEditorModelTest, CopyBuffersPasteWhatWasCopiedAndSendNothing) {
  EXPECT_FALSE(editor.PasteWave());
  EXPECT_FALSE(editor.PasteTable());
  editor.ChooseWave(1005);
  editor.CopyWave();
  editor.CopyTable();
  EXPECT_TRUE(editor.CanPasteWave());
  editor.Apply(ResetWave);
  editor.EmptyStep(0);
  ASSERT_TRUE(editor.PasteWave());
  EXPECT_EQ(editor.Wave(), Filled(5));
  ASSERT_TRUE(editor.PasteTable());
  EXPECT_EQ(editor.Table()[0], 1005);
  EXPECT_TRUE(Sent().empty());
}

// InitialTable empties the current step and stores the table under the sound's wavetable
// parameter, with values above 127 going to slot 127. When that slot already holds a dump, the
// dump's own header number decides the slot: slot 40 carries 12 in its header, so the result lands
// in slot 12.
TEST_F(WaveEditorModelTest, InitialTableEmptiesTheSoundsTableSlotWithoutSending) {
  const struct {
    int value;  // the sound's wavetable parameter
    int table;
  } cases[] = {{40, 40}, {200, 127}};
  for (const auto& c : cases) {
    workspace.edit_sounds[param::kWavetable][0] = c.value;
    editor.ChooseWave(1003);
    editor.InitialTable();
    EXPECT_EQ(editor.Table()[0], kEmptyStep);
    TableSteps stored{};
    ASSERT_TRUE(ReadTableSteps(waves.stores.Table(c.table), stored)) << c.value;
    EXPECT_EQ(stored, editor.Table());
  }
  // A slot received from the instrument is stored again under the number its header names.
  TableSteps steps;
  steps.fill(1010);
  Bytes received = msg::WavetableDump(0, 12, Bytes(256, 0));
  WriteTableDump(steps, received);
  waves.stores.Table(40) = received;
  workspace.edit_sounds[param::kWavetable][0] = 40;
  editor.InitialTable();
  TableSteps stored{};
  ASSERT_TRUE(ReadTableSteps(waves.stores.Table(12), stored));
  EXPECT_EQ(stored[0], kEmptyStep);
  EXPECT_TRUE(Sent().empty());
}

// ChooseWavetable always sends parameter 25. It asks for the table and returns false when the
// table has not been received yet. Table 40 lies below the user range, so the table place stays 0.
TEST_F(WaveEditorModelTest, ChoosingAWavetableSendsItAsksForItAndShowsWhatIsKnown) {
  EXPECT_FALSE(editor.ChooseWavetable(40));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"p25=40", "request 40"}));
  EXPECT_EQ(editor.TablePlace(), 0);

  // Known: received from the instrument.
  Bytes& slot = waves.stores.Table(100);
  slot = msg::WavetableDump(0, 100, Bytes(256, 0));
  TableSteps steps;
  steps.fill(1020);
  WriteTableDump(steps, slot);
  // Off line, no request is sent. The received table is shown, and as a user table (100) it sets
  // the place to 100 - 96 = 4.
  workspace.off_line = true;
  EXPECT_TRUE(editor.ChooseWavetable(100));
  EXPECT_EQ(Sent(), std::vector<std::string>{"p25=100"}) << "off line: nothing asked";
  EXPECT_EQ(editor.Table(), steps);
  EXPECT_EQ(editor.TablePlace(), 4);
}

// Wave templates are named "Wave N" in turn, so the second is "Wave 2". All names are fitted to 16
// characters, and a table template keeps a blank header.
TEST_F(WaveEditorModelTest, TemplatesAreNamedInTurnAndApplyOnlyTheirOwnRows) {
  editor.ChooseWave(1004);
  editor.AddWaveTemplate();
  editor.AddWaveTemplate();
  editor.AddTableTemplate("User 1 and a long name");
  EXPECT_EQ(editor.Templates(false).Name(1), "Wave 2          ");
  EXPECT_EQ(editor.Templates(true).Name(0), "User 1 and a lon");
  EXPECT_EQ(editor.Templates(true).Dump(0).substr(0, 7), Bytes(7, ' ')) << "the header stays blank";

  editor.Apply(ResetWave);
  editor.EmptyStep(0);
  // Indices outside the list, here 2 with two wave templates and -1, are refused with false.
  EXPECT_FALSE(editor.ApplyWaveTemplate(2));
  EXPECT_FALSE(editor.ApplyTableTemplate(-1));
  ASSERT_TRUE(editor.ApplyWaveTemplate(0));
  EXPECT_EQ(editor.Wave(), Filled(4));
  EXPECT_TRUE(Sent().empty());
  editor.SetAutoTableSend(true);
  // Applying a table template counts as a step change, so the automatic table send sends table 96
  // (place 0).
  ASSERT_TRUE(editor.ApplyTableTemplate(0));
  EXPECT_EQ(editor.Table()[0], 1004);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"p25=96", "table 96"})) << "with the automatic table send";
}

}  // namespace
}  // namespace vexlo
