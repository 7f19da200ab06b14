/*
 * Tests FileCommands, which runs each load and save through a file dialog with both inputs off. It
 * checks the chosen file's length and kind, and after a bad choice shows a message and opens the
 * dialog again until a good file or a cancel. Loads install into the Workspace, notify the
 * WorkspaceObserver and add undo steps; saves write whole banks or one record as a dump. The
 * fixture fills every slot with known test records and selects B018 and multi 043, with the multi
 * under edit changed, so tests can tell stored from edited and selected from recorded locations.
 * ScriptedDialogs returns its answers in order and records each request, and RecordingSink
 * collects message boxes and questions.
 */
#include "library/file_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/temp_folder.h"
#include "library/bank_files.h"
#include "midi/messages.h"
#include "multi/edit_multi.h"
#include "support/quiet_input.h"
#include "support/recording_sink.h"
#include "support/scripted_dialogs.h"
#include "test_records.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;
using Kind = FileDialogRequest::Kind;
using test::RecordingSink;
using test::ScriptedDialogs;

class RecordingObserver : public WorkspaceObserver {
 public:
  // Each notice is stored, so a test can count and inspect what a command reported.
  void SoundStored(const StoredSound& s) override { sounds.push_back(s); }
  void SoundUnderEditChanged(const StoredSound& s) override { under_edit.push_back(s); }
  void BanksInstalled() override { ++banks_installed; }
  void MultiStored(const StoredMulti& m) override { multis.push_back(m); }
  void MultiBankInstalled() override { ++multi_banks_installed; }
  void StatusText(const std::string& text) override { status.push_back(text); }
  std::vector<StoredSound> sounds;
  std::vector<StoredSound> under_edit;
  std::vector<std::string> status;
  std::vector<StoredMulti> multis;
  int banks_installed = 0;
  int multi_banks_installed = 0;
};

Bytes Garbage(std::size_t n, char seed) {
  Bytes b;
  // Each byte is seed + 37 * i cut to a char, so the values wrap around instead of repeating one
  // byte; for seed 'n' the first byte is 'n'.
  for (std::size_t i = 0; i < n; ++i) b += static_cast<char>(seed + 37 * i);
  return b;
}

class FileCommandsTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // Lets the dialogs note whether either input was on while a dialog was open.
    dialogs_.WatchInputs(instrument_in_, keyboard_in_);
    start_dir_ = folder_ / "start";
    fs::create_directories(start_dir_);
    // work_dir starts at an empty start folder, where every first dialog must open.
    workspace_.work_dir = start_dir_;
    for (int b = 0; b < kBankCount; ++b) {
      for (int n = 0; n < kSoundsPerBank; ++n) workspace_.sound_banks[b][n] = TestSound(b * 128 + n);
    }
    for (int n = 0; n < kMultiCount; ++n) workspace_.multi_bank[n] = TestMulti(n);
    // Bank 1 slot 17 is B018, holding test sound 145; multi 42 shows as 043.
    workspace_.current_bank = 1;
    workspace_.current_sound = 17;
    workspace_.current_multi = 42;
    // The multi under edit differs from the stored one, as after an edit.
    UnpackMulti(TestMulti(42), workspace_.edit_multi);
    workspace_.edit_multi[kMultiVolume] = 55;
    // The sound under edit in slot 0 is test sound 500, not the stored B018.
    UnpackSound(TestSound(500), workspace_.edit_sounds, 0);
  }

  // A file of these bytes in the folder `dir` (created when missing).
  fs::path File(const std::string& name, const Bytes& contents, const std::string& dir = "files") {
    // Missing folders are created first, so a file can go in any subfolder of the test folder.
    fs::create_directories(folder_ / dir);
    const fs::path path = folder_ / dir / name;
    EXPECT_TRUE(WriteFileAtomically(path, contents));
    return path;
  }

  // Every dialog saw both inputs off; both are on again now.
  void ExpectInputsHandled() const {
    EXPECT_FALSE(dialogs_.input_on_during_dialog);
    EXPECT_TRUE(instrument_in_.IsEnabled());
    EXPECT_TRUE(keyboard_in_.IsEnabled());
  }

  fs::path start_dir_;
  Workspace workspace_;
  test::QuietInput instrument_in_;
  test::QuietInput keyboard_in_;
  ScriptedDialogs dialogs_;
  RecordingObserver observer_;
  RecordingSink sink_;
  // Members are initialised in declaration order, so everything passed here is already built.
  FileCommands commands_{workspace_, dialogs_, instrument_in_, keyboard_in_, observer_, sink_};
};

struct CommandCase {
  const char* name;
  // A member function pointer converts to this std::function and is called with the FileCommands
  // object as its argument.
  std::function<bool(FileCommands&)> run;
  Kind kind;
  std::string title;
  std::string filter;
  std::string extension;
};

const std::vector<CommandCase>& Commands() {
  // Built once and shared. Each filter is a run of label|pattern pairs ending with a bar, and each
  // default extension has no dot.
  static const std::vector<CommandCase> cases = {
      {"LoadSoundBanks", &FileCommands::LoadSoundBanks, Kind::kOpen, "Load Sound Banks",
       "Sound Banks(*.zsb)|*.zsb|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "zsb"},
      {"LoadMultiBank", &FileCommands::LoadMultiBank, Kind::kOpen, "Load Multi Bank",
       "Multi Bank(*.zmb)|*.zmb|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "zmb"},
      {"LoadSingleSound", &FileCommands::LoadSingleSound, Kind::kOpen, "Load Single MicroWave Sound",
       "Load Single Sound (*.zss)|*.zss|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "zss"},
      {"LoadSingleMulti", &FileCommands::LoadSingleMulti, Kind::kOpen, "Load Single MicroWave Multi",
       "Load Single Multi (*.zsm)|*.zsm|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "zsm"},
      {"SaveSoundBanks", &FileCommands::SaveSoundBanks, Kind::kSave, "Save MicroWave Sound Banks",
       "Sound Bank(*.zsb)|*.zsb|", "zsb"},
      {"SaveMultiBank", &FileCommands::SaveMultiBank, Kind::kSave, "Save MicroWave Multi Bank",
       "Multi Bank(*.zmb)|*.zmb|", "zmb"},
      // Bank B row 17 is test sound 145; multi 42 is test multi 42.
      {"SaveSingleSound", &FileCommands::SaveSingleSound, Kind::kSave,
       "Save MicroWave Sound: [Sound 145       ]",
       "MicroWave Sound (*.zss)|*.zss|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "zss"},
      {"SaveSingleMulti", &FileCommands::SaveSingleMulti, Kind::kSave, "Save MicroWave Multi: [Multi 42        ]",
       "MicroWave Multi (*.zsm)|*.zsm|Sysex (*.syx)|*.syx|All files (*.*)|*.*|", "zsm"},
  };
  return cases;
}

TEST_F(FileCommandsTest, EveryDialogIsSetUpAsItsCommandNeedsAndCancelChangesNothing) {
  for (const CommandCase& c : Commands()) {
    SCOPED_TRACE(c.name);
    dialogs_.requests.clear();
    const SoundBanks banks = workspace_.sound_banks;
    const MultiBank multis = workspace_.multi_bank;
    const EditSounds edit_sounds = workspace_.edit_sounds;
    const EditMulti edit_multi = workspace_.edit_multi;

    // No answer is scripted, so the one dialog ends as a cancel and the command returns false.
    EXPECT_FALSE(c.run(commands_));

    ASSERT_EQ(dialogs_.requests.size(), 1u);
    const FileDialogRequest& r = dialogs_.requests[0];
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.title, c.title);
    EXPECT_EQ(r.filter, c.filter);
    EXPECT_EQ(r.default_extension, c.extension);
    // The dialog opens in work_dir, and a cancel leaves work_dir as it was.
    EXPECT_EQ(r.initial_directory, start_dir_);
    EXPECT_EQ(workspace_.work_dir, start_dir_);
    EXPECT_EQ(workspace_.sound_banks, banks);
    EXPECT_EQ(workspace_.multi_bank, multis);
    EXPECT_EQ(workspace_.edit_sounds, edit_sounds);
    EXPECT_EQ(workspace_.edit_multi, edit_multi);
  }
  ExpectInputsHandled();
  EXPECT_TRUE(observer_.sounds.empty());
  EXPECT_TRUE(observer_.multis.empty());
  EXPECT_EQ(observer_.banks_installed + observer_.multi_banks_installed, 0);
  EXPECT_TRUE(sink_.messages.empty());
  EXPECT_TRUE(sink_.boxes.empty());
  EXPECT_EQ(FolderEntries().size(), 1u);  // only the start folder: nothing was written
}

TEST_F(FileCommandsTest, LoadSoundBanksTakesBothLengthsAndAsksAgainOnAnyOtherAfterSayingWhy) {
  const Bytes banks = TestSounds(256, 1000);
  // The device byte and the trailer of a dump are not looked at.
  Bytes dump = msg::SoundBankDump(0x55, banks);
  dump.back() = 't';
  // Both the bare 65536-byte banks and the 65545-byte dump are accepted.
  const std::vector<Bytes> accepted = {banks, dump};
  for (const Bytes& good : accepted) {
    SCOPED_TRACE(good.size());
    dialogs_.requests.clear();
    sink_.messages.clear();
    workspace_.sound_banks = {};
    const EditSounds edit_sounds = workspace_.edit_sounds;
    // Five bad answers come before the good one: a dump a byte short, one a byte long, a multi
    // bank, a missing path and a folder. Each gets its message, and then the dialog returns.
    dialogs_.answers = {File("short.syx", Garbage(7, 'h') + banks + Garbage(1, 't')),  // 65544
                        File("long.syx", Garbage(7, 'h') + banks + Garbage(3, 't')),   // 65546
                        File("multis.zsb", TestMultis(128)),
                        folder_ / "files" / "missing.zsb",
                        folder_ / "files",  // a folder cannot be read as a file
                        File("good.zsb", good, "chosen")};

    // True once the sixth answer loads.
    EXPECT_TRUE(commands_.LoadSoundBanks());

    EXPECT_EQ(dialogs_.requests.size(), 6u);
    const std::string lengths = " bytes long; sound banks are 65536 bytes, or 65545 bytes as a SysEx dump.";
    EXPECT_EQ(sink_.messages, (std::vector<std::string>{"short.syx is 65544" + lengths, "long.syx is 65546" + lengths,
                                                        "multis.zsb is 32768" + lengths,
                                                        "missing.zsb could not be read.",
                                                        "files could not be read."}));
    // The banks hold the file's sounds, the sounds under edit stay as they were, and work_dir
    // follows the good file's folder.
    EXPECT_EQ(JoinSoundBanks(workspace_.sound_banks), banks);
    EXPECT_EQ(workspace_.edit_sounds, edit_sounds);
    EXPECT_EQ(workspace_.work_dir, folder_ / "chosen");
  }
  // One install per loop pass; a bank load sends no per-sound notices.
  EXPECT_EQ(observer_.banks_installed, 2);
  EXPECT_TRUE(observer_.sounds.empty());
  ExpectInputsHandled();
}

TEST_F(FileCommandsTest, LoadMultiBankTakesBothLengthsAndAsksAgainOnAnyOther) {
  const Bytes multis = TestMultis(128, 300);
  for (const Bytes& good : {multis, msg::MultiBankDump(3, multis)}) {
    SCOPED_TRACE(good.size());
    dialogs_.requests.clear();
    workspace_.multi_bank = {};
    const EditMulti edit_multi = workspace_.edit_multi;
    // 32776 is one byte short of a multi bank dump, and 32769 is one byte over a bare bank.
    dialogs_.answers = {File("short.syx", Garbage(7, 'h') + multis + Garbage(1, 't')),  // 32776
                        File("long.zmb", multis + "x"), File("good.zmb", good)};

    sink_.messages.clear();

    EXPECT_TRUE(commands_.LoadMultiBank());

    EXPECT_EQ(dialogs_.requests.size(), 3u);
    EXPECT_EQ(sink_.messages,
              (std::vector<std::string>{
                  "short.syx is 32776 bytes long; a multi bank is 32768 bytes, or 32777 bytes as a SysEx dump.",
                  "long.zmb is 32769 bytes long; a multi bank is 32768 bytes, or 32777 bytes as a SysEx dump."}));
    EXPECT_EQ(JoinMultiBank(workspace_.multi_bank), multis);
    EXPECT_EQ(workspace_.edit_multi, edit_multi);
  }
  EXPECT_EQ(observer_.multi_banks_installed, 2);
  EXPECT_TRUE(observer_.multis.empty());
  ExpectInputsHandled();
}

TEST_F(FileCommandsTest, WrongFilesThenCancelLeaveTheBanksAndEndTheCommand) {
  // Two files of wrong length, then an empty path, which ends the command as a cancel.
  dialogs_.answers = {File("a.zsb", Bytes(65546, 'a')), File("b.zsb", Bytes(265, 'b')), fs::path()};
  const SoundBanks before = workspace_.sound_banks;

  EXPECT_FALSE(commands_.LoadSoundBanks());

  EXPECT_EQ(dialogs_.requests.size(), 3u);
  EXPECT_EQ(workspace_.sound_banks, before);
  EXPECT_EQ(observer_.banks_installed, 0);
  // A cancel after wrong files installs nothing and writes no status, though each wrong file got
  // its message.
  EXPECT_TRUE(observer_.status.empty());
  EXPECT_EQ(sink_.messages.size(), 2u);
  // WorkDir followed the wrong choices, and each dialog opened where the last one ended.
  EXPECT_EQ(dialogs_.requests[1].initial_directory, folder_ / "files");
  EXPECT_EQ(workspace_.work_dir, folder_ / "files");
  ExpectInputsHandled();
}

TEST_F(FileCommandsTest, SingleSoundLoadsIntoTheSelectedLocationNotTheOneInItsHeader) {
  // With these settings the loaded sound also goes into edit slot 3, as PackEditSound checks
  // below.
  workspace_.settings.edit_mode = 1;
  workspace_.current_instrument = 3;
  const Bytes sound = TestSound(77);
  // Recorded for bank A, sound 3 of device 9.
  const Bytes file = msg::SoundDump(9, msg::kBankA, 3, sound);
  const Bytes before_a3 = workspace_.sound_banks[0][3];
  // A single sound file is exactly 265 bytes; one byte less or one more is refused by length.
  dialogs_.answers = {File("short.zss", file.substr(0, 264)), File("long.syx", file + "\xF7"),
                      File("good.syx", file)};

  EXPECT_TRUE(commands_.LoadSingleSound());

  EXPECT_EQ(dialogs_.requests.size(), 3u);
  EXPECT_EQ(sink_.messages, (std::vector<std::string>{
                                "short.zss is 264 bytes long; a single sound file is 265 bytes.",
                                "long.syx is 266 bytes long; a single sound file is 265 bytes."}));
  EXPECT_EQ(observer_.status, std::vector<std::string>{"Loaded sound Sound 77 into B018 from good.syx"});
  // The sound lands in B018, the selection, while A004, named in its header, keeps its old record.
  EXPECT_EQ(workspace_.sound_banks[1][17], sound);
  EXPECT_EQ(workspace_.sound_banks[0][3], before_a3);
  EXPECT_EQ(workspace_.current_bank, 1);
  EXPECT_EQ(workspace_.current_sound, 17);
  EXPECT_EQ(PackEditSound(workspace_.edit_sounds, 3), sound);
  ASSERT_EQ(observer_.sounds.size(), 1u);
  EXPECT_EQ(observer_.sounds[0].bank, 1);
  EXPECT_EQ(observer_.sounds[0].sound, 17);
  // The notice carries the 16-character padded name, while the status line drops the padding.
  EXPECT_EQ(observer_.sounds[0].name, "Sound 77        ");
  ASSERT_FALSE(observer_.under_edit.empty());
  EXPECT_EQ(observer_.under_edit.back().location_label, "B018  ");
  EXPECT_EQ(observer_.under_edit.back().instrument, 3);
  ExpectInputsHandled();
}

TEST_F(FileCommandsTest, SingleMultiLoadsIntoTheSelectedMultiAndTheGridKeepsItsName) {
  Bytes multi = TestMulti(88);
  // One byte now differs from TestMulti(88), so the checks below see the file's own bytes.
  multi[MultiInstrumentByte(5, kInstVolume)] = 11;
  const Bytes file = msg::MultiDump(0, msg::kMultiLocation, 5, multi);
  // substr(1) drops the first byte, leaving 264.
  dialogs_.answers = {File("short.zsm", file.substr(1)), File("long.zsm", file + "\xF7"), File("good.zsm", file)};

  EXPECT_TRUE(commands_.LoadSingleMulti());

  EXPECT_EQ(dialogs_.requests.size(), 3u);
  EXPECT_EQ(sink_.messages, (std::vector<std::string>{
                                "short.zsm is 264 bytes long; a single multi file is 265 bytes.",
                                "long.zsm is 266 bytes long; a single multi file is 265 bytes."}));
  EXPECT_EQ(observer_.status, std::vector<std::string>{"Loaded multi Multi 88 into 043 from good.zsm"});
  // Slot 42 takes the multi, while slot 5, named in the dump header, keeps TestMulti(5).
  EXPECT_EQ(workspace_.multi_bank[42], multi);
  EXPECT_EQ(workspace_.multi_bank[5], TestMulti(5));
  EXPECT_EQ(workspace_.current_multi, 42);
  // The loaded multi is the multi under edit.
  EXPECT_EQ(PackEditMulti(multi, workspace_.edit_multi), multi);
  ASSERT_EQ(observer_.multis.size(), 1u);
  EXPECT_EQ(observer_.multis[0].multi, 42);
  // The notice carries the name Multi 42, while the status line names the loaded Multi 88.
  EXPECT_EQ(observer_.multis[0].name, "Multi 42        ");
  EXPECT_EQ(observer_.multis[0].number_label, "043  ");
  // The edits it replaced are kept under the load's own step.
  EXPECT_EQ(workspace_.history.UndoName(), "Load Multi 043");
  workspace_.history.Undo(workspace_);
  EXPECT_EQ(workspace_.history.UndoName(), "Discard edits of Multi 043");
  workspace_.history.Undo(workspace_);
  EXPECT_EQ(workspace_.edit_multi[kMultiVolume], 55);
  ExpectInputsHandled();
}

// A dump with another byte at `offset` (counted from 0).
Bytes WithByte(Bytes dump, std::size_t offset, int value) {
  // As in Form below, offset 4 is the id byte and offset 5 the location byte.
  dump[offset] = static_cast<char>(value);
  return dump;
}

TEST_F(FileCommandsTest, AFileOfTheRightLengthButAnotherKindIsRefusedAndChangesNothing) {
  struct Case {
    const char* command;
    std::function<bool(FileCommands&)> load;
    const char* file;
    Bytes contents;
    std::string message;
  };
  const Bytes sound_dump = msg::SoundDump(0, msg::kBankA, 4, TestSound(900));
  const Bytes multi_dump = msg::MultiDump(0, msg::kMultiLocation, 4, TestMulti(90));
  const Bytes banks_dump = msg::SoundBankDump(0, TestSounds(256, 2000));
  const Bytes multis_dump = msg::MultiBankDump(0, TestMultis(128, 500));
  // Each file has the right length for its command but another kind of dump, or a changed id or
  // location byte; each message names the file.
  const Case cases[] = {
      {"sound", &FileCommands::LoadSingleSound, "one.zsm", multi_dump, "one.zsm holds a multi, not a sound."},
      {"sound", &FileCommands::LoadSingleSound, "one.syx", multi_dump, "one.syx holds a multi, not a sound."},
      {"sound", &FileCommands::LoadSingleSound, "table.syx", msg::WavetableDump(0, 100, Bytes(256, '\x01')),
       "table.syx holds a wavetable, not a sound."},
      // The extension does not make a sound of a dump that is none.
      {"sound", &FileCommands::LoadSingleSound, "odd.zss", WithByte(sound_dump, 4, msg::kGlobalDumpId),
       "odd.zss is not a sound dump."},
      {"multi", &FileCommands::LoadSingleMulti, "one.zss", sound_dump, "one.zss holds a sound, not a multi."},
      {"multi", &FileCommands::LoadSingleMulti, "one.syx", sound_dump, "one.syx holds a sound, not a multi."},
      {"banks", &FileCommands::LoadSoundBanks, "banks.syx", WithByte(banks_dump, 4, msg::kMultiDumpId),
       "banks.syx is not a dump of both sound banks."},
      {"banks", &FileCommands::LoadSoundBanks, "banks.zsb", WithByte(banks_dump, 5, msg::kEditBuffer),
       "banks.zsb is not a dump of both sound banks."},
      {"multis", &FileCommands::LoadMultiBank, "multis.syx", WithByte(multis_dump, 4, msg::kSoundDumpId),
       "multis.syx is not a dump of the multi bank."},
      {"multis", &FileCommands::LoadMultiBank, "multis.zmb", WithByte(multis_dump, 5, 0),
       "multis.zmb is not a dump of the multi bank."},
  };
  const SoundBanks banks = workspace_.sound_banks;
  const MultiBank multis = workspace_.multi_bank;
  const EditSounds edit_sounds = workspace_.edit_sounds;
  const EditMulti edit_multi = workspace_.edit_multi;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " from " + c.file);
    dialogs_.requests.clear();
    sink_.messages.clear();
    // The dialog comes back after the message; the user then cancels.
    dialogs_.answers = {File(c.file, c.contents), fs::path()};

    EXPECT_FALSE(c.load(commands_));

    // One refusal, then the cancel: two dialogs and exactly one message.
    EXPECT_EQ(dialogs_.requests.size(), 2u);
    EXPECT_EQ(sink_.messages, std::vector<std::string>{c.message});
  }
  // After all ten cases, no bank, edit buffer or observer list has changed.
  EXPECT_EQ(workspace_.sound_banks, banks);
  EXPECT_EQ(workspace_.multi_bank, multis);
  EXPECT_EQ(workspace_.edit_sounds, edit_sounds);
  EXPECT_EQ(workspace_.edit_multi, edit_multi);
  EXPECT_TRUE(observer_.sounds.empty());
  EXPECT_TRUE(observer_.multis.empty());
  EXPECT_EQ(observer_.banks_installed + observer_.multi_banks_installed, 0);
  EXPECT_TRUE(observer_.status.empty());
  ExpectInputsHandled();
}

// Bytes of the right length that are no records are refused by name; a real
// file with a few bytes out of range loads as it is (only a dump limits them).
TEST_F(FileCommandsTest, RecordsMostlyOutOfRangeAreRefusedAndAFewStrayBytesAreKept) {
  Bytes banks = TestSounds(256, 3000);
  banks[5 * 256 + 64] = 13;                      // filter type 0..12
  banks[77 * 256 + 1] = 0;                       // octave 16..112
  banks[200 * 256 + 250] = static_cast<char>(0xE9);  // a Latin-1 name character
  Bytes multis = TestMultis(128, 600);
  multis[9 * 256 + MultiInstrumentByte(1, kInstChannel)] = static_cast<char>(0x80);
  Bytes sound = TestSound(901);
  sound[64] = static_cast<char>(0x90);
  Bytes multi = TestMulti(91);
  multi[kMultiArpTempo] = 122;

  const std::string records = " records are full of values out of range.";
  struct Case {
    const char* file;
    std::function<bool(FileCommands&)> load;
    Bytes garbage;
    std::string message;
    Bytes real;
    std::function<Bytes(const Workspace&)> loaded;
    Bytes expected;
  };
  // Joins both banks, so a case compares the whole load at once.
  const auto sound_banks = [](const Workspace& ws) { return JoinSoundBanks(ws.sound_banks); };
  const Case cases[] = {
      {"noise.zsb", &FileCommands::LoadSoundBanks, Garbage(65536, 'n'),
       "noise.zsb holds no sounds: 256 of its 256" + records, banks, sound_banks, banks},
      {"noise.syx", &FileCommands::LoadSoundBanks,
       SoundBanksDumpFile(0, Garbage(65536, 'n')), "noise.syx holds no sounds: 256 of its 256" + records,
       SoundBanksDumpFile(0, banks), sound_banks, banks},
      {"noise.zmb", &FileCommands::LoadMultiBank, Garbage(32768, 'n'),
       "noise.zmb holds no multis: 128 of its 128" + records, multis,
       [](const Workspace& ws) { return JoinMultiBank(ws.multi_bank); }, multis},
      {"noise.zss", &FileCommands::LoadSingleSound, *SingleSoundFile(0, 0, 0, Garbage(256, 'n')),
       "noise.zss holds no sound: its record is full of values out of range.", *SingleSoundFile(0, 0, 0, sound),
       [](const Workspace& ws) { return ws.sound_banks[1][17]; }, sound},
      {"noise.zsm", &FileCommands::LoadSingleMulti, *SingleMultiFile(0, 0, Garbage(256, 'n')),
       "noise.zsm holds no multi: its record is full of values out of range.", *SingleMultiFile(0, 0, multi),
       [](const Workspace& ws) { return ws.multi_bank[42]; }, multi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    sink_.messages.clear();
    // The garbage file of the right length is refused by name; the real file with a few stray
    // bytes then loads, so the command returns true.
    dialogs_.answers = {File(c.file, c.garbage), File("real", c.real)};

    EXPECT_TRUE(c.load(commands_));

    EXPECT_EQ(sink_.messages, std::vector<std::string>{c.message});
    // The stray bytes set above come back unchanged.
    EXPECT_EQ(c.loaded(workspace_), c.expected);
  }
}

TEST_F(FileCommandsTest, EveryCommandTellsOnTheStatusLineWhatItDid) {
  // \xE9 is a Latin-1 character; the status line shows it as the UTF-8 pair \xC3\xA9 and drops the
  // name's trailing spaces.
  workspace_.sound_banks[1][17].replace(kNameOffset, kNameLength, "Caf\xE9 Pad        ");
  fs::create_directories(folder_ / "out");
  struct Case {
    std::function<bool(FileCommands&)> run;
    fs::path answer;
    std::string status;
  };
  // The saves come first and write the files that the loads then read back, so the order of cases
  // matters.
  const Case cases[] = {
      {&FileCommands::SaveSoundBanks, folder_ / "out" / "banks.zsb", "Saved sound banks to banks.zsb"},
      {&FileCommands::SaveMultiBank, folder_ / "out" / "x.zmb", "Saved multi bank to x.zmb"},
      {&FileCommands::SaveSingleSound, folder_ / "out" / "pad.zss", "Saved sound Caf\xC3\xA9 Pad to pad.zss"},
      {&FileCommands::SaveSingleMulti, folder_ / "out" / "m.zsm", "Saved multi Multi 42 to m.zsm"},
      {&FileCommands::LoadSoundBanks, folder_ / "out" / "banks.zsb",
       "Loaded both sound banks from banks.zsb (256 sounds)"},
      {&FileCommands::LoadMultiBank, folder_ / "out" / "x.zmb", "Loaded multi bank from x.zmb (128 multis)"},
      {&FileCommands::LoadSingleSound, folder_ / "out" / "pad.zss",
       "Loaded sound Caf\xC3\xA9 Pad into B018 from pad.zss"},
      {&FileCommands::LoadSingleMulti, folder_ / "out" / "m.zsm", "Loaded multi Multi 42 into 043 from m.zsm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    observer_.status.clear();
    dialogs_.answers = {c.answer};

    EXPECT_TRUE(c.run(commands_));

    EXPECT_EQ(observer_.status, std::vector<std::string>{c.status});
  }
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(FileCommandsTest, BankSavesWriteTheWholeBankFile) {
  dialogs_.answers = {folder_ / "out" / "banks.zsb", folder_ / "out" / "multis.zmb"};
  // The answers are only queued above, so creating the folder here still comes before any write.
  fs::create_directories(folder_ / "out");

  EXPECT_TRUE(commands_.SaveSoundBanks());
  EXPECT_TRUE(commands_.SaveMultiBank());

  // Bank files are the bare joined records, with no dump frame.
  EXPECT_EQ(ReadWholeFile(folder_ / "out" / "banks.zsb"), TestSounds(256));
  EXPECT_EQ(ReadWholeFile(folder_ / "out" / "multis.zmb"), TestMultis(128));
  EXPECT_EQ(workspace_.work_dir, folder_ / "out");
  EXPECT_TRUE(sink_.messages.empty());
  ExpectInputsHandled();
}

TEST_F(FileCommandsTest, SavingAnIncompleteBankShowsItsMessageAndNoDialog) {
  struct Case {
    const char* name;
    std::function<void(Workspace&)> break_slot;
    std::function<bool(FileCommands&)> save;
    std::string message;
  };
  const Case cases[] = {
      {"sounds", [](Workspace& w) { w.sound_banks[1][127].pop_back(); }, &FileCommands::SaveSoundBanks,
       "Sound Banks (A & B) not complete!"},
      {"multis", [](Workspace& w) { w.multi_bank[0].clear(); }, &FileCommands::SaveMultiBank,
       "Multi Bank not complete!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink_.boxes.clear();
    // A broken slot stays broken for later cases; each case saves only its own bank.
    c.break_slot(workspace_);
    dialogs_.answers = {folder_ / "never.dat"};

    EXPECT_FALSE(c.save(commands_));

    EXPECT_EQ(sink_.boxes, std::vector<std::string>{c.message});
    // The completeness check runs before any dialog, so no request is made and no file appears.
    EXPECT_TRUE(dialogs_.requests.empty());
    EXPECT_FALSE(fs::exists(folder_ / "never.dat"));
  }
}

Bytes Form(int device, int id, int location, int number, const Bytes& record) {
  // The expected single-record file: three fixed bytes, then device, id, location and number, the
  // record, a checksum and the closing byte.
  Bytes file = {'\xF0', '\x3E', '\x0E', static_cast<char>(device), static_cast<char>(id),
                static_cast<char>(location), static_cast<char>(number)};
  int sum = 0;
  for (char c : record) sum += static_cast<unsigned char>(c);
  // The checksum is the low 7 bits of the byte sum; a sum of 300 gives 300 & 0x7F = 44.
  return file + record + static_cast<char>(sum & 0x7F) + '\xF7';
}

TEST_F(FileCommandsTest, SingleSoundIsSavedAsTheDumpToItsOwnLocation) {
  workspace_.settings.device_id = 0x15;
  dialogs_.answers = {folder_ / "one.zss"};

  EXPECT_TRUE(commands_.SaveSingleSound());

  // The sound as stored in the bank, not the sound under edit.
  EXPECT_EQ(ReadWholeFile(folder_ / "one.zss"), Form(0x15, 0x10, 1, 17, TestSound(145)));
  EXPECT_EQ(workspace_.sound_banks[1][17], TestSound(145));
  ExpectInputsHandled();
}

TEST_F(FileCommandsTest, SingleMultiSavesTheMultiUnderEditAndLeavesItsSlotAsStored) {
  workspace_.settings.device_id = 3;
  dialogs_.answers = {folder_ / "one.zsm"};

  EXPECT_TRUE(commands_.SaveSingleMulti());

  Bytes packed = TestMulti(42);
  packed[kMultiVolume] = 55;
  // The file holds the multi under edit, with volume 55, under id 0x11, location 0 and number 42.
  EXPECT_EQ(ReadWholeFile(folder_ / "one.zsm"), Form(3, 0x11, 0, 42, packed));
  // Saving a file is no store: the slot, the history and the mark stay.
  EXPECT_EQ(workspace_.multi_bank[42], TestMulti(42));
  EXPECT_EQ(workspace_.history.UndoName(), "");
  EXPECT_TRUE(MultiEdited(workspace_));
  ExpectInputsHandled();
}

TEST_F(FileCommandsTest, SavingTheMultiBankAsksAboutAnEditedMultiFirst) {
  Bytes packed = TestMulti(42);
  packed[kMultiVolume] = 55;
  const Bytes stored_bank = TestMultis(128);
  // 42 stored multis, the edited multi 42, then the 85 from 43 on: 128 in all.
  const Bytes edited_bank = TestMultis(42) + packed + TestMultis(85, 43);
  struct Case {
    int choice;
    bool saved;
    Bytes file;
    std::string undo;
  };
  // Choice 0 stores and then saves the edited bank with a store step. Choice 1 saves the stored
  // bank with no step. Choice 2 cancels before any dialog and writes nothing.
  const Case cases[] = {
      {0, true, edited_bank, "Store in Multi 043"},
      {1, true, stored_bank, ""},
      {2, false, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    // Slot 42 and the history are reset so every choice starts from the same unstored edit.
    workspace_.multi_bank[42] = TestMulti(42);
    workspace_.history = {};
    dialogs_.requests.clear();
    sink_.choice = c.choice;
    const fs::path file = folder_ / ("multis-" + std::to_string(c.choice) + ".zmb");
    dialogs_.answers = {file};

    EXPECT_EQ(commands_.SaveMultiBank(), c.saved);

    // The three choices are offered in this order, matching the numbers put in sink_.choice.
    EXPECT_EQ(sink_.choices, (std::vector<std::string>{"Store in Multi 043", "Save Without", "Cancel"}));
    EXPECT_EQ(sink_.questions.back(),
              "The multi under edit is not stored:\r\nMulti 043: Multi 42 (edited)\r\n"
              "Store it before saving the multi bank?");
    EXPECT_EQ(dialogs_.requests.size(), c.saved ? 1u : 0u);
    // A file never written reads as nullopt, shown here as an empty text.
    EXPECT_EQ(ReadWholeFile(file).value_or(""), c.file);
    EXPECT_EQ(workspace_.multi_bank[42], c.choice == 0 ? packed : TestMulti(42));
    EXPECT_EQ(workspace_.history.UndoName(), c.undo);
  }
  // Nothing to ask once the multi is stored.
  sink_.questions.clear();
  // With slot 42 equal to the edit, no question is asked.
  workspace_.multi_bank[42] = packed;
  dialogs_.answers = {folder_ / "stored.zmb"};
  EXPECT_TRUE(commands_.SaveMultiBank());
  EXPECT_TRUE(sink_.questions.empty());
}

TEST_F(FileCommandsTest, AFailedWriteIsReportedAndNothingIsLeftBehind) {
  for (const CommandCase& c : Commands()) {
    if (c.kind != Kind::kSave) continue;
    SCOPED_TRACE(c.name);
    sink_.messages.clear();
    // The folder "gone" does not exist, so every write fails.
    const fs::path target = folder_ / "gone" / ("file." + c.extension);
    dialogs_.answers = {target};

    EXPECT_FALSE(c.run(commands_));

    EXPECT_EQ(sink_.messages, std::vector<std::string>{"File could not be written!\r\n" + target.string()});
  }
  EXPECT_TRUE(observer_.status.empty());
  // A failed save writes no status and does not create the missing folder.
  EXPECT_FALSE(fs::exists(folder_ / "gone"));
}

TEST_F(FileCommandsTest, FileDialogStepsLeavesWorkDirOnCancelAndFollowsAConfirmedChoice) {
  FileDialogRequest request;
  request.title = "Any";
  request.initial_directory = "/elsewhere";  // the dialog always opens in WorkDir
  dialogs_.answers = {fs::path(), folder_ / "a" / "b" / "x.wvu"};

  EXPECT_EQ(commands_.FileDialogSteps(request), std::nullopt);
  EXPECT_EQ(workspace_.work_dir, start_dir_);
  // The confirmed path is returned, and work_dir becomes its parent folder even though that folder
  // was never created.
  EXPECT_EQ(commands_.FileDialogSteps(request), folder_ / "a" / "b" / "x.wvu");
  EXPECT_EQ(workspace_.work_dir, folder_ / "a" / "b");

  ASSERT_EQ(dialogs_.requests.size(), 2u);
  EXPECT_EQ(dialogs_.requests[0].initial_directory, start_dir_);
  EXPECT_EQ(dialogs_.requests[0].title, "Any");
  ExpectInputsHandled();
}

}  // namespace
}  // namespace vexlo
