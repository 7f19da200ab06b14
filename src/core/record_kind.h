#pragma once

namespace vexlo {

enum class RecordKind { kSound, kMulti };

}  // namespace vexlo
