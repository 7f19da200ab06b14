/*
 * Tests deleting sounds from the library and bringing them back. Delete returns DeletedSound
 * values, and Restore uses them to rebuild each sound's row, tags, note, category, rating,
 * favourite and places; the test compares everything as the one text that All writes out. The
 * Filled fixture builds three sounds in SetUp and closes its library, and each test then reopens
 * the same file. Other tests drive DeleteSounds through the workspace history, whose Undo and Redo
 * take only the workspace and so act on the file itself. A last test checks how a duplicates-only
 * search groups and numbers its rows.
 */
#include <gtest/gtest.h>

#include "core/workspace.h"
#include "library/db/library_deletion.h"
#include "library_fixture.h"

namespace vexlo {
namespace {

using LibraryDeletionTest = LibraryTest;

// Everything a search and the details show of every sound, written out:
// all that a deletion must bring back.
std::string All(SoundLibrary& library) {
  LibraryQuery query;
  // A limit of 1000 is far above the handful of sounds these tests add, so the text covers every
  // row.
  query.limit = 1000;
  std::string all;
  for (const LibraryRow& row : library.Search(query)) {
    const SoundDetails details = *library.Details(row.id);
    all += std::to_string(row.id) + "|" + row.name + "|" + row.category + "|" + std::to_string(row.rating) + "|" +
           std::to_string(row.favourite) + "|" + std::to_string(row.origins) + "|" +
           std::to_string(details.category_by_user) + "|" + details.note + "|" + details.record + "|";
    for (const std::string& tag : details.tags) all += tag + ",";
    for (const SoundPlace& place : details.places) {
      // The place kind is written as its integer value so that the whole dump stays a plain string
      // that can be compared.
      all += std::to_string(static_cast<int>(place.kind)) + place.place + "@" + place.seen + ",";
    }
    all += "\n";
  }
  return all;
}

// Three sounds with everything a user gives them: places, tags, a note with
// any bytes, a category of their own, a rating, a favourite.
class Filled : public LibraryDeletionTest {
 protected:
  void SetUp() override {
    LibraryDeletionTest::SetUp();
    SoundLibrary library(File());
    // The two Warm Pad records are identical, so they become one sound with two places. That is
    // why the later test expects two earlier places plus one new one.
    library.Add(std::vector{Seen(NamedSound("Warm Pad", 1), "/a.zsl A001"), Seen(NamedSound("Warm Pad", 1), "/b.zsb B003"),
                            Seen(NamedSound("Acid Bass", 2)), Seen(NamedSound("Bell", 3))});
    pad = IdOf(library, "Warm Pad");
    bass = IdOf(library, "Acid Bass");
    const std::vector<std::int64_t> both = {pad, bass};
    library.AddTag(both, "mine");
    library.AddTag(std::vector{pad}, "soft");
    // The explicit length of 13 keeps the embedded zero byte and the bytes after it; built from a
    // plain C string, the note would end at the zero.
    library.SetNote(pad, std::string("line\x01\xff\0end", 13));
    library.SetCategory(std::vector{bass}, "Lead");
    library.SetRating(both, 4);
    library.SetFavourite(std::vector{pad}, true);
    // Taken after every change, while this library is still open, as the reference each test
    // compares against.
    before = All(library);
  }
  std::int64_t pad = 0;
  std::int64_t bass = 0;
  std::string before;
};

TEST_F(Filled, RestoreBringsBackExactlyWhatWasDeleted) {
  SoundLibrary library(File());
  // 999 is an id no sound has, so it is passed over and only two DeletedSound values come back.
  const std::vector<DeletedSound> deleted = library.Delete(std::vector<std::int64_t>{pad, bass, 999});
  ASSERT_EQ(deleted.size(), 2u) << "an unknown id is passed over";
  EXPECT_EQ(Names(library.Search({})), std::vector<std::string>{"Bell"});
  LibraryQuery tagged;
  tagged.text = "mine";
  EXPECT_TRUE(library.Search(tagged).empty()) << "the tags went with the sounds";
  // Restore returns the ids the sounds hold afterwards, which here are their old ones.
  EXPECT_EQ(library.Restore(deleted), (std::vector<std::int64_t>{pad, bass}));
  EXPECT_EQ(All(library), before);
  EXPECT_EQ(library.Search(tagged).size(), 2u) << "a search finds them by their tags again";
}

TEST_F(Filled, ASoundSeenAgainSinceItsDeletionTakesBackWhatItHad) {
  SoundLibrary library(File());
  const std::vector<DeletedSound> deleted = library.Delete(std::vector<std::int64_t>{pad});
  // Imported again meanwhile, and another sound took a new id.
  library.Add(std::vector{Seen(NamedSound("Warm Pad", 1), "/c.zsl A009"), Seen(NamedSound("Newer", 9))});
  const std::int64_t again = IdOf(library, "Warm Pad");
  EXPECT_EQ(library.Restore(deleted), std::vector<std::int64_t>{again});
  EXPECT_EQ(library.SoundCount(), 4);
  const SoundDetails details = *library.Details(again);
  EXPECT_EQ(details.row.rating, 4);
  EXPECT_TRUE(details.row.favourite);
  EXPECT_EQ(details.tags, (std::vector<std::string>{"mine", "soft"}));
  EXPECT_EQ(details.note, std::string("line\x01\xff\0end", 13));
  EXPECT_EQ(details.places.size(), 3u) << "the places before and the one since";
}

TEST_F(Filled, ADeletionIsAStepOfTheHistoryThatUndoesAndRedoesThroughTheFile) {
  Workspace workspace;
  {
    SoundLibrary library(File());
    // DeleteSounds returns how many sounds it removed and records a history step only when that
    // number is above zero.
    EXPECT_EQ(DeleteSounds(library, File(), std::vector<std::int64_t>{pad, bass}, workspace.history), 2);
    EXPECT_EQ(DeleteSounds(library, File(), std::vector<std::int64_t>{pad}, workspace.history), 0)
        << "nothing left to delete makes no step";
  }
  EXPECT_EQ(workspace.history.UndoName(), "Delete 2 sounds from the Library");
  const auto undone = workspace.history.Undo(workspace);
  ASSERT_TRUE(undone);
  // An undone library step reports the kind kOutside, and an empty failure text means it
  // succeeded.
  EXPECT_EQ(undone->kind, BankHistory::Applied::Kind::kOutside);
  EXPECT_EQ(undone->failure, "");
  SoundLibrary library(File());
  EXPECT_EQ(All(library), before);
  ASSERT_TRUE(workspace.history.Redo(workspace));
  // The library object opened before the redo sees its effect, because the history changed the
  // same file.
  EXPECT_EQ(Names(library.Search({})), std::vector<std::string>{"Bell"});
  ASSERT_TRUE(workspace.history.Undo(workspace));
  EXPECT_EQ(All(library), before);
}

TEST_F(Filled, AStepThatCannotReachTheLibraryStaysToBeTriedAgain) {
  Workspace workspace;
  {
    SoundLibrary library(File());
    DeleteSounds(library, File(), std::vector<std::int64_t>{bass}, workspace.history);
  }
  // A newer program made the file read-only for this one.
  SqliteDatabase(File(), SqliteDatabase::Mode::kWrite).Execute("PRAGMA user_version = 999");
  const auto failed = workspace.history.Undo(workspace);
  ASSERT_TRUE(failed);
  EXPECT_NE(failed->failure.find("cannot be changed"), std::string::npos) << failed->failure;
  // A failed undo leaves its step on the undo side and puts nothing on the redo side, so it can be
  // tried again.
  EXPECT_EQ(workspace.history.UndoName(), "Delete Acid Bass from the Library");
  EXPECT_EQ(workspace.history.RedoName(), "");
}

TEST_F(LibraryDeletionTest, DuplicatesOnlyListsEachGroupTogetherInTheOrderOfItsFirstName) {
  SoundLibrary library(File());
  // Sounds built with the same n share their parameters and differ only in name. n 1 gives a group
  // of three and n 2 a pair, while M lone matches nothing and is left out of a duplicates-only
  // search.
  library.Add(std::vector{Seen(NamedSound("Z copy", 1)), Seen(NamedSound("A first", 1)), Seen(NamedSound("M lone", 7)),
                          Seen(NamedSound("B pair", 2)), Seen(NamedSound("C copy", 1)), Seen(NamedSound("D pair", 2))});
  LibraryQuery query;
  query.duplicates_only = true;
  const std::vector<LibraryRow> rows = library.Search(query);
  // Groups are ordered by their alphabetically first name, A before B, and each group's names are
  // sorted inside it.
  EXPECT_EQ(Names(rows), (std::vector<std::string>{"A first", "C copy", "Z copy", "B pair", "D pair"}));
  std::vector<int> groups;
  for (const LibraryRow& row : rows) groups.push_back(row.group);
  EXPECT_EQ(groups, (std::vector<int>{1, 1, 1, 2, 2}));
  query.limit = 2;
  EXPECT_EQ(Names(library.Search(query)), (std::vector<std::string>{"A first", "C copy"}))
      << "the limit cuts the grouped list";
  query.limit = 1000;
  query.text = "pair";
  // With the text "pair", only the pair group is shown, and it is numbered 1, not the 2 it had in
  // the full list.
  EXPECT_EQ(library.Search(query)[0].group, 1) << "groups are numbered among what is shown";
}

}  // namespace
}  // namespace vexlo
