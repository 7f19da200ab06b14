#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "midi/message_decoder.h"
#include "midi/midi_capture.h"

namespace vexlo {

// One line of the MIDI monitor: the message, what it means, its bytes folded.
struct MonitorRow {
  CapturedPtr message;
  MessageClass kind = MessageClass::kOther;
  std::string meaning;
  std::string hex;  // the first kFoldedBytes bytes, then the length

  bool Incoming() const { return message->port != MidiPortRole::kInstrumentOut; }
};

// Past this many bytes a message's hex is folded.
inline constexpr std::size_t kFoldedBytes = 16;

MonitorRow MakeMonitorRow(CapturedPtr message);

// What the monitor shows.
struct MonitorFilter {
  bool incoming = true;  // the instrument's and the keyboard's inputs
  bool outgoing = true;
  std::array<bool, kMessageClassCount> kinds = {true, true, true, true, true, true, true};
  std::string search;  // words in the meaning, the port or the hex, letters in either case

  bool Shows(const MonitorRow& row) const;
};

// The rows the capture holds, as the monitor takes them in batches, and the
// ones its filter shows. The capture's ring decides how many are kept: what
// it pushed out goes from here too.
class MonitorRows {
 public:
  // A batch is taken in steps, so that a view can be told of each before it
  // happens: the rows the ring pushed out go, then the new ones come.
  //
  // How many shown rows are older than the ring's oldest message.
  std::size_t ShownOlderThan(std::uint64_t oldest_kept) const;
  void DropOlderThan(std::uint64_t oldest_kept);
  // The rows of the batch's messages not taken yet, and how many of them
  // the filter shows.
  std::vector<MonitorRow> NewRows(const MidiCapture::Taken& taken) const;
  std::size_t CountShown(const std::vector<MonitorRow>& rows) const;
  void Append(std::vector<MonitorRow> rows, const MidiCapture::Taken& taken);

  // Shows the rows held through another filter.
  void SetFilter(MonitorFilter filter);
  const MonitorFilter& Filter() const { return filter_; }
  // Forgets every row; the capture is the caller's.
  void Clear();

  std::size_t ShownCount() const { return shown_.size(); }
  const MonitorRow& Shown(std::size_t i) const { return *shown_[i]; }
  std::size_t HeldCount() const { return held_.size(); }
  // The serial to take the next batch from.
  std::uint64_t Next() const { return next_; }
  std::uint64_t Dropped() const { return dropped_; }

 private:
  MonitorFilter filter_;
  // A deque keeps its elements in place as rows come and go at its ends.
  std::deque<MonitorRow> held_;
  std::deque<const MonitorRow*> shown_;
  std::uint64_t next_ = 0;
  std::uint64_t dropped_ = 0;
};

// "12345.678": milliseconds since the start.
std::string MonitorTimeText(std::int64_t microseconds);
// One row as a line of text: time, port, meaning; with the bytes whole
// between port and meaning when asked.
std::string MonitorLine(const MonitorRow& row, bool with_bytes);
// The whole message, 16 bytes a line after their offset: "0010  00 01 ..".
std::string HexLines(std::string_view bytes);
// The whole SysEx messages among the rows, back to back as a .syx file holds them.
Bytes JoinedSysex(const std::vector<const MonitorRow*>& rows);

}  // namespace vexlo
