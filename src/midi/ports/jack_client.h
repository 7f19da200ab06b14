#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>

struct _jack_client;

namespace vexlo::rtmidi {

// libjack keeps one state for the whole process. Once a server has stopped,
// the next client opened anywhere in the process first closes and frees every
// client still open: the handles their owners hold then point at freed memory
// (libjack says so only through its error function). So every client of the
// process, RtMidi's too, is opened and closed under one lock, and each freeing
// starts a new era: a client opened in an earlier era is gone and is never
// touched again.

// Held while JACK clients are opened, used or closed, and while port objects
// that hold them (RtMidi's) are made or destroyed. It may be taken again on
// the same thread. When the outermost hold ends, the JackClients that libjack
// freed meanwhile hear that their server stopped.
class JackLock {
 public:
  JackLock();
  ~JackLock();
  JackLock(const JackLock&) = delete;
  JackLock& operator=(const JackLock&) = delete;

 private:
  std::unique_lock<std::recursive_mutex> lock_;
};

// The era now: how often libjack has freed the process's clients. Read under JackLock.
unsigned JackEra();

// A JACK client of the program's own: opened on the running server (none is
// started), closed as it goes unless libjack freed it first.
class JackClient {
 public:
  // `stopped` runs once when the server stops: on libjack's thread, or where
  // the JackLock is let go after libjack freed the client. Takes the JackLock.
  JackClient(const std::string& name, std::function<void()> stopped);
  // Takes the JackLock.
  ~JackClient();
  JackClient(const JackClient&) = delete;
  JackClient& operator=(const JackClient&) = delete;

  // The client, or null when no server answered or libjack freed it. Used under the JackLock.
  _jack_client* get() const;
  // Whether its server has stopped (or never answered).
  bool Gone() const;

  // Waits until the server has run `cycles` more process cycles, at most
  // `limit`: what a client handed to RtMidi's ring before has then left it.
  // RtMidi closes a port after waiting one second at most, and a busy server
  // may take longer for a cycle. Takes the JackLock.
  void AwaitCycles(int cycles, std::chrono::milliseconds limit) const;

  // Called by libjack, or by the JackLock, as the server goes.
  void ServerStopped();

 private:
  _jack_client* client_ = nullptr;
  unsigned era_ = 0;
  std::atomic<bool> gone_ = false;
  std::function<void()> on_stopped_;
};

}  // namespace vexlo::rtmidi
