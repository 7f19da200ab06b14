// The multi under edit: leaving it keeps its edits as a step, its value
// changes are steps, and Undo and Redo send what they restore.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/workspace.h"
#include "library/librarian_ops.h"
#include "library/test_records.h"
#include "midi/dispatch_recorders.h"
#include "midi/edit_path.h"
#include "midi/incoming_handler.h"
#include "midi/messages.h"
#include "midi/ports/recording_output.h"
#include "multi/edit_multi.h"
#include "multi/multi_ops.h"
#include "support/manual_timer.h"

namespace vexlo {
namespace {

using testing::RecordingObserver;
using testing::RecordingWaveSink;

// Sink that ignores both kinds of bank dump, so an IncomingHandler can be built for tests that
// only look at the multi under edit.
class NoBankDumps : public BankDumpSink {
 public:
  void OnSoundBanksDump(const Bytes&) override {}
  void OnMultiBankDump(const Bytes&) override {}
};

// Offset in a multi record of the volume of instrument index 1, which step names call "Inst 2"
// because they count instruments from 1.
constexpr int kVolume2 = MultiInstrumentByte(1, kInstVolume);

class MultiUnderEditTest : public ::testing::Test {
 protected:
  // Also called again from inside the table test, once per case; ws_ is reassigned in place, so
  // path_ and incoming_ keep referring to it. Slot index 4 is the multi that step names show as
  // "Multi 005". Output and observer are cleared after the selection, so a test sees only what it
  // causes itself.
  void SetUp() override {
    ws_ = Workspace{};
    ws_.settings.edit_mode = 1;
    for (int n = 0; n < kMultiCount; ++n) ws_.multi_bank[n] = TestMulti(n);
    // Multi 005 selected, as after a first click.
    SelectMulti(ws_, output_, observer_, 4);
    output_.Clear();
    observer_ = RecordingObserver{};
    // Every change a step of its own unless a test joins them.
    path_.SetClock([this] { return now_ += std::chrono::seconds(5); });
  }

  // Hands one message to the handler as a one-element list, as if the instrument had sent a single
  // dump.
  void Receive(const Bytes& message) { incoming_.HandleSysex({message}); }
  // Dump addressed to the edit buffer at location 0, the form that Undo and Redo send to restore a
  // whole multi.
  Bytes EditBufferDump(const Bytes& record) const { return msg::MultiDump(0, msg::kEditBuffer, 0, record); }

  Workspace ws_;
  RecordingObserver observer_;
  RecordingOutput output_;
  test::ManualTimer timer_;
  NoBankDumps banks_;
  RecordingWaveSink waves_;
  // Declared after the members they take references to, so those are constructed first; moving
  // these lines above them would hand out references to unbuilt objects.
  EditPath path_{ws_, output_, observer_, timer_};
  IncomingHandler incoming_{ws_, observer_, banks_, waves_};
  // Advanced by the clock lambda set in SetUp, so every reading is later than the one before.
  EditPath::Clock::time_point now_{};
};

// Every way the multi under edit is left for another.
TEST_F(MultiUnderEditTest, LeavingAnEditedMultiIsAStepThatUndoBringsBackAndSends) {
  struct Case {
    const char* what;
    bool edited;
    std::function<void()> leave;
    int multi_after;     // CurrentMulti once left
    std::string on_top;  // a bank step made after the multi was left
  };
  // Each case names how the multi is left, whether a value was edited first, the slot expected
  // afterwards, and the name of any bank step the leaving adds on top of the discard step.
  const std::vector<Case> cases = {
      {"click another multi", true, [&] { SelectMulti(ws_, output_, observer_, 9); }, 9, ""},
      {"click another multi, nothing edited", false, [&] { SelectMulti(ws_, output_, observer_, 9); }, 9, ""},
      {"click the same multi again", true, [&] { SelectMulti(ws_, output_, observer_, 4); }, 4, ""},
      {"click while off line", true,
       [&] {
         ws_.off_line = true;
         SelectMulti(ws_, output_, observer_, 9);
       },
       9, ""},
      {"another multi's dump arrives", true,
       [&] { Receive(msg::MultiDump(0, msg::kMultiLocation, 9, TestMulti(9))); }, 9, ""},
      {"received into the edit buffer", true, [&] { Receive(EditBufferDump(TestMulti(4))); }, 4, ""},
      {"received into the edit buffer, nothing edited", false, [&] { Receive(EditBufferDump(TestMulti(4))); }, 4,
       ""},
      {"initialize another multi", true, [&] { InitializeMulti(ws_, output_, observer_, 9); }, 9,
       "Initialize Multi 010"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // TEST_F runs SetUp only once, so each case calls it again to start from multi 005 with an
    // empty history.
    SetUp();
    // History name before any edit; the two Undos at the end of the case must return to it.
    const std::string no_step = ws_.history.UndoName();
    if (c.edited) path_.SendMultiValue(1, kInstVolume, 9);
    // Snapshot of the edited buffer taken before leaving; Undo must bring back exactly these
    // bytes.
    const Bytes edited = MultiUnderEdit(ws_);
    const std::string last_step = ws_.history.UndoName();
    c.leave();
    // Kept so Redo can be checked to restore the same buffer that leaving produced.
    const EditMulti left_for = ws_.edit_multi;
    ASSERT_EQ(ws_.current_multi, c.multi_after);
    EXPECT_EQ(MultiUnderEdit(ws_), ws_.multi_bank[c.multi_after]);
    // Without an edit, leaving adds no step, so the top of the history is still what it was before
    // leaving.
    if (!c.edited) {
      EXPECT_EQ(ws_.history.UndoName(), last_step);
      continue;
    }
    // Initialize keeps a step of its own above the discard step; it is undone first so the discard
    // step is on top.
    if (!c.on_top.empty()) {
      EXPECT_EQ(ws_.history.UndoName(), c.on_top);
      ASSERT_TRUE(path_.Undo());
    }
    // The discard step names the multi that was left, slot index 4 shown as 005.
    EXPECT_EQ(ws_.history.UndoName(), "Discard edits of Multi 005");
    output_.Clear();
    observer_.multis.clear();

    // One Undo restores the slot and the edited bytes, sends them as a single edit-buffer dump and
    // tells the observer once, with the label padded to "005  ".
    ASSERT_TRUE(path_.Undo());
    EXPECT_EQ(ws_.current_multi, 4);
    EXPECT_EQ(MultiUnderEdit(ws_), edited);
    EXPECT_EQ(output_.Messages(), std::vector<Bytes>{EditBufferDump(edited)});
    ASSERT_EQ(observer_.multis.size(), 1u);
    EXPECT_EQ(observer_.multis[0].number_label, "005  ");
    EXPECT_TRUE(MultiEdited(ws_));

    // Redo goes forward again and sends what the multi was left for.
    output_.Clear();
    ASSERT_TRUE(path_.Redo());
    EXPECT_EQ(ws_.current_multi, c.multi_after);
    EXPECT_EQ(ws_.edit_multi, left_for);
    EXPECT_EQ(output_.Messages(), std::vector<Bytes>{EditBufferDump(MultiUnderEdit(ws_))});

    // The edit under the step is still a step of its own.
    ASSERT_TRUE(path_.Undo());
    ASSERT_TRUE(path_.Undo());
    EXPECT_EQ(ws_.history.UndoName(), no_step);
    EXPECT_FALSE(MultiEdited(ws_));
  }
}

TEST_F(MultiUnderEditTest, AClickShowsTheStoredMultiAtOnceAndStillAsksTheInstrument) {
  // The edit is sent to the instrument first; the click then sends a program change with status
  // 0xC0 and slot 9, then a request for that slot.
  path_.SendMultiValue(1, kInstVolume, 9);
  SelectMulti(ws_, output_, observer_, 9);
  EXPECT_EQ(MultiUnderEdit(ws_), TestMulti(9));
  EXPECT_EQ(output_.Messages(), (std::vector<Bytes>{msg::MultiParameterChange(0, 1, kInstVolume, 9), Bytes{'\xC0', 9},
                                                   msg::MultiRequest(0, msg::kMultiLocation, 9)}));
  // The answer leaves nothing more to keep.
  const std::string undo = ws_.history.UndoName();
  // The answer equals the stored copy already shown, so no step is added.
  Receive(msg::MultiDump(0, msg::kMultiLocation, 9, TestMulti(9)));
  EXPECT_EQ(ws_.history.UndoName(), undo);
}

TEST_F(MultiUnderEditTest, ASlotThatHoldsNothingKeepsNoSecondStepWhenItsAnswerArrives) {
  // An empty slot can show nothing at the click; its answer is kept as one "Receive Multi 010"
  // step, and undoing that step leaves the discard step on top.
  ws_.multi_bank[9].clear();
  path_.SendMultiValue(1, kInstVolume, 9);
  SelectMulti(ws_, output_, observer_, 9);
  EXPECT_EQ(ws_.history.UndoName(), "Discard edits of Multi 005");
  Receive(msg::MultiDump(0, msg::kMultiLocation, 9, TestMulti(9)));
  EXPECT_EQ(ws_.history.UndoName(), "Receive Multi 010");
  ASSERT_TRUE(path_.Undo());
  EXPECT_EQ(ws_.history.UndoName(), "Discard edits of Multi 005");
}

TEST_F(MultiUnderEditTest, ValueChangesAreNamedStepsThatUndoSendsBack) {
  // Read from the test record before any change, to build both the expected step name and the
  // value the Undo of the tempo step sends.
  const int tempo = ByteAt(TestMulti(4), kMultiArpTempo);
  path_.SendMultiValue(1, kInstVolume, 90);
  path_.SendMultiValue(kMultiCommonLocation, kMultiArpTempo, 40);
  // A step name holds the shown old and new values; the raw tempo 40 is shown as 126 bpm.
  EXPECT_EQ(ws_.history.UndoName(), "Multi Arp Tempo " + MultiTempoText(tempo) + " → 126 bpm");
  output_.Clear();

  // Undone in reverse order, so the tempo change is sent back before the volume change, each as
  // one parameter change carrying the old value.
  ASSERT_TRUE(path_.Undo());
  ASSERT_TRUE(path_.Undo());
  EXPECT_EQ(output_.Messages(),
            (std::vector<Bytes>{msg::MultiParameterChange(0, kMultiCommonLocation, kMultiArpTempo, tempo),
                                msg::MultiParameterChange(0, 1, kInstVolume, ByteAt(TestMulti(4), kVolume2))}));
  EXPECT_FALSE(MultiEdited(ws_));
  EXPECT_EQ(ws_.history.RedoName(), "Inst 2 Volume " + std::to_string(ByteAt(TestMulti(4), kVolume2)) + " → 90");

  output_.Clear();
  // Redo sends only the new value of the step it redoes.
  ASSERT_TRUE(path_.Redo());
  EXPECT_EQ(output_.Messages(), std::vector<Bytes>{msg::MultiParameterChange(0, 1, kInstVolume, 90)});
}

TEST_F(MultiUnderEditTest, ADragAGroupAndAPastedInstrumentAreOneStepEach) {
  path_.SetClock([this] { return now_ += std::chrono::milliseconds(50); });
  const int before = ws_.edit_multi[kVolume2];
  // With readings 50 ms apart, the 31 changes and the release are kept as one step from `before`
  // to 40, as its name shows.
  for (int v = 10; v <= 40; ++v) path_.SetMultiValue(1, kInstVolume, v);
  path_.SendMultiValue(1, kInstVolume, 40);  // the release sends what the drag showed
  EXPECT_EQ(ws_.history.UndoName(), "Inst 2 Volume " + std::to_string(before) + " → 40");
  ASSERT_TRUE(path_.Undo());
  EXPECT_EQ(ws_.edit_multi[kVolume2], before);

  {
    // Both changes are kept under the group's name; the group is closed when `group` leaves this
    // block, before the history is read.
    const EditPath::Group group = path_.BeginMultiGroup("Inst 2 Key Zone");
    path_.SendMultiValue(1, kInstKeyLow, 30);
    path_.SendMultiValue(1, kInstKeyHigh, 90);
  }
  EXPECT_EQ(ws_.history.UndoName(), "Inst 2 Key Zone");
  ASSERT_TRUE(path_.Undo());
  EXPECT_EQ(MultiUnderEdit(ws_), TestMulti(4));

  // Instrument index 0 is copied, changed, and pasted into index 5 ("Inst 6"); its Undo restores
  // the whole multi with one edit-buffer dump rather than parameter changes.
  InstrumentValues values = CopyInstrument(ws_, 0);
  values[kInstVolume] = 9;
  PasteInstrument(ws_, output_, 5, values);
  EXPECT_EQ(ws_.history.UndoName(), "Paste Inst 6");
  output_.Clear();
  ASSERT_TRUE(path_.Undo());
  EXPECT_EQ(MultiUnderEdit(ws_), TestMulti(4));
  EXPECT_EQ(output_.Messages(), std::vector<Bytes>{EditBufferDump(TestMulti(4))});
}

TEST_F(MultiUnderEditTest, AMultiChangedAndChangedBackIsStillKeptForItsSteps) {
  const int before = ws_.edit_multi[kVolume2];
  path_.SendMultiValue(1, kInstVolume, 9);
  // Set back to its first value, the multi is no longer edited, yet its two value steps stay in
  // the history.
  path_.SendMultiValue(1, kInstVolume, before);
  ASSERT_FALSE(MultiEdited(ws_));
  SelectMulti(ws_, output_, observer_, 9);
  // Without the step the two value steps would be undone on multi 010.
  EXPECT_EQ(ws_.history.UndoName(), "Discard edits of Multi 005");
  // Three Undos: the discard step, then both value steps, which are applied to multi 005 again.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(path_.Undo());
  EXPECT_EQ(ws_.current_multi, 4);
  EXPECT_EQ(MultiUnderEdit(ws_), TestMulti(4));
}

}  // namespace
}  // namespace vexlo
