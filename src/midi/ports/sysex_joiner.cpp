#include "midi/ports/sysex_joiner.h"

namespace vexlo {

namespace {

constexpr unsigned char kSysexStart = 0xF0;
constexpr unsigned char kSysexEnd = 0xF7;

bool IsRealtime(unsigned char b) { return b >= 0xF8; }
bool IsStatus(unsigned char b) { return b >= 0x80; }

}  // namespace

std::vector<Bytes> SysexJoiner::Feed(const Bytes& piece) {
  std::vector<Bytes> done;
  const std::size_t n = piece.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = ByteAt(piece, i);
    if (IsRealtime(b)) {
      done.emplace_back(1, piece[i]);
      ++i;
    } else if (b == kSysexStart) {
      if (in_sysex_) ++unfinished_;
      held_.assign(1, piece[i]);
      in_sysex_ = true;
      ++i;
    } else if (in_sysex_ && !IsStatus(b)) {
      std::size_t end = i;
      while (end < n && !IsStatus(ByteAt(piece, end))) ++end;
      // Room is kept for the F7.
      if (held_.size() + (end - i) >= kLongestHeldSysex) {
        // Its data bytes up to the next status byte go with it: without a
        // status before them they are dropped below.
        Reset();
        ++overlong_;
      } else {
        held_.append(piece, i, end - i);
      }
      i = end;
    } else if (in_sysex_ && b == kSysexEnd) {
      held_.push_back(piece[i]);
      done.push_back(std::move(held_));
      Reset();
      ++i;
    } else if (in_sysex_) {
      // Any other status byte ends the SysEx unfinished; it starts a message
      // of its own, handled on the next turn.
      Reset();
      ++unfinished_;
    } else if (b == kSysexEnd) {
      ++i;  // the end of a SysEx whose start was never seen
    } else if (IsStatus(b)) {
      std::size_t end = i + 1;
      while (end < n && !IsStatus(ByteAt(piece, end))) ++end;
      done.push_back(piece.substr(i, end - i));
      i = end;
    } else {
      // A data byte with no status before it (the rest of an abandoned SysEx).
      ++i;
    }
  }
  return done;
}

std::size_t SysexJoiner::TakeOverlong() {
  const std::size_t count = overlong_;
  overlong_ = 0;
  return count;
}

std::size_t SysexJoiner::TakeUnfinished() {
  const std::size_t count = unfinished_;
  unfinished_ = 0;
  return count;
}

void SysexJoiner::Reset() {
  held_.clear();
  in_sysex_ = false;
}

}  // namespace vexlo
