#pragma once

#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/workspace.h"
#include "midi/midi_output.h"

namespace vexlo {

// The sequence of the bulk transfer window: both sound banks (A001..A128,
// B001..B128) or the multi bank (001..128) written record by record, one
// record per tick of the window's timer; or, sent again, the dumps the
// instrument turned out to hold otherwise. The window owns the timer and the
// controls; this says what each tick does.
class BulkTransfer {
 public:
  enum class Kind { kSounds, kMultis };
  enum class State { kIdle, kRunning, kPaused };

  // What a tick or a manual send did, for the status text and the progress bar.
  struct Step {
    enum class What {
      kSent,        // a record went out
      kNothing,     // the tick at the bank change
      kFinished,    // the transfer is over and back to idle
      kPortClosed,  // the output is closed: paused before the record, nothing sent
    };
    What what = What::kNothing;
    std::string status;  // UTF-8
    int progress = 0;
    Bytes dump;  // the dump a kSent step handed to the port
  };

  explicit BulkTransfer(Kind kind) : kind_(kind) {}

  Kind GetKind() const { return kind_; }
  State GetState() const { return state_; }
  // The progress bar's range 0..ProgressMaximum().
  int ProgressMaximum() const;
  // The manual position runs 0..ManualMaximum().
  int ManualMaximum() const { return kind_ == Kind::kSounds ? 255 : 127; }

  // Idle: from the first record; paused: on from the record reached.
  void Start();
  // From idle: these dumps go out again, one per tick, then back to idle;
  // Start after a Stop goes on with them. Nothing else changes: the manual
  // part and a later Start from idle send the banks.
  void StartAgain(std::vector<Bytes> dumps);
  // Running: pauses; paused: back to idle at the first record.
  void Stop();

  // One tick of the timer; does nothing unless running.
  Step Tick(const Workspace& workspace, MidiOutput& output);

  // "Send - Bn:0 Snd:5 / name": the record at manual position v.
  std::string ManualText(const Workspace& workspace, int v) const;
  // The record at manual position v sent as a tick would send it.
  Step SendManual(const Workspace& workspace, MidiOutput& output, int v) const;

 private:
  Step Send(const Workspace& workspace, MidiOutput& output, int bank, int number) const;
  Step TickAgain(const Workspace& workspace, MidiOutput& output);

  Kind kind_;
  State state_ = State::kIdle;
  int bank_ = 0;    // sounds only
  int number_ = 0;  // the next record of the bank
  std::vector<Bytes> again_;  // sent instead of the banks while not empty
  std::size_t next_again_ = 0;
};

}  // namespace vexlo
