/*
 * Maps each window id to the widget that shows it and to where that window first appears.
 * MakeWindow builds a fresh window on every call and passes the session to each window that edits
 * or transfers data. The section and envelope editors also get their table entry, looked up by the
 * same id. Neither function gives kMain anything, and MakeWindow builds nothing for kMidiSetup
 * either.
 */
#include "app/window_catalog.h"

#include <QWidget>

#include "app/help_window.h"
#include "app/support_window.h"
#include "core/parameter_numbers.h"
#include "sound/section_table.h"
#include "windows/genetics/genetics_window.h"
#include "windows/library/library_window.h"
#include "windows/library/patch_view_window.h"
#include "windows/library/phantom_banks_window.h"
#include "windows/library/snapshots_window.h"
#include "windows/midi/bulk_transfer_window.h"
#include "windows/midi/global_settings_window.h"
#include "windows/midi/receive_sysex_window.h"
#include "windows/midi/send_sysex_window.h"
#include "windows/midi/midi_monitor_window.h"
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
#include "windows/waves/wave_editor_window.h"
#include "windows/waves/wave_transfer_window.h"
#include "windows/waves/wavetable_window.h"

namespace vexlo {

// Each call returns a new window that belongs to the caller through the unique_ptr.
std::unique_ptr<QWidget> MakeWindow(WindowId id, Session& session) {
  using enum WindowId;
  // Without a default, so that the compiler names a window id left out.
  switch (id) {
    // A null result stands for these two ids and is not a failure.
    case kMain:
    case kMidiSetup:
      return nullptr;
    case kHelp:
      // The help window needs no session, and the support window needs only the data folder.
      return std::make_unique<HelpWindow>();
    case kSupportInformation:
      return std::make_unique<SupportWindow>(session.workspace.data_dir);
    case kSoundParameters:
      return std::make_unique<SoundParametersSheet>(session);
    // The section editors with rules beyond their table have a class of their own.
    case kOsc1:
    case kOsc2:
    case kAmp:
    case kPan:
    case kGlide:
    case kPlayParameters:
      // These six share the generic SectionEditor built from their table entry. FindSection's
      // result is dereferenced without a check, so every id here needs an entry in the section
      // table.
      return std::make_unique<SectionEditor>(*FindSection(id), session);
    case kWave1:
    case kWave2:
      return std::make_unique<WaveEditor>(*FindSection(id), session);
    case kMixer:
      return std::make_unique<MixerEditor>(*FindSection(id), session);
    case kFilter:
      return std::make_unique<FilterEditor>(*FindSection(id), session);
    case kFx:
      return std::make_unique<FxEditor>(*FindSection(id), session);
    case kLfo1:
      // Each LFO editor takes its own rate and sync parameter numbers; LFO 1 passes 0 for the
      // phase, LFO 2 its phase parameter.
      return std::make_unique<LfoEditor>(*FindSection(id), session, param::kLfo1Rate, param::kLfo1Sync, 0);
    case kLfo2:
      return std::make_unique<LfoEditor>(*FindSection(id), session, param::kLfo2Rate, param::kLfo2Sync,
                                         param::kLfo2Phase);
    case kQuality:
      return std::make_unique<QualityEditor>(*FindSection(id), session);
    case kVoice:
      return std::make_unique<VoiceEditor>(*FindSection(id), session);
    case kAmplitudeEnvelope:
    case kFilterEnvelope:
    case kFreeEnvelope:
      // The three envelopes share one editor, built from the envelope table entry for the id,
      // which must exist because the result is dereferenced.
      return std::make_unique<EnvelopeEditor>(*FindEnvelope(id), session);
    case kBlockDiagram:
      return std::make_unique<BlockDiagram>(session);
    case kDadsr:
      return std::make_unique<DadsrWindow>(session);
    case kMousePiano:
      return std::make_unique<MousePiano>(session);
    case kJoystickControls:
      return std::make_unique<JoystickWindow>(session);
    case kWaveEnvelope:
      return std::make_unique<WaveEnvelopeWindow>(session);
    case kLfoMacro:
      return std::make_unique<LfoMacroWindow>(session);
    case kRampMacro:
      return std::make_unique<RampWindow>(session);
    case kModulationMatrix:
      return std::make_unique<ModulationMatrixWindow>(session);
    case kModifiers:
      return std::make_unique<ModifiersWindow>(session);
    case kArpeggiator:
      return std::make_unique<ArpeggiatorWindow>(session);
    case kMultiEdit:
      return std::make_unique<MultiEditor>(session);
    case kGlobalSettings:
      return std::make_unique<GlobalSettingsWindow>(session);
    case kKeyboardZones:
      // One zone window class serves both keys and velocities, chosen by its kind.
      return std::make_unique<ZoneWindow>(ZoneWindow::Kind::kKeys, session);
    case kVelocityZones:
      return std::make_unique<ZoneWindow>(ZoneWindow::Kind::kVelocities, session);
    case kMultiControls:
      return std::make_unique<MultiControlsWindow>(session);
    case kSoundSelect:
      return std::make_unique<SoundSelectWindow>(session);
    case kZ101:
      return std::make_unique<Z101Window>(session);
    case kZSynth:
      return std::make_unique<ZSynthWindow>(session);
    case kSoundBanksDump:
      // The sound and multi bank dumps are one transfer window with a different kind, as are the
      // phantom banks by record kind and the wave transfers by direction.
      return std::make_unique<BulkTransferWindow>(session, BulkTransfer::Kind::kSounds);
    case kMultiBanksDump:
      return std::make_unique<BulkTransferWindow>(session, BulkTransfer::Kind::kMultis);
    case kWriteSound:
      return std::make_unique<WriteSoundDialog>(session);
    case kWriteMulti:
      return std::make_unique<WriteMultiDialog>(session);
    case kPhantomSoundBanks:
      return std::make_unique<PhantomBanksWindow>(session, RecordKind::kSound);
    case kPhantomMultiBanks:
      return std::make_unique<PhantomBanksWindow>(session, RecordKind::kMulti);
    case kSnapshots:
      return std::make_unique<SnapshotsWindow>(session);
    case kWaveEditor:
      return std::make_unique<WaveEditorWindow>(session);
    case kWavetable:
      return std::make_unique<WavetableWindow>(session);
    case kWaveReceive:
      return std::make_unique<WaveTransferWindow>(WaveTransferWindow::Direction::kReceive, session);
    case kWaveTransmit:
      return std::make_unique<WaveTransferWindow>(WaveTransferWindow::Direction::kTransmit, session);
    case kGenetics:
      return std::make_unique<GeneticsWindow>(session);
    case kPatchView:
      return std::make_unique<PatchViewWindow>(session);
    case kLibrary:
      return std::make_unique<LibraryWindow>(session);
    case kSendSysexFile:
      return std::make_unique<SendSysexWindow>(session);
    case kReceiveSysexToFile:
      return std::make_unique<ReceiveSysexWindow>(session);
    case kMidiMonitor:
      return std::make_unique<MidiMonitorWindow>(session);
  }
  // Reached only for a value outside the enum's named ids, since every case returns.
  return nullptr;
}

// Gives the first place of a window; kMain alone gets none.
std::optional<FirstPlace> PlacementOf(WindowId id) {
  using enum WindowId;
  switch (id) {
    case kMain:
      return std::nullopt;
    // Dialogs and transfers over the main window, where the eye already is.
    case kMidiSetup:
    case kHelp:
    case kSupportInformation:
    case kWriteSound:
    case kWriteMulti:
    case kSoundBanksDump:
    case kMultiBanksDump:
    case kSendSysexFile:
    case kReceiveSysexToFile:
      return FirstPlace::kCentred;
    // The playing aids stay on top: at a screen edge, never over what they serve.
    case kBlockDiagram:
      return FirstPlace::kTopEdge;
    case kMousePiano:
      return FirstPlace::kBottomEdge;
    default:
      // Any id not listed, a new one included, opens beside; unlike MakeWindow, this switch does
      // not flag a missing id.
      return FirstPlace::kBeside;
  }
}

}  // namespace vexlo
