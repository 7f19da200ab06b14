/*
 * Maps each WindowId to a fixed name word and a caption through one constexpr table in which
 * position k holds the entry for enum value k. A compile-time check turns that layout into a rule.
 * WindowName and WindowCaption rely on it to index the table directly by the enum's integer value.
 * ParseWindowName goes the other way, scanning the names linearly for an exact match. AllWindows
 * hands out the whole table in enum order.
 */
#include "core/window_id.h"

namespace vexlo {

namespace {

using enum WindowId;

// The array's size comes from kWindowCount, so too many rows fail to compile. Too few rows would
// leave trailing value-initialized entries whose id is kMain. The order check below rejects those,
// because kMain equals its index only at position 0.
constexpr std::array<WindowNames, kWindowCount> kWindows = {{
    {kMain, "vexlo", "Vexlo"},
    {kMidiSetup, "midi-setup", "Midi Setup"},
    {kHelp, "vexlo-help", "Vexlo Help"},
    {kSupportInformation, "vexlo-support-information", "Vexlo Support Information"},
    // Without the blank that ends the sheet's caption.
    {kSoundParameters, "sound-parameters", "Sound Parameters"},
    {kOsc1, "osc-1", "Osc 1"},
    {kOsc2, "osc-2", "Osc 2"},
    {kWave1, "wave-1", "Wave 1"},
    {kWave2, "wave-2", "Wave 2"},
    {kMixer, "mixer", "Mixer"},
    {kAmp, "amp", "Amp"},
    {kPan, "pan", "Pan"},
    {kFilter, "filter-1-2", "FILTER 1 & 2"},
    {kFx, "fx", "Fx"},
    {kLfo1, "lfo-1", "LFO 1"},
    {kLfo2, "lfo-2", "LFO 2"},
    {kGlide, "glide", "Glide"},
    {kQuality, "quality", "Quality"},
    {kVoice, "voice", "Voice"},
    {kPlayParameters, "play-parameters", "Play Parameters"},
    {kAmplitudeEnvelope, "amplitude-envelope", "Amplitude Envelope"},
    {kFilterEnvelope, "filter-envelope", "Filter Envelope"},
    {kFreeEnvelope, "free-envelope", "Free Envelope"},
    {kBlockDiagram, "block-diagram", "Block Diagram"},
    {kDadsr, "dadsr", "DADSR"},
    {kMousePiano, "v-piano", "V -Piano"},
    {kJoystickControls, "joystick-controls", "Joystick Controls"},
    {kWaveEnvelope, "wave-envelope", "Wave Envelope"},
    {kLfoMacro, "lfo", "LFO"},
    {kRampMacro, "ramp", "Ramp"},
    {kModulationMatrix, "modulation-matrix", "Modulation Matrix"},
    {kModifiers, "modifiers", "Modifiers"},
    {kArpeggiator, "arpeggiator", "Arpeggiator"},
    {kMultiEdit, "multi-edit", "Multi Edit"},
    {kGlobalSettings, "global-settings", "Global Settings"},
    {kKeyboardZones, "keyboard-zones", "Keyboard Zones"},
    {kVelocityZones, "velocity-zones", "Velocity Zones"},
    {kMultiControls, "controls", "Controls"},
    {kSoundSelect, "sound-select", "Sound Select"},
    {kZ101, "z101", "z101"},
    {kZSynth, "zsynth", "zSynth"},
    // Names that are not their captions' words.
    {kSoundBanksDump, "bulk-transfer", "Sound Banks Dump"},
    {kMultiBanksDump, "bulk-transfer-multis", "Multi Banks Dump"},
    {kWriteSound, "write-sound", "Write Sound"},
    {kWriteMulti, "write-multi", "Write Multi"},
    {kPhantomSoundBanks, "sound-banks", "Sound Banks"},
    {kPhantomMultiBanks, "multi-banks", "Multi Banks"},
    {kSnapshots, "snapshots", "Snapshots"},
    {kWaveEditor, "wave-wavetable-editor", "Wave/Wavetable Editor"},
    {kWavetable, "wavetable", "WaveTable"},
    {kWaveReceive, "receive", "Receive"},
    {kWaveTransmit, "transmit", "Transmit"},
    {kGenetics, "genetics", "Genetics"},
    {kPatchView, "patch-view", "Patch View"},
    {kLibrary, "library", "Sound Library"},
    {kSendSysexFile, "send-sysex-file", "Send SysEx File"},
    {kReceiveSysexToFile, "receive-sysex-to-file", "Receive SysEx To File"},
    {kMidiMonitor, "midi-monitor", "MIDI Monitor"},
}};

// Compares each row's stored id with the enum value cast from its index. For example, swapping the
// kOsc1 and kOsc2 rows puts kOsc2 at index 5, and the build fails.
constexpr bool InEnumOrder() {
  for (std::size_t k = 0; k < kWindows.size(); ++k) {
    if (kWindows[k].id != static_cast<WindowId>(k)) return false;
  }
  return true;
}
// Because this holds at compile time, the lookups below can use the enum value as the array index
// without searching.
static_assert(InEnumOrder(), "one entry for each window id, in the enum's order");

}  // namespace

const std::array<WindowNames, kWindowCount>& AllWindows() { return kWindows; }

// Direct index by the id's integer value; for example, kOsc1 (5) reads row 5 and gives "osc-1".
std::string_view WindowName(WindowId id) { return kWindows[static_cast<std::size_t>(id)].name; }

std::string_view WindowCaption(WindowId id) { return kWindows[static_cast<std::size_t>(id)].caption; }

// The comparison is exact and case-sensitive, so "Osc-1" gives none. Should two rows share a name,
// only the earlier one could ever be returned.
std::optional<WindowId> ParseWindowName(std::string_view name) {
  for (const WindowNames& window : kWindows) {
    if (window.name == name) return window.id;
  }
  return std::nullopt;
}

}  // namespace vexlo
