/*
 * Checks RenameSound and KeepRenamedName. RenameSound writes a new 16-character name into a stored
 * sound slot and into the current instrument's sound under edit as one undo step, sends the slot's
 * dump unless off line, and reports on the status line; a slot without a whole record is left
 * alone. KeepRenamedName decides what an arriving dump for a slot becomes: when it differs from
 * the stored record by the name alone the stored name is kept and reported; otherwise the dump is
 * taken as it arrived.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/workspace.h"
#include "midi/dispatch_recorders.h"
#include "midi/messages.h"
#include "midi/ports/recording_output.h"
#include "midi/sound_rename.h"

namespace vexlo {
namespace {

using testing::ArrivingSoundDump;
using testing::NamedRecord;
using testing::RecordingObserver;

class SoundRenameTest : public ::testing::Test {
 protected:
  Workspace ws_;
  RecordingOutput output_;
  RecordingObserver observer_;
};

TEST_F(SoundRenameTest, ARenameIsOneStepOfTheSlotAndOfTheSoundUnderEditAndGoesToTheInstrumentsSlot) {
  // Bank 1, index 9 is labelled B010 in the undo name and status line.
  ws_.sound_banks[1][9] = NamedRecord("Old Name", 0x21);
  ws_.current_instrument = 3;
  // The two UTF-8 bytes of é become a single '?', so "Caf?" keeps four characters before the cut
  // to 16.
  ASSERT_TRUE(RenameSound(ws_, output_, observer_, 1, 9, "Caf\xC3\xA9 Keys and more"));
  // Cut to 16; what a data byte cannot carry becomes '?'.
  const Bytes renamed = NamedRecord("Caf? Keys and mo", 0x21);
  EXPECT_EQ(ws_.sound_banks[1][9], renamed);
  // Name bytes 240 to 255 of the sound under edit of instrument 3, the current one: first 'C',
  // last 'o'.
  EXPECT_EQ(ws_.edit_sounds[240][3], 'C');
  EXPECT_EQ(ws_.edit_sounds[255][3], 'o');
  EXPECT_EQ(ws_.history.UndoName(), "Rename B010");
  // The dump carries device 0 with the slot's bank and index.
  EXPECT_EQ(output_.Messages(), std::vector<Bytes>{msg::SoundDump(0, msg::kBankB, 9, renamed)});
  EXPECT_EQ(observer_.status_a, std::vector<std::string>{"Renamed B010 to Caf? Keys and mo"});

  // Off line: nothing sent, and the status line names what the instrument still holds.
  ws_.off_line = true;
  output_.Clear();
  ASSERT_TRUE(RenameSound(ws_, output_, observer_, 1, 9, "Pad"));
  EXPECT_TRUE(output_.Messages().empty());
  EXPECT_EQ(observer_.status_a.back(), "Renamed B010 to Pad; the instrument still holds Caf? Keys and mo (OFF LINE)");

  // A slot without a whole record is left alone.
  ws_.off_line = false;
  // 100 bytes is not a whole record, so RenameSound returns false and neither changes nor sends
  // anything.
  ws_.sound_banks[0][0] = Bytes(100, 'x');
  EXPECT_FALSE(RenameSound(ws_, output_, observer_, 0, 0, "Other"));
  EXPECT_EQ(ws_.sound_banks[0][0], Bytes(100, 'x'));
  EXPECT_TRUE(output_.Messages().empty());
}

TEST_F(SoundRenameTest, AnAnswerDifferingByTheNameAloneKeepsTheStoredName) {
  const Bytes stored = NamedRecord("New Name", 0x21);
  ws_.sound_banks[0][6] = stored;
  // The answer as it arrives when the instrument already holds the stored record.
  const Bytes kept = ArrivingSoundDump(0, msg::kBankA, 6, stored);
  const std::string status = "A007 keeps the name New Name; the instrument still holds Old Name";
  const struct {
    const char* what;
    Bytes answer;
    Bytes result;
    std::vector<std::string> status;
  } cases[] = {
      {"the old name", ArrivingSoundDump(0, msg::kBankA, 6, NamedRecord("Old Name", 0x21)), kept, {status}},
      {"the same record", kept, kept, {}},
      {"another sound", ArrivingSoundDump(0, msg::kBankA, 6, NamedRecord("Old Name", 0x22)),
       ArrivingSoundDump(0, msg::kBankA, 6, NamedRecord("Old Name", 0x22)), {}},
      {"a cut-off dump", kept.substr(0, 200), kept.substr(0, 200), {}},
  };
  // Old name only: the stored record with a status line; the same record: unchanged and silent; a
  // byte other than the name differs: the answer as is; a cut-off dump: returned untouched.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    observer_.status_a.clear();
    EXPECT_EQ(KeepRenamedName(ws_, observer_, 0, 6, c.answer), c.result);
    EXPECT_EQ(observer_.status_a, c.status);
  }

  // An empty slot takes whatever the instrument holds.
  ws_.sound_banks[0][6].clear();
  const Bytes answer = ArrivingSoundDump(0, msg::kBankA, 6, NamedRecord("Old Name", 0x21));
  // With nothing stored there is no name to keep, so the answer comes back as it arrived.
  EXPECT_EQ(KeepRenamedName(ws_, observer_, 0, 6, answer), answer);
}

}  // namespace
}  // namespace vexlo
