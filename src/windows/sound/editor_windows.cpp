/*
 * Builds one static table of openable editor windows and looks entries up by id. Each entry is an
 * id, a caption and a factory that makes the window's widget for a session. The table is made on
 * the first call to EditorWindows and never changes afterwards, so pointers from FindEditorWindow
 * stay valid for the rest of the program. Each section table and each envelope table adds one
 * entry, and the section editor's class is chosen by id. The other windows are listed by hand in a
 * fixed order. A factory creates its widget only when called, with no parent, and hands ownership
 * to the caller.
 */
#include "windows/sound/editor_windows.h"

#include <QWidget>

#include "sound/section_table.h"
#include "windows/genetics/genetics_window.h"
#include "windows/library/patch_view_window.h"
#include "windows/library/phantom_banks_window.h"
#include "windows/library/snapshots_window.h"
#include "windows/midi/bulk_transfer_window.h"
#include "windows/midi/global_settings_window.h"
#include "windows/midi/write_multi_dialog.h"
#include "windows/midi/write_sound_dialog.h"
#include "windows/multi/multi_controls_window.h"
#include "windows/multi/multi_editor.h"
#include "windows/multi/sound_select_window.h"
#include "windows/multi/zone_window.h"
#include "windows/play/joystick_window.h"
#include "windows/play/mouse_piano.h"
#include "windows/sound/arpeggiator_window.h"
#include "windows/sound/block_diagram.h"
#include "windows/sound/dadsr_window.h"
#include "windows/sound/envelope_editor.h"
#include "windows/sound/filter_editor.h"
#include "windows/sound/fx_editor.h"
#include "windows/sound/lfo_editor.h"
#include "windows/sound/lfo_macro_window.h"
#include "windows/sound/modulation_windows.h"
#include "windows/sound/ramp_window.h"
#include "windows/sound/section_editor.h"
#include "windows/sound/section_editor_rules.h"
#include "windows/sound/sound_parameters_sheet.h"
#include "windows/sound/wave_envelope_window.h"
#include "windows/sound/z101_window.h"
#include "windows/sound/zsynth_window.h"
#include "windows/waves/wave_windows.h"

namespace vexlo {

namespace {

// The section editors with rules beyond their table get their own class.
std::unique_ptr<SectionEditor> MakeSectionEditor(const SectionTable& section, Session& session) {
  // Ids are compared as whole strings. An id that matches none of the branches falls through to
  // the plain SectionEditor, which builds its window from the table alone.
  const std::string& id = section.id;
  // Both wave sections share one editor class, and the section table tells them apart.
  if (id == "wave-1" || id == "wave-2") return std::make_unique<WaveEditor>(section, session);
  if (id == "mixer") return std::make_unique<MixerEditor>(section, session);
  if (id == "filter-1-2") return std::make_unique<FilterEditor>(section, session);
  if (id == "fx") return std::make_unique<FxEditor>(section, session);
  // The two LFO sections share LfoEditor and differ only in the three integers passed after the
  // session, which are handed on unchanged.
  if (id == "lfo-1") return std::make_unique<LfoEditor>(section, session, 159, 162, 0);
  if (id == "lfo-2") return std::make_unique<LfoEditor>(section, session, 166, 169, 172);
  if (id == "quality") return std::make_unique<QualityEditor>(section, session);
  if (id == "voice") return std::make_unique<VoiceEditor>(section, session);
  return std::make_unique<SectionEditor>(section, session);
}

// The push order is the list order. FindEditorWindow returns the first entry with a matching id,
// so an id listed twice would resolve to the earlier entry.
std::vector<EditorWindow> Build() {
  std::vector<EditorWindow> windows;
  // Listed without the blank that ends the sheet's caption.
  windows.push_back({SoundParametersSheet::kId, "Sound Parameters",
                     [](Session& session) -> std::unique_ptr<QWidget> {
                       // The parameter sheet comes first in the list, ahead of every section
                       // editor.
                       return std::make_unique<SoundParametersSheet>(session);
                     }});
  // This adds one entry per section table, in the order SectionTables yields them.
  for (const SectionTable& section : SectionTables()) {
    // The lambda keeps a reference to the table, not a copy, so the table must outlive this list,
    // which lasts until the program ends.
    windows.push_back({section.id, section.caption, [&section](Session& session) -> std::unique_ptr<QWidget> {
                         return MakeSectionEditor(section, session);
                       }});
  }
  // Envelope entries reuse their section's id and caption. Their tables come from EnvelopeTables,
  // a function-local static, so the references captured below stay valid.
  for (const EnvelopeTable& envelope : EnvelopeTables()) {
    windows.push_back({envelope.section.id, envelope.section.caption,
                       [&envelope](Session& session) -> std::unique_ptr<QWidget> {
                         return std::make_unique<EnvelopeEditor>(envelope, session);
                       }});
  }
  windows.push_back({BlockDiagram::kId, "Block Diagram", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<BlockDiagram>(session);
                     }});
  // Unlike its neighbours, this entry spells its id as a literal rather than a class constant, so
  // a lookup must use exactly this string.
  windows.push_back({"dadsr", "DADSR", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<DadsrWindow>(session);
                     }});
  windows.push_back({MousePiano::kId, "V -Piano", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<MousePiano>(session);
                     }});
  windows.push_back({JoystickWindow::kId, "Joystick Controls", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<JoystickWindow>(session);
                     }});
  // Modulation and movement: the wave envelope with its macros, the matrix, the modifiers and the arpeggiator.
  windows.push_back({WaveEnvelopeWindow::kId, "Wave Envelope", [](Session& session) -> std::unique_ptr<QWidget> {
                       // The wave envelope is listed before its LFO and Ramp macros, while the
                       // DADSR macro sits earlier, after the block diagram.
                       return std::make_unique<WaveEnvelopeWindow>(session);
                     }});
  windows.push_back({LfoMacroWindow::kId, "LFO", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<LfoMacroWindow>(session);
                     }});
  windows.push_back({RampWindow::kId, "Ramp", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<RampWindow>(session);
                     }});
  windows.push_back({ModulationMatrixWindow::kId, "Modulation Matrix",
                     [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<ModulationMatrixWindow>(session);
                     }});
  windows.push_back({ModifiersWindow::kId, "Modifiers", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<ModifiersWindow>(session);
                     }});
  windows.push_back({ArpeggiatorWindow::kId, "Arpeggiator", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<ArpeggiatorWindow>(session);
                     }});
  // The multi and the instrument's memory.
  windows.push_back({MultiEditor::kId, "Multi Edit", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<MultiEditor>(session);
                     }});
  windows.push_back({GlobalSettingsWindow::kId, "Global Settings", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<GlobalSettingsWindow>(session);
                     }});
  windows.push_back({ZoneWindow::kKeysId, "Keyboard Zones", [](Session& session) -> std::unique_ptr<QWidget> {
                       // Both zone entries make the same class, and only the id and the Kind
                       // argument tell them apart.
                       return std::make_unique<ZoneWindow>(ZoneWindow::Kind::kKeys, session);
                     }});
  windows.push_back({ZoneWindow::kVelocitiesId, "Velocity Zones", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<ZoneWindow>(ZoneWindow::Kind::kVelocities, session);
                     }});
  windows.push_back({MultiControlsWindow::kId, "Controls", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<MultiControlsWindow>(session);
                     }});
  windows.push_back({SoundSelectWindow::kId, "Sound Select", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<SoundSelectWindow>(session);
                     }});
  // The two front panels.
  windows.push_back({Z101Window::kId, "z101", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<Z101Window>(session);
                     }});
  windows.push_back({ZSynthWindow::kId, "zSynth", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<ZSynthWindow>(session);
                     }});
  // Writing into the instrument's memory.
  windows.push_back({BulkTransferWindow::kSoundsId, "Sound Banks Dump", [](Session& session) -> std::unique_ptr<QWidget> {
                       // The two dump windows differ only in id and in the BulkTransfer kind
                       // passed to the constructor.
                       return std::make_unique<BulkTransferWindow>(session, BulkTransfer::Kind::kSounds);
                     }});
  windows.push_back({BulkTransferWindow::kMultisId, "Multi Banks Dump", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<BulkTransferWindow>(session, BulkTransfer::Kind::kMultis);
                     }});
  windows.push_back({WriteSoundDialog::kId, "Write Sound", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<WriteSoundDialog>(session);
                     }});
  windows.push_back({WriteMultiDialog::kId, "Write Multi", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<WriteMultiDialog>(session);
                     }});
  // The librarian's Phantom banks and snapshots.
  windows.push_back({PhantomBanksWindow::kSoundId, "Sound Banks", [](Session& session) -> std::unique_ptr<QWidget> {
                       // As with the dumps, one class serves both bank windows, told apart by the
                       // record kind.
                       return std::make_unique<PhantomBanksWindow>(session, RecordKind::kSound);
                     }});
  windows.push_back({PhantomBanksWindow::kMultiId, "Multi Banks", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<PhantomBanksWindow>(session, RecordKind::kMulti);
                     }});
  windows.push_back({SnapshotsWindow::kId, "Snapshots", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<SnapshotsWindow>(session);
                     }});
  // AddWaveWindows appends to this same vector, so its entries fall between Snapshots and Genetics
  // in list order.
  AddWaveWindows(windows);
  // The librarian's windows.
  windows.push_back({GeneticsWindow::kId, "Genetics", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<GeneticsWindow>(session);
                     }});
  windows.push_back({PatchViewWindow::kId, "Patch View", [](Session& session) -> std::unique_ptr<QWidget> {
                       return std::make_unique<PatchViewWindow>(session);
                     }});
  // The result is moved into the static in EditorWindows, its only caller here, so the list is
  // built once.
  return windows;
}

}  // namespace

const std::vector<EditorWindow>& EditorWindows() {
  // This function-local static is built on the first call, and C++ guarantees a single
  // initialization even under concurrent first calls.
  static const std::vector<EditorWindow> windows = Build();
  return windows;
}

const EditorWindow* FindEditorWindow(std::string_view id) {
  // A linear scan in list order, where the first entry whose id equals the argument wins.
  for (const EditorWindow& window : EditorWindows()) {
    if (window.id == id) return &window;
  }
  // Callers must check for null before calling make.
  return nullptr;
}

}  // namespace vexlo
