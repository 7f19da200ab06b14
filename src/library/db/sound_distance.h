#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/parameter_table.h"
#include "core/sound_record.h"

namespace vexlo {

// How far apart two sounds' parameters are: the sum over the parameters of
// the difference as a share of the parameter's range. The name bytes, the
// reserved parameters (a name that begins with a blank) and those without a
// range do not count.
class SoundDistance {
 public:
  explicit SoundDistance(const ParameterTable& table);
  // Both records whole.
  double operator()(std::string_view a, std::string_view b) const;
  // The counted parameters whose values differ, in order.
  std::vector<int> Differing(std::string_view a, std::string_view b) const;

 private:
  std::array<float, kNameOffset> weights_{};
};

}  // namespace vexlo
