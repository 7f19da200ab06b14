#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace vexlo {

constexpr int kPhantomBankCount = 15;
constexpr int kPhantomSoundSlots = 256;  // A001..A128, B001..B128
constexpr int kPhantomMultiSlots = 128;  // M001..M128

// One off-line bank: its entry in the drop-down list and its slots, each a
// whole record (exactly 256 bytes) or empty. (Qt reserves the word "slots".)
struct PhantomBank {
  std::string name;  // UTF-8
  std::vector<Bytes> entries;

  bool operator==(const PhantomBank&) const = default;
};

// The fifteen off-line sound banks and the fifteen off-line multi banks.
struct PhantomBanks {
  PhantomBanks();
  std::array<PhantomBank, kPhantomBankCount> sounds;
  std::array<PhantomBank, kPhantomBankCount> multis;
};

}  // namespace vexlo
