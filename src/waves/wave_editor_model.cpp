/*
 * Keeps the editor's wave, table and current step, and connects them to the WaveLibrary stores and
 * sends and to the EditPath parameter sends. Choosing a wave writes it into the current step, and
 * every table change passes through TableChanged, which sends the user table when auto_table_ is
 * on. The copy buffers and templates hold full dump messages that are read back through the codec.
 * Each StartAutoSend needs a later EndAutoSend, which returns to the user wave saved in
 * auto_return_.
 */
#include "waves/wave_editor_model.h"

#include <algorithm>

#include "core/parameter_numbers.h"

namespace vexlo {

WaveEditorModel::WaveEditorModel(Workspace& workspace, EditPath& edit_path, WaveLibrary& waves)
    : workspace_(workspace), edit_path_(edit_path), waves_(waves) {
  // The wave starts flat and every step starts empty, rather than zero-filled, until something is
  // chosen or shown.
  wave_.fill(kFlatSample);
  table_.fill(kEmptyStep);
}

int WaveEditorModel::CurrentWavetable() const {
  // A stored value of 200 works on table 127.
  return std::clamp<int>(workspace_.edit_sounds[param::kWavetable][workspace_.current_instrument], 0,
                         kWavetableCount - 1);
}

bool WaveEditorModel::ChooseWavetable(int table) {
  edit_path_.SendParameter(param::kWavetable, table);
  // The request only goes out here; the instrument's answer reaches the stores later through
  // WaveLibrary::OnWavetableDump.
  if (!workspace_.off_line) waves_.RequestWavetable(table);
  if (table >= kFirstUserWavetable) table_place_ = table - kFirstUserWavetable;
  // Decided from the slot as it is now; the instrument's answer follows.
  const Bytes& slot = waves_.stores.Table(table);
  const bool known = !IsBlankSlot(slot);
  if (known) ShowTable(slot);
  return known;
}

bool WaveEditorModel::ShowTable(const Bytes& message) { return ReadTableSteps(message, table_); }

void WaveEditorModel::EmptyStep(int step) {
  current_step_ = step;
  table_[step] = kEmptyStep;
  TableChanged();
}

bool WaveEditorModel::SelectStep(int step) {
  current_step_ = step;
  const int wave = table_[step];
  // An empty step, or one past the wave list, still becomes current but chooses nothing.
  if (wave < 0 || wave >= kWaveListLength) return false;
  ChooseWave(wave);
  return true;
}

void WaveEditorModel::ChooseWave(int wave) {
  // Choosing a step's own wave rewrites the same value, but TableChanged still runs, so SelectStep
  // also sends the table when the automatic send is on.
  table_[current_step_] = wave;
  chosen_wave_ = wave;
  TableChanged();
  // Waves 506..999 have no slot: they show flat.
  wave_ = IsStoredWave(wave) ? ReadWaveSamples(waves_.stores.Wave(wave)) : ReadWaveSamples(Bytes());
  // A ROM wave leaves user_wave_ at the last user wave chosen.
  if (wave >= kFirstUserWave) user_wave_ = wave - kFirstUserWave;
}

void WaveEditorModel::ChooseUserWave(int index) {
  ChooseWave(kFirstUserWave + index);
  // The wave just chosen is where the next send stores.
  wave_place_ = index;
}

void WaveEditorModel::TableChanged() {
  if (auto_table_) SendToUserTable();
}

// The first copy turns the empty buffer into a 137-byte dump with a blank header, which
// ReadWaveSamples accepts because it checks only the length and F7.
void WaveEditorModel::CopyWave() { WriteWaveDump(wave_, wave_clip_); }

void WaveEditorModel::CopyTable() { WriteTableDump(table_, table_clip_); }

bool WaveEditorModel::PasteWave() {
  if (wave_clip_.empty()) return false;
  wave_ = ReadWaveSamples(wave_clip_);
  return true;
}

// After CopyTable the buffer always has the dump length, so ShowTable succeeds.
bool WaveEditorModel::PasteTable() { return !table_clip_.empty() && ShowTable(table_clip_); }

void WaveEditorModel::InitialTable() {
  table_.fill(kEmptyStep);
  Bytes& slot = waves_.stores.Table(CurrentWavetable());
  WriteTableDump(table_, slot);
  // A slot that came from the instrument names its table in its header.
  if (ByteAt(slot, 0) == 0xF0 && ByteAt(slot, 6) < kWavetableCount) waves_.stores.Table(ByteAt(slot, 6)) = slot;
  ShowTable(slot);
}

void WaveEditorModel::SendToUserWave() {
  // -1 means no place has been set.
  if (wave_place_ < 0) return;
  const int wave = kFirstUserWave + wave_place_;
  WriteWaveDump(wave_, waves_.stores.Wave(wave));
  waves_.SendWave(wave);
}

void WaveEditorModel::SendToUserTable() {
  // The sound is first switched to the target table by parameter, and then the table dump goes
  // out.
  const int table = kFirstUserWavetable + table_place_;
  edit_path_.SendParameter(param::kWavetable, table);
  WriteTableDump(table_, waves_.stores.Table(table));
  waves_.SendTable(table);
}

void WaveEditorModel::SetAutoWaveSend(bool on) {
  auto_wave_ = on;
  // Turning the wave send off also turns the table send off; SetAutoTableSend(false) leaves the
  // wave send as it is.
  auto_table_ = on;
}

void WaveEditorModel::SetAutoTableSend(bool on) {
  auto_table_ = on;
  if (on) auto_wave_ = true;
}

void WaveEditorModel::StartAutoSend() {
  SendToUserWave();
  SendToUserTable();
  busy_ = true;
  // With no user wave chosen yet, user wave 0 (wave 1000) is chosen and becomes the wave place.
  if (user_wave_ < 0) ChooseUserWave(0);
  auto_return_ = user_wave_;
  // The instrument plays a changed wave once its table steps away and back.
  ChooseUserWave(auto_return_ == 0 ? 1 : auto_return_ - 1);
}

void WaveEditorModel::EndAutoSend() {
  // wave_ is reloaded from the slot that SendToUserWave just wrote, and the wave place returns to
  // the edited wave.
  ChooseUserWave(auto_return_);
  busy_ = false;
}

void WaveEditorModel::AddTableTemplate(const std::string& table_name) {
  Bytes dump;
  // The empty buffer becomes a full dump with a blank header.
  WriteTableDump(table_, dump);
  table_templates_.Add(table_name, dump);
}

void WaveEditorModel::AddWaveTemplate() {
  Bytes dump;
  WriteWaveDump(wave_, dump);
  // The number is the count at the time of adding, so the third template is named "Wave 3".
  wave_templates_.Add("Wave " + std::to_string(wave_templates_.Count() + 1), dump);
}

bool WaveEditorModel::ApplyTableTemplate(int row) {
  if (row < 0 || row >= table_templates_.Count()) return false;
  // The result of ShowTable is not checked, so TableChanged runs either way.
  ShowTable(table_templates_.Dump(row));
  TableChanged();
  return true;
}

bool WaveEditorModel::ApplyWaveTemplate(int row) {
  if (row < 0 || row >= wave_templates_.Count()) return false;
  wave_ = ReadWaveSamples(wave_templates_.Dump(row));
  return true;
}

}  // namespace vexlo
