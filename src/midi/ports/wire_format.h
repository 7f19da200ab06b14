#pragma once

#include <cstddef>
#include <vector>

#include "core/bytes.h"

namespace vexlo {

// The bytes of one channel message: status and data 1, plus data 2 except for
// program change (Cx) and channel pressure (Dx), which have one data byte.
// Data bytes keep their low seven bits. A status outside 80..EF gives an empty
// result: a stray F0 would leave the receiver waiting for the end of a SysEx.
Bytes ChannelMessageBytes(int status, int data1, int data2);

// True for F0 .. F7, the framing every SysEx sent must have.
bool IsWholeSysex(const Bytes& message);

// Consecutive pieces of at most `max_piece` bytes that join back into
// `message`, in order.
std::vector<Bytes> SplitSysex(const Bytes& message, std::size_t max_piece);

// Long SysEx messages travel in pieces of this size. RtMidi's ALSA encoder only
// passes an unfinished SysEx on when its buffer fills, and that buffer grows to
// the longest message sent; since nothing longer than this goes out in one
// piece, every piece but the last fills it exactly.
inline constexpr std::size_t kSysexPieceSize = 256;

}  // namespace vexlo
