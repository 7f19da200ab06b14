// The sound under edit apart from the working banks: what enters it, what
// stores it, and how the one history takes it back.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/sound_origin.h"
#include "core/workspace.h"
#include "library/working_banks.h"
#include "midi/dispatch_recorders.h"
#include "midi/edit_path.h"
#include "midi/incoming_handler.h"
#include "midi/messages.h"
#include "midi/ports/recording_output.h"
#include "midi/sound_under_edit.h"
#include "support/manual_timer.h"

namespace vexlo {
namespace {

using testing::ArrivingSoundDump;
using testing::NamedRecord;
using testing::RecordingObserver;
using testing::RecordingWaveSink;

// A BankDumpSink that copies each record of a received sound-banks dump straight into the
// workspace's slots. Record b·kSoundsPerBank+s starts at kDumpHeaderLength plus that index times
// kRecordSize, so bank 0 slot 2 is read from kDumpHeaderLength + 2·kRecordSize.
class NoBankDumps : public BankDumpSink {
 public:
  explicit NoBankDumps(Workspace& ws) : ws_(ws) {}
  void OnSoundBanksDump(const Bytes& message) override {
    for (int b = 0; b < kBankCount; ++b) {
      for (int s = 0; s < kSoundsPerBank; ++s) {
        ws_.sound_banks[b][s] = message.substr(msg::kDumpHeaderLength + (b * kSoundsPerBank + s) * kRecordSize,
                                               kRecordSize);
      }
    }
  }
  // Multi bank dumps are dropped, so the tests here see only what reaches the sound banks.
  void OnMultiBankDump(const Bytes&) override {}

 private:
  Workspace& ws_;
};

// The edit path and the incoming handler both hold the same workspace and observer, so what a
// received message writes is what the path reads back, and the reverse.
class SoundUnderEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int b = 0; b < kBankCount; ++b) {
      for (int s = 0; s < kSoundsPerBank; ++s) {
        // Each slot is named "Stored" plus its flat index and filled with s % 100, so bank 0 slot
        // 6 is "Stored 6" with fill 6, which the no-answer test later expects the dump arrow to
        // keep.
        ws_.sound_banks[b][s] = NamedRecord("Stored " + std::to_string(b * kSoundsPerBank + s), static_cast<char>(s % 100));
      }
    }
    // A2 selected and answered, as after a first click.
    path_.SelectSound(0, 2);
    // Clearing after the first select leaves in the recording output only what each test sends
    // itself.
    output_.Clear();
    // Every change a step of its own unless a test joins them.
    path_.SetClock([this] { return now_ += std::chrono::seconds(5); });
  }

  // Packs one instrument's edit-sound parameters back into a record, so tests can compare the
  // sound under edit byte for byte with a slot.
  Bytes UnderEdit(int instrument = 0) const { return PackEditSound(ws_.edit_sounds, instrument); }
  // Hands a single message to the handler as a one-element batch, as if the instrument had sent
  // it.
  void Receive(const Bytes& message) { incoming_.HandleSysex({message}); }

  Workspace ws_;
  RecordingObserver observer_;
  RecordingOutput output_;
  test::ManualTimer timer_;
  NoBankDumps banks_{ws_};
  RecordingWaveSink waves_;
  // These are declared after ws_, output_, observer_ and timer_ because members are built in
  // declaration order, and the references they take must point at objects that already exist.
  EditPath path_{ws_, output_, observer_, timer_};
  IncomingHandler incoming_{ws_, observer_, banks_, waves_};
  // The clock lambda adds to now_ and returns the new value, so every read of the clock moves time
  // forward.
  EditPath::Clock::time_point now_{};
};

// Every way a sound enters the sound under edit, and whether it writes a slot.
TEST_F(SoundUnderEditTest, OnlyTheExplicitStoresWriteASlotAndEachIsOneNamedStep) {
  const Bytes kid = NamedRecord("Kid Sound", 0x31);
  struct Case {
    const char* what;
    std::function<void()> act;
    bool stores;              // writes the current slot A003
    std::string origin;       // OriginText afterwards
    std::string step;         // the step Undo now names ("" for none new)
  };
  // Slots are zero-based and labels one-based: bank 0 slot 2 shows as A003 and SelectSound(1, 9)
  // as B010. Only the last two cases expect A003 to change.
  const std::vector<Case> cases = {
      {"select", [&] { path_.SelectSound(1, 9); }, false, "B010", ""},
      {"kid", [&] { path_.Listen(kid, SoundOrigin::Other("Kid 12", kid)); }, false, "Kid 12", ""},
      {"phantom entry", [&] { path_.Listen(kid, SoundOrigin::Other("Phantom 3: Kid Sound", kid)); }, false,
       "Phantom 3: Kid Sound", ""},
      {"snapshot", [&] { path_.Listen(kid, SoundOrigin::Other("Snapshot 4", kid)); }, false, "Snapshot 4", ""},
      {"initial z101 sound", [&] { path_.Listen(kid, SoundOrigin::Other("z101 initial sound", kid)); }, false,
       "z101 initial sound", ""},
      {"a Genetics parent", [&] { path_.Listen(ws_.sound_banks[1][4], SoundOrigin::Slot(1, 4)); }, false, "B005", ""},
      {"received edit buffer", [&] { Receive(ArrivingSoundDump(0, msg::kEditBuffer, 0, kid)); }, false, "A003", ""},
      {"pattern template", [&] { path_.EditWhole("Pattern template", kid); }, false, "A003", "Pattern template"},
      {"dump arrow", [&] {
         // The pattern template first becomes the sound under edit. The store then writes it into
         // the current slot A003 as a step of its own.
         path_.EditWhole("Pattern template", kid);
         path_.StoreSoundUnderEdit();
       }, true, "A003", "Store in A003"},
      {"loaded single file", [&] {
         // The step is recorded before the received sound is stored, so the step holds A003 as it
         // was and a single Undo restores it.
         ws_.history.Record("Load A003", ws_, BankHistory::Scope::Sound(0, 2));
         StoreReceivedSound(ws_, observer_, ArrivingSoundDump(0, msg::kEditBuffer, 0, kid));
       }, true, "A003", "Load A003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rerunning SetUp refills the banks and reselects A003 for each case. The fixture's members
    // are not rebuilt, so the history keeps the earlier cases' steps.
    SetUp();
    const SoundBanks before = ws_.sound_banks;
    const std::string undo_before = ws_.history.UndoName();
    c.act();
    SoundBanks expected = before;
    if (c.stores) expected[0][2] = kid;
    EXPECT_EQ(ws_.sound_banks, expected);
    EXPECT_EQ(OriginText(ws_.origins[0]), c.origin);
    // An empty step leaves the case's Undo name unchecked.
    if (!c.step.empty()) {
      EXPECT_EQ(ws_.history.UndoName(), c.step);
    }
    if (c.stores) {
      // One Undo takes the store back: the slot holds its own record again.
      ASSERT_TRUE(path_.Undo());
      EXPECT_EQ(ws_.sound_banks, before);
    }
  }
}

// Parameter 62 is changed twice. The clock adds five seconds per change, so each change is still
// its own step. old_values[3] is therefore 100, the value set by the first change, and undoing the
// fourth change sends 100 rather than the original value.
TEST_F(SoundUnderEditTest, UndoingFiveEditsSendsTheOldValuesInReverseOrder) {
  const int parameters[] = {62, 7, 110, 62, 30};
  std::vector<int> old_values;
  for (int i = 0; i < 5; ++i) {
    old_values.push_back(ws_.edit_sounds[parameters[i]][0]);
    path_.SendParameter(parameters[i], 100 + i);
  }
  // The step is named after the last change: parameter 30, from its old value text to the text of
  // 104, which is 100 + 4.
  EXPECT_EQ(ws_.history.UndoName(), ws_.tables.ParameterName(30) + " " + ws_.tables.ValueText(30, old_values[4]) +
                                        " → " + ws_.tables.ValueText(30, 104));
  output_.Clear();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(path_.Undo());
  std::vector<Bytes> expected;
  // Built from the fifth change down to the first, the order in which Undo is expected to send
  // them.
  for (int i = 4; i >= 0; --i) expected.push_back(msg::SoundParameterChange(0, 0, parameters[i], old_values[i]));
  EXPECT_EQ(output_.Messages(), expected);
  // With all five undone, the sound under edit matches the stored record of A003 again, so it no
  // longer counts as edited.
  EXPECT_EQ(UnderEdit(), ws_.sound_banks[0][2]);
  EXPECT_FALSE(SoundEdited(ws_, 0));

  // Redo sends the new values again, in their order.
  output_.Clear();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(path_.Redo());
  ASSERT_EQ(output_.Messages().size(), 5u);
  // The fifth Redo sends the last change, parameter 30 to 104.
  EXPECT_EQ(output_.Messages()[4], msg::SoundParameterChange(0, 0, 30, 104));
}

// With 50 ms between clock reads, the 31 changes to parameter 62 (values 10 to 40) are expected to
// form one step. The change to 63 forms a second, so two Undos return to the start.
TEST_F(SoundUnderEditTest, ADragIsOneStepAndAPauseStartsAnother) {
  path_.SetClock([this] { return now_ += std::chrono::milliseconds(50); });
  const int before = ws_.edit_sounds[62][0];
  for (int v = 10; v <= 40; ++v) path_.SendParameter(62, v);
  path_.SendParameter(63, 5);  // another parameter: a step of its own
  ASSERT_TRUE(path_.Undo());
  ASSERT_TRUE(path_.Undo());
  EXPECT_EQ(ws_.edit_sounds[62][0], before);
  EXPECT_FALSE(SoundEdited(ws_, 0));

  path_.SendParameter(62, 20);
  // This adds a full join span before the next change, and the clock adds its own 50 ms on top.
  // The gap then exceeds the span, and Undo takes back only 21, leaving 20.
  now_ += EditPath::kJoinedChanges;
  path_.SendParameter(62, 21);
  ASSERT_TRUE(path_.Undo());
  EXPECT_EQ(ws_.edit_sounds[62][0], 20);
}

// Selecting another slot while A003 is edited records a discard step. Undoing it restores the
// edits, selects bank 0 slot 2 again, and sends the edited sound as one edit-buffer dump.
TEST_F(SoundUnderEditTest, LeavingAnEditedSoundIsAStepThatBringsItBackAndSendsIt) {
  path_.SendParameter(62, 99);
  const Bytes edited = UnderEdit();
  path_.SelectSound(1, 9);
  EXPECT_EQ(ws_.history.UndoName(), "Discard edits of A003");
  EXPECT_EQ(UnderEdit(), ws_.sound_banks[1][9]);
  output_.Clear();

  ASSERT_TRUE(path_.Undo());
  EXPECT_EQ(UnderEdit(), edited);
  EXPECT_EQ(ws_.current_bank, 0);
  EXPECT_EQ(ws_.current_sound, 2);
  EXPECT_EQ(output_.Messages(), std::vector<Bytes>{msg::SoundDump(0, msg::kEditBuffer, 0, edited)});
  // The edit under it is still its own step.
  ASSERT_TRUE(path_.Undo());
  EXPECT_EQ(UnderEdit(), ws_.sound_banks[0][2]);
}

// Before the banks arrive a slot holds nothing: it shows the initial sound,
// and neither selecting it nor its answer loses an edit.
TEST_F(SoundUnderEditTest, AnEmptySlotShowsTheInitialSoundAndKeepsEditsOnBothSides) {
  path_.SendParameter(62, 99);
  const Bytes edited = UnderEdit();
  // Clearing B010 stands for a slot that no bank dump has filled yet.
  ws_.sound_banks[1][9].clear();
  path_.SelectSound(1, 9);
  EXPECT_EQ(ws_.history.UndoName(), "Discard edits of A003");
  EXPECT_EQ(UnderEdit(), InitSound());
  EXPECT_FALSE(SoundEdited(ws_, 0));

  // Unedited, it follows the answer; edited, the answer only fills the slot.
  Receive(ArrivingSoundDump(0, msg::kBankB, 9, NamedRecord("Warm Pad 01", 0x05)));
  EXPECT_EQ(UnderEdit(), ws_.sound_banks[1][9]);
  ws_.sound_banks[1][10].clear();
  path_.SelectSound(1, 10);
  path_.SendParameter(62, 7);
  const Bytes edited_initial = UnderEdit();
  // B011 was edited before its answer came, so the answer only fills the slot and the edits stay
  // on screen.
  Receive(ArrivingSoundDump(0, msg::kBankB, 10, NamedRecord("Acid Bass 13", 0x06)));
  EXPECT_EQ(ws_.sound_banks[1][10], NamedRecord("Acid Bass 13", 0x06));
  EXPECT_EQ(UnderEdit(), edited_initial);
  EXPECT_TRUE(SoundEdited(ws_, 0));

  while (ws_.history.UndoName() != "Discard edits of A003") ASSERT_TRUE(path_.Undo());
  // The loop stops at the discard step. This last Undo brings back the edit to A003 that was made
  // before B010 was selected.
  ASSERT_TRUE(path_.Undo());
  EXPECT_EQ(UnderEdit(), edited);
}

TEST_F(SoundUnderEditTest, SelectingAnUneditedSoundAddsNoStep) {
  const std::string before = ws_.history.UndoName();
  path_.SelectSound(1, 9);
  path_.SelectSound(0, 5);
  // Moving between unedited sounds loses nothing, so the Undo name stays as it was.
  EXPECT_EQ(ws_.history.UndoName(), before);
}

TEST_F(SoundUnderEditTest, AnAnswerThatDiffersTakesTheSlotAsAStepAndSaysSo) {
  // A002 is bank 0 slot 1. Its answer carries a record that differs from the stored one.
  path_.SelectSound(0, 1);
  const Bytes stored = ws_.sound_banks[0][1];
  const Bytes instruments = NamedRecord("Warm Pad 01", 0x05);
  Receive(ArrivingSoundDump(0, msg::kBankA, 1, instruments));
  EXPECT_EQ(ws_.sound_banks[0][1], instruments);
  EXPECT_EQ(UnderEdit(), instruments);
  // The status names the slot, the arriving name and the stored name that Undo would restore.
  EXPECT_EQ(observer_.status_a.back(), "A002: the instrument holds Warm Pad 01; Undo brings back Stored 1");
  ASSERT_TRUE(path_.Undo());
  EXPECT_EQ(ws_.sound_banks[0][1], stored);

  // An answer that agrees adds nothing.
  path_.SelectSound(0, 1);
  const std::string undo = ws_.history.UndoName();
  // This answer matches the stored record, so no step is added.
  Receive(ArrivingSoundDump(0, msg::kBankA, 1, stored));
  EXPECT_EQ(ws_.history.UndoName(), undo);
}

TEST_F(SoundUnderEditTest, AnAnswerKeepsTheEditsMadeBeforeItArrived) {
  path_.SelectSound(0, 1);
  // The edit comes before the answer, and the answer must not overwrite it.
  path_.SendParameter(62, 99);
  const Bytes edited = UnderEdit();
  Receive(ArrivingSoundDump(0, msg::kBankA, 1, NamedRecord("Other", 0x05)));
  EXPECT_EQ(UnderEdit(), edited);
}

TEST_F(SoundUnderEditTest, NoAnswerSaysSoAndKeepsTheStoredSound) {
  // A003 is edited before A007 is selected. The later checks show A007 itself unedited once the
  // answer is missed.
  path_.SendParameter(62, 99);
  path_.SelectSound(0, 6);
  // Selecting starts the answer timer. The test then calls AnswerTimedOut itself to stand for the
  // timer expiring.
  ASSERT_EQ(timer_.running_ms, EditPath::kAnswerMilliseconds);
  path_.AnswerTimedOut();
  EXPECT_EQ(observer_.status_a.back(), "A007: the instrument did not answer; the stored sound is shown");
  EXPECT_EQ(UnderEdit(), ws_.sound_banks[0][6]);
  // The dump arrow then stores what the panel shows.
  path_.StoreSoundUnderEdit();
  // The panel showed the stored record, so the store leaves A007 byte for byte as SetUp made it.
  EXPECT_EQ(ws_.sound_banks[0][6], NamedRecord("Stored 6", 6));

  // An answer that came in time leaves no message when the timer ends.
  path_.SelectSound(0, 8);
  // A008's answer arrives before the timeout, so the later expiry adds no status line.
  Receive(ArrivingSoundDump(0, msg::kBankA, 8, ws_.sound_banks[0][8]));
  const std::size_t shown = observer_.status_a.size();
  path_.AnswerTimedOut();
  EXPECT_EQ(observer_.status_a.size(), shown);
}

TEST_F(SoundUnderEditTest, CompareSendsTheStoredSoundAndAnyEditEndsItOnTheEditedSide) {
  EXPECT_FALSE(path_.ToggleCompare());  // nothing edited, nothing to compare
  path_.SendParameter(62, 99);
  const Bytes edited = UnderEdit();
  output_.Clear();
  // Comparing sends the stored record to the edit buffer but keeps the edited values on screen.
  // Toggling back sends the edited sound, which gives the two dumps expected below.
  ASSERT_TRUE(path_.ToggleCompare());
  EXPECT_TRUE(path_.Comparing());
  EXPECT_EQ(UnderEdit(), edited);  // the screen keeps the edits
  EXPECT_FALSE(path_.ToggleCompare());
  EXPECT_EQ(output_.Messages(), (std::vector<Bytes>{msg::SoundDump(0, msg::kEditBuffer, 0, ws_.sound_banks[0][2]),
                                                   msg::SoundDump(0, msg::kEditBuffer, 0, edited)}));

  ASSERT_TRUE(path_.ToggleCompare());
  output_.Clear();
  // A parameter change while comparing first sends the edited sound back to the instrument and
  // then the change itself, and comparing ends.
  path_.SendParameter(63, 7);
  EXPECT_FALSE(path_.Comparing());
  EXPECT_EQ(output_.Messages(), (std::vector<Bytes>{msg::SoundDump(0, msg::kEditBuffer, 0, edited),
                                                   msg::SoundParameterChange(0, 0, 63, 7)}));
}

TEST_F(SoundUnderEditTest, RevertIsAStepThatSendsTheStoredSound) {
  // Revert refuses when nothing is edited.
  EXPECT_FALSE(path_.Revert());
  path_.SendParameter(62, 99);
  const Bytes edited = UnderEdit();
  output_.Clear();
  // Revert sends the stored record as a single edit-buffer dump and becomes an undoable named
  // step.
  ASSERT_TRUE(path_.Revert());
  EXPECT_EQ(UnderEdit(), ws_.sound_banks[0][2]);
  EXPECT_EQ(output_.Messages(), std::vector<Bytes>{msg::SoundDump(0, msg::kEditBuffer, 0, ws_.sound_banks[0][2])});
  EXPECT_EQ(ws_.history.UndoName(), "Revert to Stored Sound");
  ASSERT_TRUE(path_.Undo());
  EXPECT_EQ(UnderEdit(), edited);
}

TEST_F(SoundUnderEditTest, AGroupOfChangesIsOneStep) {
  {
    // The group stays open while this object is in scope. The ten changes to parameters 160 to 169
    // are expected as one step only after the closing brace.
    const EditPath::Group group = path_.BeginGroup("LFO macro");
    for (int p = 160; p < 170; ++p) path_.SendParameter(p, 3);
  }
  EXPECT_EQ(ws_.history.UndoName(), "LFO macro");
  ASSERT_TRUE(path_.Undo());
  EXPECT_EQ(UnderEdit(), ws_.sound_banks[0][2]);
}

TEST_F(SoundUnderEditTest, ReceivedBanksCarryAnUneditedSoundAlongButKeepEdits) {
  Bytes image;
  // The image holds every slot in flat order, so record 2 is bank 0 slot 2, the selected A003.
  for (int i = 0; i < kBankCount * kSoundsPerBank; ++i) image += NamedRecord("New " + std::to_string(i), 0x09);
  Receive(msg::DumpImage(0, msg::kSoundDumpId, msg::kAll, 0, image));
  EXPECT_EQ(UnderEdit(), image.substr(2 * kRecordSize, kRecordSize));
  EXPECT_FALSE(SoundEdited(ws_, 0));

  path_.SendParameter(62, 99);
  const Bytes edited = UnderEdit();
  // An image of all 0x0A bytes arrives over an edited sound, and the edited sound is expected to
  // stay.
  Receive(msg::DumpImage(0, msg::kSoundDumpId, msg::kAll, 0, Bytes(image.size(), 0x0A)));
  EXPECT_EQ(UnderEdit(), edited);
}

TEST_F(SoundUnderEditTest, EachInstrumentKeepsItsOwnSoundUnderEdit) {
  ws_.settings.edit_mode = 1;
  ws_.current_instrument = 0;
  // Instrument 0 edits A005 and instrument 1 edits B005, each in its own edit sound.
  path_.SelectSound(0, 4);
  path_.SendParameter(62, 99);
  const Bytes first = UnderEdit(0);
  ws_.current_instrument = 1;
  path_.SelectSound(1, 4);
  path_.SendParameter(62, 12);
  ws_.current_instrument = 0;
  EXPECT_EQ(UnderEdit(0), first);
  EXPECT_TRUE(SoundEdited(ws_, 0));
  EXPECT_TRUE(SoundEdited(ws_, 1));
  // Undo of the second instrument's edit reaches it, not the current one.
  output_.Clear();
  // The newest step belongs to instrument 1, so Undo restores instrument 1's sound while
  // instrument 0 is current. The change it sends is addressed to instrument 1, with the value
  // taken from byte 62 of B005's stored record.
  ASSERT_TRUE(path_.Undo());
  EXPECT_EQ(UnderEdit(1), ws_.sound_banks[1][4]);
  EXPECT_EQ(UnderEdit(0), first);
  EXPECT_EQ(output_.Messages(),
            std::vector<Bytes>{msg::SoundParameterChange(0, 1, 62, ws_.sound_banks[1][4][62])});
}

}  // namespace
}  // namespace vexlo
