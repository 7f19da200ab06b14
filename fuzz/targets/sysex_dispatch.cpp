#include <filesystem>
#include <string>
#include <system_error>

#include "core/parameter_table.h"
#include "core/sound_panel_texts.h"
#include "core/workspace.h"
#include "core/workspace_observer.h"
#include "fresh_workspace.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"
#include "library/bank_files.h"
#include "library/librarian_ops.h"
#include "library/working_banks.h"
#include "midi/incoming_handler.h"
#include "midi/message_decoder.h"
#include "midi/ports/receive_queue.h"
#include "midi/ports/recording_output.h"
#include "multi/multi_record.h"
#include "waves/wave_codec.h"
#include "waves/wave_library.h"

namespace vexlo::fuzz {

namespace {

// What the windows read back from the model after each notice, without the
// windows: the names of the grids, the parameter texts, the return to Sound
// mode that takes up the current location's sound again.
class FollowUp : public WorkspaceObserver, public WaveLibraryListener {
 public:
  FollowUp(Workspace& workspace, WaveLibrary& waves) : ws_(workspace), waves_(waves) {}

  void SoundStored(const StoredSound& stored) override { Keep(SoundName(ws_.sound_banks[stored.bank][stored.sound])); }
  void BanksInstalled() override {
    for (const SoundBank& bank : ws_.sound_banks) {
      for (const Bytes& record : bank) Keep(SoundName(record));
    }
  }
  void ParameterChanged(int p, int instrument) override {
    const int value = ws_.edit_sounds[p][instrument];
    Keep(ParameterStatusText(ws_.tables, p, value));
    Keep(SoundPanelValueText(ws_.tables, p, value));
  }
  void MultiStored(const StoredMulti& stored) override { Keep(MultiName(ws_.multi_bank[stored.multi])); }
  void MultiBankInstalled() override {
    for (const Bytes& record : ws_.multi_bank) Keep(MultiName(record));
  }
  void ModeChangeReceived(int mode) override {
    // Back to Sound mode: the sound under edit is the current location's again.
    if (mode == 0 && shown_mode_ == 1) TakeUpCurrentSound(ws_, *this);
    shown_mode_ = mode;
  }
  void GlobalDumpReceived(const Bytes& message) override { Keep(message.substr(6, 32)); }
  void StatusText(const std::string& text) override { Keep(text); }

  void WaveStored(int wave) override { ReadWaveSamples(waves_.stores.Wave(wave)); }
  void TableStored(int table, bool /*show*/) override {
    TableSteps steps;
    if (!ReadTableSteps(waves_.stores.Table(table), steps)) return;
    for (const int step : steps) {
      if (IsStoredWave(step)) ReadWaveSamples(waves_.stores.Wave(step));
    }
  }

  std::size_t kept = 0;

 private:
  // Touches every byte of a text a window would show.
  void Keep(const std::string& text) {
    for (const char c : text) kept += static_cast<unsigned char>(c);
  }

  Workspace& ws_;
  WaveLibrary& waves_;
  int shown_mode_ = 0;
};

class ManualTimer : public ReplyTimer {
 public:
  void Start(int) override {}
  void Stop() override {}
};

// What every step leaves valid: a location the grids show, a device number
// and a channel that keep every message sent valid.
void CheckLocation(const Workspace& ws) {
  Require(ws.current_bank >= 0 && ws.current_bank < kBankCount, "current bank A or B");
  Require(ws.current_sound >= 0 && ws.current_sound < kSoundsPerBank, "current sound 0..127");
  Require(ws.current_multi >= 0 && ws.current_multi < kMultiCount, "current multi 0..127");
  Require(ws.current_instrument >= 0 && ws.current_instrument < kInstrumentCount, "current instrument 0..7");
  Require(ws.EditMode() == 0 || ws.EditMode() == 1, "Sound or Multi mode");
  Require(ws.EditMode() == 1 || ws.current_instrument == 0, "instrument 0 in Sound mode");
  Require(ws.settings.device_id >= 0 && ws.settings.device_id <= 127, "device number a data byte");
  Require(ws.settings.global_channel >= 0 && ws.settings.global_channel <= 15, "global channel 0..15");
}

// A working file, when a dump wrote one, is whole.
void CheckWorkingFile(const std::filesystem::path& file, std::uintmax_t length) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  Require(error || size == length, "a working file is whole");
}

// What the whole input leaves valid: every record and working file whole.
void CheckRecords(const Workspace& ws) {
  for (const SoundBank& bank : ws.sound_banks) {
    for (const Bytes& record : bank) Require(IsWholeRecord(record), "whole sound records");
  }
  for (const Bytes& record : ws.multi_bank) Require(IsWholeRecord(record), "whole multi records");
  CheckWorkingFile(ws.data_dir / kWorkingSoundFile, kSoundBanksLength);
  CheckWorkingFile(ws.data_dir / kWorkingMultiFile, kMultiBankLength);
}

// A step taken back and brought again leaves the banks and the sounds under edit as they were.
void UndoThenRedo(Workspace& ws, EditPath& edit_path, WorkspaceObserver& observer) {
  const SoundBanks sounds = ws.sound_banks;
  const MultiBank multis = ws.multi_bank;
  const EditSounds under_edit = ws.edit_sounds;
  if (!UndoStep(ws, edit_path, observer)) return;
  Require(RedoStep(ws, edit_path, observer), "an undone step can be redone");
  Require(ws.sound_banks == sounds && ws.multi_bank == multis, "undo and redo give the banks back");
  Require(ws.edit_sounds == under_edit, "undo and redo give the sounds under edit back");
}

// The program's own steps between the pieces that arrive.
void Act(int action, ReceiveQueue& queue, Workspace& ws, EditPath& edit_path, FollowUp& follow_up,
         WaveLibrary& waves) {
  switch (action) {
    case 0: queue.SetEnabled(false); break;  // a file dialog opens
    case 1: queue.SetEnabled(true); break;
    case 2: queue.Reset(); break;  // the port was closed
    case 3: ws.off_line = !ws.off_line; break;
    case 4: UndoStep(ws, edit_path, follow_up); break;
    case 5: RedoStep(ws, edit_path, follow_up); break;
    case 6: waves.SetMode(WaveSequence::kAllWaves); waves.StartReceive(); break;
    case 7: waves.SetMode(WaveSequence::kUserTables); waves.StartReceive(); break;
    case 8: waves.ReplyTimedOut(); break;
    case 9: waves.SetMode(WaveSequence::kNone); break;
    case 10: UndoThenRedo(ws, edit_path, follow_up); break;
    case 11: edit_path.SelectSound(ws.current_bank ^ 1, (ws.current_sound + 1) % kSoundsPerBank); break;
    case 12: edit_path.SendParameter(ws.current_sound % kParameterCount, ws.current_bank + 1); break;
    case 13: edit_path.AnswerTimedOut(); break;
    default: break;
  }
}

}  // namespace

// The input is a list of steps, each led by one byte: below 0x80 a piece of
// 1..128 bytes follows; 0x80..0xBF and the next byte give a piece of up to
// 16384 bytes; from 0xC0 the low bits choose one of the program's own steps.
void SysexDispatch(std::string_view data) {
  Workspace& ws = FreshWorkspace();

  RecordingOutput output;
  ManualTimer timer;
  WaveLibrary waves(ws, output, timer);
  FollowUp follow_up(ws, waves);
  waves.AddListener(&follow_up);
  WorkingBankDumps bank_dumps(ws, follow_up);
  IncomingHandler incoming(ws, follow_up, bank_dumps, waves);
  EditPath edit_path(ws, output, follow_up, timer);
  ReceiveQueue queue;
  // The MIDI monitor's view of the same bytes: every message and every run
  // thrown away has a meaning.
  const MessageTap monitor = [](const Bytes& bytes) {
    Require(!bytes.empty() && !DecodeMessage(bytes).text.empty(), "the monitor says what every message means");
  };

  FuzzInput in(data);
  while (!in.Empty()) {
    const int lead = in.Byte();
    if (lead >= 0xC0) {
      Act(lead & 0x3F, queue, ws, edit_path, follow_up, waves);
    } else {
      const std::size_t length = lead < 0x80 ? lead + 1 : (((lead & 0x3F) << 8) | in.Byte()) + 1;
      if (queue.Receive(Bytes(in.Take(length)), monitor)) incoming.HandleSysex(queue.Drain());
    }
    CheckLocation(ws);
  }
  CheckRecords(ws);
  waves.RemoveListener(&follow_up);
}

}  // namespace vexlo::fuzz
