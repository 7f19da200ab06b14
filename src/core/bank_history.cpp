/*
 * Keeps the Undo and Redo stacks of named steps over the workspace's banks, the sounds and multi
 * under edit, and outside data. Each Record method captures what a change will replace and hands
 * one Step to Push, which clears Redo and trims the oldest steps by depth and by kept bytes. Undo
 * and Redo both go through Apply, which swaps a step's kept data with the workspace and moves the
 * step to the other stack, so one step serves both directions. Generation numbers tie parameter,
 * value and under-edit steps to the sound or multi they were made on.
 */
#include "core/bank_history.h"

#include <algorithm>
#include <utility>

#include "core/workspace.h"

namespace vexlo {

namespace {

using Kind = BankHistory::Scope::Kind;

// The Phantom bank a Phantom scope names. W is Workspace or const Workspace.
template <typename W>
auto& ScopedPhantomBank(W& workspace, BankHistory::Scope scope) {
  // Only the Phantom kinds reach this; scope.bank picks the bank from the multis or the sounds as
  // IsMulti says.
  return scope.IsMulti() ? workspace.phantom.multis[scope.bank] : workspace.phantom.sounds[scope.bank];
}

// Calls `f` on each slot of `scope`, in a fixed order. W is Workspace or const Workspace.
template <typename W, typename F>
void ForEachSlot(W& workspace, BankHistory::Scope scope, F f) {
  // Record fills `kept` in this order and Apply swaps back by a running index, so both must visit
  // the same slots in the same order; a Phantom bank's name counts as its first slot.
  switch (scope.kind) {
    case Kind::kSoundBank:
      for (auto& slot : workspace.sound_banks[scope.bank]) f(slot);
      break;
    case Kind::kSoundBanks:
      for (auto& bank : workspace.sound_banks) {
        for (auto& slot : bank) f(slot);
      }
      break;
    case Kind::kSound: f(workspace.sound_banks[scope.bank][scope.index]); break;
    case Kind::kMultiBank:
      for (auto& slot : workspace.multi_bank) f(slot);
      break;
    case Kind::kMulti: f(workspace.multi_bank[scope.index]); break;
    case Kind::kPhantomSoundBank:
    case Kind::kPhantomMultiBank: {
      auto& bank = ScopedPhantomBank(workspace, scope);
      f(bank.name);
      for (auto& slot : bank.entries) f(slot);
      break;
    }
    case Kind::kPhantomSound:
    case Kind::kPhantomMulti: f(ScopedPhantomBank(workspace, scope).entries[scope.index]); break;
  }
}

// "Filter 1 Cutoff 110 → 111"
std::string ParameterStepName(const Workspace& workspace, int p, int before, int after) {
  const ParameterTable& tables = workspace.tables;
  return tables.ParameterName(p) + " " + tables.ValueText(p, before) + " → " + tables.ValueText(p, after);
}

}  // namespace

// Every new step empties Redo, so a step undone before it can no longer be redone.
void BankHistory::Push(Step step) {
  // A parameter step keeps no record: only the depth can be passed, so every
  // edit need not add up the whole history.
  const bool keeps_records = KeptBytes(step) > 0;
  undo_.push_back(std::move(step));
  redo_.clear();
  // One push adds one step, so dropping one oldest step keeps the depth at kDepth.
  if (undo_.size() > kDepth) undo_.pop_front();
  if (!keeps_records) return;
  // Example: with 17 MiB kept and an oldest step of 2 MiB, one pop leaves 15 MiB, below the 16 MiB
  // limit.
  std::size_t kept = 0;
  for (const Step& s : undo_) kept += KeptBytes(s);
  // The newest step always stays, even when it alone keeps more than kKeptBytes.
  while (undo_.size() > 1 && kept > kKeptBytes) {
    kept -= KeptBytes(undo_.front());
    undo_.pop_front();
  }
}

// Parameter and multi-value steps count 0 bytes; a multi under edit counts two bytes per kept
// value.
std::size_t BankHistory::KeptBytes(const Step& step) {
  if (const auto* slots = std::get_if<SlotsChange>(&step.change)) {
    std::size_t bytes = 0;
    for (const Bytes& slot : slots->kept) bytes += slot.size();
    return bytes;
  }
  if (const auto* sound = std::get_if<SoundUnderEditChange>(&step.change)) {
    return sound->record.size() + sound->origin.record.size();
  }
  if (const auto* multi = std::get_if<MultiUnderEditChange>(&step.change)) {
    return multi->values.size() * sizeof(std::int16_t);
  }
  if (const auto* outside = std::get_if<std::unique_ptr<OutsideChange>>(&step.change)) return (*outside)->KeptBytes();
  return 0;
}

void BankHistory::Record(std::string name, const Workspace& workspace, Scope scope) {
  SlotsChange change{scope, {}};
  // The slots are copied before the change is made, so `kept` holds the state Undo brings back.
  ForEachSlot(workspace, scope, [&](const Bytes& slot) { change.kept.push_back(slot); });
  Push({std::move(name), std::move(change)});
}

bool BankHistory::RecordSoundChange(std::string name, const Workspace& workspace, int bank, int sound,
                                    const Bytes& record) {
  // Returning before Record leaves Redo untouched when the slot would not change.
  if (workspace.sound_banks[bank][sound] == record) return false;
  Record(std::move(name), workspace, Scope::Sound(bank, sound));
  return true;
}

bool BankHistory::RecordMultiChange(std::string name, const Workspace& workspace, int multi, const Bytes& record) {
  if (workspace.multi_bank[multi] == record) return false;
  Record(std::move(name), workspace, Scope::Multi(multi));
  return true;
}

bool BankHistory::RecordPhantomChange(std::string name, const Workspace& workspace, bool multis, int bank,
                                      const PhantomBank& changed) {
  const PhantomBank& now = multis ? workspace.phantom.multis[bank] : workspace.phantom.sounds[bank];
  if (now.name == changed.name && now.entries == changed.entries) return false;
  std::vector<std::size_t> differing;
  // The scan stops at two differences, since only "exactly one" matters below.
  for (std::size_t slot = 0; slot < now.entries.size() && differing.size() < 2; ++slot) {
    if (now.entries[slot] != changed.entries[slot]) differing.push_back(slot);
  }
  // Example: same name and only slot 5 differing keeps just that slot; a new name, or two or more
  // slots, keeps the whole bank with its name.
  const bool one_slot = now.name == changed.name && differing.size() == 1;
  Record(std::move(name), workspace,
         one_slot ? Scope::PhantomSlot(multis, bank, static_cast<int>(differing[0])) : Scope::PhantomBank(multis, bank));
  return true;
}

void BankHistory::RecordParameter(const Workspace& workspace, int instrument, int p, std::int16_t before,
                                  bool joins) {
  // The generation ties the step to this sound under edit; a step from before the sound was
  // replaced has another and is never joined.
  const std::uint32_t generation = workspace.edit_generations[instrument];
  const int after = workspace.edit_sounds[p][instrument];
  // Joining needs an empty Redo, so the last undo step is the newest action. It only renames the
  // step: `other` keeps the first value, so after 110 → 111 then 111 → 112 the step reads "110 →
  // 112" and Undo restores 110.
  if (joins && redo_.empty() && !undo_.empty()) {
    Step& last = undo_.back();
    if (auto* change = std::get_if<ParameterChange>(&last.change);
        change != nullptr && change->instrument == instrument && change->p == p && change->generation == generation) {
      last.name = ParameterStepName(workspace, p, change->other, after);
      return;
    }
  }
  // Checked after joining, so a joined drag back to its start value still keeps its step.
  if (before == after) return;
  Push({ParameterStepName(workspace, p, before, after), ParameterChange{instrument, generation, p, before}});
}

void BankHistory::RecordSoundUnderEdit(std::string name, const Workspace& workspace, int instrument) {
  // The packed sound, its origin, generation and the current bank and sound are all kept, and
  // Apply swaps each back.
  SoundUnderEditChange change{instrument,
                              workspace.edit_generations[instrument],
                              PackEditSound(workspace.edit_sounds, instrument),
                              workspace.origins[instrument],
                              workspace.current_bank,
                              workspace.current_sound};
  Push({std::move(name), std::move(change)});
}

bool BankHistory::HasStepsOf(const Workspace& workspace, int instrument) const {
  const std::uint32_t generation = workspace.edit_generations[instrument];
  // Only Undo is searched; steps waiting in Redo are not counted.
  for (const Step& step : undo_) {
    if (const auto* p = std::get_if<ParameterChange>(&step.change);
        p != nullptr && p->instrument == instrument && p->generation == generation) {
      return true;
    }
    if (const auto* s = std::get_if<SoundUnderEditChange>(&step.change);
        s != nullptr && s->instrument == instrument && s->generation == generation) {
      return true;
    }
  }
  return false;
}

void BankHistory::RecordMultiValue(const Workspace& workspace, MultiValue value, std::int16_t before, bool joins,
                                   const std::function<std::string(int before, int after)>& name) {
  const std::uint32_t generation = workspace.multi_generation;
  const int after = workspace.edit_multi[value.at];
  // As in RecordParameter, but a value is matched by its place in EditMulti (`at`) and the one
  // multi generation.
  if (joins && redo_.empty() && !undo_.empty()) {
    Step& last = undo_.back();
    if (auto* change = std::get_if<MultiValueChange>(&last.change);
        change != nullptr && change->value.at == value.at && change->generation == generation) {
      last.name = name(change->other, after);
      return;
    }
  }
  if (before == after) return;
  Push({name(before, after), MultiValueChange{generation, value, before}});
}

void BankHistory::RecordMultiUnderEdit(std::string name, const Workspace& workspace) {
  const EditMulti& values = workspace.edit_multi;
  // A copy of every value of the multi under edit, with the multi it came from.
  Push({std::move(name), MultiUnderEditChange{workspace.multi_generation, {values.begin(), values.end()},
                                              workspace.current_multi}});
}

bool BankHistory::HasMultiSteps(const Workspace& workspace) const {
  const std::uint32_t generation = workspace.multi_generation;
  for (const Step& step : undo_) {
    if (const auto* v = std::get_if<MultiValueChange>(&step.change); v != nullptr && v->generation == generation) {
      return true;
    }
    if (const auto* m = std::get_if<MultiUnderEditChange>(&step.change); m != nullptr && m->generation == generation) {
      return true;
    }
  }
  return false;
}

void BankHistory::RecordOutside(std::string name, std::unique_ptr<OutsideChange> change) {
  Push({std::move(name), std::move(change)});
}

std::string BankHistory::UndoName() const { return undo_.empty() ? std::string() : undo_.back().name; }

std::string BankHistory::RedoName() const { return redo_.empty() ? std::string() : redo_.back().name; }

std::optional<BankHistory::Applied> BankHistory::Undo(Workspace& workspace) {
  return Apply(undo_, redo_, workspace);
}

std::optional<BankHistory::Applied> BankHistory::Redo(Workspace& workspace) {
  return Apply(redo_, undo_, workspace);
}

std::optional<BankHistory::Applied> BankHistory::Apply(std::deque<Step>& from, std::deque<Step>& to,
                                                       Workspace& workspace) {
  // Nothing to apply: the stacks stay as they are.
  if (from.empty()) return std::nullopt;
  Step step = std::move(from.back());
  from.pop_back();
  Applied applied{step.name, Applied::Kind::kSlots, {}, 0, 0, {}};
  if (auto* slots = std::get_if<SlotsChange>(&step.change)) {
    std::size_t i = 0;
    // After the swap `kept` holds the slots as they were present, which is what the opposite
    // direction needs.
    ForEachSlot(workspace, slots->scope, [&](Bytes& slot) { slot.swap(slots->kept[i++]); });
    applied.scope = slots->scope;
  } else if (auto* parameter = std::get_if<ParameterChange>(&step.change)) {
    std::int16_t& value = workspace.edit_sounds[parameter->p][parameter->instrument];
    // Swapping leaves the replaced value in `other`, ready for the opposite direction.
    std::swap(value, parameter->other);
    applied.kind = Applied::Kind::kParameter;
    applied.instrument = parameter->instrument;
    applied.parameter = parameter->p;
  } else if (auto* sound = std::get_if<SoundUnderEditChange>(&step.change)) {
    const int i = sound->instrument;
    // The present sound is packed before the kept one is unpacked over it, so nothing is lost.
    Bytes present = PackEditSound(workspace.edit_sounds, i);
    UnpackSound(sound->record, workspace.edit_sounds, i);
    sound->record = std::move(present);
    std::swap(workspace.origins[i], sound->origin);
    // Swapping the generation back lets the steps made on the restored sound match it again in
    // HasStepsOf and RecordParameter.
    std::swap(workspace.edit_generations[i], sound->generation);
    std::swap(workspace.current_bank, sound->bank);
    std::swap(workspace.current_sound, sound->sound);
    applied.kind = Applied::Kind::kSoundUnderEdit;
    applied.instrument = i;
  } else if (auto* value = std::get_if<MultiValueChange>(&step.change)) {
    std::swap(workspace.edit_multi[value->value.at], value->other);
    applied.kind = Applied::Kind::kMultiValue;
    applied.instrument = value->value.instrument;
    applied.parameter = value->value.index;
  } else if (auto* multi = std::get_if<MultiUnderEditChange>(&step.change)) {
    // Swaps as many values as the step kept, from the start of EditMulti.
    std::swap_ranges(multi->values.begin(), multi->values.end(), workspace.edit_multi.begin());
    std::swap(workspace.current_multi, multi->multi);
    std::swap(workspace.multi_generation, multi->generation);
    applied.kind = Applied::Kind::kMultiUnderEdit;
  } else if (auto* outside = std::get_if<std::unique_ptr<OutsideChange>>(&step.change)) {
    applied.kind = Applied::Kind::kOutside;
    applied.failure = (*outside)->Swap();
    // On failure the step goes back onto its own stack unchanged, so the same Undo or Redo can be
    // tried again.
    if (!applied.failure.empty()) {
      from.push_back(std::move(step));
      return applied;
    }
  }
  // A step comes to this side only from the other, so the depth holds.
  to.push_back(std::move(step));
  return applied;
}

}  // namespace vexlo
