/*
 * Tests WaveStores, which keeps a raw dump slot for each wave that has one (0..505 and 1000..1249)
 * and for each table 0..127, with every slot blank (spaces) until filled. Cache images lay the
 * slots back to back in number order and user images are the user tails. Each image is taken only
 * at its exact length; otherwise the store is left as it was or, when reading cache files, set
 * blank.
 */
#include "waves/wave_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/file_io.h"
#include "core/temp_folder.h"
#include "midi/messages.h"

namespace vexlo {
namespace {

Bytes WaveOf(int wave, char fill) { return msg::WaveDump(0, wave, Bytes(128, fill)); }
Bytes TableOf(int table, char fill) { return msg::WavetableDump(0, table, Bytes(256, fill)); }

WaveStores FilledStores() {
  WaveStores stores;
  // Fills the first and last slot of each range with different data nibbles (w % 16), so misplaced
  // offsets show up.
  for (int w : {0, 505, 1000, 1249}) stores.Wave(w) = WaveOf(w, static_cast<char>(w % 16));
  for (int t : {0, 95, 96, 127}) stores.Table(t) = TableOf(t, static_cast<char>(t % 16));
  return stores;
}

TEST(WaveStores, OnlyExistingWavesHaveSlots) {
  WaveStores stores;
  EXPECT_EQ(stores.Wave(1249), Bytes(kWaveDumpLength, ' '));
  EXPECT_EQ(stores.Table(127), Bytes(kWavetableDumpLength, ' '));
  // Numbers without a slot, including the 506..999 gap, throw std::out_of_range.
  for (int w : {-1, 506, 999, 1250}) EXPECT_THROW(stores.Wave(w), std::out_of_range) << w;
  EXPECT_THROW(stores.Table(128), std::out_of_range);
}

TEST(WaveStores, CacheImagesPutEachSlotAtItsOffset) {
  const WaveStores stores = FilledStores();
  const Bytes waves = stores.WaveCacheImage();
  ASSERT_EQ(waves.size(), kWaveCacheLength);
  EXPECT_EQ(waves.substr(505 * 137, 137), stores.Wave(505));
  // The gap takes no room: wave 1000 follows 506 slots, at 506 * 137 = 69322. Slot 1 was never
  // filled and stays blank.
  EXPECT_EQ(waves.substr(69322, 137), stores.Wave(1000));
  EXPECT_EQ(waves.substr(kWaveCacheLength - 137), stores.Wave(1249));
  EXPECT_EQ(waves.substr(137, 137), Bytes(137, ' '));
  const Bytes tables = stores.TableCacheImage();
  ASSERT_EQ(tables.size(), kWavetableCacheLength);
  EXPECT_EQ(tables.substr(96 * 265, 265), stores.Table(96));
  // The user images are the cache tails from wave 1000 and table 96 (96 * 265) on.
  EXPECT_EQ(stores.UserWavesImage(), waves.substr(69322));
  EXPECT_EQ(stores.UserTablesImage(), tables.substr(96 * 265));
}

using WaveCaches = TempFolderTest;

TEST_F(WaveCaches, RoundTripThroughTheDataFolder) {
  const WaveStores stores = FilledStores();
  ASSERT_TRUE(stores.WriteWaveCache(folder_));
  ASSERT_TRUE(stores.WriteTableCache(folder_));
  EXPECT_EQ(FileLength(folder_ / kWaveCacheFile), kWaveCacheLength);
  WaveStores read;
  read.ReadCaches(folder_);
  EXPECT_EQ(read.WaveCacheImage(), stores.WaveCacheImage());
  EXPECT_EQ(read.TableCacheImage(), stores.TableCacheImage());
}

// Each folder pairs a wave cache one or two bytes short, or one byte long, with a table cache that
// is empty, one byte short or one record long. Reading starts from filled stores, so a blank
// result shows that the wrong length cleared them rather than leaving them untouched.
TEST_F(WaveCaches, OfAnyOtherLengthLeaveTheirStoreBlank) {
  const WaveStores stores = FilledStores();
  for (const std::size_t cut : {std::size_t{0}, std::size_t{1}}) {
    for (const int extra : {-1, 1}) {
      const std::filesystem::path folder = folder_ / (std::to_string(cut) + std::to_string(extra));
      std::filesystem::create_directory(folder);
      Bytes waves = stores.WaveCacheImage();
      Bytes tables = stores.TableCacheImage();
      if (extra < 0) {
        waves.resize(waves.size() - 1 - cut);
        tables.resize(cut == 0 ? 0 : tables.size() - 1);
      } else {
        waves += "x";
        tables += Bytes(265, ' ');
      }
      ASSERT_TRUE(WriteFileAtomically(folder / kWaveCacheFile, waves));
      ASSERT_TRUE(WriteFileAtomically(folder / kWavetableCacheFile, tables));
      WaveStores read = FilledStores();
      read.ReadCaches(folder);
      EXPECT_EQ(read.WaveCacheImage(), WaveStores().WaveCacheImage());
      EXPECT_EQ(read.TableCacheImage(), WaveStores().TableCacheImage());
    }
  }
  WaveStores read = FilledStores();
  // A folder without cache files also leaves blank stores.
  read.ReadCaches(folder_ / "none");
  EXPECT_EQ(read.WaveCacheImage(), WaveStores().WaveCacheImage()) << "no cache at all";
}

TEST(WaveStores, UserFilesAreTakenWholeOrNotAtAll) {
  const WaveStores source = FilledStores();
  const struct {
    Bytes image;
    bool (WaveStores::*take)(const Bytes&);
    bool taken;
  } cases[] = {
      {source.UserWavesImage(), &WaveStores::TakeUserWaves, true},
      {source.UserWavesImage() + "x", &WaveStores::TakeUserWaves, false},
      {source.UserWavesImage().substr(1), &WaveStores::TakeUserWaves, false},
      {source.UserTablesImage(), &WaveStores::TakeUserTables, true},
      {source.UserTablesImage() + "x", &WaveStores::TakeUserTables, false},
      {source.UserWavesImage(), &WaveStores::TakeUserTables, false},
      {source.WaveCacheImage(), &WaveStores::TakeWaveCache, true},
      {source.TableCacheImage(), &WaveStores::TakeTableCache, true},
      {Bytes(), &WaveStores::TakeTableCache, false},
  };
  for (const auto& c : cases) {
    WaveStores stores;
    // Calls each Take* through a member pointer. A refused image must report false and leave the
    // stores blank, and an accepted one must change them; a user-wave image offered as tables is
    // refused.
    EXPECT_EQ((stores.*c.take)(c.image), c.taken) << c.image.size();
    const bool changed = stores.WaveCacheImage() != WaveStores().WaveCacheImage() ||
                         stores.TableCacheImage() != WaveStores().TableCacheImage();
    EXPECT_EQ(changed, c.taken) << c.image.size();
  }
  WaveStores users;
  users.TakeUserWaves(source.UserWavesImage());
  EXPECT_EQ(users.Wave(1249), source.Wave(1249));
  // Taking a user file fills only 1000..1249, so ROM slots stay blank.
  EXPECT_EQ(users.Wave(505), Bytes(137, ' ')) << "a user file reaches no ROM slot";
}

}  // namespace
}  // namespace vexlo
