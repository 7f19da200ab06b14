/*
 * Feeds SysEx messages through IncomingHandler into a Workspace and checks what each kind of
 * message changes: sound and multi records, both sound banks, the multi bank, parameter and mode
 * changes, global dumps, identity replies and wave data. A RecordingObserver logs each
 * notification, so tests can check what the windows were told and in what order, while a
 * RecordingWaveSink collects wave dumps. Each test gets its own temporary data directory, so
 * working-bank files written by one test never reach another. Snapshot copies the data a dispatch
 * can change, so a test can assert that a message left it alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/sysex_checksum.h"
#include "core/workspace.h"
#include "library/bank_files.h"
#include "library/working_banks.h"
#include "midi/dispatch_recorders.h"
#include "midi/incoming_handler.h"
#include "midi/messages.h"
#include "multi/edit_multi.h"
#include "multi/multi_record.h"

namespace vexlo {
namespace {

using testing::NamedRecord;
using testing::RecordingObserver;
using testing::RecordingWaveSink;

using testing::ArrivingSoundDump;

// The data a dispatch may change, for "changes nothing" checks.
struct Snapshot {
  SoundBanks sound_banks;
  EditSounds edit_sounds;
  MultiBank multi_bank;
  EditMulti edit_multi;
  // current_bank, current_sound, current_multi, current_instrument, device_id, global_channel and
  // edit_mode, in that order, compared as one array.
  std::array<int, 7> numbers;

  explicit Snapshot(const Workspace& ws)
      : sound_banks(ws.sound_banks),
        edit_sounds(ws.edit_sounds),
        multi_bank(ws.multi_bank),
        edit_multi(ws.edit_multi),
        numbers{ws.current_bank,          ws.current_sound,          ws.current_multi,
                ws.current_instrument,    ws.settings.device_id,     ws.settings.global_channel,
                ws.settings.edit_mode} {}
  // The defaulted comparison covers every member, so a change to any bank, edit buffer or listed
  // number makes two snapshots unequal; history and working files are not part of it and are
  // checked on their own.
  bool operator==(const Snapshot&) const = default;
};

class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory carries the test's name so each test works apart; remove_all first clears
    // anything a previous run left behind.
    dir_ = std::filesystem::temp_directory_path() /
           ("vexlo_dispatch_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ws_.data_dir = dir_;
    // Every slot starts as an "Old" record filled with 22h and every multi as the init record, so
    // a dump repeating these contents changes no slot and a written slot stands out.
    for (auto& bank : ws_.sound_banks) bank.fill(NamedRecord("Old", 0x22));
    ws_.multi_bank.fill(InitMultiRecord());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Wraps one message in the list HandleSysex takes; tests needing several messages in one call
  // use HandleSysex directly.
  void Receive(const Bytes& message) { handler_.HandleSysex({message}); }

  std::filesystem::path dir_;
  Workspace ws_;
  RecordingObserver observer_;
  RecordingWaveSink waves_;
  // Declared after ws_ and observer_ because members are built in declaration order and these two
  // are given them at construction; handler_ likewise follows banks_ and waves_.
  WorkingBankDumps banks_{ws_, observer_};
  IncomingHandler handler_{ws_, observer_, banks_, waves_};
};

TEST_F(DispatchTest, SoundDumpToABankLocationFillsThatSlotAndLeavesTheLocation) {
  const Bytes record = NamedRecord("Bank B Five", 0x05);
  // The device byte is not examined.
  Receive(ArrivingSoundDump(0x55, msg::kBankB, 5, record));

  // A dump to a bank slot stores the record without moving current_bank or current_sound, which
  // stay 0.
  EXPECT_EQ(ws_.current_bank, 0);
  EXPECT_EQ(ws_.current_sound, 0);
  EXPECT_EQ(ws_.sound_banks[1][5], record);
  EXPECT_EQ(ws_.sound_banks[0][5], NamedRecord("Old", 0x22));
  // The sound under edit came from another slot: it stays.
  EXPECT_EQ(ws_.edit_sounds[3][0], 0);

  ASSERT_EQ(observer_.sounds.size(), 1u);
  const StoredSound& shown = observer_.sounds[0];
  EXPECT_EQ(shown.bank, 1);
  EXPECT_EQ(shown.sound, 5);
  // The name is bytes 240..255 of the record, which NamedRecord pads with spaces to 16 characters.
  EXPECT_EQ(shown.name, "Bank B Five     ");
}

TEST_F(DispatchTest, EditBufferDumpBecomesTheSoundUnderEditWithoutStoringAndInMultiModeNamesTheInstrument) {
  ws_.settings.edit_mode = 1;
  ws_.current_instrument = 2;
  ws_.current_bank = 0;
  ws_.current_sound = 9;
  // Instrument 2 of the edit multi points at A010, so the labels below name that slot.
  ws_.edit_multi[MultiInstrumentByte(2, kInstSound)] = 9;
  const Bytes record = NamedRecord("Edit Buffer", 0x07);
  Receive(ArrivingSoundDump(0, msg::kEditBuffer, 0, record));

  EXPECT_EQ(ws_.current_bank, 0);
  EXPECT_EQ(ws_.current_sound, 9);
  EXPECT_EQ(ws_.sound_banks[0][9], NamedRecord("Old", 0x22));
  // edit_sounds is indexed by parameter, then instrument: the fill byte 07h lands in column 2, the
  // current instrument, and column 0 keeps its 0.
  EXPECT_EQ(ws_.edit_sounds[3][2], 0x07);
  EXPECT_EQ(ws_.edit_sounds[3][0], 0);
  EXPECT_TRUE(observer_.sounds.empty());
  ASSERT_EQ(observer_.under_edit.size(), 1u);
  // Bank 0 sound 9 shows as A010: the bank as a letter and the sound counted from 1, padded to six
  // characters.
  EXPECT_EQ(observer_.under_edit[0].location_label, "A010  ");
  EXPECT_EQ(observer_.under_edit[0].instrument, 2);
  EXPECT_EQ(observer_.under_edit[0].instrument_panel, " A010  Edit Buffer     ");
  // The menu counts instruments from 1, so instrument 2 is Inst (3).
  EXPECT_EQ(observer_.under_edit[0].instrument_menu, "Inst (3)  A010  Edit Buffer     ");
}

TEST_F(DispatchTest, BothBanksDumpWritesTheWorkingFileAndFillsBothBanks) {
  Bytes banks;
  // 256 records of 256 bytes, each with its own fill and name, so a record taken from the wrong
  // offset is caught.
  for (int i = 0; i < 256; ++i) banks += NamedRecord("Sound " + std::to_string(i), static_cast<char>(i % 128));
  const Bytes dump = ArrivingSoundDump(3, msg::kAll, 0, banks);
  ASSERT_EQ(dump.size(), msg::kSoundBanksDumpLength);
  Receive(dump);

  // Compared whole, without printing 64 kB on failure.
  EXPECT_TRUE(ReadWholeFile(dir_ / kWorkingSoundFile) == banks);
  EXPECT_EQ(ws_.sound_banks[0][0], banks.substr(0, 256));
  EXPECT_EQ(ws_.sound_banks[0][127], banks.substr(127 * 256, 256));
  // Bank 0 takes records 0..127 and bank 1 records 128..255, so B001 starts at offset 128 * 256 =
  // 32768.
  EXPECT_EQ(ws_.sound_banks[1][0], banks.substr(128 * 256, 256));
  EXPECT_EQ(ws_.sound_banks[1][127], banks.substr(255 * 256, 256));
  // Exactly two notifications, in this order: the banks are installed before the status text
  // reports them.
  EXPECT_EQ(observer_.calls, (std::vector<std::string>{"BanksInstalled", "StatA"}));
  EXPECT_EQ(observer_.status_a, std::vector<std::string>{"Received both sound banks (256 sounds)"});
  // Replacing both banks is one undoable step under this name.
  EXPECT_EQ(ws_.history.UndoName(), "Receive Sound Banks");
}

TEST_F(DispatchTest, MultiDumpToALocationBecomesTheMultiUnderEdit) {
  Bytes record = InitMultiRecord();
  record.replace(kMultiNameOffset, kMultiNameLength, "Received Multi  ");
  record[MultiInstrumentByte(4, kInstVolume)] = 77;
  Receive(msg::MultiDump(0, msg::kMultiLocation, 7, record));

  // A dump to a multi location also makes that multi current and unpacks its values into
  // edit_multi.
  EXPECT_EQ(ws_.current_multi, 7);
  EXPECT_EQ(ws_.multi_bank[7], record);
  EXPECT_EQ(ws_.edit_multi[MultiInstrumentByte(4, kInstVolume)], 77);
  // The test never sets this byte, so 37 is what InitMultiRecord carries, read back through the
  // unpack.
  EXPECT_EQ(ws_.edit_multi[kMultiArpTempo], 37);
  ASSERT_EQ(observer_.multis.size(), 1u);
  EXPECT_EQ(observer_.multis[0].multi, 7);
  EXPECT_EQ(observer_.multis[0].name, "Received Multi  ");
  // Multi 7 is labelled 008: numbers are shown counted from 1 with three digits.
  EXPECT_EQ(observer_.multis[0].number_label, "008  ");

  // The edit buffer lands in the current multi.
  record[kMultiVolume] = 12;
  // An edit buffer dump has no location of its own and is stored into multi_bank[current_multi],
  // here 7 from the dump above.
  Receive(msg::MultiDump(0, msg::kEditBuffer, 0, record));
  EXPECT_EQ(ws_.current_multi, 7);
  EXPECT_EQ(ws_.multi_bank[7], record);
  EXPECT_EQ(ws_.edit_multi[kMultiVolume], 12);
}

TEST_F(DispatchTest, MultiBankDumpWritesTheWorkingFileAndReplacesAllMultis) {
  Bytes multis;
  for (int n = 0; n < 128; ++n) multis += Bytes(256, static_cast<char>(n));
  Receive(msg::MultiBankDump(0, multis));

  EXPECT_TRUE(ReadWholeFile(dir_ / kWorkingMultiFile) == multis);
  // 1280 = 5 * 256, the offset of multi 5.
  EXPECT_EQ(ws_.multi_bank[5], multis.substr(1280, 256));
  EXPECT_EQ(ws_.multi_bank[127], multis.substr(127 * 256, 256));
  EXPECT_EQ(observer_.calls, (std::vector<std::string>{"MultiBankInstalled", "StatA"}));
  EXPECT_EQ(observer_.status_a, std::vector<std::string>{"Received multi bank (128 multis)"});
  EXPECT_EQ(ws_.history.UndoName(), "Receive Multi Bank");
}

TEST_F(DispatchTest, BankDumpsReplaceTheBanksEvenWhenTheWorkingFileCannotBeWritten) {
  // This directory does not exist, so both working-file writes fail; the banks are still replaced,
  // and the handler does not create the directory.
  ws_.data_dir = dir_ / "missing";
  Bytes banks;
  for (int i = 0; i < 256; ++i) banks += NamedRecord("Sound " + std::to_string(i), static_cast<char>(i % 128));
  const Bytes multis(kMultiBankLength, '\x05');
  // Both dumps in one call are taken one after the other, as the order of notifications below
  // confirms.
  handler_.HandleSysex({ArrivingSoundDump(0, msg::kAll, 0, banks), msg::MultiBankDump(0, multis)});

  EXPECT_EQ(ws_.sound_banks[1][127], banks.substr(255 * 256, 256));
  EXPECT_EQ(ws_.multi_bank[127], multis.substr(127 * 256, 256));
  EXPECT_EQ(observer_.calls, (std::vector<std::string>{"BanksInstalled", "StatA", "MultiBankInstalled", "StatA"}));
  EXPECT_FALSE(std::filesystem::exists(ws_.data_dir));
}

TEST_F(DispatchTest, EveryRecordReceivedIsSeenFromTheInstrumentAtItsPlace) {
  Bytes banks;
  for (int i = 0; i < 256; ++i) banks += NamedRecord("Sound " + std::to_string(i), static_cast<char>(i % 128));
  Bytes multis;
  for (int n = 0; n < 128; ++n) multis += Bytes(256, static_cast<char>(n));
  const Bytes sound = NamedRecord("One", 0x05);
  const Bytes multi = multis.substr(3 * 256, 256);
  struct Case {
    const char* what;
    Bytes message;
    RecordKind kind;
    std::vector<std::pair<std::size_t, std::string>> places;  // (index among those seen, place)
    std::size_t count;
    Bytes first;
  };
  // The places are spot checks: in both banks index 16 is A017 and index 128 is B001, the first
  // sound of bank B.
  const std::vector<Case> cases = {
      {"a bank slot", ArrivingSoundDump(0, msg::kBankB, 5, sound), RecordKind::kSound, {{0, "B006"}}, 1, sound},
      {"the edit buffer", ArrivingSoundDump(0, msg::kEditBuffer, 0, sound), RecordKind::kSound, {{0, "Edit Buffer"}}, 1,
       sound},
      {"both banks", ArrivingSoundDump(0, msg::kAll, 0, banks), RecordKind::kSound,
       {{0, "A001"}, {16, "A017"}, {128, "B001"}, {255, "B128"}}, 256, banks.substr(0, 256)},
      {"a multi", msg::MultiDump(0, msg::kMultiLocation, 7, multi), RecordKind::kMulti, {{0, "Multi 008"}}, 1, multi},
      {"the multi edit buffer", msg::MultiDump(0, msg::kEditBuffer, 0, multi), RecordKind::kMulti,
       {{0, "Edit Buffer"}}, 1, multi},
      {"the multi bank", msg::MultiBankDump(0, multis), RecordKind::kMulti, {{0, "Multi 001"}, {127, "Multi 128"}},
       128, multis.substr(0, 256)},
  };
  // seen is cleared before each case so the counts and indices cover only that message; calls
  // keeps growing and is not checked here.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    observer_.seen.clear();
    Receive(c.message);
    ASSERT_EQ(observer_.seen.size(), c.count);
    EXPECT_EQ(observer_.seen[0].record, c.first);
    for (const SeenRecord& seen : observer_.seen) {
      EXPECT_EQ(seen.kind, c.kind);
      EXPECT_EQ(seen.origin, OriginKind::kInstrument);
    }
    for (const auto& [index, place] : c.places) EXPECT_EQ(observer_.seen[index].place, place) << index;
  }
  // The last case left the multi bank's records in seen, so its last entry is multi 128, at offset
  // 127 * 256.
  EXPECT_EQ(observer_.seen.back().record, multis.substr(127 * 256, 256));

  // The program's own messages store a record without its having been received.
  observer_.seen.clear();
  // A message the program built itself is stored but reports nothing through RecordsSeen.
  EXPECT_TRUE(handler_.StoreReceivedSound(msg::SoundDump(0, msg::kBankA, 0, sound)));
  EXPECT_TRUE(observer_.seen.empty());
}

TEST_F(DispatchTest, ParameterChangeChangesEditSoundsOnly) {
  Snapshot expected(ws_);
  // Parameter 130 of instrument 2 becomes 99; the expected snapshot differs from the current one
  // in that cell alone.
  expected.edit_sounds[130][2] = 99;
  Receive(msg::SoundParameterChange(0, 2, 130, 99));
  EXPECT_TRUE(Snapshot(ws_) == expected);
  // A parameter change notifies no observer.
  EXPECT_TRUE(observer_.calls.empty());
}

// The answer to every grid click lands in its slot: only one that changes the
// slot is a step; an edit buffer dump answers "Get Data" and says so.
TEST_F(DispatchTest, RecordDumpsAreStepsWhenTheyChangeTheirSlot) {
  // E9h is the record's single-byte é; the status text below gives it in UTF-8 as C3h A9h.
  const Bytes sound = NamedRecord("Caf\xE9 Bass", 0x05);
  // This dump repeats what the slot already holds, so no undo step is recorded.
  Receive(ArrivingSoundDump(0, msg::kBankB, 5, NamedRecord("Old", 0x22)));
  EXPECT_EQ(ws_.history.UndoName(), "");
  Receive(ArrivingSoundDump(0, msg::kBankB, 5, sound));
  EXPECT_EQ(ws_.history.UndoName(), "Take B006 from the instrument");
  // Undo puts the Old record back, which lets the later dump of the same sound change the slot
  // again.
  ASSERT_TRUE(ws_.history.Undo(ws_));
  EXPECT_EQ(ws_.sound_banks[1][5], NamedRecord("Old", 0x22));

  // The init record matches what SetUp put in multi 3, so again there is no step, though multi 3
  // becomes current.
  Receive(msg::MultiDump(0, msg::kMultiLocation, 3, InitMultiRecord()));
  EXPECT_EQ(ws_.history.UndoName(), "");
  Bytes multi = InitMultiRecord();
  multi.replace(kMultiNameOffset, kMultiNameLength, "Live Set        ");
  Receive(msg::MultiDump(0, msg::kEditBuffer, 0, multi));
  // The edit buffer dump goes into the current multi 3, labelled 004, and its new name makes it a
  // step.
  EXPECT_EQ(ws_.history.UndoName(), "Receive Multi 004");

  // Status texts for a slot the instrument changed and for the edit buffers; record names as UTF-8.
  observer_.status_a.clear();
  Receive(ArrivingSoundDump(0, msg::kBankB, 5, sound));
  Receive(ArrivingSoundDump(0, msg::kEditBuffer, 0, sound));
  // The slot's status names both the new and the replaced record; the edit buffer's names only the
  // record received.
  EXPECT_EQ(observer_.status_a,
            (std::vector<std::string>{"B006: the instrument holds Caf\xC3\xA9 Bass; Undo brings back Old",
                                      "Received the sound under edit Caf\xC3\xA9 Bass"}));
}

TEST_F(DispatchTest, MessagesAreTakenInArrivalOrder) {
  // The sound under edit comes from A002 unedited, so the slot's answer carries it along.
  ws_.origins[0] = SoundOrigin::Slot(0, 1);
  // Column 0 now equals slot A002, matching the origin just set.
  UnpackSound(ws_.sound_banks[0][1], ws_.edit_sounds, 0);
  // Change first, dump second: byte 3 keeps 99, not the dump's fill 5, so the dump arriving after
  // the change does not overwrite the sound under edit.
  handler_.HandleSysex({msg::SoundParameterChange(0, 0, 3, 99), ArrivingSoundDump(0, msg::kBankA, 1, NamedRecord("X", 5))});
  EXPECT_EQ(ws_.edit_sounds[3][0], 99);
  // Dump first, change second: the slot takes Y and byte 3 ends as the 7 set by the later change.
  handler_.HandleSysex({ArrivingSoundDump(0, msg::kBankA, 1, NamedRecord("Y", 6)), msg::SoundParameterChange(0, 0, 3, 7)});
  EXPECT_EQ(ws_.edit_sounds[3][0], 7);
  EXPECT_EQ(ws_.sound_banks[0][1], NamedRecord("Y", 6));
}

Bytes Cut(Bytes message, std::size_t length) {
  message.resize(length);
  return message;
}

// position counts from 1, as in the case names, so WithByte(m, 7, v) writes m[6].
Bytes WithByte(Bytes message, std::size_t position, int value) {
  message[position - 1] = static_cast<char>(value);
  return message;
}

struct Ignored {
  const char* what;
  Bytes message;
  // true makes the case run with ws_.off_line set.
  bool off_line = false;
};

TEST_F(DispatchTest, MessagesThatMustChangeNothing) {
  const Bytes sound = ArrivingSoundDump(0, msg::kBankB, 5, NamedRecord("New"));
  const Bytes multi = msg::MultiDump(0, msg::kMultiLocation, 5, InitMultiRecord());
  const Bytes banks = ArrivingSoundDump(0, msg::kAll, 0, Bytes(kSoundBanksLength, 0x33));
  const Bytes multis = msg::MultiBankDump(0, Bytes(kMultiBankLength, 0x33));
  std::array<int, 32> globals{};
  // Values the global dump cases carry, so that taking either damaged dump would write real
  // settings.
  globals[4] = 6;
  globals[6] = 17;
  // Worked cases: WithByte(sound, 7, 80h) puts 128 in the sound number; WithByte(change, 7, 2)
  // makes the parameter 2 * 128 + 3 = 259; 90h as the value has its top bit set; an extra F7h
  // makes a parameter change 11 bytes instead of 10; cutting a global dump to 38 bytes drops its
  // last byte.
  const std::vector<Ignored> cases = {
      {"sound dump while off line", sound, true},
      {"mode change while off line", msg::ModeChange(0, 1), true},
      {"sound dump cut short", Cut(sound, 262)},
      {"edit buffer dump cut short", Cut(ArrivingSoundDump(0, msg::kEditBuffer, 0, NamedRecord("New")), 100)},
      {"sound number beyond the bank", WithByte(sound, 7, 0x80)},
      {"dump for a multi instrument", ArrivingSoundDump(0, msg::kInstrument, 2, NamedRecord("New"))},
      {"both banks cut short", Cut(banks, msg::kDumpHeaderLength + kSoundBanksLength - 1)},
      {"multi dump cut short", Cut(multi, 262)},
      {"multi number beyond the bank", WithByte(multi, 7, 0x80)},
      {"multi bank cut short", Cut(multis, msg::kDumpHeaderLength + kMultiBankLength - 1)},
      {"parameter change of instrument 8", msg::SoundParameterChange(0, 8, 3, 1)},
      {"parameter change beyond 255", WithByte(msg::SoundParameterChange(0, 0, 3, 1), 7, 2)},
      {"parameter change with a garbled value", WithByte(msg::SoundParameterChange(0, 0, 3, 1), 9, 0x90)},
      {"parameter change of 11 bytes", msg::SoundParameterChange(0, 0, 3, 1) + '\xF7'},
      {"mode change to mode 2", msg::ModeChange(0, 2)},
      {"global dump of 38 bytes", Cut(msg::GlobalDump(0, globals), 38)},
      {"global dump with a wrong checksum", WithByte(msg::GlobalDump(0, globals), 38, 0x11)},
      {"five bytes", Bytes("\xF0\x3E\x0E\x00\x10", 5)},
      {"unknown id", WithByte(sound, 5, 0x16)},
      // Channel messages hold no SysEx, whatever their fifth byte: notes in
      // running status (velocity 17h, then note 1) and a controller stream as
      // long as a sound dump, as the input delivers them from a raw MIDI stream.
      {"notes in running status", Bytes("\x90\x3C\x40\x3E\x17\x01\x00", 7)},
      {"controller stream", WithByte(Bytes(1, '\xB0') + Bytes(264, '\0'), 5, 0x10)},
  };
  // off_line is set before the snapshot, so the flag itself never counts as a difference.
  for (const Ignored& c : cases) {
    SCOPED_TRACE(c.what);
    ws_.off_line = c.off_line;
    const Snapshot before(ws_);
    Receive(c.message);
    // Besides the data, no notification, seen record, undo step or working file may result.
    EXPECT_TRUE(Snapshot(ws_) == before);
    EXPECT_TRUE(observer_.calls.empty());
    EXPECT_TRUE(observer_.seen.empty());
    EXPECT_EQ(ws_.history.UndoName(), "");
    EXPECT_FALSE(std::filesystem::exists(dir_ / kWorkingSoundFile));
    EXPECT_FALSE(std::filesystem::exists(dir_ / kWorkingMultiFile));
  }
}

TEST_F(DispatchTest, GlobalDumpSetsGlobalChannelAndDeviceId) {
  struct Case {
    int channel_value;
    int device_value;
    int channel;
    int device;
  };
  // Value 1 is OMNI, 2..17 channels 1..16; beyond both ranges the setting stays.
  const Case cases[] = {
      {1, 17, 0, 17}, {0, 0, 0, 0}, {2, 126, 0, 126}, {6, 5, 4, 5}, {17, 127, 15, 127}, {18, 0x80, 9, 3}, {0x7F, 0xFF, 9, 3},
  };
  // Worked: channel value 6 gives channel 4 (6 - 2, counted from 0); 0, 1 and 2 all give 0; 18 and
  // 7Fh are out of range and keep the preset 9, as device values 80h and FFh keep 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel_value);
    ws_.settings.global_channel = 9;
    ws_.settings.device_id = 3;
    std::array<int, 32> values{};
    Bytes dump = msg::GlobalDump(0, values);
    // The values start at byte 5 after the header, so value 4 is the channel and value 6 the
    // device ID.
    dump[5 + 4] = static_cast<char>(c.channel_value);
    dump[5 + 6] = static_cast<char>(c.device_value);
    // The checksum over the 32 values is rewritten so the edited dump stays valid and only the
    // values decide the outcome.
    dump[37] = static_cast<char>(SysexChecksum(std::string_view(dump).substr(5, 32)));
    Receive(dump);
    EXPECT_EQ(ws_.settings.global_channel, c.channel);
    EXPECT_EQ(ws_.settings.device_id, c.device);
    // Every dump, even one whose values are out of range, is passed on to the observer unchanged.
    ASSERT_FALSE(observer_.global_dumps.empty());
    EXPECT_EQ(observer_.global_dumps.back(), dump);
  }
}

TEST_F(DispatchTest, ModeChangeSwitchesTheModeWithoutSendingAnything) {
  ws_.current_instrument = 5;
  Receive(msg::ModeChange(0, 1));
  EXPECT_EQ(ws_.settings.edit_mode, 1);
  EXPECT_EQ(ws_.current_instrument, 5);  // Multi mode keeps the instrument
  Receive(msg::ModeChange(0, 0));
  EXPECT_EQ(ws_.settings.edit_mode, 0);
  // Returning to Sound mode resets current_instrument to 0.
  EXPECT_EQ(ws_.current_instrument, 0);
  EXPECT_EQ(observer_.modes, (std::vector<int>{1, 0}));
}

TEST_F(DispatchTest, IdentityReplySetsTheSetupCaption) {
  Receive(msg::IdentityReply(0, "2.10"));
  Receive(msg::IdentityReply(1, "2.20"));
  Receive(msg::IdentityReply(2, "2.30"));
  // Byte 13 picks the model text: 0, 1 and 2 each name one model, and 9 leaves that part empty.
  Receive(msg::IdentityReply(9, "2.40"));
  EXPECT_EQ(observer_.captions, (std::vector<std::string>{
                                    "MicroWave Rom Software Version MW II / 2.10",
                                    "MicroWave Rom Software Version MW IIXT / 2.20",
                                    "MicroWave Rom Software Version MW XT / 2.30",
                                    "MicroWave Rom Software Version  / 2.40",
                                }));
  // Too short to hold byte 13: the caption stays as it was.
  observer_.captions.clear();
  Receive(Cut(msg::IdentityReply(2, "2.30"), 12));
  EXPECT_TRUE(observer_.captions.empty());
}

TEST_F(DispatchTest, WaveAndWavetableDumpsGoToTheWaveStore) {
  const Bytes wave = msg::WaveDump(0, 1000, Bytes(128, 0x07));
  const Bytes table = msg::WavetableDump(0, 96, Bytes(256, 0x0F));
  // The cut wave dump is dropped, so each sink holds exactly one message.
  handler_.HandleSysex({wave, table, Cut(wave, 136)});
  EXPECT_EQ(waves_.waves, std::vector<Bytes>{wave});
  EXPECT_EQ(waves_.wavetables, std::vector<Bytes>{table});
}

TEST_F(DispatchTest, StoreReceivedSoundTakesTheProgramsOwnMessages) {
  ws_.current_bank = 1;
  ws_.current_sound = 127;
  const Bytes record = NamedRecord("Off Line", 0x0A);
  // The program's own form: OFFLINE followed by the record, stored into the current slot B128.
  EXPECT_TRUE(handler_.StoreReceivedSound("OFFLINE" + record));
  EXPECT_EQ(ws_.sound_banks[1][127], record);
  // Column 0 takes the record too: 0Ah is its fill byte.
  EXPECT_EQ(ws_.edit_sounds[0][0], 0x0A);
  ASSERT_EQ(observer_.sounds.size(), 1u);
  EXPECT_EQ(observer_.sounds[0].location_label, "B128  ");

  // An empty slot taken "as received" is not a record.
  const Snapshot before(ws_);
  // OFFLINE with no record after it is refused and changes nothing.
  EXPECT_FALSE(handler_.StoreReceivedSound("OFFLINE"));
  EXPECT_TRUE(Snapshot(ws_) == before);
}

}  // namespace
}  // namespace vexlo
