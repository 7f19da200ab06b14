/*
 * Tests writing records to the instrument. A sound or multi is written to one location as a dump
 * with the device id and a checksum, and short records or missing locations are refused with
 * nothing sent. Copied sounds and multis are pasted, and an instrument's sound is taken from the
 * bank and slot its multi names. Typed UTF-8 names become fixed 16-character record names. The
 * sound or multi under edit is written under a new name into the banks and sent, with one history
 * step and observer calls in a set order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/record_name.h"
#include "core/sound_record.h"
#include "core/sysex_checksum.h"
#include "core/workspace.h"
#include "library/librarian_ops.h"
#include "midi/dispatch_recorders.h"
#include "midi/messages.h"
#include "midi/ports/recording_output.h"
#include "core/sound_origin.h"
#include "midi/write_ops.h"
#include "multi/edit_multi.h"
#include "multi/multi_record.h"
#include "support/bytes_of.h"

namespace vexlo {
namespace {

using testing::NamedRecord;
using testing::RecordingObserver;
using test::BytesOf;

class WriteOpsTest : public ::testing::Test {
 protected:
  Workspace ws_;
  RecordingOutput output_;
  RecordingObserver observer_;
};

// Device id 5 appears as the fourth byte of both dumps. The sound goes to bank 1, location 127
// (0x01 0x7F), and the multi to location 9.
TEST_F(WriteOpsTest, WritesOneRecordToOneLocation) {
  ws_.settings.device_id = 0x05;
  const Bytes sound = NamedRecord("Written", 0x21);
  const Bytes multi = NamedRecord("Multi", 0x12);
  // The sound goes out within its ranges.
  const Bytes sent = ClampedSounds(sound, ws_.tables);
  // The sound's checksum is taken over the clamped record that is actually sent. The multi's is
  // taken over its record as given.
  const char cs_sound = static_cast<char>(SysexChecksum(sent));
  const char cs_multi = static_cast<char>(SysexChecksum(multi));

  const Bytes sound_dump = WriteSound(ws_, output_, sound, 1, 127);
  const Bytes multi_dump = WriteMulti(ws_, output_, multi, 9);
  EXPECT_EQ(sound_dump, BytesOf({0xF0, 0x3E, 0x0E, 0x05, 0x10, 0x01, 0x7F}) + sent + cs_sound + "\xF7");
  EXPECT_EQ(multi_dump, BytesOf({0xF0, 0x3E, 0x0E, 0x05, 0x11, 0x00, 0x09}) + multi + cs_multi + "\xF7");
  EXPECT_EQ(output_.Messages(), (std::vector<Bytes>{sound_dump, multi_dump}));
}

TEST_F(WriteOpsTest, RefusesShortRecordsAndMissingLocations) {
  const Bytes whole = NamedRecord("Whole");
  // The 255-byte record is short. Bank 2 and locations 128 and −1 do not exist, and the multi is
  // empty. Each call returns an empty dump, and no message goes out.
  EXPECT_TRUE(WriteSound(ws_, output_, whole.substr(0, 255), 0, 0).empty());
  EXPECT_TRUE(WriteSound(ws_, output_, whole, 2, 0).empty());
  EXPECT_TRUE(WriteSound(ws_, output_, whole, 0, 128).empty());
  EXPECT_TRUE(WriteMulti(ws_, output_, "", 0).empty());
  EXPECT_TRUE(WriteMulti(ws_, output_, whole, -1).empty());
  EXPECT_TRUE(output_.Messages().empty());
}

TEST_F(WriteOpsTest, PasteSoundWritesAndTakesUpTheCopiedSound) {
  EXPECT_FALSE(PasteSound(ws_, output_, observer_));  // nothing copied
  ws_.sound_banks[0][4] = NamedRecord("Source", 0x33);
  ws_.current_sound = 4;
  // The current slot's record is taken into copied_sound.
  ASSERT_TRUE(CopySound(ws_));

  ws_.current_bank = 1;
  ws_.current_sound = 70;
  // The paste writes B071, sends it with device 0, loads it as instrument 0's sound under edit and
  // reports its name padded to 16 characters.
  ASSERT_TRUE(PasteSound(ws_, output_, observer_));
  EXPECT_EQ(ws_.sound_banks[1][70], ws_.copied_sound);
  EXPECT_EQ(output_.Messages(), std::vector<Bytes>{msg::SoundDump(0, 1, 70, ws_.copied_sound)});
  EXPECT_EQ(PackEditSound(ws_.edit_sounds, 0), ws_.copied_sound);
  ASSERT_EQ(observer_.sounds.size(), 1u);
  EXPECT_EQ(observer_.sounds[0].name, "Source          ");
}

TEST_F(WriteOpsTest, PasteMultiLandsInItsRowWhereverCurrentMultiStood) {
  ws_.multi_bank[3] = InitMultiRecord();
  ASSERT_TRUE(CopyMulti(ws_, 3));
  ws_.multi_bank[50] = NamedRecord("Other", 0x01);
  // A dump received since the row was selected moved CurrentMulti.
  ws_.current_multi = 50;
  // The target row is the argument, 20, not current_multi. Row 50 keeps its record, and
  // current_multi moves to 20.
  ASSERT_TRUE(PasteMulti(ws_, output_, observer_, 20));
  EXPECT_EQ(ws_.multi_bank[20], InitMultiRecord());
  EXPECT_EQ(ws_.multi_bank[50], NamedRecord("Other", 0x01));
  EXPECT_EQ(ws_.current_multi, 20);
}

TEST_F(WriteOpsTest, InstrumentSoundBecomesTheCurrentLocationOnlyFromAWholeSlot) {
  ws_.settings.edit_mode = 1;
  ws_.current_instrument = 4;
  ws_.sound_banks[1][2] = NamedRecord("Inst", 0x0A);
  // Instrument 4's multi names bank 1, slot 2, so its sound comes from B003, which also becomes
  // the current location, labelled "B003  " with padding.
  ws_.edit_multi[MultiInstrumentByte(4, kInstBank)] = 1;
  ws_.edit_multi[MultiInstrumentByte(4, kInstSound)] = 2;
  EXPECT_TRUE(TakeInstrumentSound(ws_, observer_, 4));
  EXPECT_EQ(PackEditSound(ws_.edit_sounds, 4), ws_.sound_banks[1][2]);
  EXPECT_EQ(ws_.current_bank, 1);
  EXPECT_EQ(ws_.current_sound, 2);
  ASSERT_EQ(observer_.under_edit.size(), 1u);
  EXPECT_EQ(observer_.under_edit[0].name, SoundName(ws_.sound_banks[1][2]));
  EXPECT_EQ(observer_.under_edit[0].location_label, "B003  ");

  const EditSounds before = ws_.edit_sounds;
  ws_.edit_multi[MultiInstrumentByte(4, kInstSound)] = 3;  // an empty slot
  EXPECT_FALSE(TakeInstrumentSound(ws_, observer_, 4));
  ws_.edit_multi[MultiInstrumentByte(4, kInstBank)] = 9;  // no such bank
  EXPECT_FALSE(TakeInstrumentSound(ws_, observer_, 4));
  // Both refusals leave the edit sounds and the current location exactly as the first take set
  // them.
  EXPECT_EQ(ws_.edit_sounds, before);
  EXPECT_EQ(ws_.current_sound, 2);
}

}  // namespace
}  // namespace vexlo

namespace vexlo {
namespace {

using testing::NamedRecord;
using testing::RecordingObserver;

// Each character counts once however many UTF-8 bytes it has. The 17 euro signs give 16 '?', and
// the 17th is cut. Tab and DEL become '?', each broken UTF-8 byte becomes one '?', and short names
// are padded with spaces.
TEST(RecordNameTest, CutsPadsAndReplacesWhatARecordCannotHold) {
  const struct {
    std::string typed;  // UTF-8
    std::string name;
  } cases[] = {
      {"Pad", "Pad             "},
      {"Exactly Sixteen!", "Exactly Sixteen!"},
      {"Longer than sixteen characters", "Longer than sixt"},
      {"", "                "},
      {"Caf\xC3\xA9 \xE2\x82\xAC", "Caf? ?          "},                 // é (Latin-1) and € (beyond it)
      {"\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"
       "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
       "????????????????"},                                            // 17 three-byte characters count as 17
      {"Tab\there\x7F", "Tab?here?       "},
      {"Bad \xFF\xC3", "Bad ??          "},                           // broken UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(RecordName(c.typed), c.name) << c.typed;
}

// Also keeps the parameters whose change it heard of.
class ParameterObserver : public RecordingObserver {
 public:
  // Records (parameter, instrument) pairs in the order the observer hears of them.
  void ParameterChanged(int p, int instrument) override { changed.emplace_back(p, instrument); }
  std::vector<std::pair<int, int>> changed;
};

class WriteUnderEditTest : public ::testing::Test {
 protected:
  Workspace ws_;
  RecordingOutput output_;
  ParameterObserver observer_;
};

TEST_F(WriteUnderEditTest, SoundGoesUnderItsNewNameToBankGridAndInstrument) {
  ws_.settings.device_id = 3;
  ws_.current_instrument = 2;
  Bytes old_sound = InitSound();
  old_sound.replace(kNameOffset, kNameLength, "Old Name        ");
  UnpackSound(old_sound, ws_.edit_sounds, 2);
  // Parameter 10 is set beyond its maximum, so the stored record must carry the maximum instead.
  ws_.edit_sounds[10][2] = 500;  // beyond its range: clamped, never sent as it stands
  ws_.sound_banks[1][9] = NamedRecord("Before", 0x05);

  const Bytes dump = WriteSoundUnderEdit(ws_, output_, observer_, "A much longer name than fits", 1, 9);

  const Bytes& record = ws_.sound_banks[1][9];
  EXPECT_EQ(SoundName(record), "A much longer na");
  EXPECT_EQ(ByteAt(record, 10), ws_.tables.ParameterMax(10));
  // The slot equals the packed edit sound, so the sound under edit was itself clamped and renamed,
  // not only the record sent.
  EXPECT_EQ(record, PackEditSound(ws_.edit_sounds, 2));
  EXPECT_EQ(dump, msg::SoundDump(3, 1, 9, record));
  EXPECT_EQ(output_.Messages(), std::vector<Bytes>{dump});
  // The sound under edit is stored in B010 now.
  EXPECT_EQ(observer_.calls, (std::vector<std::string>{"BanksInstalled", "SoundUnderEdit", "StatA"}));
  EXPECT_EQ(OriginText(ws_.origins[2]), "B010");
  EXPECT_EQ(observer_.status_a.back(), "Wrote A much longer na to B010");
  // The clamped value and the name characters that differ from "Old Name        ".
  std::vector<std::pair<int, int>> changed = {{10, 2}};
  // The name is read from parameters 240 to 255. Position 13 is a blank in both "Old Name        "
  // and "A much longer na", so parameter 253 is not reported as changed.
  for (int p = 240; p < 256; ++p) {
    if (p != 253) changed.emplace_back(p, 2);  // both have a blank there
  }
  EXPECT_EQ(observer_.changed, changed);
  // One step of the history brings the old record back.
  EXPECT_EQ(ws_.history.UndoName(), "Write B010");
  ws_.history.Undo(ws_);
  EXPECT_EQ(ws_.sound_banks[1][9], NamedRecord("Before", 0x05));
}

TEST_F(WriteUnderEditTest, MultiGoesUnderItsNewNameWithItsValuesAsDataBytes) {
  ws_.multi_bank[40] = InitMultiRecord();
  UnpackMulti(InitMultiRecord(), ws_.edit_multi);
  // Volumes of 300 and −1 are expected in the record as 127 and 0. 99 is kept.
  ws_.edit_multi[MultiInstrumentByte(3, kInstVolume)] = 99;
  ws_.edit_multi[MultiInstrumentByte(4, kInstVolume)] = 300;  // would end the dump on the wire
  ws_.edit_multi[kMultiVolume] = -1;

  const Bytes dump = WriteMultiUnderEdit(ws_, output_, observer_, "Live \xC3\xA9t\xC3\xA9", 40);

  const Bytes& record = ws_.multi_bank[40];
  EXPECT_EQ(MultiName(record), "Live ?t?        ");
  EXPECT_EQ(ByteAt(record, MultiInstrumentByte(3, kInstVolume)), 99);
  EXPECT_EQ(ByteAt(record, MultiInstrumentByte(4, kInstVolume)), 127);
  EXPECT_EQ(ByteAt(record, kMultiVolume), 0);
  EXPECT_EQ(dump, msg::MultiDump(0, msg::kMultiLocation, 40, record));
  EXPECT_EQ(output_.Messages(), std::vector<Bytes>{dump});
  EXPECT_EQ(observer_.calls, (std::vector<std::string>{"MultiBankInstalled", "StatA"}));
  // Multi slots are numbered from one in the step name, so index 40 shows as 041.
  EXPECT_EQ(ws_.history.UndoName(), "Write Multi 041");
}

TEST_F(WriteUnderEditTest, LocationsThatDoNotExistChangeAndSendNothing) {
  const SoundBanks banks = ws_.sound_banks;
  // Bank 2, sound 128 and multi −1 do not exist. The checks after show no slot, message, observer
  // call or history step.
  EXPECT_TRUE(WriteSoundUnderEdit(ws_, output_, observer_, "X", 2, 0).empty());
  EXPECT_TRUE(WriteSoundUnderEdit(ws_, output_, observer_, "X", 0, 128).empty());
  EXPECT_TRUE(WriteMultiUnderEdit(ws_, output_, observer_, "X", -1).empty());
  EXPECT_EQ(ws_.sound_banks, banks);
  EXPECT_TRUE(output_.Messages().empty());
  EXPECT_TRUE(observer_.calls.empty());
  EXPECT_TRUE(ws_.history.UndoName().empty());
}

}  // namespace
}  // namespace vexlo
