/*
 * Answers MIDI traffic as the instrument would. Receive separates channel messages from SysEx;
 * requests produce dumps built with the msg helpers, while dumps and parameter changes update the
 * stored banks, multis, waves, wavetables and globals. There are two editing states: sound_edit_
 * in sound mode, and in multi mode multi_edit_ with one sound per instrument, loaded from the
 * banks by LoadInstrumentSound. Wave and wavetable data are generated from the factory rules on
 * first read. SavedMemory and Restore move the kept part out and back in.
 */
#include "sim/sim_instrument.h"

#include <algorithm>
#include <string_view>

#include "core/sysex_checksum.h"
#include "midi/messages.h"
#include "multi/multi_record.h"
#include "sim/factory_content.h"
#include "waves/wave_files.h"

namespace vexlo {
namespace {

constexpr std::size_t kHeader = 7;  // F0 3E 0E dev id loc num
constexpr std::size_t kBanksLength = 2 * kSoundsPerBank * kRecordSize;  // 65536
constexpr std::size_t kMultisLength = kMultiCount * kRecordSize;        // 32768

// Slot of a wave in waves_, or -1 when the instrument has no such wave.
int WaveSlot(int wave) {
  // Example: wave 12 is slot 12, user wave kFirstUserWave + 3 is slot kRomWaveCount + 3, and any
  // number between the two ranges gives -1.
  if (wave >= 0 && wave < kRomWaveCount) return wave;
  if (wave >= kFirstUserWave && wave < kFirstUserWave + kUserWaveCount) return kRomWaveCount + wave - kFirstUserWave;
  return -1;
}

Bytes EncodeSamples(const std::array<std::uint8_t, 64>& samples) {
  Bytes data;
  for (std::uint8_t s : samples) {
    // Each sample becomes two 4-bit bytes, high half first: 0xA7 gives 0A 07. 64 samples make 128
    // data bytes, all below 0x80.
    data += static_cast<char>(s >> 4);
    data += static_cast<char>(s & 0x0F);
  }
  return data;
}

Bytes EncodeSteps(const std::array<int, 64>& steps) {
  Bytes data;
  for (int w : steps) {
    // An empty step is four 0F bytes. A wave is 00 followed by its number in three nibbles, high
    // first: 389 = 0x185 gives 00 01 08 05, and numbers up to 0xFFF fit.
    if (w < 0) {
      data += Bytes(4, '\x0F');
    } else {
      data += '\0';
      data += static_cast<char>((w >> 8) & 0x0F);
      data += static_cast<char>((w >> 4) & 0x0F);
      data += static_cast<char>(w & 0x0F);
    }
  }
  return data;
}

// A dump's data lie between the 7 header bytes and the checksum.
std::string_view DumpData(const Bytes& message) {
  // Callers check the exact message length first; the last two bytes are the checksum and F7.
  return std::string_view(message).substr(kHeader, message.size() - kHeader - 2);
}

bool ChecksumMatches(const Bytes& message) {
  return SysexChecksum(DumpData(message)) == ByteAt(message, message.size() - 2);
}

bool IsIdentityRequest(const Bytes& m, int device) {
  // Matches exactly F0 7E <7F or this device> 06 01 F7, six bytes.
  return m.size() == 6 && ByteAt(m, 1) == 0x7E && (ByteAt(m, 2) == 0x7F || ByteAt(m, 2) == device) &&
         ByteAt(m, 3) == 0x06 && ByteAt(m, 4) == 0x01;
}

}  // namespace

SimInstrument::SimInstrument()
    : banks_(FactorySounds()), multis_(FactoryMultis()), globals_(FactoryGlobals()) {
  // The factory waves and wavetables are made when first asked for: most runs never ask.
  waves_.resize(kRomWaveCount + kUserWaveCount);
  // The sound edit buffer starts as sound 0 of bank A, and the multi edit buffer as multi 0 with
  // each instrument's sound loaded from the banks.
  sound_edit_ = banks_[0][0];
  LoadMultiEditBuffer(multis_[0]);
}

SimInstrument::Memory SimInstrument::SavedMemory() const {
  Memory memory{banks_, multis_, {}, {}, globals_, mode_};
  // SlotData and WavetableData generate any entry not yet made, so the saved memory always holds
  // every user wave and user wavetable, whether factory or received.
  for (int n = 0; n < kUserWaveCount; ++n) memory.user_waves[n] = SlotData(kRomWaveCount + n);
  for (std::size_t n = 0; n < memory.user_wavetables.size(); ++n) {
    memory.user_wavetables[n] = WavetableData(kFirstUserWavetable + static_cast<int>(n));
  }
  return memory;
}

void SimInstrument::Restore(const Memory& memory) {
  banks_ = memory.banks;
  multis_ = memory.multis;
  for (int n = 0; n < kUserWaveCount; ++n) waves_[kRomWaveCount + n] = memory.user_waves[n];
  for (std::size_t n = 0; n < memory.user_wavetables.size(); ++n) {
    wavetables_[kFirstUserWavetable + n] = memory.user_wavetables[n];
  }
  globals_ = memory.globals;
  mode_ = memory.mode;
  // The edit buffers, focus, selected bank and display are reset as for a fresh instrument, around
  // the restored content.
  sound_edit_ = banks_[0][0];
  focused_instrument_ = 0;
  LoadMultiEditBuffer(multis_[0]);
  selected_bank_ = 0;
  display_line_.clear();
  display_shown_ = false;
}

void SimInstrument::ResetToFactory() {
  // The device number and mode survive the reset; everything else returns to factory content.
  const int device = DeviceNumber();
  const int mode = mode_;
  *this = SimInstrument();
  SetDeviceNumber(device);
  mode_ = mode;
}

const Bytes& SimInstrument::WaveData(int wave) const {
  static const Bytes kNone;
  const int slot = WaveSlot(wave);
  return slot < 0 ? kNone : SlotData(slot);
}

const Bytes& SimInstrument::SlotData(int slot) const {
  // waves_ is filled here from a const method. An empty entry means not generated yet, so it is
  // generated once and kept, and received data in an entry is never replaced.
  Bytes& data = waves_[slot];
  if (data.empty()) {
    // The reverse of WaveSlot: a slot past the ROM waves maps back to kFirstUserWave upward.
    const int wave = slot < kRomWaveCount ? slot : kFirstUserWave + slot - kRomWaveCount;
    data = EncodeSamples(FactoryWaveSamples(wave));
  }
  return data;
}

const Bytes& SimInstrument::WavetableData(int table) const {
  Bytes& data = wavetables_[table];
  if (data.empty()) data = EncodeSteps(FactoryWavetable(table));
  return data;
}

std::vector<Bytes> SimInstrument::Receive(const Bytes& message) {
  std::vector<Bytes> replies;
  // An empty message gets no reply; a first byte of F0 means SysEx, and any other first byte is
  // treated as a channel message.
  if (message.empty()) return replies;
  if (ByteAt(message, 0) == 0xF0) {
    ReceiveSysex(message, replies);
  } else {
    ReceiveChannel(message);
  }
  return replies;
}

void SimInstrument::ReceiveChannel(const Bytes& m) {
  const int status = ByteAt(m, 0);
  if (status < 0x80 || status >= 0xF0 || m.size() < 2) return;
  const int channel_value = globals_[kChannelIndex];
  // A global channel value of 0 or 1 accepts every channel. A higher value v accepts only channel
  // v − 2, so v = 5 accepts only statuses whose low nibble is 3, such as program change C3.
  if (channel_value > 1 && (status & 0x0F) != channel_value - 2) return;
  const int d1 = ByteAt(m, 1);
  if (d1 > 0x7F) return;
  switch (status & 0xF0) {
    case 0xB0:
      // Only control 0x20 with a value below kBankCount changes the bank that later program
      // changes use.
      if (m.size() >= 3 && d1 == 0x20 && ByteAt(m, 2) < kBankCount) selected_bank_ = ByteAt(m, 2);
      break;
    case 0xC0:
      // In sound mode a program change copies the sound into the edit buffer; in multi mode it
      // loads the multi and its instruments' sounds.
      if (mode_ == kSoundMode) {
        sound_edit_ = banks_[selected_bank_][d1];
      } else {
        LoadMultiEditBuffer(multis_[d1]);
      }
      break;
    default:
      break;
  }
}

void SimInstrument::ReceiveSysex(const Bytes& m, std::vector<Bytes>& replies) {
  const std::size_t n = m.size();
  if (n < 6 || ByteAt(m, n - 1) != 0xF7) return;
  // Any byte above 0x7F between F0 and F7 discards the whole message.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    if (ByteAt(m, i) > 0x7F) return;
  }
  const int dev = DeviceNumber();
  if (IsIdentityRequest(m, dev)) {
    replies.push_back(msg::IdentityReply(kModel, kVersion));
    return;
  }
  // The manufacturer, the model and the exact device number must all match, or the message gets no
  // reply.
  if (ByteAt(m, 1) != 0x3E || ByteAt(m, 2) != 0x0E || ByteAt(m, 3) != dev) return;
  const int loc = ByteAt(m, 5);
  // A six-byte message has no num byte, so num is read as 0.
  const int num = n > 6 ? ByteAt(m, 6) : 0;
  switch (ByteAt(m, 4)) {
    case 0x00:  // SoundRequest
      if (n != 9) return;
      if (loc == msg::kBankA || loc == msg::kBankB) {
        replies.push_back(msg::SoundDump(dev, loc, num, banks_[loc][num]));
      } else if (loc == msg::kAll) {
        replies.push_back(msg::SoundBankDump(dev, SoundBanksImage()));
      } else if (loc == msg::kEditBuffer) {
        replies.push_back(msg::SoundDump(dev, msg::kEditBuffer, 0, EditBuffer()));
      }
      return;
    case 0x01:  // MultiRequest
      if (n != 9) return;
      if (loc == msg::kMultiLocation) {
        replies.push_back(msg::MultiDump(dev, loc, num, multis_[num]));
      } else if (loc == msg::kAll) {
        replies.push_back(msg::MultiBankDump(dev, MultiBankImage()));
      } else if (loc == msg::kEditBuffer) {
        replies.push_back(msg::MultiDump(dev, msg::kEditBuffer, 0, multi_edit_));
      }
      return;
    case 0x02: {  // WaveRequest
      const int wave = loc * 128 + num;
      // The wave number is loc * 128 + num, and byte 7 must equal (loc + num) & 0x7F: wave 1000 is
      // loc 7, num 104, with check byte 111.
      if (n != 9 || ByteAt(m, 7) != ((loc + num) & 0x7F) || WaveSlot(wave) < 0) return;
      replies.push_back(msg::WaveDump(dev, wave, SlotData(WaveSlot(wave))));
      return;
    }
    case 0x03:  // WavetableRequest
      if (n != 9 || loc != 0) return;
      replies.push_back(msg::WavetableDump(dev, num, WavetableData(num)));
      return;
    case 0x04:  // GlobalRequest
      if (n == 7) replies.push_back(msg::GlobalDump(dev, globals_));
      return;
    case 0x07:  // ModeRequest
      if (n == 6) replies.push_back(msg::ModeChange(dev, mode_));
      return;
    case msg::kSoundDumpId:
      ApplySoundDump(m);
      return;
    case msg::kMultiDumpId:
      ApplyMultiDump(m);
      return;
    case msg::kWaveDumpId:
      ApplyWaveDump(m);
      return;
    case msg::kWavetableDumpId:
      ApplyWavetableDump(m);
      return;
    case msg::kGlobalDumpId:
      // 32 values sit at bytes 5..36, with their checksum at 37 and F7 at 38.
      if (n == 39 && SysexChecksum(std::string_view(m).substr(5, 32)) == ByteAt(m, 37)) {
        for (int j = 0; j < 32; ++j) globals_[j] = ByteAt(m, 5 + j);
      }
      return;
    case 0x15:  // DisplayText
      if (n == 88 && ByteAt(m, 86) == 0x7F) {
        // The 81 bytes at 5..85 become the display line, which counts as shown until a DisplayEnd
        // arrives.
        display_line_ = m.substr(5, 81);
        display_shown_ = true;
      }
      return;
    case msg::kModeChangeId:
      if (n == 7 && (loc == kSoundMode || loc == kMultiMode)) mode_ = loc;
      return;
    case msg::kSoundParameterChangeId:
      ApplySoundParameter(m);
      return;
    case 0x21:
      ApplyMultiParameter(m);
      return;
    case 0x24:  // GlobalParameterChange
      // loc picks the global index and num is its new value.
      if (n == 8 && loc < 32) globals_[loc] = num;
      return;
    case 0x45:  // DisplayEnd
      if (n == 7 && loc == 0) display_shown_ = false;
      return;
    default:
      return;
  }
}

void SimInstrument::ApplySoundDump(const Bytes& m) {
  const int loc = ByteAt(m, 5);
  const int num = ByteAt(m, 6);
  if (loc == msg::kAll) {
    // A whole-bank dump must carry every sound of both banks and a matching checksum, or nothing
    // changes. Its records are read bank A first, the same order SoundBanksImage writes.
    if (m.size() != kHeader + kBanksLength + 2 || !ChecksumMatches(m)) return;
    const std::string_view data = DumpData(m);
    for (int b = 0; b < kBankCount; ++b) {
      for (int s = 0; s < kSoundsPerBank; ++s) {
        banks_[b][s] = Bytes(data.substr((b * kSoundsPerBank + s) * kRecordSize, kRecordSize));
      }
    }
    return;
  }
  if (m.size() != kHeader + kRecordSize + 2 || !ChecksumMatches(m)) return;
  const Bytes record(DumpData(m));
  if (loc == msg::kBankA || loc == msg::kBankB) {
    banks_[loc][num] = record;
  } else if (loc == msg::kEditBuffer) {
    // In multi mode EditBuffer() is the focused instrument's sound, so an edit-buffer dump
    // replaces that sound, not sound_edit_.
    EditBuffer() = record;
  } else if (loc == msg::kInstrument && num < kInstrumentCount) {
    // An instrument dump also moves the focus to that instrument.
    instrument_sounds_[num] = record;
    focused_instrument_ = num;
  }
}

void SimInstrument::ApplyMultiDump(const Bytes& m) {
  const int loc = ByteAt(m, 5);
  const int num = ByteAt(m, 6);
  if (loc == msg::kAll) {
    if (m.size() != kHeader + kMultisLength + 2 || !ChecksumMatches(m)) return;
    const std::string_view data = DumpData(m);
    for (int k = 0; k < kMultiCount; ++k) multis_[k] = Bytes(data.substr(k * kRecordSize, kRecordSize));
    return;
  }
  if (m.size() != kHeader + kRecordSize + 2 || !ChecksumMatches(m)) return;
  const Bytes record(DumpData(m));
  if (loc == msg::kMultiLocation) {
    multis_[num] = record;
  } else if (loc == msg::kEditBuffer) {
    LoadMultiEditBuffer(record);
  }
}

void SimInstrument::ApplyWaveDump(const Bytes& m) {
  if (m.size() != kWaveDumpLength || !ChecksumMatches(m)) return;
  const int wave = ByteAt(m, 5) * 128 + ByteAt(m, 6);
  // Only user waves are stored; a dump for a ROM wave is ignored.
  if (wave < kFirstUserWave || WaveSlot(wave) < 0) return;
  waves_[WaveSlot(wave)] = Bytes(DumpData(m));
}

void SimInstrument::ApplyWavetableDump(const Bytes& m) {
  if (m.size() != kWavetableDumpLength || ByteAt(m, 5) != 0 || !ChecksumMatches(m)) return;
  const int table = ByteAt(m, 6);
  // Only user wavetables, from kFirstUserWavetable upward, are replaced.
  if (table < kFirstUserWavetable) return;
  wavetables_[table] = Bytes(DumpData(m));
}

void SimInstrument::ApplySoundParameter(const Bytes& m) {
  if (m.size() != 10) return;
  const int instrument = ByteAt(m, 5);
  const int hi = ByteAt(m, 6);
  if (instrument >= kInstrumentCount || hi > 1) return;
  // hi 0 or 1 gives parameters 0..255: hi 1 with byte 7 = 5 is parameter 133.
  const int parameter = hi * 128 + ByteAt(m, 7);
  if (mode_ == kMultiMode) focused_instrument_ = instrument;
  // In sound mode the instrument byte is checked but ignored, and the change goes to sound_edit_.
  Bytes& sound = mode_ == kMultiMode ? instrument_sounds_[instrument] : sound_edit_;
  sound[parameter] = m[8];
}

void SimInstrument::ApplyMultiParameter(const Bytes& m) {
  if (m.size() != 9) return;
  const int instrument = ByteAt(m, 5);
  const int index = ByteAt(m, 6);
  if (instrument == kMultiCommonLocation) {
    if (index < kMultiCommonCount) multi_edit_[index] = m[7];
    return;
  }
  if (instrument >= kInstrumentCount || index >= kMultiInstrumentSize) return;
  multi_edit_[MultiInstrumentByte(instrument, index)] = m[7];
  // Changing an instrument's bank or sound reloads its sound from the banks, discarding any edits
  // made to that sound.
  if (index == kInstBank || index == kInstSound) LoadInstrumentSound(instrument);
}

Bytes& SimInstrument::EditBuffer() {
  return mode_ == kMultiMode ? instrument_sounds_[focused_instrument_] : sound_edit_;
}

void SimInstrument::LoadInstrumentSound(int instrument) {
  const int bank = ByteAt(multi_edit_, MultiInstrumentByte(instrument, kInstBank));
  const int sound = ByteAt(multi_edit_, MultiInstrumentByte(instrument, kInstSound));
  // An out-of-range bank or sound keeps the instrument's previous sound.
  if (bank < kBankCount && sound < kSoundsPerBank) instrument_sounds_[instrument] = banks_[bank][sound];
}

void SimInstrument::LoadMultiEditBuffer(const Bytes& record) {
  multi_edit_ = record;
  for (int i = 0; i < kInstrumentCount; ++i) LoadInstrumentSound(i);
}

// Writes bank A's sounds, then bank B's, each in order, which is the layout ApplySoundDump reads
// back.
Bytes SimInstrument::SoundBanksImage() const {
  Bytes both;
  both.reserve(kBanksLength);
  for (const auto& bank : banks_) {
    for (const Bytes& sound : bank) both += sound;
  }
  return both;
}

Bytes SimInstrument::MultiBankImage() const {
  Bytes all;
  all.reserve(kMultisLength);
  for (const Bytes& multi : multis_) all += multi;
  return all;
}

}  // namespace vexlo
