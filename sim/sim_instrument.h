#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/sound_record.h"
#include "core/workspace.h"
#include "waves/wave_files.h"

namespace vexlo {

// A model of the instrument's SysEx side: its memory, its edit buffers and
// its answers. Not thread-safe; the caller serialises Receive.
//
// Choices where the instrument's own behaviour is not fixed by the protocol:
// - Only messages whose device byte is its own device number (global index 6)
//   are taken; the universal identity request is answered always.
// - Dumps must have their exact length and a matching checksum; a message with
//   any data byte above 7F is malformed. Anything malformed or unknown is ignored.
// - ROM waves 0..505 and ROM wavetables 0..95 cannot be overwritten; dumps for
//   them are ignored. Waves 506..999 and above 1249 do not exist: no answer.
// - Sound mode: a SoundParameterChange edits the sound edit buffer whatever its
//   instrument byte (0..7). Multi mode: it edits the sound buffer of that
//   multi instrument. "The edit buffer" (location 20) of a SoundRequest or
//   SoundDump is, in Multi mode, the buffer of the instrument addressed last
//   (by a parameter change or a location-30 dump; instrument 0 at first).
// - Parameter values are stored as sent, not limited to the parameter's range.
// - A multi reaching the multi edit buffer (dump or program change) loads its
//   instruments' sounds from the banks; a MultiParameterChange of an
//   instrument's bank or sound number reloads that instrument's sound.
// - Channel messages on its MIDI channel (global index 4; 1 = omni): bank
//   select (controller 32, bank 0 or 1) chooses the bank for the next program
//   change; a program change loads that sound into the sound edit buffer in
//   Sound mode, that multi into the multi edit buffer in Multi mode.
class SimInstrument {
 public:
  static constexpr int kModel = 2;  // "MW XT"
  static constexpr const char* kVersion = "2.31";
  static constexpr int kSoundMode = 0;
  static constexpr int kMultiMode = 1;
  static constexpr int kDeviceIndex = 6;   // global index of the device number
  static constexpr int kChannelIndex = 4;  // global index of the MIDI channel

  // What the instrument keeps while it is switched off. The edit buffers are
  // not part of it: switching on fills them from the banks.
  struct Memory {
    SoundBanks banks;
    MultiBank multis;
    std::array<Bytes, kUserWaveCount> user_waves;  // 1000..1249, 128 nibble bytes each
    std::array<Bytes, kWavetableCount - kFirstUserWavetable> user_wavetables;  // 96..127, 256 bytes each
    std::array<int, 32> globals{};
    int mode = kSoundMode;
  };

  // Factory content, Sound mode, device number 0.
  SimInstrument();

  Memory SavedMemory() const;
  // Switches on with `memory`: the edit buffers hold sound A001 and multi 1.
  void Restore(const Memory& memory);
  // Factory content again. The device number and the mode stay, so the
  // program that addresses it and plays it in that mode still reaches it.
  void ResetToFactory();

  // Applies or answers one message (a whole SysEx, or a channel message) and
  // returns the replies in the order the instrument sends them.
  std::vector<Bytes> Receive(const Bytes& message);

  int DeviceNumber() const { return globals_[kDeviceIndex]; }
  void SetDeviceNumber(int device) { globals_[kDeviceIndex] = device & 0x7F; }
  int Mode() const { return mode_; }

  const Bytes& Sound(int bank, int number) const { return banks_[bank][number]; }
  const Bytes& SoundEditBuffer() const { return sound_edit_; }
  const Bytes& InstrumentSound(int instrument) const { return instrument_sounds_[instrument]; }
  const Bytes& Multi(int number) const { return multis_[number]; }
  // Both sound banks (A then B) and the multi bank, record after record.
  Bytes SoundBanksImage() const;
  Bytes MultiBankImage() const;
  const Bytes& MultiEditBuffer() const { return multi_edit_; }
  // The 128 nibble bytes of a wave as its dump carries them; empty when there is no such wave.
  const Bytes& WaveData(int wave) const;
  // The 256 nibble bytes of wavetable 0..127.
  const Bytes& WavetableData(int table) const;
  const std::array<int, 32>& Globals() const { return globals_; }
  // The last DisplayText line (81 characters), and whether DisplayEnd has not followed it.
  const std::string& DisplayLine() const { return display_line_; }
  bool DisplayShown() const { return display_shown_; }

 private:
  void ReceiveChannel(const Bytes& message);
  void ReceiveSysex(const Bytes& message, std::vector<Bytes>& replies);
  void ApplySoundDump(const Bytes& message);
  void ApplyMultiDump(const Bytes& message);
  void ApplyWaveDump(const Bytes& message);
  void ApplyWavetableDump(const Bytes& message);
  void ApplySoundParameter(const Bytes& message);
  void ApplyMultiParameter(const Bytes& message);
  // The buffer that location 20 names in the current mode.
  Bytes& EditBuffer();
  void LoadInstrumentSound(int instrument);
  void LoadMultiEditBuffer(const Bytes& record);

  SoundBanks banks_;
  MultiBank multis_;
  // Wave data by slot (ROM waves, then user waves), made on first use.
  const Bytes& SlotData(int slot) const;

  // ROM waves, then user waves; an empty entry is a factory wave not yet made.
  mutable std::vector<Bytes> waves_;
  // An empty entry is a factory wavetable not yet made.
  mutable std::array<Bytes, 128> wavetables_;
  std::array<int, 32> globals_{};
  int mode_ = kSoundMode;
  Bytes sound_edit_;
  std::array<Bytes, kInstrumentCount> instrument_sounds_;
  int focused_instrument_ = 0;
  Bytes multi_edit_;
  int selected_bank_ = 0;
  std::string display_line_;
  bool display_shown_ = false;
};

}  // namespace vexlo
