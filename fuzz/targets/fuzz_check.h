#pragma once

#include <cstdio>
#include <cstdlib>

namespace vexlo::fuzz {

// What must hold after any input. A broken rule ends the process like a
// crash, so the fuzzer keeps the input that broke it.
inline void Require(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "fuzz rule broken: %s\n", rule);
  std::abort();
}

}  // namespace vexlo::fuzz
