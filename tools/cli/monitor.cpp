#include <signal.h>

#include <atomic>
#include <iterator>
#include <ctime>
#include <ostream>

#include "cli.h"
#include "cli_file.h"
#include "midi/midi_capture.h"
#include "midi/monitor_rows.h"
#include "midi/ports/rtmidi_input.h"
#include "midi_commands.h"

namespace vexlo::cli {

namespace {

// SIGINT and SIGTERM held back from this thread and every thread started
// while it lives, so that only the wait below takes them. A shell starts a
// program in the background with SIGINT ignored, and an ignored signal never
// reaches a wait: both get their default action while held.
class HeldSignals {
 public:
  HeldSignals() {
    sigemptyset(&set_);
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    for (const int signal : kSignals) sigaddset(&set_, signal);
    pthread_sigmask(SIG_BLOCK, &set_, &before_);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &default_action, &actions_before_[i]);
  }
  ~HeldSignals() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &actions_before_[i], nullptr);
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

  // Whether one of them came within `milliseconds`.
  bool Wait(long milliseconds) const {
    const timespec timeout{0, milliseconds * 1000000L};
    return sigtimedwait(&set_, nullptr, &timeout) > 0;
  }

 private:
  static constexpr int kSignals[] = {SIGINT, SIGTERM};
  sigset_t set_;
  sigset_t before_;
  struct sigaction actions_before_[std::size(kSignals)] {};
};

// How long the lines may wait before they are printed.
constexpr long kPrintMilliseconds = 20;

}  // namespace

int Monitor(const std::string& port_name, bool raw, std::ostream& out, std::ostream& err) {
  const HeldSignals signals;
  MidiCapture capture;
  RtMidiInput input(kClientName);
  std::atomic<bool> closed = false;
  input.SetErrorHandler([&input, &closed, &err](const std::string& text) {
    if (!input.IsOpen() && closed.exchange(true)) return;
    Tell(err, "MIDI input: " + text);
  });
  input.SetTap([&capture](const Bytes& bytes) { capture.Record(MidiPortRole::kInstrumentIn, bytes); });
  std::string error;
  if (!OpenPortNamed(input, port_name, error)) {
    Tell(err, error);
    return kExitError;
  }
  Tell(err, "listening to " + port_name + " until Ctrl+C");
  std::uint64_t next = 0;
  std::uint64_t dropped = 0;
  bool interrupted = false;
  while (!interrupted && !closed) {
    interrupted = signals.Wait(kPrintMilliseconds);
    // The lines come from the capture; the queue the program's dispatch reads is emptied unread.
    input.Drain();
    const MidiCapture::Taken taken = capture.Since(next);
    if (taken.dropped > dropped) {
      Tell(err, std::to_string(taken.dropped - dropped) + " messages came faster than they could be printed");
      dropped = taken.dropped;
    }
    for (const CapturedPtr& message : taken.messages) out << MonitorLine(MakeMonitorRow(message), raw) << '\n';
    next = taken.next;
    if (!out.flush()) {
      input.Close();
      Tell(err, "standard output: cannot write");
      return kExitError;
    }
  }
  input.Close();
  return interrupted ? kExitOk : kExitError;
}

}  // namespace vexlo::cli
