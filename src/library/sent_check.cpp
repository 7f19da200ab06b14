/*
 * Builds the requests and texts for checking sent dumps, together with the SentCheck state that
 * walks the sent list one record at a time. All of it reads the fixed header bytes of a dump: byte
 * 3 is the device, byte 4 the kind, byte 5 the location and byte 6 the number. Take moves next_
 * past each answer it accepts and keeps those whose data differs in differing_. A failure leaves
 * next_ on the record that failed, so Unproven and Summary can tell checked, differing and
 * unreached records apart.
 */
#include "library/sent_check.h"

#include <cctype>
#include <string_view>

#include "core/sound_record.h"
#include "core/sysex_checksum.h"
#include "core/texts.h"
#include "midi/messages.h"
#include "waves/wave_codec.h"
#include "waves/wave_files.h"

namespace vexlo {

namespace {

// 31250 baud, ten bits a byte.
constexpr std::size_t kCableBytesPerSecond = 3125;
// The time the instrument gets to start answering, before any bytes are counted.
constexpr std::chrono::milliseconds kFirstAnswer{3000};

// Every dump is F0 3E 0E device id location number, its data, checksum, F7.
int At(const Bytes& dump, std::size_t i) { return ByteAt(dump, i); }

// The data between the header and the checksum.
std::string_view Data(const Bytes& dump) {
  // Cuts off the header and the last two bytes, which are the checksum and F7.
  return std::string_view(dump).substr(msg::kDumpHeaderLength, dump.size() - msg::kDumpHeaderLength - 2);
}

}  // namespace

Bytes RequestFor(const Bytes& dump) {
  const int device = At(dump, 3);
  const int location = At(dump, 5);
  const int number = At(dump, 6);
  switch (At(dump, 4)) {
    case msg::kSoundDumpId: return msg::SoundRequest(device, location, number);
    case msg::kMultiDumpId: return msg::MultiRequest(device, location, number);
    // Waves are numbered across locations: location 2, number 5 asks for wave 261.
    case msg::kWaveDumpId: return msg::WaveRequest(device, location * 128 + number);
    // Any kind other than sound, multi or wave is asked for as a wavetable.
    default: return msg::WavetableRequest(device, number);
  }
}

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

bool AnswersDump(const Bytes& dump, const Bytes& message) {
  // The device id at byte 3 is not compared, so an answer carrying another device id still
  // matches.
  return message.size() > msg::kDumpHeaderLength && At(message, 0) == 0xF0 && At(message, 4) == At(dump, 4) &&
         At(message, 5) == At(dump, 5) && At(message, 6) == At(dump, 6);
}

std::chrono::milliseconds AnswerTimeout(std::size_t length) {
  // Integer division: 6250 bytes give 2000 * 6250 / 3125 = 4000 ms, so 7000 ms in all.
  return kFirstAnswer + std::chrono::milliseconds(2000 * length / kCableBytesPerSecond);
}

void SentCheck::Take(const Bytes& held) {
  const Bytes& sent = Current();
  if (held.size() != sent.size()) {
    Fail("the answer with " + DumpLabel(sent) + " has " + std::to_string(held.size()) + " bytes instead of " +
         std::to_string(sent.size()));
    return;
  }
  // The checksum sits just before the final F7 and covers only the data.
  if (SysexChecksum(Data(held)) != At(held, held.size() - 2)) {
    Fail("the answer with " + DumpLabel(sent) + " has a bad checksum");
    return;
  }
  // A differing record still moves the check on; only a failure stops it on the current record.
  if (Data(held) != Data(sent)) differing_.push_back(sent);
  ++next_;
}

std::vector<Bytes> SentCheck::Unproven() const {
  std::vector<Bytes> unproven = differing_;
  // next_ is the first record not yet accepted, so after a failure the record that failed is
  // included.
  unproven.insert(unproven.end(), sent_.begin() + static_cast<std::ptrdiff_t>(next_), sent_.end());
  return unproven;
}

std::string SentCheck::Summary() const {
  const std::string of = " of " + std::to_string(Count()) + (Count() == 1 ? " record" : " records");
  if (!error_.empty()) return "verified " + std::to_string(Checked()) + of + ", then " + error_;
  if (differing_.empty()) return std::to_string(Same()) + of + " verified";
  std::string names;
  for (const Bytes& dump : differing_) names += (names.empty() ? "" : ", ") + DumpLabel(dump);
  return std::to_string(differing_.size()) + of + " differ on the instrument: " + names;
}

std::string SentCheck::ProgressText() const {
  return "Verifying " + DumpLabel(Current()) + " (" + std::to_string(next_ + 1) + " of " + std::to_string(Count()) +
         ")";
}

std::string SentCheck::Sentence() const {
  std::string text = Summary();
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace vexlo
