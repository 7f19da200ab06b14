/*
 * Tests turning files into library records. RecordsInFile reads sound and multi records from each
 * supported kind of file, giving each a place made of the path plus a slot text. When a file holds
 * nothing usable, it returns no records and a reason. ImportPaths walks the given folders and adds
 * what it finds to the library. It reports files it passed over and reports progress per file, and
 * it stops when the progress callback returns false. Each test writes its inputs into a fresh
 * temporary folder through Write.
 */
#include <gtest/gtest.h>

#include "core/file_io.h"
#include "core/workspace.h"
#include "library/db/library_import.h"
#include "library/phantom_files.h"
#include "library_fixture.h"
#include "midi/messages.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

class LibraryImport : public LibraryTest {
 protected:
  fs::path Write(const fs::path& name, const Bytes& contents) {
    const fs::path file = folder_ / name;
    // Parent folders are created so that names with subfolders, such as in/a/b/few.zsl, can be
    // written directly.
    fs::create_directories(file.parent_path());
    EXPECT_TRUE(WriteFileAtomically(file, contents));
    return file;
  }
};

TEST_F(LibraryImport, ReadsTheRecordsOfEveryKindOfFileWithTheirSlots) {
  PhantomBank phantom{"My bank", std::vector<Bytes>(kPhantomSoundSlots)};
  // Only slot 130 holds a sound and the rest are empty, so the bank yields one record. Slot 130 is
  // two past the 128 of bank A, so its place ends in B003.
  phantom.entries[130] = TestSound(9);
  const Bytes sound_dump = msg::SoundDump(0, msg::kBankA, 4, TestSound(1));
  const struct {
    const char* name;
    Bytes contents;
    std::size_t count;
    RecordKind kind;
    std::string last_place;  // after the file's path
    Bytes last_record;
  } cases[] = {
      {"banks.zsb", TestSounds(256), 256, RecordKind::kSound, " B128", TestSound(255)},
      {"dump.syx", msg::SoundBankDump(0, TestSounds(256)), 256, RecordKind::kSound, " B128", TestSound(255)},
      {"multis.zmb", TestMultis(128), 128, RecordKind::kMulti, " 128", TestMulti(127)},
      {"multis.syx", msg::MultiBankDump(0, TestMultis(128)), 128, RecordKind::kMulti, " 128", TestMulti(127)},
      {"one.zss", sound_dump, 1, RecordKind::kSound, "", TestSound(1)},
      {"one.syx", sound_dump, 1, RecordKind::kSound, "", TestSound(1)},
      {"one.zsm", msg::MultiDump(0, 0, 3, TestMulti(3)), 1, RecordKind::kMulti, "", TestMulti(3)},
      {"few.zsl", TestSounds(3), 3, RecordKind::kSound, " 003", TestSound(2)},
      {"few.zml", TestMultis(2), 2, RecordKind::kMulti, " 002", TestMulti(1)},
      {"mwsound.dat", TestSounds(256), 256, RecordKind::kSound, " B128", TestSound(255)},
      {"sounds-02.vxp", EncodePhantomBank(RecordKind::kSound, phantom), 1, RecordKind::kSound, " B003", TestSound(9)},
      // Several dumps with other bytes between them.
      {"many.syx", "junk" + sound_dump + "\xF0\x7E\xF7" + msg::SoundBankDump(0, TestSounds(256, 10)) +
                       msg::MultiDump(0, 0, 1, TestMulti(8)),
       258, RecordKind::kMulti, " #4", TestMulti(8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = Write(c.name, c.contents);
    const FileRecords found = RecordsInFile(file, c.contents);
    EXPECT_EQ(found.refusal, "");
    ASSERT_EQ(found.records.size(), c.count);
    const SeenRecord& last = found.records.back();
    EXPECT_EQ(last.kind, c.kind);
    EXPECT_EQ(last.record, c.last_record);
    // The place is the full path plus the slot text. A single dump adds nothing after the path.
    EXPECT_EQ(last.place, file.string() + c.last_place);
    // Only the .vxp file gives a Phantom origin; every other case counts as a plain file.
    EXPECT_EQ(last.origin, std::string(c.name).ends_with(".vxp") ? OriginKind::kPhantom : OriginKind::kFile);
  }
  // cases[11] is many.syx, which gives 1 + 256 + 1 = 258 records. Its messages are numbered in
  // file order: the first sound dump is #1, the bank dump #3 with slots from A001, and the multi
  // dump #4.
  const FileRecords many = RecordsInFile(folder_ / "many.syx", cases[11].contents);
  EXPECT_EQ(many.records[0].place, (folder_ / "many.syx").string() + " #1");
  EXPECT_EQ(many.records[1].place, (folder_ / "many.syx").string() + " #3 A001");
  EXPECT_EQ(many.records[1].record, TestSound(10));
}

TEST_F(LibraryImport, RefusesFilesThatHoldNoRecords) {
  // This file has exactly the sound-bank length, so it is refused for its out-of-range values
  // rather than for its size.
  Bytes garbage(kSoundBanksLength, '\x7f');
  const struct {
    const char* name;
    Bytes contents;
    const char* refusal;
  } cases[] = {
      {"random.zsb", garbage, "full of values out of range"},
      {"odd.zsb", Bytes(1000, 'x'), "holds no sounds or multis (1000 bytes)"},
      {"waves.syx", "\xF0\x3E\x0E\x00\x12\x01\xF7", "holds no sound or multi dump"},
      {"text.syx", "hello", "holds no sound or multi dump"},
      {"sounds-01.vxp", "VXPHANTM?", "is no Phantom bank file"},
      {"empty.zsl", "", "holds no records"},
      {"bad.zss", Bytes(265, '\x01'), "holds no dump"},
  };
  for (const auto& c : cases) {
    // Each file must give no records, and its refusal must contain the expected phrase. For a file
    // of odd length, the phrase includes the byte count, as in 1000 bytes.
    EXPECT_TRUE(RecordsInFile(folder_ / c.name, c.contents).records.empty()) << c.name;
    EXPECT_NE(RecordsInFile(folder_ / c.name, c.contents).refusal.find(c.refusal), std::string::npos) << c.name;
  }
}

TEST_F(LibraryImport, ImportsFoldersBelowOnceAndReportsWhatItPassedOver) {
  Write("in/a/banks.zsb", TestSounds(256));
  // Sounds 250 to 252 are already among the 256 in banks.zsb, so they add places but no new
  // sounds.
  Write("in/a/b/few.zsl", TestSounds(3, 250));  // three sounds the banks hold
  Write("in/c/one.zss", msg::SoundDump(0, 0, 0, TestSound(300)));
  Write("in/c/notes.txt", "not read");
  Write("in/c/bad.syx", "no dumps");
  const fs::path missing = folder_ / "missing.zsb";
  SoundLibrary library(File());
  std::vector<fs::path> seen;
  const std::vector<fs::path> paths = {folder_ / "in", missing};
  const ImportReport report = ImportPaths(library, paths, [&](const ImportProgress& progress) {
    // Progress is reported once per file found, counting from 1. The total is 4 because notes.txt
    // is not among the files, and the missing path turns up as skipped rather than in the walk.
    EXPECT_EQ(progress.files_done, static_cast<int>(seen.size()) + 1);
    EXPECT_EQ(progress.files_total, 4);
    seen.push_back(progress.file);
    return true;
  });
  // Files are visited in order of their full paths as strings, so in/a/b/few.zsl comes before
  // in/a/banks.zsb because '/' sorts before 'a'.
  EXPECT_EQ(seen, (std::vector<fs::path>{folder_ / "in/a/b/few.zsl", folder_ / "in/a/banks.zsb",
                                         folder_ / "in/c/bad.syx", folder_ / "in/c/one.zss"}));
  EXPECT_FALSE(report.cancelled);
  ASSERT_EQ(report.files.size(), 3u);
  // 260 sounds were read (256 + 3 + 1). Only 257 are new, because the three in few.zsl repeat
  // sounds from banks.zsb and one.zss adds one more.
  EXPECT_EQ(report.total.sounds, 260);
  EXPECT_EQ(report.total.new_sounds, 257);
  // Two files were passed over: the missing path first, then bad.syx. The three files that gave
  // records are listed in files.
  ASSERT_EQ(report.skipped.size(), 2u);
  EXPECT_EQ(report.skipped[0].file, missing);
  EXPECT_EQ(report.skipped[0].reason, "no such file");
  EXPECT_EQ(report.skipped[1].file, folder_ / "in/c/bad.syx");
  EXPECT_EQ(library.SoundCount(), 257);
  // This sound is in both banks.zsb and few.zsl, so it has two origins, and the second import must
  // not add a third.
  const std::int64_t shared = IdOf(library, "Sound 251");
  EXPECT_EQ(library.Details(shared)->row.origins, 2);

  // Again: nothing new, and no place twice.
  const ImportReport again = ImportPaths(library, paths);
  EXPECT_EQ(again.total.new_sounds, 0);
  EXPECT_EQ(library.SoundCount(), 257);
  EXPECT_EQ(library.Details(shared)->row.origins, 2);
}

TEST_F(LibraryImport, CancelKeepsTheFilesDoneAndStopsBeforeTheNext) {
  for (int k = 0; k < 4; ++k) Write("in/" + std::to_string(k) + ".zsl", TestSounds(10, 10 * k));
  SoundLibrary library(File());
  int calls = 0;
  const std::vector<fs::path> paths = {folder_ / "in"};
  // The callback returns true on its first call and false on its second. The import keeps the
  // second file's 10 sounds, for 20 in all, and reads no third file.
  const ImportReport report = ImportPaths(library, paths, [&](const ImportProgress&) { return ++calls < 2; });
  EXPECT_TRUE(report.cancelled);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(report.files.size(), 2u);
  EXPECT_EQ(library.SoundCount(), 20);
}

}  // namespace
}  // namespace vexlo
