/*
 * Fills each of the fifteen sound and multi off-line banks with a numbered name and
 * default-constructed slots.
 */
#include "core/phantom_banks.h"

namespace vexlo {

PhantomBanks::PhantomBanks() {
  for (int n = 0; n < kPhantomBankCount; ++n) {
    sounds[n] = {"Sound Bank " + std::to_string(n + 1), std::vector<Bytes>(kPhantomSoundSlots)};
    multis[n] = {"Multi Bank " + std::to_string(n + 1), std::vector<Bytes>(kPhantomMultiSlots)};
  }
}

}  // namespace vexlo
