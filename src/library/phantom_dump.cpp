/*
 * Moves a stored Phantom bank into the working banks as if the instrument had dumped it. It also
 * words the report given once the bulk transfer of such a bank has ended. DumpPhantomBank checks
 * the bank and asks the user. It then joins the header and the bank's records into one image and
 * hands it to the same WorkingBankDumps entry points that a received dump uses.
 */
#include "library/phantom_dump.h"

#include <string>

#include "library/file_commands.h"
#include "library/phantom_ops.h"
#include "midi/sound_under_edit.h"

namespace vexlo {

namespace {

// The header a received bank dump carries before its data.
constexpr const char* kImageHeader = "dupekon";

}  // namespace

bool DumpPhantomBank(Workspace& workspace, RecordKind kind, int number, WorkingBankDumps& dumps,
                     WorkspaceObserver& observer, MessageSink& messages) {
  const bool sounds = kind == RecordKind::kSound;
  const PhantomBank& bank = PhantomBankOf(workspace, kind, number);
  // Both a wrong slot count and any incomplete slot stop the dump before the user is asked.
  if (static_cast<int>(bank.entries.size()) != PhantomSlotCount(kind) || !IsComplete(bank.entries)) {
    messages.ShowMessage(sounds ? kSoundBanksNotComplete : kMultiBankNotComplete);
    return false;
  }
  const std::string what = PhantomBankText(kind, number) + " (" + bank.name + ")";
  const std::string question =
      sounds ? "Dump " + what + " into sound banks A and B? It overwrites the instrument's 256 sounds."
             : "Dump " + what + " into the multi bank? It overwrites the instrument's 128 multis.";
  if (!messages.Ask(question)) return false;
  Bytes image = kImageHeader;
  for (const Bytes& record : bank.entries) image += record;
  const std::string step = "Dump " + PhantomBankText(kind, number);
  if (sounds) {
    // Sounds nobody edited follow their slots, as after a received bank dump.
    const UneditedSounds unedited = FindUneditedSounds(workspace);
    // The history step is recorded while the workspace still holds the banks that are about to be
    // replaced.
    workspace.history.Record(step, workspace, BankHistory::Scope::SoundBanks());
    dumps.OnSoundBanksDump(image);
    FollowSlots(workspace, observer, unedited);
  } else {
    workspace.history.Record(step, workspace, BankHistory::Scope::MultiBank());
    dumps.OnMultiBankDump(image);
  }
  observer.StatusText(sounds ? "Sound banks A and B hold " + what : "The multi bank holds " + what);
  return true;
}

std::string DumpBankEndText(const SentCheck* check, int records) {
  if (check == nullptr) {
    return "The bank has been sent to the instrument, not verified (Verify in the bulk transfer window fetches it "
           "back).";
  }
  if (check->AllSame()) {
    const std::string n = std::to_string(records);
    return "The bank has been sent to the instrument and verified: " + n + " of " + n + " records.";
  }
  // An empty Error() means the check ran to the end and found records that differ; otherwise the
  // check stopped for the reason it gives.
  std::string text = check->Error().empty() ? "The bank did not arrive whole: "
                                             : "The bank is not proven to have arrived: ";
  text += check->Summary() + ".";
  if (!check->Unproven().empty()) text += " Send Again in the bulk transfer window sends those records again.";
  return text;
}

}  // namespace vexlo
