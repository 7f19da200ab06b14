#include "library/phantom_dump.h"

#include "core/sound_record.h"
#include "library/file_commands.h"
#include "library/phantom_ops.h"
#include "midi/write_ops.h"
#include "multi/multi_record.h"

namespace vexlo {

namespace {

// The header a received bank dump carries before its data.
constexpr const char* kImageHeader = "dupekon";

}  // namespace

bool PhantomDump::Start(RecordKind kind, const std::vector<Bytes>& bank, Workspace& workspace,
                        WorkingBankDumps& dumps, WorkspaceObserver& observer, MessageSink& messages) {
  const bool sounds = kind == RecordKind::kSound;
  if (static_cast<int>(bank.size()) != PhantomSlotCount(kind) || !IsComplete(bank)) {
    messages.ShowMessage(sounds ? kSoundBanksNotComplete : kMultiBankNotComplete);
    return false;
  }
  Bytes image = kImageHeader;
  for (const Bytes& record : bank) image += record;
  if (sounds) {
    workspace.history.Record("Dump Phantom Bank", workspace, BankHistory::Scope::SoundBanks());
    dumps.OnSoundBanksDump(image);
  } else {
    workspace.history.Record("Dump Phantom Bank", workspace, BankHistory::Scope::MultiBank());
    dumps.OnMultiBankDump(image);
  }
  kind_ = kind;
  records_ = bank;
  tick_ = 0;
  status_.clear();
  observer.StatusText(sounds ? "Sending the Phantom bank to sound banks A and B" : "Sending the Phantom bank to the multi bank");
  return true;
}

int PhantomDump::Total() const { return kind_ == RecordKind::kSound ? kBankCount * (kSoundsPerBank + 1) : kMultiCount; }

bool PhantomDump::Tick(const Workspace& workspace, MidiOutput& output) {
  if (!Running()) return false;
  const int tick = tick_++;
  if (kind_ == RecordKind::kMulti) {
    if (tick >= kPhantomMultiSlots) {
      Stop();
      return false;
    }
    WriteMulti(workspace, output, records_[tick], tick);
    status_ = "Sending Multi:" + std::to_string(tick) + " / " + MultiName(records_[tick]);
    return true;
  }
  // Each bank takes 128 ticks that send and one that only moves on.
  const int bank = tick / (kSoundsPerBank + 1);
  const int number = tick % (kSoundsPerBank + 1);
  if (bank >= kBankCount) {
    Stop();
    return false;
  }
  if (number == kSoundsPerBank) return true;
  const Bytes& record = records_[bank * kSoundsPerBank + number];
  WriteSound(workspace, output, record, bank, number);
  status_ = "Sending Bn:" + std::to_string(bank) + " Snd:" + std::to_string(number) + " / " + SoundName(record);
  return true;
}

}  // namespace vexlo
