#include "cli_wave_transfer.h"

#include <chrono>
#include <ostream>
#include <thread>
#include <vector>

#include "cli.h"
#include "cli_file.h"
#include "core/file_io.h"
#include "library/file_kind.h"
#include "midi/messages.h"
#include "midi/ports/rtmidi_input.h"
#include "midi/ports/rtmidi_output.h"
#include "waves/wave_library.h"

namespace vexlo::cli {
namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kClientName = "vexlo-cli";

struct Options {
  std::string midi_in;
  std::string midi_out;
  int device = 0;
  std::vector<std::string> words;  // the command and its operands
};

std::optional<Options> Parse(std::span<const std::string> args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool has_value = i + 1 < args.size();
    if (a == "--midi-in" && has_value) {
      options.midi_in = args[++i];
    } else if (a == "--midi-out" && has_value) {
      options.midi_out = args[++i];
    } else if (a == "--device" && has_value) {
      const std::string& v = args[++i];
      if (v.empty() || v.size() > 3 || v.find_first_not_of("0123456789") != std::string::npos || std::stoi(v) > 127) {
        return std::nullopt;
      }
      options.device = std::stoi(v);
    } else {
      options.words.push_back(a);
    }
  }
  return options;
}

// The port of that name, else the first whose name holds it; -1 when none.
int FindPort(const std::vector<std::string>& names, const std::string& wanted) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == wanted) return static_cast<int>(i);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!wanted.empty() && names[i].find(wanted) != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

template <typename Port>
bool OpenPort(Port& port, const std::string& name, const char* what, std::ostream& err) {
  if (name.empty()) {
    err << "vexlo-cli: no " << what << " port given (" << (what == std::string("MIDI input") ? "--midi-in" : "--midi-out")
        << " NAME)\n";
    return false;
  }
  const int index = FindPort(port.ListDevices(), name);
  std::string error;
  if (index < 0) {
    err << "vexlo-cli: no " << what << " port named \"" << name << "\"\n";
    return false;
  }
  if (!port.Open(index, error)) {
    err << "vexlo-cli: the " << what << " port \"" << name << "\" cannot be opened: " << error << '\n';
    return false;
  }
  return true;
}

// The reply timer as a deadline the waiting loop looks at.
class DeadlineTimer : public ReplyTimer {
 public:
  void Start(int milliseconds) override { deadline_ = Clock::now() + std::chrono::milliseconds(milliseconds); }
  void Stop() override { deadline_.reset(); }
  bool Expired() const { return deadline_ && Clock::now() >= *deadline_; }

 private:
  std::optional<Clock::time_point> deadline_;
};

// Progress on one line of standard error; the outcome kept for the caller.
class Progress : public WaveLibraryListener {
 public:
  Progress(std::ostream& err, int count) : err_(err), count_(count) {}
  void SequenceProgress(int, const std::string& status) override {
    if (status.rfind("Received", 0) != 0) return;
    err_ << '\r' << status << " (" << ++received_ << '/' << count_ << ")" << std::flush;
  }
  void SequenceEnded(SequenceEnd end, const std::string& text) override {
    if (received_ > 0) err_ << '\n';
    end_ = end;
    text_ = text;
  }
  std::optional<SequenceEnd> end_;
  std::string text_;

 private:
  std::ostream& err_;
  int count_;
  int received_ = 0;
};

int Receive(const Options& options, bool tables, const std::filesystem::path& out_file, std::ostream& err) {
  const std::string extension = LowerExtension(out_file);
  if (extension != (tables ? ".wtu" : ".wvu")) {
    return Fail(err, out_file, std::string("user ") + (tables ? "wavetables go into a .wtu file" : "waves go into a .wvu file"));
  }
  RtMidiInput input(kClientName);
  RtMidiOutput output(kClientName);
  if (!OpenPort(input, options.midi_in, "MIDI input", err) || !OpenPort(output, options.midi_out, "MIDI output", err)) {
    return kExitError;
  }
  Workspace workspace;  // no data folder: the command line keeps no cache
  workspace.settings.device_id = options.device;
  DeadlineTimer timer;
  WaveLibrary library(workspace, output, timer);
  Progress progress(err, tables ? kUserWavetableCount : kUserWaveCount);
  library.AddListener(&progress);
  library.SetMode(tables ? WaveSequence::kUserTables : WaveSequence::kUserWaves);
  library.StartReceive();
  while (!progress.end_) {
    const std::vector<Bytes> arrived = input.Drain();
    for (const Bytes& m : arrived) {
      if (m.size() > 5 && ByteAt(m, 4) == msg::kWaveDumpId) library.OnWaveDump(m);
      if (m.size() > 5 && ByteAt(m, 4) == msg::kWavetableDumpId) library.OnWavetableDump(m);
    }
    if (timer.Expired()) library.ReplyTimedOut();
    if (arrived.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  output.Close();
  if (*progress.end_ != SequenceEnd::kFinished) {
    err << "vexlo-cli: " << progress.text_ << '\n';
    return kExitError;
  }
  const Bytes image = tables ? library.stores.UserTablesImage() : library.stores.UserWavesImage();
  if (!WriteFileAtomically(out_file, image)) return Fail(err, out_file, "cannot write the file");
  return kExitOk;
}

// The dump as the instrument of `device` takes it.
Bytes ForDevice(Bytes dump, int device) {
  dump[3] = static_cast<char>(device);
  return dump;
}

int Send(const Options& options, const std::filesystem::path& file, std::ostream& err) {
  const std::optional<KnownFile> known = ReadKnownFile(file, err);
  if (!known) return kExitError;
  WaveStores stores;
  std::vector<Bytes> dumps;
  switch (known->kind) {
    case FileKind::kUserWaves:
      stores.TakeUserWaves(known->contents);
      for (int w = kFirstUserWave; w < kFirstUserWave + kUserWaveCount; ++w) {
        if (HoldsDump(stores.Wave(w), kWaveDumpLength)) dumps.push_back(WaveDumpToSend(stores.Wave(w), w, options.device));
      }
      break;
    case FileKind::kUserWavetables:
      stores.TakeUserTables(known->contents);
      for (int t = kFirstUserWavetable; t < kWavetableCount; ++t) {
        if (HoldsDump(stores.Table(t), kWavetableDumpLength)) {
          dumps.push_back(TableDumpToSend(stores.Table(t), t, options.device));
        }
      }
      break;
    case FileKind::kSingleWavetable:
      dumps.push_back(known->contents);
      break;
    default:
      return Fail(err, file, KindInText(*known) + " is not sent by this command");
  }
  if (dumps.empty()) return Fail(err, file, "holds no wave or wavetable to send");
  RtMidiOutput output(kClientName);
  if (!OpenPort(output, options.midi_out, "MIDI output", err)) return kExitError;
  for (const Bytes& dump : dumps) output.SendSysex(ForDevice(dump, options.device));
  // Everything handed over goes out before the port closes.
  output.Close();
  err << "sent " << dumps.size() << (dumps.size() == 1 ? " dump\n" : " dumps\n");
  return kExitOk;
}

}  // namespace

std::optional<int> RunWaveTransfer(std::span<const std::string> args, std::ostream& err) {
  const std::optional<Options> options = Parse(args);
  if (!options) return std::nullopt;
  const std::vector<std::string>& w = options->words;
  if (w.size() == 3 && w[0] == "receive" && (w[1] == "waves" || w[1] == "wavetables")) {
    return Receive(*options, w[1] == "wavetables", w[2], err);
  }
  if (w.size() == 2 && w[0] == "send") {
    const std::string extension = LowerExtension(w[1]);
    if (extension == ".wvu" || extension == ".wtu" || extension == ".zwt") return Send(*options, w[1], err);
  }
  return std::nullopt;
}

}  // namespace vexlo::cli
