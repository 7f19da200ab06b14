#include "midi/incoming_handler.h"

#include <algorithm>
#include <optional>

#include "core/edit_mode.h"
#include "core/sysex_checksum.h"
#include "core/texts.h"
#include "midi/messages.h"
#include "midi/recognition.h"
#include "midi/sound_under_edit.h"
#include "midi/sound_rename.h"
#include "multi/edit_multi.h"

namespace vexlo {

namespace {

constexpr std::size_t kOneRecordLength = msg::kDumpHeaderLength + kRecordSize;
constexpr std::size_t kBankImageLength = msg::kDumpHeaderLength + kSoundBanksLength;

// Byte k of a message, counted from 1.
int At(const Bytes& message, std::size_t k) { return ByteAt(message, k - 1); }

// The caption the MIDI setup window shows for an identity reply, or nothing
// when the reply is too short to hold the version.
std::optional<std::string> IdentityCaptionText(const Bytes& message) {
  if (message.size() < 13) return std::nullopt;
  // An unknown model byte leaves the model text empty; the version still shows.
  std::string model;
  switch (At(message, 8)) {
    case 0: model = "MW II"; break;
    case 1: model = "MW IIXT"; break;
    case 2: model = "MW XT"; break;
    default: break;
  }
  return "MicroWave Rom Software Version " + model + " / " + message.substr(9, 4);
}

// What a received dump brought, for the sound library: each record with the
// place on the instrument it came from.
SeenRecord FromInstrument(RecordKind kind, Bytes record, std::string place) {
  return {kind, std::move(record), OriginKind::kInstrument, std::move(place)};
}

constexpr const char* kEditBufferPlace = "Edit Buffer";

// The records of a bank dump, each at its slot: "A001" .. "B128", "Multi 001" .. "Multi 128".
std::vector<SeenRecord> DumpedRecords(RecordKind kind, const Bytes& message, int count) {
  std::vector<SeenRecord> seen;
  seen.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    const std::string place = kind == RecordKind::kSound ? BankRowText(k / kSoundsPerBank, k % kSoundsPerBank)
                                                          : MultiSlotText(k);
    seen.push_back(FromInstrument(kind, message.substr(msg::kDumpHeaderLength + k * kRecordSize, kRecordSize), place));
  }
  return seen;
}

}  // namespace

bool StoreReceivedSound(Workspace& workspace, WorkspaceObserver& observer, const Bytes& message) {
  if (message.size() < kOneRecordLength) return false;
  const int bank = workspace.current_bank;
  const int sound = workspace.current_sound;
  const int instrument = workspace.current_instrument;
  const Bytes record = message.substr(msg::kDumpHeaderLength, kRecordSize);
  if (PackEditSound(workspace.edit_sounds, instrument) == record) {
    // The sound under edit itself is stored: it stays, and now comes from the slot.
    workspace.origins[instrument] = SoundOrigin::Slot(bank, sound);
  } else {
    // Taken before the slot changes, so that edits of the slot's old sound are kept as a step.
    TakeSoundUnderEdit(workspace, instrument, record, SoundOrigin::Slot(bank, sound));
  }
  WriteSlot(workspace, observer, bank, sound, record);
  ShowSoundUnderEdit(workspace, observer, instrument);
  return true;
}

bool StoreReceivedMulti(Workspace& workspace, WorkspaceObserver& observer, const Bytes& message) {
  if (message.size() < kOneRecordLength) return false;
  Bytes& record = workspace.multi_bank[workspace.current_multi];
  record = message.substr(msg::kDumpHeaderLength, kRecordSize);
  UnpackMulti(record, workspace.edit_multi);
  ShowMultiUnderEdit(workspace, observer);
  return true;
}

IncomingHandler::IncomingHandler(Workspace& workspace, WorkspaceObserver& observer, BankDumpSink& banks,
                                 WaveDumpSink& waves)
    : workspace_(workspace), observer_(observer), banks_(banks), waves_(waves) {}

void IncomingHandler::HandleSysex(const std::vector<Bytes>& drained) {
  for (const Bytes& message : drained) {
    // A channel message holds no SysEx; taken by its fifth byte, a run of
    // notes or controllers would land in the banks as a dump.
    if (ByteAt(message, 0) != 0xF0) continue;
    if (std::any_of(takers_.begin(), takers_.end(), [&](AnswerTaker* taker) { return taker->TakeAnswer(message); })) {
      continue;
    }
    if (!workspace_.off_line) Dispatch(message);
  }
}

void IncomingHandler::Dispatch(const Bytes& message) {
  switch (RecognizeMessage(message)) {
    case MessageKind::kSoundDump: OnSoundDump(message); break;
    case MessageKind::kMultiDump: OnMultiDump(message); break;
    case MessageKind::kWaveDump: waves_.OnWaveDump(message); break;
    case MessageKind::kWavetableDump: waves_.OnWavetableDump(message); break;
    case MessageKind::kGlobalDump: OnGlobalDump(message); break;
    case MessageKind::kModeChange: OnModeChange(message); break;
    case MessageKind::kSoundParameterChange: OnSoundParameterChange(message); break;
    case MessageKind::kIdentityReply: OnIdentityReply(message); break;
    case MessageKind::kDropped: break;
  }
}

void IncomingHandler::OnSoundDump(const Bytes& message) {
  const int location = At(message, 6);
  if (location == msg::kBankA || location == msg::kBankB) {
    if (message.size() < kOneRecordLength || At(message, 7) >= kSoundsPerBank) return;
    const int sound = At(message, 7);
    if (workspace_.awaited_slot == location * kSoundsPerBank + sound) workspace_.awaited_slot = -1;
    const Bytes answer = KeepRenamedName(workspace_, observer_, location, sound, message);
    Bytes record = answer.substr(msg::kDumpHeaderLength, kRecordSize);
    TakeSlotFromInstrument(workspace_, observer_, location, sound, record);
    observer_.RecordsSeen({FromInstrument(RecordKind::kSound, std::move(record), BankRowText(location, sound))});
  } else if (location == msg::kEditBuffer) {
    // Only a Get Data asks for the edit buffer; grid clicks ask for bank locations.
    if (message.size() < kOneRecordLength) return;
    const Bytes record = message.substr(msg::kDumpHeaderLength, kRecordSize);
    const int instrument = workspace_.current_instrument;
    TakeSoundUnderEdit(workspace_, instrument, record,
                       SoundOrigin::Slot(workspace_.current_bank, workspace_.current_sound));
    ShowSoundUnderEdit(workspace_, observer_, instrument);
    observer_.StatusText("Received the sound under edit " + StatusName(SoundName(record)));
    observer_.RecordsSeen({FromInstrument(RecordKind::kSound, record, kEditBufferPlace)});
  } else if (location == msg::kAll) {
    // A cut-off bank dump would leave the banks and the working file half filled.
    if (message.size() < kBankImageLength) return;
    const UneditedSounds unedited = FindUneditedSounds(workspace_);
    workspace_.history.Record("Receive Sound Banks", workspace_, BankHistory::Scope::SoundBanks());
    banks_.OnSoundBanksDump(message);
    FollowSlots(workspace_, observer_, unedited);
    observer_.StatusText("Received both sound banks (256 sounds)");
    observer_.RecordsSeen(DumpedRecords(RecordKind::kSound, message, kBankCount * kSoundsPerBank));
  }
}

void IncomingHandler::OnMultiDump(const Bytes& message) {
  const int location = At(message, 6);
  if (location == msg::kMultiLocation) {
    if (message.size() < kOneRecordLength || At(message, 7) >= kMultiCount) return;
    // Left where its edits were made, before CurrentMulti moves.
    LeaveMultiUnderEdit(workspace_);
    workspace_.current_multi = At(message, 7);
    RecordMultiDump(message);
    StoreReceivedMulti(workspace_, observer_, message);
    observer_.RecordsSeen({FromInstrument(RecordKind::kMulti, workspace_.multi_bank[workspace_.current_multi],
                                          MultiSlotText(workspace_.current_multi))});
  } else if (location == msg::kEditBuffer) {
    if (message.size() < kOneRecordLength) return;
    LeaveMultiUnderEdit(workspace_);
    RecordMultiDump(message);
    StoreReceivedMulti(workspace_, observer_, message);
    const int multi = workspace_.current_multi;
    observer_.StatusText("Received multi " + NumberTexts()[multi] + " " +
                         StatusName(MultiName(workspace_.multi_bank[multi])));
    observer_.RecordsSeen({FromInstrument(RecordKind::kMulti, workspace_.multi_bank[multi], kEditBufferPlace)});
  } else if (location == msg::kAll) {
    if (message.size() < msg::kDumpHeaderLength + kMultiBankLength) return;
    workspace_.history.Record("Receive Multi Bank", workspace_, BankHistory::Scope::MultiBank());
    banks_.OnMultiBankDump(message);
    observer_.StatusText("Received multi bank (128 multis)");
    observer_.RecordsSeen(DumpedRecords(RecordKind::kMulti, message, kMultiCount));
  }
}

void IncomingHandler::RecordMultiDump(const Bytes& message) {
  const int multi = workspace_.current_multi;
  workspace_.history.RecordMultiChange("Receive Multi " + NumberTexts()[multi], workspace_, multi,
                                       message.substr(msg::kDumpHeaderLength, kRecordSize));
}

void IncomingHandler::OnGlobalDump(const Bytes& message) {
  // Global value j is byte 6 + j; the checksum of the 32 values follows them.
  if (SysexChecksum(std::string_view(message).substr(5, 32)) != At(message, 38)) return;
  const int channel_value = At(message, 6 + 4);
  const int device_value = At(message, 6 + 6);
  // Value 1 is OMNI (channel 0), 2..17 are channels 1..16. A larger value
  // would carry into the status nibble of every channel message sent.
  if (channel_value <= 17) workspace_.settings.global_channel = std::max(0, channel_value - 2);
  // The device byte goes into every message; it must stay a data byte.
  if (device_value <= 127) workspace_.settings.device_id = device_value;
  observer_.GlobalDumpReceived(message);
}

void IncomingHandler::OnModeChange(const Bytes& message) {
  const int mode = At(message, 6);
  if (mode != kSoundMode && mode != kMultiMode) return;
  workspace_.settings.edit_mode = mode;
  if (mode == kSoundMode) workspace_.current_instrument = 0;
  observer_.ModeChangeReceived(mode);
}

void IncomingHandler::OnSoundParameterChange(const Bytes& message) {
  const int instrument = At(message, 6);
  const int low = At(message, 8);
  const int parameter = At(message, 7) * 128 + low;
  const int value = At(message, 9);
  if (instrument >= kInstrumentCount || low > 127 || parameter >= kParameterCount || value > 127) return;
  workspace_.edit_sounds[parameter][instrument] = static_cast<std::int16_t>(value);
  observer_.ParameterChanged(parameter, instrument);
}

void IncomingHandler::OnIdentityReply(const Bytes& message) {
  if (const auto caption = IdentityCaptionText(message)) observer_.IdentityCaption(*caption);
}

}  // namespace vexlo
