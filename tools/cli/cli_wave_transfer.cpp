#include "cli_wave_transfer.h"

#include <chrono>
#include <ostream>
#include <vector>

#include "cli.h"
#include "cli_file.h"
#include "core/file_io.h"
#include "library/file_kind.h"
#include "midi/messages.h"
#include "waves/wave_library.h"

namespace vexlo::cli {
namespace {

using Clock = std::chrono::steady_clock;
// How often the wait for an answer looks at the sequence's own reply timer.
constexpr auto kPoll = std::chrono::milliseconds(10);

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

}  // namespace

int ReceiveWaves(MidiOutput& output, Answers& answers, int device, bool tables,
                 const std::filesystem::path& out_file, std::ostream& err) {
  const std::string extension = LowerExtension(out_file);
  if (extension != (tables ? ".wtu" : ".wvu")) {
    return Fail(err, out_file, std::string("user ") + (tables ? "wavetables go into a .wtu file" : "waves go into a .wvu file"));
  }
  Workspace workspace;  // no data folder: the command line keeps no cache
  workspace.settings.device_id = device;
  DeadlineTimer timer;
  WaveLibrary library(workspace, output, timer);
  Progress progress(err, tables ? kUserWavetableCount : kUserWaveCount);
  library.AddListener(&progress);
  library.SetMode(tables ? WaveSequence::kUserTables : WaveSequence::kUserWaves);
  library.StartReceive();
  const int id = tables ? msg::kWavetableDumpId : msg::kWaveDumpId;
  while (!progress.end_) {
    // A closed port has told its line; nothing more can come.
    if (answers.Closed()) return kExitError;
    // The sequence's own reply timer decides when the instrument is too late.
    if (const std::optional<Bytes> dump = answers.Await(id, Clock::now() + kPoll)) {
      tables ? library.OnWavetableDump(*dump) : library.OnWaveDump(*dump);
    } else if (timer.Expired()) {
      library.ReplyTimedOut();
    }
  }
  if (*progress.end_ != SequenceEnd::kFinished) {
    Tell(err, progress.text_);
    return kExitError;
  }
  const Bytes image = tables ? library.stores.UserTablesImage() : library.stores.UserWavesImage();
  if (!WriteFileAtomically(out_file, image)) return Fail(err, out_file, "cannot write the file");
  return kExitOk;
}

namespace {

// The dump as the instrument of `device` takes it.
Bytes ForDevice(Bytes dump, int device) {
  dump[3] = static_cast<char>(device);
  return dump;
}

}  // namespace

std::optional<WaveDumps> WaveDumpsOf(const KnownFile& file, int device) {
  WaveStores stores;
  WaveDumps dumps;
  switch (file.kind) {
    case FileKind::kUserWaves:
      stores.TakeUserWaves(file.contents);
      for (int w = kFirstUserWave; w < kFirstUserWave + kUserWaveCount; ++w) {
        if (!HoldsDump(stores.Wave(w), kWaveDumpLength)) continue;
        dumps.messages.push_back(ForDevice(WaveDumpToSend(stores.Wave(w), w, device), device));
        dumps.texts.push_back("wave " + std::to_string(w));
      }
      break;
    case FileKind::kUserWavetables:
      stores.TakeUserTables(file.contents);
      for (int t = kFirstUserWavetable; t < kWavetableCount; ++t) {
        if (!HoldsDump(stores.Table(t), kWavetableDumpLength)) continue;
        dumps.messages.push_back(ForDevice(TableDumpToSend(stores.Table(t), t, device), device));
        dumps.texts.push_back("wavetable " + std::to_string(t + 1));
      }
      break;
    case FileKind::kSingleWavetable:
      dumps.messages.push_back(ForDevice(file.contents, device));
      dumps.texts.push_back("the wavetable");
      break;
    default:
      return std::nullopt;
  }
  if (dumps.messages.empty()) return std::nullopt;
  return dumps;
}

}  // namespace vexlo::cli
