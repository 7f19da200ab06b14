#include "midi/ports/sysex_joiner.h"

namespace vexlo {

namespace {

constexpr unsigned char kSysexStart = 0xF0;
constexpr unsigned char kSysexEnd = 0xF7;

bool IsRealtime(unsigned char b) { return b >= 0xF8; }
bool IsStatus(unsigned char b) { return b >= 0x80; }

}  // namespace

std::vector<Bytes> SysexJoiner::Feed(const Bytes& piece, std::vector<Bytes>* seen) {
  std::vector<Bytes> done;
  const auto whole = [&done, seen](Bytes message) {
    if (seen != nullptr) seen->push_back(message);
    done.push_back(std::move(message));
  };
  const auto thrown = [seen](Bytes bytes) {
    if (seen != nullptr) seen->push_back(std::move(bytes));
  };
  const std::size_t n = piece.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = ByteAt(piece, i);
    if (IsRealtime(b)) {
      whole(Bytes(1, piece[i]));
      ++i;
    } else if (b == kSysexStart) {
      if (in_sysex_) {
        ++unfinished_;
        thrown(std::move(held_));
      }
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
        if (seen != nullptr) thrown(held_ + piece.substr(i, end - i));
        Reset();
        ++overlong_;
      } else {
        held_.append(piece, i, end - i);
      }
      i = end;
    } else if (in_sysex_ && b == kSysexEnd) {
      held_.push_back(piece[i]);
      whole(std::move(held_));
      Reset();
      ++i;
    } else if (in_sysex_) {
      // Any other status byte ends the SysEx unfinished; it starts a message
      // of its own, handled on the next turn.
      thrown(std::move(held_));
      Reset();
      ++unfinished_;
    } else if (b == kSysexEnd) {
      thrown(Bytes(1, piece[i]));  // the end of a SysEx whose start was never seen
      ++i;
    } else if (IsStatus(b)) {
      std::size_t end = i + 1;
      while (end < n && !IsStatus(ByteAt(piece, end))) ++end;
      whole(piece.substr(i, end - i));
      i = end;
    } else {
      // Data bytes with no status before them (the rest of an abandoned SysEx).
      std::size_t end = i + 1;
      while (end < n && !IsStatus(ByteAt(piece, end))) ++end;
      thrown(piece.substr(i, end - i));
      i = end;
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
