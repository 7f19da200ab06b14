/*
 * Opens a portless JACK client that is never activated, only to hear the server's shutdown notice;
 * ServerStopped sets gone_ once and runs the callback, and AwaitCycles polls the server's frame
 * time.
 */
#include "midi/ports/jack_watch.h"

#include <jack/jack.h>

#include <thread>

namespace vexlo::rtmidi {

namespace {

void OnShutdown(jack_status_t, const char*, void* watch) { static_cast<JackWatch*>(watch)->ServerStopped(); }

}  // namespace

JackWatch::JackWatch(const std::string& client_name, std::function<void()> gone) : on_gone_(std::move(gone)) {
  jack_status_t status;
  client_ = jack_client_open(client_name.c_str(), JackNoStartServer, &status);
  if (client_ == nullptr) {
    // With no server the watch is gone from the start and the callback never runs.
    gone_ = true;
    return;
  }
  // Heard on libjack's own thread, without activating the client.
  jack_on_info_shutdown(client_, &OnShutdown, this);
}

JackWatch::~JackWatch() {
  if (client_ != nullptr) jack_client_close(client_);
}

void JackWatch::AwaitCycles(int cycles, std::chrono::milliseconds limit) const {
  if (client_ == nullptr || gone_) return;
  const jack_nframes_t start = jack_last_frame_time(client_);
  const jack_nframes_t frames = static_cast<jack_nframes_t>(cycles) * jack_get_buffer_size(client_);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Frame times are unsigned, so the difference holds across wraparound; e.g. 2 cycles of 256
  // frames wait for 512 frames, the limit, or the server's going.
  while (!gone_ && jack_last_frame_time(client_) - start < frames && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void JackWatch::ServerStopped() {
  if (gone_.exchange(true)) return;
  if (on_gone_) on_gone_();
}

}  // namespace vexlo::rtmidi
