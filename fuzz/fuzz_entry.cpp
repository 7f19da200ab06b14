#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_targets.h"

// One libFuzzer program per target: VEXLO_FUZZ_BODY names its body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vexlo::fuzz::VEXLO_FUZZ_BODY(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
