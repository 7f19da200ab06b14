#pragma once

#include <optional>
#include <string>

namespace vexlo {

// The four transfers of waves and wavetables, numbered as the Receive and
// Transmit windows know them; kNone when no window has set one.
enum class WaveSequence { kNone = 0, kAllWaves = 1, kUserWaves = 2, kAllTables = 3, kUserTables = 4 };

struct WaveSequenceInfo {
  const char* receive_entry;   // the editor's menu entry that receives it
  const char* transmit_entry;  // the entry that sends it; nullptr when it cannot be sent
  bool tables;                 // wavetables rather than waves
  int first;                   // the first item asked for
  int progress_min;            // the progress bar's range while receiving
  int progress_max;
};

const WaveSequenceInfo& SequenceInfo(WaveSequence sequence);

// The item asked for after item `received` arrived; nothing when the
// sequence ends with it. Wavetables 28..51 and 64..95 are never asked for.
std::optional<int> NextRequest(WaveSequence sequence, int received);

// The progress range while transmitting the user waves or user wavetables.
struct ProgressRange {
  int min;
  int max;
};
ProgressRange TransmitRange(WaveSequence sequence);

}  // namespace vexlo
