#include "midi/ports/jack_client.h"

#include <jack/jack.h>
#include <pthread.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace vexlo::rtmidi {

namespace {

// What libjack reports as it frees every client of a server that stopped.
constexpr const char* kClientsFreed = "Jack server was closed but clients are still allocated";

struct Clients {
  std::recursive_mutex mutex;
  int depth = 0;  // holds of the JackLock on the thread that has it
  std::atomic<unsigned> era = 0;
  unsigned era_at_hold = 0;  // when the outermost hold began
  std::vector<JackClient*> open;
};

Clients& State() {
  static Clients clients;
  return clients;
}

// libjack prints through process-wide functions, and nothing it says is for
// the user: a missing server is normal, and the ports report what matters.
// Its error function may be called on any thread; only the era changes here.
void OnJackError(const char* text) {
  if (std::strstr(text, kClientsFreed) != nullptr) ++State().era;
}

void IgnoreJackText(const char*) {}

void OnShutdown(jack_status_t, const char*, void* client) {
  // libjack ends this thread when the client is closed: not halfway through telling its owner.
  int state = 0;
  pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &state);
  static_cast<JackClient*>(client)->ServerStopped();
  pthread_setcancelstate(state, nullptr);
}

}  // namespace

JackLock::JackLock() : lock_(State().mutex) {
  [[maybe_unused]] static const bool installed = [] {
    jack_set_error_function(&OnJackError);
    jack_set_info_function(&IgnoreJackText);
    return true;
  }();
  Clients& clients = State();
  if (clients.depth++ == 0) clients.era_at_hold = clients.era;
}

JackLock::~JackLock() {
  Clients& clients = State();
  if (--clients.depth > 0 || clients.era == clients.era_at_hold) return;
  // Told while the lock is still held: none of them can be closed meanwhile.
  std::vector<JackClient*> freed;
  for (JackClient* client : clients.open)
    if (client->Gone()) freed.push_back(client);
  for (JackClient* client : freed) client->ServerStopped();
}

unsigned JackEra() { return State().era; }

JackClient::JackClient(const std::string& name, std::function<void()> stopped) : on_stopped_(std::move(stopped)) {
  JackLock lock;
  jack_status_t status;
  client_ = jack_client_open(name.c_str(), JackNoStartServer, &status);
  // Opening may have freed the clients before it; this one belongs to the era after.
  era_ = JackEra();
  if (client_ == nullptr) {
    gone_ = true;
    return;
  }
  State().open.push_back(this);
  // Heard on libjack's own thread, whether the client is activated or not.
  jack_on_info_shutdown(client_, &OnShutdown, this);
}

JackClient::~JackClient() {
  JackLock lock;
  std::vector<JackClient*>& open = State().open;
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
  if (client_ != nullptr && era_ == JackEra()) jack_client_close(client_);
}

_jack_client* JackClient::get() const { return era_ == JackEra() ? client_ : nullptr; }

bool JackClient::Gone() const { return gone_ || era_ != JackEra(); }

void JackClient::AwaitCycles(int cycles, std::chrono::milliseconds limit) const {
  JackLock lock;
  if (Gone()) return;
  const jack_nframes_t start = jack_last_frame_time(client_);
  const jack_nframes_t frames = static_cast<jack_nframes_t>(cycles) * jack_get_buffer_size(client_);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!Gone() && jack_last_frame_time(client_) - start < frames && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void JackClient::ServerStopped() {
  if (gone_.exchange(true)) return;
  if (on_stopped_) on_stopped_();
}

}  // namespace vexlo::rtmidi
