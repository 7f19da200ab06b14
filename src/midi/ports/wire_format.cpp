/*
 * Builds and checks the raw bytes the ports carry: channel messages assembled from status and
 * data, a SysEx framing test, and cutting of long SysEx into pieces.
 */
#include "midi/ports/wire_format.h"

namespace vexlo {

Bytes ChannelMessageBytes(int status, int data1, int data2) {
  if (status < 0x80 || status > 0xEF) return {};
  Bytes bytes;
  bytes.push_back(static_cast<char>(status));
  bytes.push_back(static_cast<char>(data1 & 0x7F));
  const int kind = status & 0xF0;
  if (kind != 0xC0 && kind != 0xD0) bytes.push_back(static_cast<char>(data2 & 0x7F));
  return bytes;
}

bool IsWholeSysex(const Bytes& message) {
  return message.size() >= 2 && ByteAt(message, 0) == 0xF0 && ByteAt(message, message.size() - 1) == 0xF7;
}

std::vector<Bytes> SplitSysex(const Bytes& message, std::size_t max_piece) {
  std::vector<Bytes> pieces;
  // A zero piece size yields the whole message as one piece, and an empty message yields no
  // pieces. Example: 600 bytes with 256 give 256, 256, 88.
  if (max_piece == 0) max_piece = message.size();
  for (std::size_t at = 0; at < message.size(); at += max_piece) pieces.push_back(message.substr(at, max_piece));
  return pieces;
}

}  // namespace vexlo
