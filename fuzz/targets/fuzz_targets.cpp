/*
 * Lists the five target bodies, each under the name that also names its corpus and regression
 * folder.
 */
#include "fuzz_targets.h"

#include <array>

namespace vexlo::fuzz {

std::span<const Target> Targets() {
  static constexpr std::array<Target, 5> kTargets{{
      {"sysex_dispatch", SysexDispatch},
      {"bank_files", BankFiles},
      {"wave_files", WaveFiles},
      {"config", Config},
      {"cli", Cli},
  }};
  return kTargets;
}

}  // namespace vexlo::fuzz
