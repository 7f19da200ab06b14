/*
 * Keeps the wave and wavetable stores and runs every transfer with the instrument. A receive
 * sequence follows this order: SetMode picks the sequence, StartReceive asks for its first item,
 * and each expected dump that arrives through OnWaveDump or OnWavetableDump reaches Received.
 * Received then asks for the next item, or writes the cache and ends. expected_ is the state of a
 * running sequence: Ask sets it, and End and SetMode clear it. When the ReplyTimer fires,
 * ReplyTimedOut asks once more before it ends the sequence. Transmit sends every filled user slot
 * at once, and listeners hear each store, each progress step and each end through Each.
 */
#include "waves/wave_library.h"

#include <algorithm>

#include "midi/messages.h"

namespace vexlo {

WaveLibrary::WaveLibrary(Workspace& workspace, MidiOutput& output, ReplyTimer& timer)
    : workspace_(workspace), output_(output), timer_(timer) {}

void WaveLibrary::AddListener(WaveLibraryListener* listener) { listeners_.push_back(listener); }

void WaveLibrary::RemoveListener(WaveLibraryListener* listener) {
  // Erase-remove drops every copy of the listener, including one that was added twice.
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

template <typename F>
void WaveLibrary::Each(F f) {
  // A window may leave while being told; work on a copy.
  const auto current = listeners_;
  // A listener added during a callback is not told until the next notice.
  for (WaveLibraryListener* listener : current) f(listener);
}

void WaveLibrary::SetMode(WaveSequence mode) {
  // Setting the same mode again does nothing; a running sequence goes on.
  if (mode_ == mode) return;
  const bool was_running = Running();
  // expected_ is cleared before listeners are told, so Running() is already false in their
  // callbacks; kStopped goes out only when a sequence was running.
  expected_.reset();
  timer_.Stop();
  mode_ = mode;
  Each([&](auto* l) { l->ModeSet(mode); });
  if (was_running) Each([](auto* l) { l->SequenceEnded(SequenceEnd::kStopped, ""); });
}

void WaveLibrary::StartReceive() {
  if (mode_ == WaveSequence::kNone) return;
  const WaveSequenceInfo& info = SequenceInfo(mode_);
  Each([&](auto* l) { l->SequenceProgress(info.progress_min, "Check Midi Communication"); });
  Ask(info.first);
}

void WaveLibrary::Ask(int item) {
  // An empty expected_ also differs from `item`. Asking for the same item again keeps
  // asked_again_, which lets ReplyTimedOut end the sequence on a second silence.
  if (expected_ != item) asked_again_ = false;
  expected_ = item;
  const int device = workspace_.settings.device_id;
  output_.SendSysex(SequenceInfo(mode_).tables ? msg::WavetableRequest(device, item) : msg::WaveRequest(device, item));
  // Every request restarts the timer, so each item gets its own full wait.
  timer_.Start(kReplyTimeoutMs);
}

std::vector<Bytes> WaveLibrary::Transmit() {
  // Other modes send nothing, tell no listener, and return an empty list.
  if (mode_ != WaveSequence::kUserWaves && mode_ != WaveSequence::kUserTables) return {};
  const bool tables = mode_ == WaveSequence::kUserTables;
  Each([&](auto* l) { l->SequenceProgress(TransmitRange(mode_).min, "Check Midi Communication"); });
  std::vector<Bytes> sent;
  const int first = tables ? kFirstUserWavetable : kFirstUserWave;
  const int count = tables ? kUserWavetableCount : kUserWaveCount;
  for (int n = first; n < first + count; ++n) {
    const std::string status = tables ? "Transmiting USER WaveTable: " + std::to_string(n - 31)
                                      : "Transmiting USER Wave: " + std::to_string(n - 999);
    Each([&](auto* l) { l->SequenceProgress(n, status); });
    // Progress is still reported for a skipped slot, so the bar moves over all numbers.
    if (tables ? !HoldsDump(stores.Table(n), kWavetableDumpLength) : !HoldsDump(stores.Wave(n), kWaveDumpLength)) continue;
    sent.push_back(tables ? SendTable(n) : SendWave(n));
  }
  std::string done = tables ? "USER and CARD WaveTables Sent!" : "USER  Waves Sent!";
  // For example, with 240 of 250 user waves sent, the text adds "(10 never received were left
  // out)".
  const int left_out = count - static_cast<int>(sent.size());
  if (left_out > 0) done += " (" + std::to_string(left_out) + " never received were left out)";
  Each([&](auto* l) { l->SequenceProgress(first + count - 1, done); });
  // Transmit never sets expected_ or starts the timer, so Running() stays false throughout.
  Each([&](auto* l) { l->SequenceEnded(SequenceEnd::kFinished, done); });
  return sent;
}

void WaveLibrary::ReplyTimedOut() {
  // A timer that fires after End or SetMode is ignored.
  if (!Running()) return;
  const int item = *expected_;
  // One request or reply lost on a busy connection does not end a long sequence.
  if (!asked_again_) {
    // The first silence asks for the same item again; because the item is the same, Ask leaves
    // asked_again_ set.
    asked_again_ = true;
    Ask(item);
    return;
  }
  const bool tables = SequenceInfo(mode_).tables;
  const std::string what = tables ? "wavetable " + WavetableNames()[item] : "wave " + WaveLabel(item);
  // 3000 ms / 1000 gives "3 seconds".
  End(SequenceEnd::kNoAnswer, "The MicroWave did not answer the request for " + what + " within " +
                                  std::to_string(kReplyTimeoutMs / 1000) +
                                  " seconds, asked twice; receiving stopped. Check the MIDI connection and the device number.");
}

Bytes WaveLibrary::SendWave(int wave) {
  Bytes dump = WaveDumpToSend(stores.Wave(wave), wave, workspace_.settings.device_id);
  output_.SendSysex(dump);
  return dump;
}

Bytes WaveLibrary::SendTable(int table) {
  Bytes dump = TableDumpToSend(stores.Table(table), table, workspace_.settings.device_id);
  output_.SendSysex(dump);
  return dump;
}

void WaveLibrary::RequestWavetable(int table) {
  output_.SendSysex(msg::WavetableRequest(workspace_.settings.device_id, table));
}

void WaveLibrary::OnWaveDump(const Bytes& message) {
  if (message.size() != kWaveDumpLength) return;
  // The wave number spans two 7-bit bytes: for example, 7 and 104 give 7 * 128 + 104 = 1000.
  const int n = ByteAt(message, 5) * 128 + ByteAt(message, 6);
  // Numbers without a slot, such as 506..999, are dropped without any notice.
  if (!IsStoredWave(n)) return;
  stores.Wave(n) = message;
  Each([&](auto* l) { l->WaveStored(n); });
  // The wave is stored and announced even outside a sequence, or during a wavetable sequence; only
  // the item asked for moves the sequence on.
  if (Running() && !SequenceInfo(mode_).tables && n == *expected_) Received(n, "Received Wave: " + WaveAnnouncement(n));
}

void WaveLibrary::OnWavetableDump(const Bytes& message) {
  if (message.size() != kWavetableDumpLength) return;
  const int n = ByteAt(message, 6);
  if (n >= kWavetableCount) return;
  // With no mode set, for example when the editor asks for a table, the dump is stored and marked
  // for showing.
  if (mode_ == WaveSequence::kNone) {
    stores.Table(n) = message;
    Each([&](auto* l) { l->TableStored(n, true); });
    return;
  }
  // A window waits for its start button: nothing is taken meanwhile.
  if (!Running()) return;
  stores.Table(n) = message;
  Each([&](auto* l) { l->TableStored(n, false); });
  if (SequenceInfo(mode_).tables && n == *expected_) Received(n, "Received WaveTable: " + WavetableAnnouncement(n));
}

void WaveLibrary::Received(int item, const std::string& status) {
  Each([&](auto* l) { l->SequenceProgress(item + 1, status); });
  // NextRequest gives the item that follows, or nothing after the last one.
  if (const std::optional<int> next = NextRequest(mode_, item)) {
    Ask(*next);
    return;
  }
  const bool tables = SequenceInfo(mode_).tables;
  const std::filesystem::path& folder = workspace_.data_dir;
  // Without a data folder there is nothing to write, and the sequence counts as written.
  const bool written =
      folder.empty() || (tables ? stores.WriteTableCache(folder) : stores.WriteWaveCache(folder));
  // On success the end text is empty.
  End(SequenceEnd::kFinished,
      written ? "" : std::string("The cache file ") + (tables ? kWavetableCacheFile : kWaveCacheFile) +
                         " could not be written in " + workspace_.data_dir.string() +
                         "; the received data stay until the program ends.");
}

void WaveLibrary::End(SequenceEnd end, const std::string& text) {
  // The sequence state is cleared and the timer stopped before listeners hear of the end, so a
  // late timer does nothing and Running() is false in SequenceEnded.
  expected_.reset();
  timer_.Stop();
  Each([&](auto* l) { l->SequenceEnded(end, text); });
}

}  // namespace vexlo
