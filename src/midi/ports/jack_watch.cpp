#include "midi/ports/jack_watch.h"

#include <jack/jack.h>

namespace vexlo::rtmidi {

namespace {

void OnShutdown(jack_status_t, const char*, void* watch) { static_cast<JackWatch*>(watch)->ServerStopped(); }

}  // namespace

JackWatch::JackWatch(const std::string& client_name, std::function<void()> gone) : on_gone_(std::move(gone)) {
  jack_status_t status;
  client_ = jack_client_open(client_name.c_str(), JackNoStartServer, &status);
  if (client_ == nullptr) {
    gone_ = true;
    return;
  }
  // Heard on libjack's own thread, without activating the client.
  jack_on_info_shutdown(client_, &OnShutdown, this);
}

JackWatch::~JackWatch() {
  if (client_ != nullptr) jack_client_close(client_);
}

void JackWatch::ServerStopped() {
  if (gone_.exchange(true)) return;
  if (on_gone_) on_gone_();
}

}  // namespace vexlo::rtmidi
