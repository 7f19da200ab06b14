#pragma once

#include "core/bytes.h"
#include "core/workspace.h"
#include "midi/edit_path.h"
#include "waves/wave_codec.h"
#include "waves/wave_files.h"
#include "waves/wave_library.h"
#include "waves/wave_templates.h"

namespace vexlo {

// The Wave/Wavetable Editor without its window: the wave it draws
// (EditorWave), the wavetable it builds (EditorTable) and its current step,
// the storage places it sends them to, its two copy buffers, its template
// lists, and the automatic sends that follow a change.
//
// Choosing a wave always points the current step at it. A wave change with
// the automatic wave send on stores and sends the wave and the table, then
// lets the step point at a neighbouring user wave until EndAutoSend, so that
// the instrument plays the changed wave.
class WaveEditorModel {
 public:
  // The wave lists reach every number up to the last user wave.
  static constexpr int kWaveListLength = kFirstUserWave + kUserWaveCount;

  WaveEditorModel(Workspace& workspace, EditPath& edit_path, WaveLibrary& waves);

  const WaveSamples& Wave() const { return wave_; }
  const TableSteps& Table() const { return table_; }
  int CurrentStep() const { return current_step_; }
  // The wave chosen last in the wave list (-1 before the first), and the
  // user wave list's row (-1 before a user wave was chosen).
  int ChosenWave() const { return chosen_wave_; }
  int UserWave() const { return user_wave_; }
  // Where "Send to User Wave" and "Send to User WaveTable" store: a user
  // wave index 0..249 (-1: none) and a user wavetable index 0..31.
  int WavePlace() const { return wave_place_; }
  int TablePlace() const { return table_place_; }
  void SetWavePlace(int index) { wave_place_ = index; }
  void SetTablePlace(int index) { table_place_ = index; }

  // The sound's wavetable; a value beyond the tables works on the nearest one.
  int CurrentWavetable() const;
  // Gives the sound wavetable `table` and asks the instrument for it unless
  // off line; a user table becomes the table place. Returns whether the
  // program already knows the table's steps, which then show at once.
  bool ChooseWavetable(int table);
  // A wavetable dump fills EditorTable; false (nothing changes) for any other message.
  bool ShowTable(const Bytes& message);

  // The step-number column: the step becomes current and empty; the table
  // goes out when its automatic send is on.
  void EmptyStep(int step);
  // The other columns: the step becomes current and its wave is chosen,
  // when it has one of the list. Returns whether a wave was chosen.
  bool SelectStep(int step);
  // The current step takes `wave` (the table goes out when its automatic
  // send is on); EditorWave shows the wave's slot, flat when it has none.
  void ChooseWave(int wave);
  // User wave `index` is chosen and becomes the wave place.
  void ChooseUserWave(int index);

  // Changes of EditorWave; after each but a drawn sample, the window runs
  // the automatic send when AutoWaveSend is on.
  void SetSample(int index, int value) { wave_[index] = value; }
  void Apply(void (*operation)(WaveSamples&)) { operation(wave_); }

  void CopyWave();
  void CopyTable();
  bool CanPasteWave() const { return !wave_clip_.empty(); }
  bool CanPasteTable() const { return !table_clip_.empty(); }
  // Nothing with an empty buffer: false.
  bool PasteWave();
  bool PasteTable();
  // Every step empty, written into the slot of the sound's wavetable (and
  // under the number its header names); nothing is sent.
  void InitialTable();

  // EditorWave into the user wave of the wave place, and out; nothing without a place.
  void SendToUserWave();
  // The sound takes the user wavetable of the table place; EditorTable is
  // written into it and goes out.
  void SendToUserTable();

  // The two automatic sends are linked: the wave send takes the table send
  // along either way; turning the table send on turns the wave send on.
  bool AutoWaveSend() const { return auto_wave_; }
  bool AutoTableSend() const { return auto_table_; }
  void SetAutoWaveSend(bool on);
  void SetAutoTableSend(bool on);

  // The automatic send after a wave change: the wave and the table go out
  // and the editor is busy; the step points at a neighbouring user wave
  // (the first user wave is chosen when none was) until EndAutoSend chooses
  // the edited wave again and ends the busy time.
  void StartAutoSend();
  void EndAutoSend();
  bool Busy() const { return busy_; }

  // The template lists: a wavetable template is named by the chosen table's
  // name, a wave template "Wave " and its position. Applying a row out of
  // the list does nothing (false); a wavetable template goes out when the
  // table's automatic send is on.
  TemplateList& Templates(bool tables) { return tables ? table_templates_ : wave_templates_; }
  const TemplateList& Templates(bool tables) const { return tables ? table_templates_ : wave_templates_; }
  void AddTableTemplate(const std::string& table_name);
  void AddWaveTemplate();
  bool ApplyTableTemplate(int row);
  bool ApplyWaveTemplate(int row);

 private:
  void TableChanged();

  Workspace& workspace_;
  EditPath& edit_path_;
  WaveLibrary& waves_;

  WaveSamples wave_{};
  TableSteps table_{};
  int current_step_ = 0;
  int chosen_wave_ = -1;
  int user_wave_ = -1;
  int wave_place_ = 0;
  int table_place_ = 0;
  Bytes wave_clip_;
  Bytes table_clip_;
  bool auto_wave_ = false;
  bool auto_table_ = false;
  bool busy_ = false;
  int auto_return_ = 0;  // the user wave the automatic send comes back to
  TemplateList table_templates_{kWavetableDumpLength};
  TemplateList wave_templates_{kWaveDumpLength};
};

}  // namespace vexlo
