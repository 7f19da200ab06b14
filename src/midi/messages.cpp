#include "midi/messages.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "core/parameter_table.h"
#include "core/sound_record.h"
#include "core/sysex_checksum.h"

namespace vexlo::msg {
namespace {

// Numbers travel as MIDI data bytes: a value with the top bit set would end
// the SysEx on the wire, so only the low seven bits are sent.
char Data(int value) { return static_cast<char>(value & 0x7F); }

Bytes Header(int dev, int id) {
  Bytes m;
  m += static_cast<char>(0xF0);
  m += static_cast<char>(0x3E);
  m += static_cast<char>(0x0E);
  m += Data(dev);
  m += Data(id);
  return m;
}

Bytes& End(Bytes& m) {
  m += static_cast<char>(0xF7);
  return m;
}

// A data byte above 7F would end the SysEx on the wire and reach the
// instrument as a stray status byte (a program change, a note, a transport
// message): each such byte goes out as 7F.
Bytes SevenBits(std::string_view data) {
  Bytes kept(data);
  for (char& c : kept) c = static_cast<char>(std::min<int>(static_cast<std::uint8_t>(c), 0x7F));
  return kept;
}

// A dump of the data kept to seven bits.
Bytes Dump(int dev, int id, int loc, int num, std::string_view data) {
  return DumpImage(dev, id, loc, num, SevenBits(data));
}

Bytes Short(int dev, int id, std::initializer_list<int> bytes) {
  Bytes m = Header(dev, id);
  for (int b : bytes) m += Data(b);
  return End(m);
}

}  // namespace

Bytes SoundRequest(int dev, int loc, int num) { return Short(dev, 0x00, {loc, num, 0}); }

Bytes MultiRequest(int dev, int loc, int num) { return Short(dev, 0x01, {loc, num, 0}); }

Bytes WaveRequest(int dev, int wave) {
  const int hi = wave / 128;
  const int lo = wave - hi * 128;
  return Short(dev, 0x02, {hi, lo, (hi + lo) & 0x7F});
}

Bytes WavetableRequest(int dev, int num) { return Short(dev, 0x03, {0, num, 0}); }

Bytes GlobalRequest(int dev) { return Short(dev, 0x04, {0}); }

Bytes ModeRequest(int dev) { return Short(dev, 0x07, {}); }

Bytes IdentityRequest() { return Bytes("\xF0\x7E\x7F\x06\x01\xF7", 6); }

Bytes DumpImage(int dev, int id, int loc, int num, std::string_view data) {
  Bytes m = Header(dev, id);
  m.reserve(m.size() + data.size() + 4);
  m += Data(loc);
  m += Data(num);
  m += data;
  m += static_cast<char>(SysexChecksum(data));
  return End(m);
}

Bytes SoundDump(int dev, int loc, int num, std::string_view record) {
  return Dump(dev, kSoundDumpId, loc, num, ClampedSounds(record, SharedParameterTable()));
}

Bytes SoundBankDump(int dev, std::string_view banks) {
  return Dump(dev, kSoundDumpId, kAll, 0, ClampedSounds(banks, SharedParameterTable()));
}

Bytes MultiDump(int dev, int loc, int num, std::string_view record) {
  return Dump(dev, kMultiDumpId, loc, num, record);
}

Bytes MultiBankDump(int dev, std::string_view multis) { return Dump(dev, kMultiDumpId, kAll, 0, multis); }

Bytes WaveDump(int dev, int wave, std::string_view data) {
  return Dump(dev, kWaveDumpId, wave / 128, wave % 128, data);
}

Bytes WavetableDump(int dev, int num, std::string_view data) { return Dump(dev, kWavetableDumpId, 0, num, data); }

Bytes GlobalDump(int dev, const std::array<int, 32>& values) {
  Bytes data;
  for (int v : values) data += Data(v);
  Bytes m = Header(dev, kGlobalDumpId);
  m += data;
  m += static_cast<char>(SysexChecksum(data));
  return End(m);
}

// The universal identity reply without a device byte, so that the
// manufacturer lands in byte 5: F0 7E 06 02 3E 0E 00 model 00 v v v v F7.
Bytes IdentityReply(int model, std::string_view version) {
  Bytes m("\xF0\x7E\x06\x02\x3E\x0E\x00", 7);
  m += Data(model);
  m += '\0';
  Bytes text = SevenBits(version.substr(0, 4));
  text.resize(4, ' ');
  m += text;
  return End(m);
}

Bytes ModeChange(int dev, int mode) { return Short(dev, kModeChangeId, {mode}); }

Bytes SoundParameterChange(int dev, int instrument, int parameter, int value) {
  const int hi = parameter > 127 ? 1 : 0;
  const int lo = parameter > 127 ? parameter - 128 : parameter;
  return Short(dev, kSoundParameterChangeId, {instrument, hi, lo, value});
}

Bytes MultiParameterChange(int dev, int instrument, int index, int value) {
  return Short(dev, 0x21, {instrument, index, value});
}

Bytes GlobalParameterChange(int dev, int index, int value) { return Short(dev, 0x24, {index, value}); }

Bytes DisplayText(int dev, std::string_view text) {
  Bytes line = SevenBits(text.substr(0, 81));
  line.resize(81, ' ');
  Bytes m = Header(dev, 0x15);
  m += line;
  m += static_cast<char>(0x7F);
  return End(m);
}

Bytes DisplayEnd(int dev) { return Short(dev, 0x45, {0}); }

}  // namespace vexlo::msg
