#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/bytes.h"
#include "core/sound_origin.h"

namespace vexlo {

struct PhantomBank;
struct Workspace;

// The slots a step of the history keeps.
struct BankScope {
  enum class Kind {
    kSoundBank, kSoundBanks, kSound, kMultiBank, kMulti,
    // A Phantom bank keeps its name with its slots.
    kPhantomSoundBank, kPhantomSound, kPhantomMultiBank, kPhantomMulti,
  };
  Kind kind = Kind::kSoundBanks;
  int bank = 0;   // kSoundBank, kSound; the Phantom bank 0..14 of the Phantom kinds
  int index = 0;  // kSound: the sound in its bank; kMulti: the multi; the slot of kPhantomSound, kPhantomMulti

  static BankScope SoundBank(int bank) { return {Kind::kSoundBank, bank, 0}; }
  static BankScope SoundBanks() { return {Kind::kSoundBanks, 0, 0}; }
  static BankScope Sound(int bank, int sound) { return {Kind::kSound, bank, sound}; }
  static BankScope MultiBank() { return {Kind::kMultiBank, 0, 0}; }
  static BankScope Multi(int multi) { return {Kind::kMulti, 0, multi}; }
  static BankScope PhantomBank(bool multis, int bank) {
    return {multis ? Kind::kPhantomMultiBank : Kind::kPhantomSoundBank, bank, 0};
  }
  static BankScope PhantomSlot(bool multis, int bank, int slot) {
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

// A change to data that live outside the workspace (the sound library's
// file). Like every step it swaps what it keeps with the present, so the
// same object serves Undo and then Redo.
class OutsideChange {
 public:
  virtual ~OutsideChange() = default;
  // Empty when done; otherwise why it could not be, and nothing changed.
  virtual std::string Swap() = 0;
  virtual std::size_t KeptBytes() const = 0;
};

// The one Undo history of the program: named steps of the changes to the
// working sound banks, the multi bank and the Phantom banks, and of the edits
// of the sounds and the multi under edit. A bank step keeps the slots its
// change may touch as they were before it; undoing swaps them with the
// present ones, so the same step then holds what Redo brings back. The
// instrument is no part of it: whoever undoes a step of a sound or the multi
// under edit sends what changed (EditPath).
class BankHistory {
 public:
  // Steps kept for Undo; the oldest goes first, also once the kept records pass kKeptBytes.
  static constexpr std::size_t kDepth = 2000;
  static constexpr std::size_t kKeptBytes = 16 * 1024 * 1024;

  using Scope = BankScope;

  // A value of the multi under edit: value `index` of instrument 0..7, or of
  // the common values when `instrument` is their location (20 hex), kept at
  // EditMulti[at].
  struct MultiValue {
    int instrument = 0;
    int index = 0;
    int at = 0;
  };

  // What Undo took back or Redo brought again.
  struct Applied {
    enum class Kind { kSlots, kParameter, kSoundUnderEdit, kMultiValue, kMultiUnderEdit, kOutside };
    std::string name;
    Kind kind = Kind::kSlots;
    Scope scope;         // kSlots
    int instrument = 0;  // kParameter, kSoundUnderEdit; kMultiValue: MultiValue::instrument
    int parameter = 0;   // kParameter; kMultiValue: MultiValue::index
    std::string failure;  // kOutside: why the step could not be applied; it stays where it was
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

  // After parameter p of the sound under edit of `instrument` went from
  // `before` to its present value. A change of the same parameter right after
  // one of it (a drag, a held key) joins that step while `joins` holds.
  void RecordParameter(const Workspace& workspace, int instrument, int p, std::int16_t before, bool joins);
  // Before the sound under edit of `instrument` is replaced or changed as a
  // whole: keeps it, its origin and the current location, as the step `name`.
  void RecordSoundUnderEdit(std::string name, const Workspace& workspace, int instrument);
  // Whether a step still refers to the sound under edit of `instrument` as it
  // stands (its present generation): replacing it then needs a step of its own
  // so that those steps keep their sound.
  bool HasStepsOf(const Workspace& workspace, int instrument) const;

  // After `value` of the multi under edit went from `before` to its present
  // value; `name` names the step from the values before and after it ("Inst 2
  // Volume 100 → 90"). A change of the same value right after one of it joins
  // that step while `joins` holds.
  void RecordMultiValue(const Workspace& workspace, MultiValue value, std::int16_t before, bool joins,
                        const std::function<std::string(int before, int after)>& name);
  // Before the multi under edit is replaced or changed as a whole: keeps its
  // values and CurrentMulti, as the step `name`.
  void RecordMultiUnderEdit(std::string name, const Workspace& workspace);
  // Whether a step still refers to the multi under edit as it stands (its
  // present generation).
  bool HasMultiSteps(const Workspace& workspace) const;

  // After a change outside the workspace that `change` can take back.
  void RecordOutside(std::string name, std::unique_ptr<OutsideChange> change);

  // The names of the steps Undo and Redo would take; empty when there is none.
  std::string UndoName() const;
  std::string RedoName() const;

  // The last step applied (swapped with the present); nothing when there is none.
  std::optional<Applied> Undo(Workspace& workspace);
  std::optional<Applied> Redo(Workspace& workspace);

 private:
  struct SlotsChange {
    Scope scope;
    std::vector<Bytes> kept;  // the slots of `scope`, in ForEachSlot order
  };
  struct ParameterChange {
    int instrument;
    std::uint32_t generation;
    int p;
    std::int16_t other;  // the value the step brings back: before it for Undo, after it for Redo
  };
  // A sound under edit as it stood, with where it came from and where the main window was.
  struct SoundUnderEditChange {
    int instrument;
    std::uint32_t generation;
    Bytes record;
    SoundOrigin origin;
    int bank;
    int sound;
  };
  struct MultiValueChange {
    std::uint32_t generation;
    MultiValue value;
    std::int16_t other;  // as ParameterChange::other
  };
  // The multi under edit as it stood, with the slot it came from. The values
  // (EditMulti) live apart so that every other step stays small.
  struct MultiUnderEditChange {
    std::uint32_t generation;
    std::vector<std::int16_t> values;
    int multi;
  };
  struct Step {
    std::string name;
    std::variant<SlotsChange, ParameterChange, SoundUnderEditChange, MultiValueChange, MultiUnderEditChange,
                 std::unique_ptr<OutsideChange>>
        change;
  };

  void Push(Step step);
  static std::size_t KeptBytes(const Step& step);
  // The last step of `from` applied and moved to `to`.
  std::optional<Applied> Apply(std::deque<Step>& from, std::deque<Step>& to, Workspace& workspace);

  std::deque<Step> undo_;
  std::deque<Step> redo_;
};

}  // namespace vexlo
