#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace vexlo {

struct PhantomBank;
struct Workspace;

// Named steps of the changes to the working sound banks, the multi bank and
// the Phantom banks, for Undo and Redo. A step keeps the slots its change may
// touch as they were before it; undoing swaps them with the present ones, so
// the same step then holds what Redo brings back. The instrument is no part of it.
class BankHistory {
 public:
  // Steps kept for Undo; the oldest goes first. A step of both sound banks holds 64 KiB.
  static constexpr std::size_t kDepth = 50;

  // The slots a step keeps.
  struct Scope {
    enum class Kind {
      kSoundBank, kSoundBanks, kSound, kMultiBank, kMulti,
      // A Phantom bank keeps its name with its slots.
      kPhantomSoundBank, kPhantomSound, kPhantomMultiBank, kPhantomMulti,
    };
    Kind kind = Kind::kSoundBanks;
    int bank = 0;   // kSoundBank, kSound; the Phantom bank 0..14 of the Phantom kinds
    int index = 0;  // kSound: the sound in its bank; kMulti: the multi; the slot of kPhantomSound, kPhantomMulti

    static Scope SoundBank(int bank) { return {Kind::kSoundBank, bank, 0}; }
    static Scope SoundBanks() { return {Kind::kSoundBanks, 0, 0}; }
    static Scope Sound(int bank, int sound) { return {Kind::kSound, bank, sound}; }
    static Scope MultiBank() { return {Kind::kMultiBank, 0, 0}; }
    static Scope Multi(int multi) { return {Kind::kMulti, 0, multi}; }
    static Scope PhantomBank(bool multis, int bank) {
      return {multis ? Kind::kPhantomMultiBank : Kind::kPhantomSoundBank, bank, 0};
    }
    static Scope PhantomSlot(bool multis, int bank, int slot) {
      return {multis ? Kind::kPhantomMulti : Kind::kPhantomSound, bank, slot};
    }

    // Multis of the working multi bank or of a Phantom multi bank.
    bool IsMulti() const {
      return kind == Kind::kMultiBank || kind == Kind::kMulti || kind == Kind::kPhantomMultiBank ||
             kind == Kind::kPhantomMulti;
    }
    bool IsPhantom() const {
      return kind == Kind::kPhantomSoundBank || kind == Kind::kPhantomSound || kind == Kind::kPhantomMultiBank ||
             kind == Kind::kPhantomMulti;
    }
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
  // Before Phantom bank `bank` (of the multis or the sounds) becomes
  // `changed`: a step only when they differ, of the one slot when only one
  // differs, of the whole bank otherwise.
  bool RecordPhantomChange(std::string name, const Workspace& workspace, bool multis, int bank,
                           const PhantomBank& changed);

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
