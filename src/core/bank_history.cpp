#include "core/bank_history.h"

#include <utility>

#include "core/workspace.h"

namespace vexlo {

namespace {

using Kind = BankHistory::Scope::Kind;

// The Phantom bank a Phantom scope names. W is Workspace or const Workspace.
template <typename W>
auto& ScopedPhantomBank(W& workspace, BankHistory::Scope scope) {
  return scope.IsMulti() ? workspace.phantom.multis[scope.bank] : workspace.phantom.sounds[scope.bank];
}

// Calls `f` on each slot of `scope`, in a fixed order. W is Workspace or const Workspace.
template <typename W, typename F>
void ForEachSlot(W& workspace, BankHistory::Scope scope, F f) {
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

// Swaps the step's slots with the workspace's: afterwards the step holds what
// the workspace held, ready to be applied the other way.
void SwapSlots(std::vector<Bytes>& kept, Workspace& workspace, BankHistory::Scope scope) {
  std::size_t i = 0;
  ForEachSlot(workspace, scope, [&](Bytes& slot) { slot.swap(kept[i++]); });
}

}  // namespace

void BankHistory::Record(std::string name, const Workspace& workspace, Scope scope) {
  Step step{std::move(name), scope, {}};
  ForEachSlot(workspace, scope, [&](const Bytes& slot) { step.kept.push_back(slot); });
  undo_.push_back(std::move(step));
  if (undo_.size() > kDepth) undo_.pop_front();
  redo_.clear();
}

bool BankHistory::RecordSoundChange(std::string name, const Workspace& workspace, int bank, int sound,
                                    const Bytes& record) {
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
  for (std::size_t slot = 0; slot < now.entries.size() && differing.size() < 2; ++slot) {
    if (now.entries[slot] != changed.entries[slot]) differing.push_back(slot);
  }
  const bool one_slot = now.name == changed.name && differing.size() == 1;
  Record(std::move(name), workspace,
         one_slot ? Scope::PhantomSlot(multis, bank, static_cast<int>(differing[0])) : Scope::PhantomBank(multis, bank));
  return true;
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
  if (from.empty()) return std::nullopt;
  Step step = std::move(from.back());
  from.pop_back();
  SwapSlots(step.kept, workspace, step.scope);
  Applied applied{step.name, step.scope};
  // A step comes to this side only from the other, so the depth holds.
  to.push_back(std::move(step));
  return applied;
}

}  // namespace vexlo
