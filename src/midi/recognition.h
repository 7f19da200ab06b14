#pragma once

#include "core/bytes.h"

namespace vexlo {

enum class MessageKind {
  kDropped,
  kSoundDump,
  kMultiDump,
  kWaveDump,
  kWavetableDump,
  kGlobalDump,
  kModeChange,
  kSoundParameterChange,
  kIdentityReply,
};

// Applies the recognition rules in order: 5 bytes or fewer are dropped; byte 5
// selects the kind (bytes 1..4 are not examined); length conditions follow.
// Checksums are not verified.
MessageKind RecognizeMessage(const Bytes& message);

}  // namespace vexlo
