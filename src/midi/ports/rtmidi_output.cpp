#include "midi/ports/rtmidi_output.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "midi/ports/rtmidi_devices.h"
#include "midi/ports/send_pacer.h"
#include "midi/ports/wire_format.h"

namespace vexlo {

namespace {

// A MIDI cable carries about 3 kB a second, so this is still ten times what
// the instrument takes (a bank dump in two seconds). The slack lets a JACK
// server that runs late for a while (no real-time priority, a busy machine)
// catch up before its 16 kB ring overflows and drops a piece.
constexpr std::size_t kBytesPerSecond = 32 * 1024;
constexpr std::size_t kBurstBytes = 1024;

}  // namespace

struct RtMidiOutput::Impl {
  Impl(std::string client_name, std::string api_name, RtMidiOutput& owner)
      : devices(std::move(client_name), std::move(api_name),
                [&owner](const std::string& text) { owner.ReportError(text); }) {
    devices.SetOnGone([this, &owner] {
      server_gone = true;
      owner.ReportError(rtmidi::kJackServerStopped);
    });
  }

  void StartSending() {
    stopping = false;
    sender = std::thread([this] { SendLoop(); });
  }

  // Lets the queue run empty, then ends the sending thread.
  void StopSending() {
    if (!sender.joinable()) return;
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_one();
    sender.join();
  }

  void SendLoop() {
    SendPacer pacer(kBytesPerSecond, kBurstBytes);
    for (;;) {
      Bytes message;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty()) return;
        message = std::move(queue.front());
        queue.pop_front();
      }
      // Nothing reaches a server that went, and RtMidi would wait without
      // end for it to take the bytes.
      if (server_gone) continue;
      RtMidiOut& midi = *devices.Current();
      for (const Bytes& piece : SplitSysex(message, kSysexPieceSize)) {
        std::this_thread::sleep_for(pacer.Reserve(piece.size(), SendPacer::Clock::now()));
        if (server_gone) break;
        midi.sendMessage(reinterpret_cast<const unsigned char*>(piece.data()), piece.size());
      }
    }
  }

  rtmidi::Devices<RtMidiOut> devices;
  std::thread sender;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Bytes> queue;
  bool stopping = false;
  std::atomic<bool> server_gone = false;
};

RtMidiOutput::RtMidiOutput(std::string client_name, std::string api_name)
    : impl_(std::make_unique<Impl>(std::move(client_name), std::move(api_name), *this)) {}

RtMidiOutput::~RtMidiOutput() { Close(); }

std::vector<std::string> RtMidiOutput::ListDevices() {
  // A port whose server went is closed before the list is built anew.
  if (impl_->server_gone) Close();
  return impl_->devices.List();
}

bool RtMidiOutput::Open(int index, std::string& error) {
  Close();
  if (!impl_->devices.Open(index, error)) return false;
  impl_->server_gone = false;
  impl_->StartSending();
  return true;
}

bool RtMidiOutput::OpenVirtual(const std::string& port_name, std::string& error) {
  Close();
  if (!impl_->devices.OpenVirtual(port_name, error)) return false;
  impl_->server_gone = false;
  impl_->StartSending();
  return true;
}

void RtMidiOutput::Close() {
  impl_->StopSending();
  if (!impl_->server_gone) impl_->devices.AwaitSent();
  impl_->devices.Close();
}

bool RtMidiOutput::IsOpen() const { return impl_->devices.IsOpen() && !impl_->server_gone; }

void RtMidiOutput::SendSysex(const Bytes& message) {
  if (!IsWholeSysex(message)) return;
  last_ = message;
  Send(message);
}

void RtMidiOutput::SendChannel(int status, int data1, int data2) {
  Bytes message = ChannelMessageBytes(status, data1, data2);
  if (message.empty()) return;
  last_ = message;
  Send(std::move(message));
}

void RtMidiOutput::Send(Bytes message) {
  if (!IsOpen()) return;
  {
    std::lock_guard lock(impl_->mutex);
    impl_->queue.push_back(std::move(message));
  }
  impl_->wake.notify_one();
}

}  // namespace vexlo
