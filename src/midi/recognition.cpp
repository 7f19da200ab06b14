/*
 * Classifies an incoming message by its identifier byte at index 4. Some kinds also require an
 * exact total length.
 */
#include "midi/recognition.h"

#include "midi/messages.h"

namespace vexlo {

MessageKind RecognizeMessage(const Bytes& message) {
  // Needs index 4 plus at least one byte after it, so a 5-byte message is dropped.
  if (message.size() <= 5) return MessageKind::kDropped;
  const std::size_t n = message.size();
  switch (ByteAt(message, 4)) {
    case msg::kSoundDumpId:
      return MessageKind::kSoundDump;
    case msg::kMultiDumpId:
      return MessageKind::kMultiDump;
    case msg::kWaveDumpId:
      // Sound, multi and identity kinds accept any length above five bytes. The others must match
      // exactly, so a 136-byte wave dump is dropped.
      return n == 137 ? MessageKind::kWaveDump : MessageKind::kDropped;
    case msg::kWavetableDumpId:
      return n == 265 ? MessageKind::kWavetableDump : MessageKind::kDropped;
    case msg::kGlobalDumpId:
      return n == 39 ? MessageKind::kGlobalDump : MessageKind::kDropped;
    case msg::kModeChangeId:
      return n == 7 ? MessageKind::kModeChange : MessageKind::kDropped;
    case msg::kSoundParameterChangeId:
      return n == 10 ? MessageKind::kSoundParameterChange : MessageKind::kDropped;
    case msg::kIdentityReplyId:
      return MessageKind::kIdentityReply;
    default:
      return MessageKind::kDropped;
  }
}

}  // namespace vexlo
