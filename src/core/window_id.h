#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vexlo {

// Every window of the program, in the order `--list-windows` prints them.
enum class WindowId {
  kMain,
  kMidiSetup,
  kHelp,
  kSupportInformation,
  kSoundParameters,
  // The section editors, in the order of their tables.
  kOsc1,
  kOsc2,
  kWave1,
  kWave2,
  kMixer,
  kAmp,
  kPan,
  kFilter,
  kFx,
  kLfo1,
  kLfo2,
  kGlide,
  kQuality,
  kVoice,
  kPlayParameters,
  kAmplitudeEnvelope,
  kFilterEnvelope,
  kFreeEnvelope,
  kBlockDiagram,
  kDadsr,
  kMousePiano,
  kJoystickControls,
  kWaveEnvelope,
  kLfoMacro,
  kRampMacro,
  kModulationMatrix,
  kModifiers,
  kArpeggiator,
  kMultiEdit,
  kGlobalSettings,
  kKeyboardZones,
  kVelocityZones,
  kMultiControls,
  kSoundSelect,
  kZ101,
  kZSynth,
  kSoundBanksDump,
  kMultiBanksDump,
  kWriteSound,
  kWriteMulti,
  kPhantomSoundBanks,
  kPhantomMultiBanks,
  kSnapshots,
  kWaveEditor,
  kWavetable,
  kWaveReceive,
  kWaveTransmit,
  kGenetics,
  kPatchView,
  kLibrary,
  kSendSysexFile,
  kReceiveSysexToFile,
  kMidiMonitor,
};

inline constexpr std::size_t kWindowCount = static_cast<std::size_t>(WindowId::kMidiMonitor) + 1;

struct WindowNames {
  WindowId id;
  // The word the command line, windows.ini and the pictures' file names use:
  // it never changes, so that saved places and scripts keep working.
  std::string_view name;
  // In Sound mode.
  std::string_view caption;
};

// In the order of the enum.
const std::array<WindowNames, kWindowCount>& AllWindows();
std::string_view WindowName(WindowId id);
std::string_view WindowCaption(WindowId id);
// None when no window has this name.
std::optional<WindowId> ParseWindowName(std::string_view name);

}  // namespace vexlo
