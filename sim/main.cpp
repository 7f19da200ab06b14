// vexlo-sim: the simulated instrument as a process of its own, on virtual MIDI
// ports ("Vexlo Sim In" receives, "Vexlo Sim Out" answers) of JACK or ALSA.

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/file_io.h"
#include "core/version.h"
#include "midi/ports/rtmidi_devices.h"
#include "midi/ports/rtmidi_input.h"
#include "midi/ports/rtmidi_output.h"
#include "sim/sim_instrument.h"
#include "sim/sim_memory.h"

namespace {

constexpr const char* kClientName = "Vexlo Sim";
constexpr const char* kInPort = "Vexlo Sim In";
constexpr const char* kOutPort = "Vexlo Sim Out";

// ParseOptions fills these fields; repeating an option replaces its earlier value.
struct Options {
  std::string api;  // empty: JACK if it runs, else ALSA
  std::optional<int> device;  // empty: the kept memory's, else 0
  std::filesystem::path memory;  // empty: forgets everything at exit
  bool verbose = false;
};

constexpr const char* kUsage = "usage: vexlo-sim [--api jack|alsa] [--device N] [--memory FILE] [--verbose]\n";

void Help(std::ostream& out) {
  out << "vexlo-sim - a simulated MicroWave XT on virtual MIDI ports, for Vexlo and any MIDI program\n"
      << kUsage
      << "  --api      the MIDI system of the virtual ports (default: JACK if a server runs, else ALSA)\n"
         "  --device   the device number 0..127 the instrument answers to (default: the kept one, else 0)\n"
         "  --memory   keep the instrument's memory in FILE: read at start, written at exit\n"
         "  --verbose  print every received message in hex, one line each\n"
         "  --help     this text\n"
         "  --version  the version of vexlo-sim\n"
         "\n"
      << "It opens the ports \"" << kInPort << "\" (it receives there) and \"" << kOutPort << "\" (it\n"
      << "answers there) and answers every request as the instrument would. SIGINT or\n"
         "SIGTERM ends it; with --memory it then keeps what it was sent.\n";
}

// Returns 0 when the options are good, else the exit code.
int ParseOptions(int argc, char** argv, Options& options) {
  // Arguments are read in one pass from left to right. --api, --device and --memory take the next
  // argument; when one of them is the last argument it has no value and falls into the usage
  // error.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    // Help and version return -1, which main turns into exit code 0 without starting anything;
    // every error returns 2.
    if (arg == "--help" || arg == "-h") {
      Help(std::cout);
      return -1;
    } else if (arg == "--version") {
      std::cout << "vexlo-sim " << vexlo::VersionNumber() << '\n';
      return -1;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--api" && has_value) {
      options.api = argv[++i];
      if (options.api != "jack" && options.api != "alsa") {
        std::cerr << "vexlo-sim: unknown MIDI system " << options.api << "\n";
        return 2;
      }
    } else if (arg == "--device" && has_value) {
      const std::string value = argv[++i];
      char* end = nullptr;
      // Checking the end pointer rejects empty text and trailing characters such as "12x", and the
      // range check rejects "-1" and "128".
      const long device = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || device < 0 || device > 127) {
        std::cerr << "vexlo-sim: the device number must be 0..127\n";
        return 2;
      }
      options.device = static_cast<int>(device);
    } else if (arg == "--memory" && has_value) {
      options.memory = argv[++i];
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  return 0;
}

// Gives two uppercase hex digits per byte, separated by single spaces: bytes F0 7E 7F give "F0 7E
// 7F". Three characters per byte is reserved as the upper bound.
std::string Hex(const vexlo::Bytes& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 3);
  for (unsigned char c : bytes) {
    if (!text.empty()) text += ' ';
    text += digits[c >> 4];
    text += digits[c & 15];
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  vexlo::IgnoreFileSizeSignal();
  Options options;
  // A negative code means help or version was printed, which counts as a successful exit.
  if (const int code = ParseOptions(argc, argv, options); code != 0) return code < 0 ? 0 : code;

  const std::vector<RtMidi::Api> apis = vexlo::rtmidi::VirtualApis(options.api);
  // The program stops before building the instrument if none of the candidate MIDI systems is
  // present.
  if (std::none_of(apis.begin(), apis.end(), vexlo::rtmidi::ApiPresent)) {
    std::cerr << "vexlo-sim: " << vexlo::rtmidi::NoMidiSystemText(apis) << std::endl;
    return 1;
  }

  vexlo::SimInstrument instrument;
  if (!options.memory.empty()) {
    const vexlo::SimMemoryRead read = vexlo::ReadSimMemory(options.memory, instrument);
    // A damaged file that could not be moved aside would be overwritten by the write below, so the
    // program stops. A damaged file that was kept aside lets the instrument run on its factory
    // content.
    if (read.result == vexlo::SimMemoryRead::kDamaged && read.kept_as.empty()) {
      std::cerr << "vexlo-sim: the memory " << options.memory.string()
                << " could not be read, nor put aside; move it away or name another file" << std::endl;
      return 1;
    }
    if (read.result == vexlo::SimMemoryRead::kDamaged) {
      std::cerr << "vexlo-sim: the memory " << options.memory.string()
                << " could not be read; the instrument starts with its factory content. The damaged file is kept as "
                << read.kept_as.string() << std::endl;
    }
  }
  // This is applied after the memory is read, so --device overrides the device number kept in the
  // file.
  if (options.device) instrument.SetDeviceNumber(*options.device);
  // Written once now, so a file that cannot be written is known before anything is sent to it.
  if (!options.memory.empty() && !vexlo::WriteSimMemory(options.memory, instrument)) {
    std::cerr << "vexlo-sim: the memory cannot be written to " << options.memory.string() << std::endl;
    return 1;
  }

  // SIGINT and SIGTERM are taken by one thread with sigwait; blocked before
  // any other thread starts, so none of RtMidi's threads sees them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  std::mutex mutex;
  std::condition_variable wake;
  // The input notifier sets pending and the signal thread sets stopping. Both are read and written
  // only under mutex, and wake is notified after each change.
  bool pending = false;
  bool stopping = false;

  std::thread signal_waiter([&] {
    int signal = 0;
    // Because both signals are blocked, they stay pending until sigwait takes one here; either one
    // ends the main loop.
    sigwait(&stop_signals, &signal);
    std::lock_guard lock(mutex);
    stopping = true;
    wake.notify_one();
  });

  vexlo::RtMidiInput input(kClientName, options.api);
  vexlo::RtMidiOutput output(kClientName, options.api);
  auto report = [](const std::string& text) { std::cerr << "vexlo-sim: " << text << std::endl; };
  input.SetErrorHandler(report);
  output.SetErrorHandler(report);
  // The notifier only raises a flag; the messages are read and answered on the main thread.
  input.SetNotifier([&] {
    std::lock_guard lock(mutex);
    pending = true;
    wake.notify_one();
  });

  std::string error;
  int exit_code = 0;
  if (!input.OpenVirtual(kInPort, error) || !output.OpenVirtual(kOutPort, error)) {
    std::cerr << "vexlo-sim: the virtual MIDI ports could not be opened: " << error << std::endl;
    exit_code = 1;
  } else {
    std::cout << "vexlo-sim ready: \"" << kInPort << "\" and \"" << kOutPort << "\", device "
              << instrument.DeviceNumber() << std::endl;
    std::unique_lock lock(mutex);
    for (;;) {
      // The predicate makes an earlier notification count: when pending is already true, the wait
      // returns at once.
      wake.wait(lock, [&] { return pending || stopping; });
      // Stopping is checked first, so messages still waiting when a signal arrives are not
      // answered.
      if (stopping) break;
      // pending is cleared before the lock is released, so a message arriving during the drain
      // sets it again and the next wait returns at once.
      pending = false;
      lock.unlock();
      // Each message's replies are all sent before the next message is handled, keeping replies in
      // request order.
      for (const vexlo::Bytes& message : input.Drain()) {
        if (options.verbose) std::cout << Hex(message) << std::endl;
        for (const vexlo::Bytes& reply : instrument.Receive(message)) output.SendSysex(reply);
      }
      lock.lock();
    }
  }

  // The ports are closed before the join, and the memory is written only after both are closed.
  input.Close();
  output.Close();
  if (exit_code != 0) {
    // Nothing will signal: let the waiting thread go.
    pthread_kill(signal_waiter.native_handle(), SIGTERM);
  }
  signal_waiter.join();
  // The memory is written again only after a clean run; after a failed port open the file keeps
  // what was written at start.
  if (exit_code == 0 && !options.memory.empty() && !vexlo::WriteSimMemory(options.memory, instrument)) {
    std::cerr << "vexlo-sim: the memory could not be written to " << options.memory.string() << std::endl;
    exit_code = 1;
  }
  return exit_code;
}
