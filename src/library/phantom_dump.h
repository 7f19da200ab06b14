#pragma once

#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/message_sink.h"
#include "core/workspace.h"
#include "library/library_files.h"
#include "library/working_banks.h"
#include "midi/ports/midi_output.h"
#include "midi/workspace_observer.h"

namespace vexlo {

// "Dump Bank": a whole Phantom bank becomes the working sound banks (the
// multi bank) and goes to the instrument's memory one record per tick, as
// the bulk transfer sends: A001..A128, a tick without a record at the bank
// change, B001..B128, one more such tick, then the end (multis: 001..128,
// then the end).
class PhantomDump {
 public:
  // The time between two ticks, the bulk transfer's safe delay.
  static constexpr int kTickMilliseconds = 250;

  // An incomplete bank: "Sound Banks (A & B) not complete!" ("Multi Bank not
  // complete!") in the message window, nothing changes and false is
  // returned. Otherwise the working banks take the bank as a received bank
  // dump would (a step of the history, the working file written, the grids
  // told) and the sending starts.
  bool Start(RecordKind kind, const std::vector<Bytes>& bank, Workspace& workspace, WorkingBankDumps& dumps,
             WorkspaceObserver& observer, MessageSink& messages);
  // Sends the next record; false once the dump has ended (that tick sends nothing).
  bool Tick(const Workspace& workspace, MidiOutput& output);
  void Stop() { records_.clear(); }

  bool Running() const { return !records_.empty(); }
  // Ticks done and ticks that send or move on (258; 128 for multis), for a progress bar.
  int Done() const { return tick_; }
  int Total() const;
  // "Sending Bn:0 Snd:5 / name" ("Sending Multi:5 / name") after a tick that sent.
  const std::string& Status() const { return status_; }

 private:
  RecordKind kind_ = RecordKind::kSound;
  std::vector<Bytes> records_;
  int tick_ = 0;
  std::string status_;
};

}  // namespace vexlo
