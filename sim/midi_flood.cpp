/*
 * Sends a fixed cycle of well-formed and broken MIDI messages through a raw JACK virtual output.
 * Open creates the port. Run sends Message(0), Message(1), … paced against the clock, and
 * SendWhole sends a SysEx in pieces at the program's own output pace. Send does nothing until Open
 * has succeeded.
 */
#include "sim/midi_flood.h"

#include <rtmidi/RtMidi.h>

#include <thread>

#include "midi/messages.h"
#include "midi/ports/send_pacer.h"
#include "midi/ports/wire_format.h"

namespace vexlo {

namespace {

Bytes Of(std::initializer_list<int> values) {
  Bytes bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

// Its errors answer nobody; without a callback RtMidi prints them.
void IgnoreError(RtMidiError::Type, const std::string&, void*) {}

}  // namespace

MidiFlood::MidiFlood() = default;
MidiFlood::~MidiFlood() = default;

bool MidiFlood::Open(const std::string& client, const std::string& port, std::string& error) {
  try {
    out_ = std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, client);
    out_->setErrorCallback(&IgnoreError, nullptr);
    out_->openVirtualPort(port);
  } catch (const RtMidiError& e) {
    error = e.getMessage();
    out_.reset();
    return false;
  }
  return true;
}

Bytes MidiFlood::Message(std::size_t i) {
  // n counts whole cycles of eight. Example: i = 17 gives n = 2 and kind 1, the note-on 92 26 03
  // (channel 2, key 38, velocity 3).
  const int n = static_cast<int>(i / 8);
  switch (i % 8) {
    case 0:
    case 3:
    case 6:
      return msg::SoundParameterChange(0, 0, (n * 37) % 256, n % 128);
    case 1:
      return Of({0x90 | (n % 16), 36 + n % 48, 1 + n % 127});
    case 2:
      return Of({0x80 | (n % 16), 36 + n % 48, 0});
    case 4:
      // Data bytes without a status, an undefined status and a stray end of SysEx.
      return Of({0x37, 0x12, 0xF4, 0x55, 0xF7});
    case 5:
      // A SysEx that never ends.
      return Of({0xF0, 0x3E, 0x0E, 0x00, 0x20, 0x00, 0x01});
    default:
      return Of({0xB0 | (n % 16), 7, n % 128});
  }
}

MidiFlood::Sent MidiFlood::Run(int rate, std::chrono::milliseconds duration) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Sent sent;
  for (Clock::time_point tick = start; tick - start < duration; tick += std::chrono::milliseconds(1)) {
    std::this_thread::sleep_until(tick);
    const auto elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // The number due is the elapsed seconds times rate, so a late wake-up sends the whole backlog
    // in one batch: at rate 1000 and 10.5 ms elapsed, 10 messages in total have gone out.
    const auto due = static_cast<std::size_t>(elapsed * rate);
    while (sent.messages < due) Send(Message(sent.messages++));
  }
  sent.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return sent;
}

void MidiFlood::SendWhole(const Bytes& sysex) {
  // The pace of the program's own output (RtMidiOutput).
  SendPacer pacer(32 * 1024, 1024);
  for (const Bytes& piece : SplitSysex(sysex, kSysexPieceSize)) {
    // Reserve returns how long to wait before this piece may go out.
    std::this_thread::sleep_for(pacer.Reserve(piece.size(), SendPacer::Clock::now()));
    Send(piece);
  }
}

void MidiFlood::Send(const Bytes& bytes) {
  if (out_ != nullptr) out_->sendMessage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace vexlo
