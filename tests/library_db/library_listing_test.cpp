#include <gtest/gtest.h>

#include <filesystem>

#include "core/file_io.h"
#include "library/db/library_listing.h"
#include "library_fixture.h"

namespace vexlo {
namespace {

using LibraryListingTest = LibraryTest;

std::vector<std::int64_t> Ids(const std::vector<LibraryRow>& rows) {
  std::vector<std::int64_t> ids;
  for (const LibraryRow& row : rows) ids.push_back(row.id);
  return ids;
}

// Three pages and a part, with names that sort apart from their case and ties
// that the id decides, as the library's own list sorts them.
TEST_F(LibraryListingTest, ListsEverySoundAsTheLibraryDoesWhereverTheViewStarts) {
  SoundLibrary library(File());
  std::vector<SeenRecord> seen;
  const char* names[] = {"pad", "Bass", "PAD", "arp", "Lead"};
  for (int n = 0; n < 3 * LibraryListing::kPageRows + 10; ++n) {
    seen.push_back(Seen(NamedSound(std::string(names[n % 5]) + " " + std::to_string(n % 7), n), "a.zsl"));
  }
  // Seen again: two places.
  seen.push_back(Seen(NamedSound("Bass 1", 1), "b.zsl"));
  library.Add(seen);
  const std::vector<LibraryRow> rows = library.Search({});
  library.SetFavourite(std::vector{rows[70].id}, true);
  library.SetRating(std::vector{rows[150].id}, 4);
  const std::vector<LibraryRow> expected = library.Search({});
  ASSERT_EQ(expected.size(), seen.size() - 1);

  LibraryListing listing(File());
  ASSERT_EQ(listing.Count(), static_cast<int>(expected.size()));
  // From the end back, as a view scrolled to the bottom reads it.
  for (int k = listing.Count() - 1; k >= 0; --k) EXPECT_EQ(listing.RowAt(k), expected[static_cast<std::size_t>(k)]) << k;
  EXPECT_EQ(listing.RowAt(listing.Count()).id, 0);
  EXPECT_EQ(listing.RowAt(-1).id, 0);

  std::vector<std::int64_t> ids = Ids(expected);
  EXPECT_TRUE(listing.SameRows(ids));
  std::swap(ids[0], ids.back());
  EXPECT_FALSE(listing.SameRows(ids));
  ids.pop_back();
  EXPECT_FALSE(listing.SameRows(ids)) << "one sound fewer";

  // Only the rows read count: what a view never showed may have moved.
  LibraryListing first_page(File());
  ids = Ids(expected);
  std::swap(ids[100], ids[101]);
  EXPECT_TRUE(first_page.SameRows(ids));
  first_page.RowAt(100);
  EXPECT_FALSE(first_page.SameRows(ids));
}

TEST_F(LibraryListingTest, AMissingOrForeignFileIsNotListedAndLeftAsItIs) {
  EXPECT_THROW(LibraryListing{File()}, SqliteError);
  EXPECT_FALSE(std::filesystem::exists(File())) << "nothing is made";
  ASSERT_TRUE(WriteFileAtomically(File(), "junk junk junk"));
  EXPECT_THROW(LibraryListing{File()}, SqliteError);
  EXPECT_EQ(ReadWholeFile(File()), "junk junk junk");
}

}  // namespace
}  // namespace vexlo
