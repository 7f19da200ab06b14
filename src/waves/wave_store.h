#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "waves/wave_files.h"

namespace vexlo {

// The program's copy of every wave and wavetable: each slot holds the whole
// dump message as the instrument sent it, or blanks when none came yet.
class WaveStores {
 public:
  WaveStores();

  // The slot of a wave 0..505 or 1000..1249; no other number has one.
  Bytes& Wave(int wave);
  const Bytes& Wave(int wave) const;
  Bytes& Table(int table) { return tables_.at(table); }
  const Bytes& Table(int table) const { return tables_.at(table); }

  // Both caches, each whole or not at all: a file of another length (or none)
  // leaves every slot of its store blank.
  void ReadCaches(const std::filesystem::path& folder);
  // Whole-or-nothing writes of one cache file; false when it could not be written.
  bool WriteWaveCache(const std::filesystem::path& folder) const;
  bool WriteTableCache(const std::filesystem::path& folder) const;

  // The file images: the whole wave cache, the wavetable cache, the user waves
  // (".wvu"), the user wavetables (".wtu").
  Bytes WaveCacheImage() const;
  Bytes TableCacheImage() const;
  Bytes UserWavesImage() const;
  Bytes UserTablesImage() const;

  // Takes a file image of exactly its length into the slots; any other length
  // changes nothing and returns false.
  bool TakeWaveCache(const Bytes& image);
  bool TakeTableCache(const Bytes& image);
  bool TakeUserWaves(const Bytes& image);
  bool TakeUserTables(const Bytes& image);

 private:
  std::vector<Bytes> waves_;  // ROM waves, then user waves
  std::array<Bytes, kWavetableCount> tables_;
};

// The wave cache slot (ROM waves first, then user waves) of wave 0..505 or
// 1000..1249; -1 for any other number.
int WaveCacheSlot(int wave);
// The wave number of a wave cache slot 0..755.
int WaveOfCacheSlot(int slot);

}  // namespace vexlo
