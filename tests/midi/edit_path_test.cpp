/*
 * Drives EditPath against a RecordingOutput and a ManualTimer. The tests check the messages it
 * sends and the Workspace state it leaves when a parameter is sent, a sound is selected or
 * listened to, or an init sound is built. The free functions SendMultiParameter and
 * SendMultiToEditBuffer are checked the same way. SetUp gives every slot a distinct name and fill
 * byte, so a test can tell which slot's record reached the edit sounds or a label. The timer is
 * never run, so a test sees only what happens before any answer from the instrument.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sound_record.h"
#include "core/sysex_checksum.h"
#include "core/workspace.h"
#include "midi/dispatch_recorders.h"
#include "midi/edit_path.h"
#include "midi/messages.h"
#include "midi/ports/recording_output.h"
#include "multi/multi_record.h"
#include "support/bytes_of.h"
#include "support/manual_timer.h"

namespace vexlo {
namespace {

using testing::NamedRecord;
using testing::RecordingObserver;
using test::BytesOf;
using test::ManualTimer;

class EditPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int b = 0; b < kBankCount; ++b) {
      for (int n = 0; n < kSoundsPerBank; ++n) {
        // The fill byte equals the sound number, so edit_sounds shows which slot was read, e.g. 5
        // for sound 5.
        ws_.sound_banks[b][n] = NamedRecord("Sound " + std::to_string(b) + "/" + std::to_string(n),
                                            static_cast<char>(n));
      }
    }
  }

  Workspace ws_;
  RecordingObserver observer_;
  RecordingOutput output_;
  ManualTimer timer_;
  // Built last because it is given the workspace, output, observer and timer declared above.
  EditPath path_{ws_, output_, observer_, timer_};
};

TEST_F(EditPathTest, SendParameterStoresShowsAndSends) {
  ws_.settings.device_id = 0x11;
  // 240 goes out as 01h 70h: 240 = 1 * 128 + 112, split into two 7-bit halves; the value 65 is
  // 41h, and byte 3 carries device ID 11h.
  EXPECT_EQ(path_.SendParameter(240, 65), " [240] Name 1 = 65");
  EXPECT_EQ(ws_.edit_sounds[240][0], 65);
  EXPECT_EQ(ws_.last_parameter, 240);
  EXPECT_EQ(output_.Messages(),
            std::vector<Bytes>{BytesOf({0xF0, 0x3E, 0x0E, 0x11, 0x20, 0x00, 0x01, 0x70, 0x41, 0xF7})});
  EXPECT_EQ(observer_.status_a, std::vector<std::string>{" [240] Name 1 = 65"});
  // The second status line is cleared.
  EXPECT_EQ(observer_.status_b, std::vector<std::string>{""});
}

TEST_F(EditPathTest, SendParameterInMultiModeAddressesTheCurrentInstrument) {
  ws_.settings.edit_mode = 1;
  ws_.current_instrument = 3;
  // A stored 64 shows as 0 for this parameter, and byte 5 of the message carries instrument 3
  // instead of 0.
  EXPECT_EQ(path_.SendParameter(1, 64), " [1] Osc 1 Octave in Steps of 12 = 0");
  EXPECT_EQ(ws_.edit_sounds[1][3], 64);
  EXPECT_EQ(ws_.edit_sounds[1][0], 0);
  EXPECT_EQ(output_.Messages(),
            std::vector<Bytes>{BytesOf({0xF0, 0x3E, 0x0E, 0x00, 0x20, 0x03, 0x00, 0x01, 0x40, 0xF7})});
}

TEST_F(EditPathTest, SelectSoundInSoundModeSelectsBankThenProgramThenRequests) {
  ws_.settings.global_channel = 2;
  ws_.settings.device_id = 3;
  path_.SelectSound(1, 5);
  // Bank select (controller 20h) and program change go out on channel 2 as B2h and C2h, then a
  // request for bank 1 sound 5 to device 3.
  EXPECT_EQ(output_.Messages(), (std::vector<Bytes>{
                                    BytesOf({0xB2, 0x20, 0x01}),
                                    BytesOf({0xC2, 0x05}),
                                    BytesOf({0xF0, 0x3E, 0x0E, 0x03, 0x00, 0x01, 0x05, 0x00, 0xF7}),
                                }));
  EXPECT_EQ(ws_.current_bank, 1);
  EXPECT_EQ(ws_.current_sound, 5);
  // The stored record shows at once; the slot is only written by the instrument's answer.
  EXPECT_TRUE(observer_.sounds.empty());
  // The edit sounds are unpacked from the stored record before any answer, so packing column 0
  // gives the slot back.
  EXPECT_EQ(PackEditSound(ws_.edit_sounds, 0), ws_.sound_banks[1][5]);
  ASSERT_EQ(observer_.under_edit.size(), 1u);
  EXPECT_EQ(observer_.under_edit[0].location_label, "B006  ");
  // The timer is armed to wait for the instrument's answer.
  EXPECT_EQ(timer_.running_ms, EditPath::kAnswerMilliseconds);
}

TEST_F(EditPathTest, SelectSoundOffLineSendsNothingAndShowsTheStoredSound) {
  ws_.off_line = true;
  path_.SelectSound(1, 5);
  EXPECT_TRUE(output_.Messages().empty());
  EXPECT_EQ(ws_.current_bank, 1);
  EXPECT_EQ(ws_.current_sound, 5);
  // 5 is the fill byte of slot 1/5, read from the stored record.
  EXPECT_EQ(ws_.edit_sounds[3][0], 5);
  ASSERT_EQ(observer_.under_edit.size(), 1u);
  EXPECT_EQ(observer_.under_edit[0].name, "Sound 1/5       ");
  EXPECT_EQ(observer_.under_edit[0].location_label, "B006  ");
  // Off line no answer is awaited, so no timer starts.
  EXPECT_EQ(timer_.running_ms, 0);
}

TEST_F(EditPathTest, SelectSoundInMultiModeGivesTheInstrumentItsSound) {
  ws_.settings.edit_mode = 1;
  ws_.current_instrument = 2;
  ws_.settings.device_id = 4;
  path_.SelectSound(1, 9);
  // Only the request, then two multi parameter changes (21h) for instrument 2 setting its bank to
  // 1 and its sound to 9; no bank select or program change goes out.
  EXPECT_EQ(output_.Messages(), (std::vector<Bytes>{
                                    BytesOf({0xF0, 0x3E, 0x0E, 0x04, 0x00, 0x01, 0x09, 0x00, 0xF7}),
                                    BytesOf({0xF0, 0x3E, 0x0E, 0x04, 0x21, 0x02, 0x00, 0x01, 0xF7}),
                                    BytesOf({0xF0, 0x3E, 0x0E, 0x04, 0x21, 0x02, 0x01, 0x09, 0xF7}),
                                }));
  EXPECT_EQ(ws_.edit_multi[MultiInstrumentByte(2, kInstBank)], 1);
  EXPECT_EQ(ws_.edit_multi[MultiInstrumentByte(2, kInstSound)], 9);
  EXPECT_EQ(observer_.instrument_texts,
            (std::vector<std::string>{" B010  Sound 1/9       ", "Inst (3)  B010  Sound 1/9       "}));
}

TEST_F(EditPathTest, SelectSoundIsIgnoredWhileRefreshingOrWithoutARow) {
  ws_.refreshing = true;
  path_.SelectSound(1, 5);
  ws_.refreshing = false;
  // A sound of -1, as when no row is selected.
  path_.SelectSound(0, -1);
  // Places outside the banks, off line too, where the stored record would be read.
  for (const bool off_line : {false, true}) {
    ws_.off_line = off_line;
    // Each lies outside the banks and is refused before any stored record is read.
    path_.SelectSound(0, kSoundsPerBank);
    path_.SelectSound(kBankCount, 5);
    path_.SelectSound(-1, 5);
  }
  EXPECT_TRUE(output_.Messages().empty());
  EXPECT_EQ(ws_.current_bank, 0);
  EXPECT_EQ(ws_.current_sound, 0);
  EXPECT_TRUE(observer_.calls.empty());
}

TEST_F(EditPathTest, ListeningSendsTheSoundAndWritesNoSlot) {
  const Bytes record = NamedRecord("Sent", 0x0C);
  ws_.settings.device_id = 2;
  ws_.current_bank = 1;
  ws_.current_sound = 7;
  const auto banks = ws_.sound_banks;
  ASSERT_TRUE(path_.Listen(record, SoundOrigin::Other("Kid 3", record)));
  // It goes out within its ranges, and is taken as it was given.
  const Bytes sent = ClampedSounds(record, ws_.tables);
  const Bytes expected = BytesOf({0xF0, 0x3E, 0x0E, 0x02, 0x10, 0x20, 0x00}) + sent +
                         static_cast<char>(SysexChecksum(sent)) + '\xF7';
  EXPECT_EQ(output_.Messages(), std::vector<Bytes>{expected});
  EXPECT_EQ(ws_.sound_banks, banks);
  EXPECT_EQ(ws_.edit_sounds[0][0], 0x0C);
  EXPECT_TRUE(observer_.sounds.empty());
  ASSERT_EQ(observer_.under_edit.size(), 1u);
  // The label comes from the origin's own text, padded like a slot label.
  EXPECT_EQ(observer_.under_edit[0].location_label, "Kid 3  ");
}

TEST_F(EditPathTest, ListeningInMultiModeGoesToTheInstrument) {
  ws_.settings.edit_mode = 1;
  ws_.current_instrument = 6;
  ws_.edit_multi[MultiInstrumentByte(6, kInstBank)] = 0;
  ws_.edit_multi[MultiInstrumentByte(6, kInstSound)] = 40;
  const auto banks = ws_.sound_banks;
  const Bytes record = NamedRecord("For Inst 7", 0x0D);
  ASSERT_TRUE(path_.Listen(record, SoundOrigin::Slot(0, 40)));
  const Bytes sent = output_.Messages().at(0);
  // In Multi mode the dump targets location 30h with instrument 6 instead of 20h and 0.
  EXPECT_EQ(sent.substr(0, 7), BytesOf({0xF0, 0x3E, 0x0E, 0x00, 0x10, 0x30, 0x06}));
  // 265 = 7 header bytes, 256 record bytes, the checksum and F7h.
  EXPECT_EQ(sent.size(), 265u);
  EXPECT_EQ(ws_.sound_banks, banks);
  EXPECT_EQ(ws_.edit_sounds[0][6], 0x0D);
  // The menu text comes from the edit multi's bank 0 sound 40, shown as A041.
  EXPECT_EQ(observer_.under_edit.at(0).instrument_menu, "Inst (7)  A041  For Inst 7      ");
}

TEST_F(EditPathTest, ListeningRefusesAPartialRecord) {
  const auto before = ws_.sound_banks;
  // 200 bytes is less than a whole record: refused, nothing sent, no slot changed.
  EXPECT_FALSE(path_.Listen(Bytes(200, 0x01), SoundOrigin::Slot(0, 0)));
  EXPECT_TRUE(output_.Messages().empty());
  EXPECT_EQ(ws_.sound_banks, before);
}

TEST_F(EditPathTest, InitSoundDumpIsTheFixedMessageAndStoresOnlyWhenAsked) {
  ws_.settings.device_id = 9;
  ws_.current_bank = 0;
  ws_.current_sound = 4;
  const Bytes dump = path_.InitSoundDump(false);
  // The device byte stays 00h although device_id is 9, and the checksum is the fixed 02h.
  EXPECT_EQ(dump, BytesOf({0xF0, 0x3E, 0x0E, 0x00, 0x10, 0x20, 0x00}) + InitSound() + BytesOf({0x02, 0xF7}));
  EXPECT_EQ(ws_.sound_banks[0][4], NamedRecord("Sound 0/4", 4));

  // Asking to store returns the same message and writes the init record into the current slot
  // A005.
  EXPECT_EQ(path_.InitSoundDump(true), dump);
  EXPECT_EQ(ws_.sound_banks[0][4], InitSound());
  EXPECT_EQ(SoundName(ws_.sound_banks[0][4]), "Init Sound V1.1 ");
  // InitSoundDump only builds the message; nothing goes to the output.
  EXPECT_TRUE(output_.Messages().empty());
}

TEST_F(EditPathTest, SendMultiParameterAddressesInstrumentOrCommonValues) {
  ws_.settings.device_id = 5;
  // kMultiCommonLocation addresses the multi's common values, so byte 5 is 20h rather than an
  // instrument number.
  SendMultiParameter(ws_, output_, 3, kInstStatus, 1);
  SendMultiParameter(ws_, output_, kMultiCommonLocation, kMultiVolume, 90);
  EXPECT_EQ(output_.Messages(), (std::vector<Bytes>{
                                    BytesOf({0xF0, 0x3E, 0x0E, 0x05, 0x21, 0x03, 0x07, 0x01, 0xF7}),
                                    BytesOf({0xF0, 0x3E, 0x0E, 0x05, 0x21, 0x20, 0x00, 90, 0xF7}),
                                }));
}

TEST_F(EditPathTest, SendMultiToEditBufferSendsTheDumpOfAWholeRecordOnly) {
  ws_.settings.device_id = 2;
  const Bytes& record = InitMultiRecord();
  ASSERT_TRUE(SendMultiToEditBuffer(ws_, output_, record));
  ASSERT_EQ(output_.Messages().size(), 1u);
  const Bytes dump = output_.Messages()[0];
  // 7 header bytes, the 256 record bytes unchanged, the checksum at index 263 and F7h at 264.
  ASSERT_EQ(dump.size(), 265u);
  EXPECT_EQ(dump.substr(0, 7), BytesOf({0xF0, 0x3E, 0x0E, 0x02, 0x11, 0x20, 0x00}));
  EXPECT_EQ(dump.substr(7, 256), record);
  EXPECT_EQ(ByteAt(dump, 263), SysexChecksum(record));
  EXPECT_EQ(ByteAt(dump, 264), 0xF7);

  // A record one byte short, or an empty one, is refused and nothing more is sent.
  EXPECT_FALSE(SendMultiToEditBuffer(ws_, output_, record.substr(0, 255)));
  EXPECT_FALSE(SendMultiToEditBuffer(ws_, output_, Bytes()));
  EXPECT_EQ(output_.Messages().size(), 1u);
}

}  // namespace
}  // namespace vexlo
