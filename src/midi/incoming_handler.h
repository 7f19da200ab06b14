#pragma once

#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/workspace.h"
#include "core/workspace_observer.h"

namespace vexlo {

// Where received wave and wavetable dumps go; the wave store implements it and
// checks the lengths itself.
class WaveDumpSink {
 public:
  virtual ~WaveDumpSink() = default;
  virtual void OnWaveDump(const Bytes& message) = 0;
  virtual void OnWavetableDump(const Bytes& message) = 0;
};

// Where received dumps of whole banks go, once the history holds the step: the
// working banks implement it, writing the working file and filling the banks.
class BankDumpSink {
 public:
  virtual ~BankDumpSink() = default;
  virtual void OnSoundBanksDump(const Bytes& message) = 0;
  virtual void OnMultiBankDump(const Bytes& message) = 0;
};

// Takes answers aside before the dispatch sees them: a check of sent records
// compares what the instrument holds, and must not store it.
class AnswerTaker {
 public:
  virtual ~AnswerTaker() = default;
  // True when the message was taken: it goes no further.
  virtual bool TakeAnswer(const Bytes& message) = 0;
};

// An explicit store: SoundBanks[CurrentBank][CurrentSound] := the 256 bytes
// after the 7-byte header, and the slot becomes the origin of the sound under
// edit of CurrentInstrument, which takes the record. Used with messages the
// program builds itself (a dump it wrote to the instrument, a loaded file). A
// message too short to hold a whole record is dropped (returns false).
bool StoreReceivedSound(Workspace& workspace, WorkspaceObserver& observer, const Bytes& message);

// MultiBank[CurrentMulti] := the 256 bytes after the 7-byte header, then shown
// as the multi under edit. A message too short to hold a whole record is
// dropped (returns false). The caller has left the multi under edit first
// (LeaveMultiUnderEdit) where its edits must be kept.
bool StoreReceivedMulti(Workspace& workspace, WorkspaceObserver& observer, const Bytes& message);

// Dispatch of the SysEx drained from the instrument's input, one message at a
// time in arrival order.
class IncomingHandler {
 public:
  IncomingHandler(Workspace& workspace, WorkspaceObserver& observer, BankDumpSink& banks, WaveDumpSink& waves);

  // Every SysEx message is offered to the takers first, then dispatched
  // unless OffLine is on; channel messages, messages of 5 bytes or fewer,
  // unknown ids and wrong lengths are dropped.
  void HandleSysex(const std::vector<Bytes>& drained);

  // A taker stays until removed; it must not be destroyed before that.
  void AddTaker(AnswerTaker& taker) { takers_.push_back(&taker); }
  void RemoveTaker(AnswerTaker& taker) { std::erase(takers_, &taker); }

  bool StoreReceivedSound(const Bytes& message) { return vexlo::StoreReceivedSound(workspace_, observer_, message); }

 private:
  void Dispatch(const Bytes& message);
  void OnSoundDump(const Bytes& message);
  void OnMultiDump(const Bytes& message);
  void RecordMultiDump(const Bytes& message);
  void OnGlobalDump(const Bytes& message);
  void OnModeChange(const Bytes& message);
  void OnSoundParameterChange(const Bytes& message);
  void OnIdentityReply(const Bytes& message);

  Workspace& workspace_;
  WorkspaceObserver& observer_;
  BankDumpSink& banks_;
  WaveDumpSink& waves_;
  std::vector<AnswerTaker*> takers_;
};

}  // namespace vexlo
