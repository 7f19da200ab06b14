/*
 * Keeps the dumps of all waves and wavetables in fixed slots and converts them to and from the
 * byte images of the cache and user files. Waves reach their slots through WaveCacheSlot, ROM
 * waves first and user waves after, while a wavetable's number is its slot. An image is its slots'
 * dumps joined in slot order. A Take call splits an image back only when its length matches
 * exactly, so a file never fills part of a store.
 */
#include "waves/wave_store.h"

#include <stdexcept>

#include "core/file_io.h"

namespace vexlo {
namespace {

// One slot per ROM wave and per user wave.
constexpr int kWaveSlots = kRomWaveCount + kUserWaveCount;

// Concatenates `count` consecutive slots starting at `first`.
Bytes Join(const Bytes* first, std::size_t count) {
  Bytes image;
  for (std::size_t k = 0; k < count; ++k) image += first[k];
  return image;
}

void Split(const Bytes& image, std::size_t slot_length, Bytes* first) {
  // One slot_length piece per slot; callers check the image length first, so every piece is whole
  // and lands in an existing slot.
  for (std::size_t k = 0; k * slot_length < image.size(); ++k) first[k] = image.substr(k * slot_length, slot_length);
}

}  // namespace

int WaveCacheSlot(int wave) {
  if (wave >= 0 && wave < kRomWaveCount) return wave;
  // User waves follow the ROM slots: wave 1000 goes to slot 506 when ROM waves are 0..505.
  if (wave >= kFirstUserWave && wave < kFirstUserWave + kUserWaveCount) return kRomWaveCount + wave - kFirstUserWave;
  return -1;
}

// The reverse of WaveCacheSlot: slot 506 gives wave 1000.
int WaveOfCacheSlot(int slot) { return slot < kRomWaveCount ? slot : kFirstUserWave + slot - kRomWaveCount; }

WaveStores::WaveStores() : waves_(kWaveSlots, Bytes(kWaveDumpLength, ' ')) {
  tables_.fill(Bytes(kWavetableDumpLength, ' '));
}

Bytes& WaveStores::Wave(int wave) {
  const int slot = WaveCacheSlot(wave);
  if (slot < 0) throw std::out_of_range("no slot for wave " + std::to_string(wave));
  return waves_[slot];
}

// Shares the non-const lookup, including its out_of_range throw; it only reads the slot.
const Bytes& WaveStores::Wave(int wave) const { return const_cast<WaveStores*>(this)->Wave(wave); }

// Starts from all-blank slots, so a missing or wrong-length file leaves its store blank rather
// than holding earlier contents.
void WaveStores::ReadCaches(const std::filesystem::path& folder) {
  *this = WaveStores();
  if (const auto image = ReadWholeFile(folder / kWaveCacheFile)) TakeWaveCache(*image);
  if (const auto image = ReadWholeFile(folder / kWavetableCacheFile)) TakeTableCache(*image);
}

bool WaveStores::WriteWaveCache(const std::filesystem::path& folder) const {
  return WriteFileAtomically(folder / kWaveCacheFile, WaveCacheImage());
}

bool WaveStores::WriteTableCache(const std::filesystem::path& folder) const {
  return WriteFileAtomically(folder / kWavetableCacheFile, TableCacheImage());
}

Bytes WaveStores::WaveCacheImage() const { return Join(waves_.data(), waves_.size()); }
Bytes WaveStores::TableCacheImage() const { return Join(tables_.data(), tables_.size()); }
// User waves occupy the slots after the ROM waves.
Bytes WaveStores::UserWavesImage() const { return Join(waves_.data() + kRomWaveCount, kUserWaveCount); }
Bytes WaveStores::UserTablesImage() const { return Join(tables_.data() + kFirstUserWavetable, kUserWavetableCount); }

bool WaveStores::TakeWaveCache(const Bytes& image) {
  if (image.size() != kWaveCacheLength) return false;
  Split(image, kWaveDumpLength, waves_.data());
  return true;
}

bool WaveStores::TakeTableCache(const Bytes& image) {
  if (image.size() != kWavetableCacheLength) return false;
  Split(image, kWavetableDumpLength, tables_.data());
  return true;
}

bool WaveStores::TakeUserWaves(const Bytes& image) {
  if (image.size() != kUserWavesLength) return false;
  Split(image, kWaveDumpLength, waves_.data() + kRomWaveCount);
  return true;
}

bool WaveStores::TakeUserTables(const Bytes& image) {
  if (image.size() != kUserWavetablesLength) return false;
  Split(image, kWavetableDumpLength, tables_.data() + kFirstUserWavetable);
  return true;
}

}  // namespace vexlo
