#include "verify.h"

#include "core/sound_record.h"
#include "core/texts.h"
#include "midi/messages.h"
#include "waves/wave_codec.h"
#include "waves/wave_files.h"

namespace vexlo::cli {

namespace {

// Every dump is F0 3E 0E device id location number, its data, checksum, F7.
int At(const Bytes& dump, std::size_t i) { return ByteAt(dump, i); }

// The request that brings back the record `dump` carried.
Bytes RequestFor(const Bytes& dump) {
  const int device = At(dump, 3);
  const int location = At(dump, 5);
  const int number = At(dump, 6);
  switch (At(dump, 4)) {
    case msg::kSoundDumpId: return msg::SoundRequest(device, location, number);
    case msg::kMultiDumpId: return msg::MultiRequest(device, location, number);
    case msg::kWaveDumpId: return msg::WaveRequest(device, location * 128 + number);
    default: return msg::WavetableRequest(device, number);
  }
}

// The data between the header and the checksum.
std::string_view Data(const Bytes& dump) {
  return std::string_view(dump).substr(msg::kDumpHeaderLength, dump.size() - msg::kDumpHeaderLength - 2);
}

}  // namespace

std::string DumpLabel(const Bytes& dump) {
  const int location = At(dump, 5);
  const int number = At(dump, 6);
  switch (At(dump, 4)) {
    case msg::kSoundDumpId:
      return location == msg::kEditBuffer ? "the sound edit buffer" : BankRowText(location, number);
    case msg::kMultiDumpId:
      return location == msg::kEditBuffer ? "the multi edit buffer" : MultiSlotText(number);
    case msg::kWaveDumpId: return "wave " + WaveLabel(location * 128 + number);
    default: return "wavetable " + WavetableNames()[number];
  }
}

Verified VerifySent(MidiOutput& output, Answers& answers, const std::vector<Bytes>& dumps) {
  Verified verified;
  for (const Bytes& sent : dumps) {
    const ExpectedDump expected{At(sent, 4), sent.size(), msg::kDumpHeaderLength, DumpLabel(sent)};
    const std::optional<Bytes> held = RequestDump(output, answers, RequestFor(sent), expected, verified.error);
    if (!held) {
      if (verified.error.empty()) verified.error = "the MIDI port closed";
      return verified;
    }
    if (Data(*held) == Data(sent)) {
      ++verified.same;
    } else {
      verified.differing.push_back(expected.what);
    }
  }
  return verified;
}

}  // namespace vexlo::cli
