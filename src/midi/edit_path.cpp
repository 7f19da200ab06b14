/*
 * Carries each edit, grid click, store, Undo and Redo into the workspace, the history, the
 * observers and the MIDI output, in that order. Each change is written into edit_sounds or
 * edit_multi first, then recorded as a history step, then shown, then sent. A step joins the one
 * before it when it comes within kJoinedChanges of the previous change (one last_change_ shared by
 * sounds and multi values), unless an open Group suppresses steps. comparing_ is true while the
 * instrument plays the origin record; any edit, store, listen or undo clears it, and EndCompare
 * resends the edited sound.
 */
#include "midi/edit_path.h"

#include "core/edit_mode.h"
#include "core/texts.h"
#include "midi/incoming_handler.h"
#include "midi/messages.h"
#include "midi/sound_under_edit.h"
#include "multi/edit_multi.h"
#include "multi/multi_ops.h"

namespace vexlo {

EditPath::EditPath(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer, ReplyTimer& answer_timer)
    : workspace_(workspace), output_(output), observer_(observer), answer_timer_(answer_timer) {}

// EndCompare comes first, so the instrument is back on the edited sound before this one parameter
// change reaches it.
std::string EditPath::SendParameter(int p, int v) {
  EndCompare();
  const int instrument = workspace_.current_instrument;
  std::int16_t& value = workspace_.edit_sounds[p][instrument];
  const std::int16_t before = value;
  value = static_cast<std::int16_t>(v);
  if (groups_ == 0) {
    const Clock::time_point now = now_();
    // The last argument is the join flag. Changes at 0 s, 0.4 s and 1.6 s: the second joins, and
    // the third (1.2 s after the second) starts a new step. last_change_ moves on every change, so
    // a long drag keeps joining as long as its gaps stay short.
    workspace_.history.RecordParameter(workspace_, instrument, p, before, now - last_change_ < kJoinedChanges);
    last_change_ = now;
  }
  workspace_.last_parameter = p;
  std::string status = ParameterStatusText(workspace_.tables, p, v);
  observer_.StatusText(status);
  observer_.StatusTextB("");
  output_.SendSysex(msg::SoundParameterChange(workspace_.settings.device_id, instrument, p, v));
  observer_.ParameterChanged(p, instrument);
  return status;
}

// SetMultiValue comes first because SendMultiParameter stores nothing.
void EditPath::SendMultiValue(int instrument, int index, int v) {
  SetMultiValue(instrument, index, v);
  SendMultiParameter(workspace_, output_, instrument, index, v);
}

// The value is stored before the step is recorded, and the old value goes to the history as
// `before`. The lambda lets the history name the step from the old and new values.
void EditPath::SetMultiValue(int instrument, int index, int v) {
  const BankHistory::MultiValue at{instrument, index, MultiValueByte(instrument, index)};
  std::int16_t& value = workspace_.edit_multi[at.at];
  const std::int16_t before = value;
  value = static_cast<std::int16_t>(v);
  if (multi_groups_ == 0) {
    const Clock::time_point now = now_();
    const auto name = [&](int from, int to) { return MultiValueStepName(instrument, index, from, to); };
    workspace_.history.RecordMultiValue(workspace_, at, before, now - last_change_ < kJoinedChanges, name);
    last_change_ = now;
  }
  observer_.StatusText(MultiParameterStatusText(instrument, index, v));
  observer_.StatusTextB("");
  observer_.MultiParameterChanged(instrument, index);
}

void EditPath::SendSoundUnderEdit() {
  const int instrument = workspace_.current_instrument;
  SendSound(instrument, PackEditSound(workspace_.edit_sounds, instrument));
}

// In Multi mode the record goes to the instrument's own sound (location kInstrument, number
// `instrument`). Otherwise it goes to the edit buffer, number 0.
void EditPath::SendSound(int instrument, const Bytes& record) {
  const int dev = workspace_.settings.device_id;
  output_.SendSysex(InMultiMode(workspace_) ? msg::SoundDump(dev, msg::kInstrument, instrument, record)
                                                : msg::SoundDump(dev, msg::kEditBuffer, 0, record));
}

// comparing_ is cleared without a resend because SendSoundUnderEdit follows. When
// TakeSoundUnderEdit refuses the record, nothing is shown or sent.
bool EditPath::Listen(const Bytes& record, const SoundOrigin& origin) {
  comparing_ = false;
  const int instrument = workspace_.current_instrument;
  if (!TakeSoundUnderEdit(workspace_, instrument, record, origin)) return false;
  ShowSoundUnderEdit(workspace_, observer_, instrument);
  SendSoundUnderEdit();
  return true;
}

// The history step is recorded before UnpackSound, so it holds the sound as it was before the
// replacement.
bool EditPath::EditWhole(const std::string& what, const Bytes& record) {
  if (!IsWholeRecord(record)) return false;
  comparing_ = false;
  const int instrument = workspace_.current_instrument;
  workspace_.history.RecordSoundUnderEdit(what, workspace_, instrument);
  UnpackSound(record, workspace_.edit_sounds, instrument);
  ShowSoundUnderEdit(workspace_, observer_, instrument);
  SendSoundUnderEdit();
  return true;
}

// Only the outermost group records the snapshot. Nested groups only raise the count, and each
// Group's destructor lowers it again.
EditPath::Group EditPath::BeginGroup(const std::string& what) {
  if (groups_ == 0) workspace_.history.RecordSoundUnderEdit(what, workspace_, workspace_.current_instrument);
  ++groups_;
  return Group(groups_);
}

EditPath::Group EditPath::BeginMultiGroup(const std::string& what) {
  if (multi_groups_ == 0) workspace_.history.RecordMultiUnderEdit(what, workspace_);
  ++multi_groups_;
  return Group(multi_groups_);
}

void EditPath::StoreSoundUnderEdit() {
  comparing_ = false;
  StoreSound(workspace_.current_instrument, workspace_.current_bank, workspace_.current_sound);
  SendSoundUnderEdit();
}

// The history step is recorded before WriteSlot, so Undo can restore the slot's old record. The
// new origin makes Revert and Compare use this slot from now on.
void EditPath::StoreSound(int instrument, int bank, int sound) {
  const Bytes record = PackEditSound(workspace_.edit_sounds, instrument);
  const std::string where = BankRowText(bank, sound);
  workspace_.history.RecordSoundChange("Store in " + where, workspace_, bank, sound, record);
  WriteSlot(workspace_, observer_, bank, sound, record);
  workspace_.origins[instrument] = SoundOrigin::Slot(bank, sound);
  ShowSoundUnderEdit(workspace_, observer_, instrument);
  observer_.StatusText("Stored " + StatusName(SoundName(record)) + " in " + where);
}

bool EditPath::Revert() {
  const int instrument = workspace_.current_instrument;
  const Bytes& origin = OriginRecord(workspace_, instrument);
  // There is nothing to revert when the origin holds no whole record or the sound under edit is
  // unchanged.
  if (!IsWholeRecord(origin) || !SoundEdited(workspace_, instrument)) return false;
  return EditWhole("Revert to Stored Sound", Bytes(origin));
}

// Only the origin record is sent; edit_sounds stays as it is, so ending Compare can resend the
// edit.
bool EditPath::ToggleCompare() {
  if (comparing_) {
    EndCompare();
    return false;
  }
  const int instrument = workspace_.current_instrument;
  const Bytes& origin = OriginRecord(workspace_, instrument);
  if (!IsWholeRecord(origin) || !SoundEdited(workspace_, instrument)) return false;
  SendSound(instrument, origin);
  comparing_ = true;
  return true;
}

void EditPath::EndCompare() {
  if (!comparing_) return;
  comparing_ = false;
  SendSoundUnderEdit();
}

std::optional<BankHistory::Applied> EditPath::Undo() { return Send(workspace_.history.Undo(workspace_)); }

std::optional<BankHistory::Applied> EditPath::Redo() { return Send(workspace_.history.Redo(workspace_)); }

// Bank steps (kSlots, kOutside) send nothing. The other kinds resend exactly what the step
// restored: a single parameter, the whole sound, one multi value or the whole multi.
std::optional<BankHistory::Applied> EditPath::Send(std::optional<BankHistory::Applied> applied) {
  if (!applied) return applied;
  // The next change of the same parameter is a step of its own.
  last_change_ = {};
  const int i = applied->instrument;
  switch (applied->kind) {
    case BankHistory::Applied::Kind::kSlots:
    case BankHistory::Applied::Kind::kOutside: break;
    case BankHistory::Applied::Kind::kParameter: {
      const int p = applied->parameter;
      comparing_ = false;
      output_.SendSysex(
          msg::SoundParameterChange(workspace_.settings.device_id, i, p, workspace_.edit_sounds[p][i]));
      observer_.ParameterChanged(p, i);
      break;
    }
    case BankHistory::Applied::Kind::kSoundUnderEdit:
      comparing_ = false;
      SendSound(i, PackEditSound(workspace_.edit_sounds, i));
      ShowSoundUnderEdit(workspace_, observer_, i);
      break;
    case BankHistory::Applied::Kind::kMultiValue: {
      const int index = applied->parameter;
      SendMultiParameter(workspace_, output_, i, index, workspace_.edit_multi[MultiValueByte(i, index)]);
      observer_.MultiParameterChanged(i, index);
      break;
    }
    case BankHistory::Applied::Kind::kMultiUnderEdit:
      SendMultiToEditBuffer(workspace_, output_, MultiUnderEdit(workspace_));
      ShowMultiUnderEdit(workspace_, observer_);
      break;
  }
  return applied;
}

void EditPath::SelectSound(int bank, int row) {
  // These checks come before anything else, so an ignored click sends nothing and leaves the
  // current location where it was.
  if (workspace_.refreshing || bank < 0 || bank >= kBankCount || row < 0 || row >= kSoundsPerBank) return;
  const int channel = workspace_.settings.global_channel;
  const bool multi_mode = InMultiMode(workspace_);
  const bool off_line = workspace_.off_line;
  const int instrument = workspace_.current_instrument;
  comparing_ = false;

  // In Sound mode the selection goes out as bank select (controller 0x20) and a program change on
  // the global channel; for channel 2, bank 1, row 5 that is B2 20 01, then C2 05 00. In Multi
  // mode the MultiParameterChange messages at the end do this instead.
  if (!multi_mode && !off_line) {
    output_.SendChannel(0xB0 + channel, 0x20, bank);
    output_.SendChannel(0xC0 + channel, row, 0);
  }
  // The stored record shows at once; the instrument's own answer may still
  // change the slot. Taken before the location moves, so that a step keeping
  // edits being left keeps the location they were made at.
  // A slot that holds nothing yet shows the initial sound until the answer.
  const Bytes& stored = workspace_.sound_banks[bank][row];
  TakeSoundUnderEdit(workspace_, instrument, IsWholeRecord(stored) ? stored : InitSound(),
                     SoundOrigin::Slot(bank, row));
  workspace_.current_sound = row;
  workspace_.current_bank = bank;
  if (multi_mode) {
    workspace_.edit_multi[MultiInstrumentByte(instrument, kInstBank)] = static_cast<std::int16_t>(bank);
    workspace_.edit_multi[MultiInstrumentByte(instrument, kInstSound)] = static_cast<std::int16_t>(row);
  }
  ShowSoundUnderEdit(workspace_, observer_, instrument);
  if (!off_line) {
    // The awaited slot is encoded as bank × kSoundsPerBank + row; AnswerTimedOut splits it back
    // with / and %.
    workspace_.awaited_slot = bank * kSoundsPerBank + row;
    output_.SendSysex(msg::SoundRequest(workspace_.settings.device_id, bank, row));
    answer_timer_.Start(kAnswerMilliseconds);
  }

  if (!multi_mode) return;
  const std::string panel = InstrumentPanelText(bank, row, SoundName(stored));
  observer_.InstrumentSoundChosen(instrument, panel, InstrumentMenuText(instrument, panel));
  if (off_line) return;
  const int dev = workspace_.settings.device_id;
  output_.SendSysex(msg::MultiParameterChange(dev, instrument, kInstBank, bank));
  output_.SendSysex(msg::MultiParameterChange(dev, instrument, kInstSound, row));
}

// A slot below 0 means no answer is awaited, or the answer has already come and reset it to −1.
void EditPath::AnswerTimedOut() {
  const int slot = workspace_.awaited_slot;
  if (slot < 0) return;
  workspace_.awaited_slot = -1;
  observer_.StatusText(BankRowText(slot / kSoundsPerBank, slot % kSoundsPerBank) +
                       ": the instrument did not answer; the stored sound is shown");
}

Bytes EditPath::InitSoundDump(bool store_into_current_location) {
  // The dump is built with device 0 whatever device_id is set; StoreReceivedSound takes the record
  // from the dump after its header.
  Bytes dump = msg::SoundDump(0, msg::kEditBuffer, 0, InitSound());
  if (store_into_current_location) StoreReceivedSound(workspace_, observer_, dump);
  return dump;
}

void SendMultiParameter(const Workspace& workspace, MidiOutput& output, int instrument, int index, int value) {
  output.SendSysex(msg::MultiParameterChange(workspace.settings.device_id, instrument, index, value));
}

// A record that is not whole sends nothing and returns false.
bool SendMultiToEditBuffer(const Workspace& workspace, MidiOutput& output, const Bytes& record) {
  if (!IsWholeRecord(record)) return false;
  output.SendSysex(msg::MultiDump(workspace.settings.device_id, msg::kEditBuffer, 0, record));
  return true;
}

}  // namespace vexlo
