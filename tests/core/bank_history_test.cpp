/*
 * Tests BankHistory, the undo and redo history a Workspace carries for its sound banks, multi bank
 * and phantom banks. Record takes a snapshot of the slots a Scope covers before the caller changes
 * them, so each test records first and then edits the workspace. Undo puts the snapshot back and
 * lets Redo bring the change back again. Filled gives workspaces whose every slot holds one marked
 * record, so a slot's fill letter shows whether a step restored it.
 */
#include "core/bank_history.h"

#include <gtest/gtest.h>

#include <string>

#include "core/workspace.h"

namespace vexlo {
namespace {

using Scope = BankHistory::Scope;

// A record that tells its slot and a mark apart: 256 bytes of `fill`.
Bytes Record(char fill) { return Bytes(kRecordSize, fill); }

// Every slot of both sound banks and the multi bank holds `fill`.
Workspace Filled(char fill) {
  Workspace ws;
  // fill copies one record into every slot of each bank.
  for (auto& bank : ws.sound_banks) bank.fill(Record(fill));
  ws.multi_bank.fill(Record(fill));
  return ws;
}

TEST(BankHistory, UndoRestoresTheSlotsOfTheStepAndRedoBringsTheChangeBack) {
  Workspace ws = Filled('o');
  BankHistory& history = ws.history;
  // A fresh history has no name in either direction, and Undo gives nothing back.
  EXPECT_EQ(history.UndoName(), "");
  EXPECT_FALSE(history.Undo(ws));

  // Record must come before the change, because it copies bank 0 as it is now: all 'o'.
  history.Record("Initialize Bank A", ws, Scope::SoundBank(0));
  ws.sound_banks[0].fill(Record('i'));
  ws.sound_banks[1][5] = Record('x');  // outside the step: not its business
  EXPECT_EQ(history.UndoName(), "Initialize Bank A");
  EXPECT_EQ(history.RedoName(), "");

  // Undo returns the undone step with its name and scope, so the caller can tell what changed. The
  // step then moves to the redo side.
  const auto undone = history.Undo(ws);
  ASSERT_TRUE(undone);
  EXPECT_EQ(undone->name, "Initialize Bank A");
  EXPECT_FALSE(undone->scope.IsMulti());
  for (const Bytes& slot : ws.sound_banks[0]) ASSERT_EQ(slot, Record('o'));
  EXPECT_EQ(ws.sound_banks[1][5], Record('x'));
  EXPECT_EQ(history.UndoName(), "");
  EXPECT_EQ(history.RedoName(), "Initialize Bank A");

  ASSERT_TRUE(history.Redo(ws));
  for (const Bytes& slot : ws.sound_banks[0]) ASSERT_EQ(slot, Record('i'));
  EXPECT_EQ(history.UndoName(), "Initialize Bank A");
  // After the only step is redone, there is nothing left to redo.
  EXPECT_FALSE(history.Redo(ws));
}

TEST(BankHistory, ANewStepClearsWhatCouldBeRedone) {
  Workspace ws = Filled('o');
  ws.history.Record("Paste A001", ws, Scope::Sound(0, 0));
  ws.sound_banks[0][0] = Record('p');
  ws.history.Record("Paste A002", ws, Scope::Sound(0, 1));
  ws.sound_banks[0][1] = Record('p');
  ASSERT_TRUE(ws.history.Undo(ws));
  EXPECT_EQ(ws.history.RedoName(), "Paste A002");

  // A new step drops Paste A002 from the redo side. Slot A002 stays at 'o' because the earlier
  // undo already restored it.
  ws.history.Record("Initialize Multi Bank", ws, Scope::MultiBank());
  EXPECT_EQ(ws.history.RedoName(), "");
  EXPECT_FALSE(ws.history.Redo(ws));
  EXPECT_EQ(ws.sound_banks[0][1], Record('o'));
  // Undoing the multi step leaves Paste A001 as the next step to undo.
  ASSERT_TRUE(ws.history.Undo(ws));
  EXPECT_EQ(ws.history.UndoName(), "Paste A001");
}

TEST(BankHistory, KeepsTheLastStepsUpToItsDepth) {
  Workspace ws = Filled('o');
  const int steps = static_cast<int>(BankHistory::kDepth) + 10;
  ASSERT_GE(BankHistory::kDepth, 20u);
  // Records kDepth + 10 steps, each into multi 0, with the step's number as the fill byte.
  for (int n = 0; n < steps; ++n) {
    ws.history.Record("Paste " + std::to_string(n), ws, Scope::Multi(0));
    ws.multi_bank[0] = Record(static_cast<char>(n));
  }
  int undone = 0;
  while (ws.history.Undo(ws)) ++undone;
  EXPECT_EQ(undone, static_cast<int>(BankHistory::kDepth));
  // Back before the oldest step kept, which the ten older ones had led to.
  EXPECT_EQ(ws.multi_bank[0], Record(static_cast<char>(steps - BankHistory::kDepth - 1)));
  EXPECT_EQ(ws.history.RedoName(), "Paste 10");
}

// For each scope, the test records at all 'o', replaces every slot with 'n', and undoes. It then
// expects 'o' exactly in the slots that scope covers and 'n' everywhere else.
TEST(BankHistory, EachKindOfStepTouchesOnlyItsOwnSlots) {
  struct Case {
    Scope scope;
    bool multi;
  };
  for (const Case c : {Case{Scope::SoundBanks(), false}, Case{Scope::SoundBank(1), false},
                       Case{Scope::Sound(1, 127), false}, Case{Scope::MultiBank(), true},
                       Case{Scope::Multi(127), true}}) {
    SCOPED_TRACE(static_cast<int>(c.scope.kind));
    Workspace ws = Filled('o');
    ws.history.Record("step", ws, c.scope);
    Workspace changed = Filled('n');
    // The whole-bank copies replace every sound and multi slot, both inside the scope and outside
    // it.
    ws.sound_banks = changed.sound_banks;
    ws.multi_bank = changed.multi_bank;

    const auto undone = ws.history.Undo(ws);
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->scope.IsMulti(), c.multi);
    // Tells whether the undone step should have restored a given slot. The phantom kinds are never
    // recorded here, so they restore none of these slots.
    const auto restored = [&](Scope::Kind kind, int bank, int index) {
      switch (c.scope.kind) {
        case Scope::Kind::kSoundBanks: return kind == Scope::Kind::kSound;
        case Scope::Kind::kSoundBank: return kind == Scope::Kind::kSound && bank == c.scope.bank;
        case Scope::Kind::kSound:
          return kind == Scope::Kind::kSound && bank == c.scope.bank && index == c.scope.index;
        case Scope::Kind::kMultiBank: return kind == Scope::Kind::kMulti;
        case Scope::Kind::kMulti: return kind == Scope::Kind::kMulti && index == c.scope.index;
        case Scope::Kind::kPhantomSoundBank:
        case Scope::Kind::kPhantomSound:
        case Scope::Kind::kPhantomMultiBank:
        case Scope::Kind::kPhantomMulti: return false;
      }
      return false;
    };
    for (int bank = 0; bank < kBankCount; ++bank) {
      for (int sound = 0; sound < kSoundsPerBank; ++sound) {
        ASSERT_EQ(ws.sound_banks[bank][sound], Record(restored(Scope::Kind::kSound, bank, sound) ? 'o' : 'n'))
            << bank << "/" << sound;
      }
    }
    for (int multi = 0; multi < kMultiCount; ++multi) {
      ASSERT_EQ(ws.multi_bank[multi], Record(restored(Scope::Kind::kMulti, 0, multi) ? 'o' : 'n')) << multi;
    }
  }
}

TEST(BankHistory, AChangeOfOneSlotIsAStepOnlyWhenItsBytesDiffer) {
  Workspace ws = Filled('o');
  // RecordSoundChange and RecordMultiChange take the slot's new bytes. When those equal what the
  // slot already holds, they return false and record nothing.
  EXPECT_FALSE(ws.history.RecordSoundChange("Receive A003", ws, 0, 2, Record('o')));
  EXPECT_FALSE(ws.history.RecordMultiChange("Receive Multi 003", ws, 2, Record('o')));
  EXPECT_EQ(ws.history.UndoName(), "");

  EXPECT_TRUE(ws.history.RecordSoundChange("Receive A003", ws, 0, 2, Record('n')));
  // As with Record, the test writes the slot itself after the step is recorded.
  ws.sound_banks[0][2] = Record('n');
  EXPECT_TRUE(ws.history.RecordMultiChange("Receive Multi 003", ws, 2, Record('n')));
  ws.multi_bank[2] = Record('n');
  EXPECT_EQ(ws.history.UndoName(), "Receive Multi 003");
  ASSERT_TRUE(ws.history.Undo(ws));
  // Two undos take back both steps, the multi first.
  ASSERT_TRUE(ws.history.Undo(ws));
  EXPECT_EQ(ws.sound_banks[0][2], Record('o'));
  EXPECT_EQ(ws.multi_bank[2], Record('o'));
}

TEST(BankHistory, APhantomChangeKeepsOneSlotOrTheWholeBankWithItsName) {
  Workspace ws;
  PhantomBank& sounds = ws.phantom.sounds[4];
  PhantomBank& multis = ws.phantom.multis[4];
  sounds.entries[7] = Record('o');
  multis.entries[7] = Record('m');
  PhantomBank changed = sounds;
  // A phantom change is given as the whole changed bank. A copy equal to the current bank records
  // nothing.
  EXPECT_FALSE(ws.history.RecordPhantomChange("Paste Phantom 5 A008", ws, false, 4, changed));

  // One slot: the step keeps that slot only; a later change elsewhere stays.
  changed.entries[7] = Record('p');
  // Only entry 7 differs, so the step keeps that slot alone. Undoing it leaves the later change to
  // entry 200 and the multis' entry 7 in place.
  ASSERT_TRUE(ws.history.RecordPhantomChange("Paste Phantom 5 A008", ws, false, 4, changed));
  sounds = changed;
  sounds.entries[200] = Record('x');
  multis.entries[7] = Record('y');
  const auto undone = ws.history.Undo(ws);
  ASSERT_TRUE(undone);
  EXPECT_TRUE(undone->scope.IsPhantom());
  EXPECT_FALSE(undone->scope.IsMulti());
  EXPECT_EQ(undone->scope.bank, 4);
  EXPECT_EQ(sounds.entries[7], Record('o'));
  EXPECT_EQ(sounds.entries[200], Record('x'));
  EXPECT_EQ(multis.entries[7], Record('y'));

  // A new name (a loaded file) with the slots: the whole bank, name and all.
  changed = multis;
  // A new name along with new entries makes the step keep the whole bank, so undo restores the old
  // name and every old entry.
  changed.name = "strings.zml";
  changed.entries.assign(changed.entries.size(), Record('l'));
  ASSERT_TRUE(ws.history.RecordPhantomChange("Load strings.zml into Phantom Multi 5", ws, true, 4, changed));
  const std::string old_name = multis.name;
  multis = changed;
  ASSERT_TRUE(ws.history.Undo(ws));
  EXPECT_EQ(multis.name, old_name);
  EXPECT_EQ(multis.entries[7], Record('y'));
  // Entry 8 was never set, so its coming back empty shows the whole bank was restored.
  EXPECT_TRUE(multis.entries[8].empty());
  ASSERT_TRUE(ws.history.Redo(ws));
  EXPECT_EQ(multis.name, "strings.zml");
  EXPECT_EQ(multis.entries, changed.entries);
  EXPECT_EQ(sounds.entries[7], Record('o')) << "the multis' step leaves the sounds alone";
}

}  // namespace
}  // namespace vexlo
