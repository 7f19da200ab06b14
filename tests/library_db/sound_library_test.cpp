/*
 * Tests SoundLibrary, the SQLite store of sound and multi records. The cases cover adding records
 * with the places they were seen, keeping identical bytes once, and holding names and notes byte
 * for byte. They also cover searching by query fields, categories set by the user or guessed by
 * rules, duplicate groups, and finding the nearest sounds by parameters. Finally, they cover
 * setting unreadable files aside and opening newer schemas read-only. A second SoundLibrary on the
 * same file shows that changes from another connection appear at the next query. Raw sqlite3 calls
 * build or inspect files without going through the library.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "core/file_io.h"
#include "core/texts.h"
#include "library/db/library_schema.h"
#include "library_fixture.h"

namespace vexlo {
namespace {

using namespace std::string_literals;

using SoundLibraryTest = LibraryTest;

TEST_F(SoundLibraryTest, KeepsEachRecordOnceWithEveryPlaceItWasSeen) {
  SoundLibrary library(File());
  EXPECT_EQ(library.notice(), "");
  EXPECT_FALSE(library.read_only());
  const Bytes pad = NamedSound("Warm Pad", 1);
  const Bytes renamed = NamedSound("Warm Pad 2", 1);
  // Pad is seen at two places. Renamed shares pad's parameter byte but has another name. There is
  // also a 255-byte record and a multi from a file.
  const std::vector<SeenRecord> first = {Seen(pad, "a.zsb A001"), Seen(pad, "a.zsb A002"), Seen(renamed, "a.zsb A003"),
                                         Seen(Bytes(255, 'x'), "short"), {RecordKind::kMulti, TestMulti(3), OriginKind::kFile, "m.zmb 004"}};
  const AddCounts counts = library.Add(first);
  // Three of the four sound entries are counted, so the 255-byte record is not counted as a sound.
  EXPECT_EQ(counts.sounds, 3);
  // Pad and renamed are new. Pad's second entry adds only a place.
  EXPECT_EQ(counts.new_sounds, 2) << "the same bytes are one sound; another name is another";
  EXPECT_EQ(counts.multis, 1);
  EXPECT_EQ(counts.new_multis, 1);
  // Seen again at a known place and at a new one.
  const std::vector<SeenRecord> again = {Seen(pad, "a.zsb A001"), {RecordKind::kSound, pad, OriginKind::kInstrument, "A017"}};
  // Pad at a.zsb A001 is already known, and A017 is a new place for it, so no sound is new.
  EXPECT_EQ(library.Add(again).new_sounds, 0);
  EXPECT_EQ(library.SoundCount(), 2);
  EXPECT_EQ(library.MultiCount(), 1);

  const std::optional<SoundDetails> details = library.Details(IdOf(library, "Warm Pad"));
  ASSERT_TRUE(details);
  EXPECT_EQ(details->record, pad);
  // Three places: a.zsb A001, a.zsb A002 and A017.
  EXPECT_EQ(details->row.origins, 3);
  ASSERT_EQ(details->places.size(), 3u);
  EXPECT_EQ(details->places[0].place, "a.zsb A001");
  // Places keep the order in which they were first seen, so the instrument place added last is
  // third.
  EXPECT_EQ(details->places[2].kind, OriginKind::kInstrument);
  EXPECT_EQ(details->places[2].seen.size(), 10u) << "a date: " << details->places[2].seen;
}

TEST_F(SoundLibraryTest, NamesAndNotesOfAnyBytesAreKeptAsTheyAreAndShownPrintable) {
  SoundLibrary library(File());
  Bytes odd = NamedSound("", 5);
  // The literal holds control bytes, high bytes, a NUL and an escape sequence. The s suffix keeps
  // the embedded NUL in the string.
  const std::string name = "\x01\x7f\xe9t\xff\n\t\0 Pad\x1b[2J"s;
  ASSERT_EQ(name.size(), 16u);
  odd.replace(kNameOffset, kNameLength, name);
  library.Add(std::vector{Seen(odd, "dir/\xff\x01.zsb A001"s)});
  const std::vector<LibraryRow> rows = library.Search({});
  ASSERT_EQ(rows.size(), 1u);
  // Searches show the printable form. The raw name is still kept in the record bytes.
  EXPECT_EQ(rows[0].name, PrintableName(name));
  // No escape byte survives into the shown name.
  EXPECT_EQ(rows[0].name.find('\x1b'), std::string::npos);
  // A newline, a NUL, bytes that are not UTF-8 and a multibyte euro sign must all come back
  // unchanged.
  const std::string note = "line\nnext\0\xff\x80 \xe2\x82\xac"s;
  library.SetNote(rows[0].id, note);
  const std::optional<SoundDetails> details = library.Details(rows[0].id);
  EXPECT_EQ(details->record, odd);
  EXPECT_EQ(details->note, note);
  EXPECT_EQ(details->places[0].place, "dir/\xff\x01.zsb A001"s);
  LibraryQuery query;
  query.text = "NEXT";
  // NEXT matches next in the note, so notes are searched and case is ignored.
  EXPECT_EQ(library.Search(query).size(), 1u) << "a note is searched, case ignored";
}

TEST_F(SoundLibraryTest, SearchFiltersByWordsCategoryFavouriteRatingAndDuplicates) {
  SoundLibrary library(File());
  // Mystery and Mystery 2 share parameter byte 5, which makes them the only duplicates.
  library.Add(std::vector{Seen(NamedSound("Warm Pad", 1)), Seen(NamedSound("Glass Pad", 2)), Seen(NamedSound("Deep Bass", 3)),
                          Seen(NamedSound("Bass Pad", 4)), Seen(NamedSound("Mystery", 5)), Seen(NamedSound("Mystery 2", 5))});
  const std::int64_t glass = IdOf(library, "Glass Pad");
  const std::int64_t deep = IdOf(library, "Deep Bass");
  library.SetFavourite(std::vector{glass, deep}, true);
  // A rating of 9 is stored as 5, as checked below.
  library.SetRating(std::vector{glass}, 9);
  library.SetRating(std::vector{deep}, 3);
  library.AddTag(std::vector{deep}, "Dark");
  library.SetCategory(std::vector{IdOf(library, "Mystery")}, "FX");
  // Builds a default query and applies one change to it, so each case sets only the field it
  // tests.
  const auto with = [](auto change) {
    LibraryQuery query;
    change(query);
    return query;
  };
  const struct {
    const char* what;
    LibraryQuery query;
    std::vector<std::string> names;
  } cases[] = {
      {"everything, by name", {}, {"Bass Pad", "Deep Bass", "Glass Pad", "Mystery", "Mystery 2", "Warm Pad"}},
      {"a word, case ignored", with([](auto& q) { q.text = "PAD"; }), {"Bass Pad", "Glass Pad", "Warm Pad"}},
      {"every word", with([](auto& q) { q.text = " pad  bass "; }), {"Bass Pad"}},
      {"a tag", with([](auto& q) { q.text = "dark"; }), {"Deep Bass"}},
      {"a guessed category", with([](auto& q) { q.category = "Bass"; }), {"Bass Pad", "Deep Bass"}},
      {"the user's category", with([](auto& q) { q.category = "FX"; }), {"Mystery"}},
      {"no category", with([](auto& q) { q.category = ""; }), {"Mystery 2"}},
      {"favourites", with([](auto& q) { q.favourites_only = true; }), {"Deep Bass", "Glass Pad"}},
      {"rating at least 4", with([](auto& q) { q.min_rating = 4; }), {"Glass Pad"}},
      {"duplicates", with([](auto& q) { q.duplicates_only = true; }), {"Mystery", "Mystery 2"}},
      {"the first rows only", with([](auto& q) { q.limit = 2; }), {"Bass Pad", "Deep Bass"}},
      {"nothing", with([](auto& q) { q.text = "organ"; }), {}},
  };
  // Every result comes sorted by name, which the expected lists follow.
  for (const auto& c : cases) EXPECT_EQ(Names(library.Search(c.query)), c.names) << c.what;
  const std::vector<LibraryRow> rated = library.Search(with([](auto& q) { q.text = "glass"; }));
  EXPECT_EQ(rated[0].rating, 5) << "limited to 0..5";
  EXPECT_TRUE(rated[0].favourite);
  // A tag taken back is no longer found.
  library.RemoveTag(std::vector{deep}, "Dark");
  EXPECT_TRUE(library.Search(with([](auto& q) { q.text = "dark"; })).empty());
  // What another program changes is found by the next search.
  SoundLibrary other(File());
  // A second connection adds a sound and marks Warm Pad as a favourite. The first connection sees
  // both at its next search without reopening.
  other.Add(std::vector{Seen(NamedSound("Other Pad", 9), "elsewhere")});
  other.SetFavourite(std::vector{IdOf(other, "Warm Pad")}, true);
  EXPECT_EQ(Names(library.Search(with([](auto& q) { q.favourites_only = true; }))),
            (std::vector<std::string>{"Deep Bass", "Glass Pad", "Warm Pad"}));
  EXPECT_EQ(Names(library.Search(with([](auto& q) { q.text = "other"; }))), std::vector<std::string>{"Other Pad"});
}

TEST_F(SoundLibraryTest, RulesGuessCategoriesButNeverOverTheUsersChoice) {
  SoundLibrary library(File());
  // A new library starts with the default categories.
  EXPECT_EQ(library.Categories(), DefaultCategories());
  library.Add(std::vector{Seen(NamedSound("Fat Bass", 1)), Seen(NamedSound("Thing", 2)), Seen(NamedSound("Big Thing", 3))});
  const std::int64_t fat = IdOf(library, "Fat Bass");
  const std::int64_t thing = IdOf(library, "Big Thing");
  // The default rules guess Bass from the name Fat Bass.
  EXPECT_EQ(library.Details(fat)->row.category, "Bass");
  library.SetCategory(std::vector{fat}, "Lead");
  // A category set by hand is marked as the user's, and Categorize leaves such rows alone.
  EXPECT_TRUE(library.Details(fat)->category_by_user);

  std::vector<CategoryRule> rules = library.CategoryRules();
  // Placed first, this rule wins, because the first matching rule decides. It changes Thing and
  // Big Thing but not the user's Lead, so Categorize returns 2.
  rules.insert(rules.begin(), {"Pad", "thing"});
  library.SetCategoryRules(rules);
  EXPECT_EQ(library.CategoryRules(), rules);
  EXPECT_EQ(library.Categorize(), 2);
  EXPECT_EQ(library.Details(thing)->row.category, "Pad");
  EXPECT_EQ(library.Details(fat)->row.category, "Lead") << "the user chose it";
  // Taken back, the rules guess again.
  library.SetCategory(std::vector{fat}, "");
  EXPECT_EQ(library.Categorize(), 1);
  EXPECT_EQ(library.Details(fat)->row.category, "Bass");

  library.AddCategory("Choir");
  // Renaming a category updates both its rows and its rules.
  library.RenameCategory("Pad", "Texture");
  EXPECT_EQ(library.Details(thing)->row.category, "Texture");
  EXPECT_EQ(library.CategoryRules()[0].category, "Texture");
  std::vector<std::string> expected = DefaultCategories();
  // The renamed category keeps its place in the list, and the added one goes to the end.
  expected[2] = "Texture";
  expected.push_back("Choir");
  EXPECT_EQ(library.Categories(), expected);
  // Rows of the removed category become uncategorized. The defaults plus the inserted rule lose
  // both Texture rules, which leaves the default count minus 1.
  library.RemoveCategory("Texture");
  EXPECT_EQ(library.Details(thing)->row.category, "");
  EXPECT_EQ(library.CategoryRules().size(), DefaultCategoryRules().size() - 1) << "both rules of the category";
}

TEST(GuessCategory, TheFirstRuleWithAPatternThatBeginsAWord) {
  const struct {
    const char* name;
    const char* category;
  } cases[] = {
      {"Deep Bass 01    ", "Bass"}, {"Warm Pads", "Pad"},    {"Keypad", "Keys"},      {"Harp Pluck", "Pluck"},
      {"Sharp Lead", "Lead"},       {"Perc Organ 05", "Organ"}, {"KICK 909", "Drum"},   {"Up-Arp", "Arp"},
      {"Laser FX", "FX"},           {"Lush Strings", "Strings"}, {"Shape", ""},          {"", ""},
  };
  // Sharp Lead gives Lead, so harp inside Sharp is no match because it does not begin a word.
  // Shape and the empty name match nothing.
  for (const auto& c : cases) EXPECT_EQ(GuessCategory(c.name, DefaultCategoryRules()), c.category) << c.name;
  // Split on the bars, the pattern gives zz and empty pieces. zz begins a word in a zzz but not in
  // azz, and the empty pieces match nothing.
  const std::vector<CategoryRule> rules = {{"Mine", "|zz||"}};
  EXPECT_EQ(GuessCategory("a zzz", rules), "Mine");
  EXPECT_EQ(GuessCategory("azz", rules), "") << "an empty pattern matches nothing";
}

TEST_F(SoundLibraryTest, DuplicatesShareTheParametersUnderAnyName) {
  SoundLibrary library(File());
  Bytes other = NamedSound("Lone", 7);
  // Parameter bytes 1 and 2 form the two groups. Lone has no copy and is left out.
  library.Add(std::vector{Seen(NamedSound("B copy", 1)), Seen(NamedSound("A first", 1)), Seen(NamedSound("C copy", 1)),
                          Seen(NamedSound("Pair 1", 2)), Seen(NamedSound("pair 2", 2)), Seen(other)});
  const std::vector<std::vector<LibraryRow>> groups = library.Duplicates();
  ASSERT_EQ(groups.size(), 2u);
  // Within a group the names are sorted, and groups are ordered by their first name.
  EXPECT_EQ(Names(groups[0]), (std::vector<std::string>{"A first", "B copy", "C copy"}));
  EXPECT_EQ(Names(groups[1]), (std::vector<std::string>{"Pair 1", "pair 2"}));
}

TEST_F(SoundLibraryTest, SimilarListsTheNearestWithTheParametersThatDiffer) {
  const ParameterTable& table = SharedParameterTable();
  // A parameter with a range, and two more, none of them reserved.
  std::vector<int> real;
  // Picks the first three parameters below the name whose names do not begin with a space and
  // whose range is at least 4, so a step of 4 stays in range.
  for (int p = 0; p < kNameOffset && real.size() < 3; ++p) {
    if (!table.ParameterName(p).starts_with(' ') && table.ParameterMax(p) - table.ParameterMin(p) >= 4) real.push_back(p);
  }
  ASSERT_EQ(real.size(), 3u);
  const Bytes base = NamedSound("Base", 1);
  // Copies base, puts in the given name, and sets each listed parameter to its minimum plus the
  // step.
  const auto changed = [&](const std::string& name, std::vector<std::pair<int, int>> steps) {
    Bytes sound = base;
    sound.replace(kNameOffset, kNameLength, NamedSound(name).substr(kNameOffset));
    for (const auto& [p, step] : steps) sound[p] = static_cast<char>(table.ParameterMin(p) + step);
    return sound;
  };
  // Makes sure a step of 4 actually changes every chosen parameter from base.
  for (const int p : real) ASSERT_NE(base[p], static_cast<char>(table.ParameterMin(p) + 4));
  SoundLibrary library(File());
  library.Add(std::vector{Seen(base), Seen(changed("Far", {{real[0], 4}, {real[1], 4}, {real[2], 4}})),
                          Seen(changed("Near", {{real[1], 4}})), Seen(changed("Same", {}))});
  // Asks for the two nearest. Far differs in three parameters and falls outside them.
  const std::vector<SimilarSound> similar = library.Similar(base, 2);
  ASSERT_EQ(similar.size(), 2u);
  EXPECT_EQ(Names({similar[0].row, similar[1].row}), (std::vector<std::string>{"Same", "Near"}))
      << "the sound itself is left out; its parameters under another name are nearest";
  EXPECT_EQ(similar[0].distance, 0);
  EXPECT_TRUE(similar[0].differing.empty()) << "the name does not count";
  EXPECT_EQ(similar[1].differing, std::vector<int>{real[1]});
  EXPECT_EQ(similar[1].record, changed("Near", {{real[1], 4}}));
  EXPECT_GT(similar[1].distance, 0);

  // A sound another program adds is found by the next look.
  SoundLibrary other(File());
  // Nearer sets real[2] one above base's value, a single change one step away. It ranks after
  // Same, which has distance 0, and before Near, whose change is four steps.
  other.Add(std::vector{Seen(changed("Nearer", {{real[2], static_cast<unsigned char>(base[real[2]]) - table.ParameterMin(real[2]) + 1}}))});
  EXPECT_EQ(Names({library.Similar(base, 2)[1].row}), std::vector<std::string>{"Nearer"});
  // A record too short to be a sound finds nothing.
  EXPECT_TRUE(library.Similar(Bytes(10, 'x'), 2).empty());
}

// Bytes that are no SQLite database, and a database of another program.
TEST_F(SoundLibraryTest, ADamagedOrForeignFileIsSetAsideAndANewLibraryBegun) {
  // A valid SQLite file whose only table belongs to something else.
  const auto foreign = [&] {
    sqlite3* db = nullptr;
    sqlite3_open(File().c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('x')", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return *ReadWholeFile(File());
  };
  // Builds a real library of 300 sounds, then overwrites 64 bytes inside every 4096-byte page
  // after the first, leaving the header page intact.
  const auto damaged = [&] {
    {
      SoundLibrary library(File());
      std::vector<SeenRecord> many;
      for (int n = 0; n < 300; ++n) many.push_back(Seen(TestSound(n), "p" + std::to_string(n)));
      library.Add(many);
    }
    Bytes contents = *ReadWholeFile(File());
    for (std::size_t at = 4096; at + 64 < contents.size(); at += 4096) contents.replace(at + 8, 64, 64, '\x5a');
    EXPECT_TRUE(WriteFileAtomically(File(), contents));
    return contents;
  };
  // Text that starts with words like a SQLite header but is no database.
  const auto text = [&] {
    const Bytes contents = "SQLite format 3, or so it says\n";
    EXPECT_TRUE(WriteFileAtomically(File(), contents));
    return contents;
  };
  const struct {
    const char* what;
    std::function<Bytes()> make;
  } cases[] = {{"another program's database", foreign}, {"damaged pages", damaged}, {"no database", text}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    const Bytes before = c.make();
    SoundLibrary library(File());
    // In each case the old bytes are kept unchanged under the damaged name, and an empty, writable
    // library takes the file's place.
    EXPECT_NE(library.notice().find("set aside as library.sqlite.damaged"), std::string::npos) << library.notice();
    EXPECT_FALSE(library.read_only());
    EXPECT_EQ(ReadWholeFile(folder_ / "library.sqlite.damaged"), before);
    EXPECT_EQ(library.SoundCount(), 0);
    library.Add(std::vector{Seen(TestSound(1))});
    EXPECT_EQ(library.SoundCount(), 1);
  }
  // A second damaged file keeps the first one set aside.
  EXPECT_TRUE(WriteFileAtomically(File(), "junk junk junk"));
  // The first set-aside file is kept, and the next one is named with the suffix -2.
  SoundLibrary again(File());
  EXPECT_TRUE(std::filesystem::exists(folder_ / "library.sqlite.damaged"));
  EXPECT_EQ(ReadWholeFile(folder_ / "library.sqlite.damaged-2"), "junk junk junk");
  EXPECT_NE(again.notice().find("library.sqlite.damaged-2"), std::string::npos) << again.notice();
}

TEST_F(SoundLibraryTest, ANewLibraryHasTheLatestSchemaAndALaterOneOpensReadOnly) {
  {
    SoundLibrary library(File());
    library.Add(std::vector{Seen(TestSound(1))});
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  // Reads the schema version, the application id and the journal mode in one row, bypassing
  // SoundLibrary.
  sqlite3_prepare_v2(db, "SELECT (SELECT user_version FROM pragma_user_version), (SELECT application_id FROM "
                         "pragma_application_id), (SELECT journal_mode FROM pragma_journal_mode)", -1, &statement, nullptr);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(statement, 0), LatestLibraryVersion());
  EXPECT_EQ(sqlite3_column_int64(statement, 1), kLibraryApplicationId);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)), "wal");
  sqlite3_finalize(statement);
  // One version past the latest marks the file as made by a newer program.
  const std::string later = "PRAGMA user_version = " + std::to_string(LatestLibraryVersion() + 1);
  sqlite3_exec(db, later.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);

  SoundLibrary library(File());
  EXPECT_TRUE(library.read_only());
  EXPECT_NE(library.notice().find("newer version"), std::string::npos);
  // A newer library can still be read, but every write throws SqliteError.
  EXPECT_EQ(library.SoundCount(), 1) << "still read";
  EXPECT_THROW(library.Add(std::vector{Seen(TestSound(2))}), SqliteError);
  EXPECT_THROW(library.SetFavourite(std::vector<std::int64_t>{1}, true), SqliteError);
}

}  // namespace
}  // namespace vexlo
