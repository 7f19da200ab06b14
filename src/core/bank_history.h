#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace vexlo {

struct Workspace;

// Named steps of the changes to the working sound banks and the multi bank,
// for Undo and Redo. A step keeps the slots its change may touch as they were
// before it; undoing swaps them with the present ones, so the same step then
// holds what Redo brings back. The instrument is no part of it.
class BankHistory {
 public:
  // Steps kept for Undo; the oldest goes first. A step of both sound banks holds 64 KiB.
  static constexpr std::size_t kDepth = 50;

  // The slots a step keeps.
  struct Scope {
    enum class Kind { kSoundBank, kSoundBanks, kSound, kMultiBank, kMulti };
    Kind kind = Kind::kSoundBanks;
    int bank = 0;   // kSoundBank, kSound
    int index = 0;  // kSound: the sound in its bank; kMulti: the multi

    static Scope SoundBank(int bank) { return {Kind::kSoundBank, bank, 0}; }
    static Scope SoundBanks() { return {Kind::kSoundBanks, 0, 0}; }
    static Scope Sound(int bank, int sound) { return {Kind::kSound, bank, sound}; }
    static Scope MultiBank() { return {Kind::kMultiBank, 0, 0}; }
    static Scope Multi(int multi) { return {Kind::kMulti, 0, multi}; }

    bool IsMulti() const { return kind == Kind::kMultiBank || kind == Kind::kMulti; }
  };

  // What Undo took back or Redo brought again.
  struct Applied {
    std::string name;
    Scope scope;
  };

  // Before a change: keeps the slots of `scope` as they stand, as the step
  // `name` ("Initialize Bank A"). Whatever was undone can no longer be redone.
  void Record(std::string name, const Workspace& workspace, Scope scope);
  // Before one slot takes `record`: a step only when the bytes differ, so a
  // dump that repeats the slot adds none. Returns whether a step was recorded.
  bool RecordSoundChange(std::string name, const Workspace& workspace, int bank, int sound, const Bytes& record);
  bool RecordMultiChange(std::string name, const Workspace& workspace, int multi, const Bytes& record);

  // The names of the steps Undo and Redo would take; empty when there is none.
  std::string UndoName() const;
  std::string RedoName() const;

  // The last step's slots swapped with the present ones; nothing when there is no step.
  std::optional<Applied> Undo(Workspace& workspace);
  std::optional<Applied> Redo(Workspace& workspace);

 private:
  struct Step {
    std::string name;
    Scope scope;
    std::vector<Bytes> kept;  // the slots of `scope`, in ForEachSlot order
  };

  // The last step of `from` applied and moved to `to`.
  static std::optional<Applied> Apply(std::deque<Step>& from, std::deque<Step>& to, Workspace& workspace);

  std::deque<Step> undo_;
  std::deque<Step> redo_;
};

}  // namespace vexlo
