#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

struct _jack_client;

namespace vexlo::rtmidi {

// A JACK client of its own, without ports, that hears the server go away.
// RtMidi does not tell: its port objects on a dead server go on listing the
// ports the server had, and its output waits without end for room to send.
class JackWatch {
 public:
  // `gone` runs once, on libjack's thread, when the server stops.
  JackWatch(const std::string& client_name, std::function<void()> gone);
  ~JackWatch();
  JackWatch(const JackWatch&) = delete;
  JackWatch& operator=(const JackWatch&) = delete;

  // Whether the server this watch was opened on has stopped (or never answered).
  bool Gone() const { return gone_; }

  // Waits until the server has run `cycles` more process cycles, at most
  // `limit`: what a client handed to RtMidi's ring before has then left it.
  // RtMidi closes a port after waiting one second at most, and a busy server
  // may take longer for a cycle.
  void AwaitCycles(int cycles, std::chrono::milliseconds limit) const;

  // Called by libjack as the server goes.
  void ServerStopped();

 private:
  _jack_client* client_ = nullptr;
  std::atomic<bool> gone_ = false;
  std::function<void()> on_gone_;
};

}  // namespace vexlo::rtmidi
