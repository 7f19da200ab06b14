/*
 * Turns captured MIDI messages into monitor rows and keeps track of the rows the current filter
 * shows. MakeMonitorRow decodes and folds a message once. MonitorRows holds every row in held_,
 * and shown_ points into it. A batch is applied in steps: ShownOlderThan and DropOlderThan handle
 * what the capture ring pushed out, then NewRows, CountShown and Append handle what is new. The
 * free functions format rows and bytes as text and as a .syx image.
 */
#include "midi/monitor_rows.h"

#include <algorithm>
#include <cstdio>

namespace vexlo {

namespace {

// Folds ASCII letters only; other bytes compare exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
  return std::search(text.begin(), text.end(), word.begin(), word.end(),
                     [](char a, char b) { return Lower(a) == Lower(b); }) != text.end();
}

}  // namespace

MonitorRow MakeMonitorRow(CapturedPtr message) {
  MonitorRow row;
  DecodedMessage decoded = DecodeMessage(message->bytes);
  row.kind = decoded.kind;
  row.meaning = std::move(decoded.text);
  row.hex = HexBytes(message->bytes, kFoldedBytes);
  row.message = std::move(message);
  return row;
}

bool MonitorFilter::Shows(const MonitorRow& row) const {
  if (!(row.Incoming() ? incoming : outgoing)) return false;
  if (!kinds[static_cast<std::size_t>(row.kind)]) return false;
  // Each word between spaces must occur in the meaning, the port text or the hex; an empty or
  // all-space search shows every row.
  std::size_t at = 0;
  while (at < search.size()) {
    const std::size_t begin = search.find_first_not_of(' ', at);
    if (begin == std::string::npos) break;
    // find gives npos for the last word, and min clamps that to the end of the search.
    const std::size_t end = std::min(search.find(' ', begin), search.size());
    const std::string_view word = std::string_view(search).substr(begin, end - begin);
    if (!ContainsIgnoringCase(row.meaning, word) && !ContainsIgnoringCase(PortRoleText(row.message->port), word) &&
        !ContainsIgnoringCase(row.hex, word)) {
      return false;
    }
    at = end;
  }
  return true;
}

std::size_t MonitorRows::ShownOlderThan(std::uint64_t oldest_kept) const {
  std::size_t count = 0;
  while (count < shown_.size() && shown_[count]->message->serial < oldest_kept) ++count;
  return count;
}

// shown_ is trimmed first because its pointers refer to the front rows of held_.
void MonitorRows::DropOlderThan(std::uint64_t oldest_kept) {
  while (!shown_.empty() && shown_.front()->message->serial < oldest_kept) shown_.pop_front();
  while (!held_.empty() && held_.front().message->serial < oldest_kept) held_.pop_front();
}

std::vector<MonitorRow> MonitorRows::NewRows(const MidiCapture::Taken& taken) const {
  std::vector<MonitorRow> rows;
  rows.reserve(taken.messages.size());
  for (const CapturedPtr& message : taken.messages) {
    // Skips messages an earlier batch already took, so an overlapping slice adds nothing twice.
    if (message->serial >= next_) rows.push_back(MakeMonitorRow(message));
  }
  return rows;
}

std::size_t MonitorRows::CountShown(const std::vector<MonitorRow>& rows) const {
  return static_cast<std::size_t>(
      std::count_if(rows.begin(), rows.end(), [this](const MonitorRow& row) { return filter_.Shows(row); }));
}

void MonitorRows::Append(std::vector<MonitorRow> rows, const MidiCapture::Taken& taken) {
  for (MonitorRow& row : rows) {
    next_ = std::max(next_, row.message->serial + 1);
    held_.push_back(std::move(row));
    // The pointer stays valid because push_back on a deque leaves existing elements in place.
    if (filter_.Shows(held_.back())) shown_.push_back(&held_.back());
  }
  // When the ring pushed out messages that were never taken, next_ jumps to the oldest one it
  // still holds.
  next_ = std::max(next_, taken.oldest_kept);
  dropped_ = taken.dropped;
}

void MonitorRows::SetFilter(MonitorFilter filter) {
  filter_ = std::move(filter);
  shown_.clear();
  for (const MonitorRow& row : held_) {
    if (filter_.Shows(row)) shown_.push_back(&row);
  }
}

// next_ is kept, so the next batch starts after what was already taken instead of replaying the
// ring.
void MonitorRows::Clear() {
  shown_.clear();
  held_.clear();
  dropped_ = 0;
}

std::string MonitorTimeText(std::int64_t microseconds) {
  char text[32];
  // Splits microseconds into whole milliseconds and a three-digit remainder: 12345678 gives
  // "12345.678".
  std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(microseconds / 1000),
                static_cast<long long>(microseconds % 1000));
  return text;
}

std::string MonitorLine(const MonitorRow& row, bool with_bytes) {
  std::string line = MonitorTimeText(row.message->microseconds) + "  " + std::string(PortRoleText(row.message->port));
  if (with_bytes) line += "  " + HexBytes(row.message->bytes);
  return line + "  " + row.meaning;
}

std::string HexLines(std::string_view bytes) {
  std::string text;
  for (std::size_t at = 0; at < bytes.size(); at += 16) {
    char offset[24];
    // The offset is four hex digits, so the second line starts "0010  ".
    std::snprintf(offset, sizeof offset, "%04zX  ", at);
    if (at != 0) text += '\n';
    text += offset;
    text += HexBytes(bytes.substr(at, 16));
  }
  return text;
}

Bytes JoinedSysex(const std::vector<const MonitorRow*>& rows) {
  Bytes joined;
  for (const MonitorRow* row : rows) {
    const Bytes& bytes = row->message->bytes;
    // Only messages framed F0..F7 are joined; channel messages and anything else are skipped.
    if (bytes.size() >= 2 && ByteAt(bytes, 0) == 0xF0 && ByteAt(bytes, bytes.size() - 1) == 0xF7) joined += bytes;
  }
  return joined;
}

}  // namespace vexlo
