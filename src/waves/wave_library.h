#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/reply_timer.h"
#include "core/workspace.h"
#include "midi/incoming_handler.h"
#include "midi/midi_output.h"
#include "waves/wave_codec.h"
#include "waves/wave_sequences.h"
#include "waves/wave_store.h"

namespace vexlo {

// How a transfer ended.
enum class SequenceEnd {
  kFinished,  // every item arrived (or went out); the text tells a cache that could not be written
  kNoAnswer,  // the instrument did not answer in time; the text says which item
  kStopped,   // the window closed
};

// What windows hear from the wave library.
class WaveLibraryListener {
 public:
  virtual ~WaveLibraryListener() = default;
  // A window set the sequence mode, or cleared it (kNone).
  virtual void ModeSet(WaveSequence /*mode*/) {}
  virtual void WaveStored(int /*wave*/) {}
  // `show`: a wavetable that arrived outside any sequence, for the editor to show.
  virtual void TableStored(int /*table*/, bool /*show*/) {}
  virtual void SequenceProgress(int /*progress*/, const std::string& /*status*/) {}
  virtual void SequenceEnded(SequenceEnd /*end*/, const std::string& /*text*/) {}
};

// The stores and every transfer of waves and wavetables with the instrument.
// Received dumps arrive here from the dispatch; a receive sequence asks for
// the next item when the one it asked for arrives, and at its end writes its
// cache into the workspace's data folder (none without one).
class WaveLibrary : public WaveDumpSink {
 public:
  // How long a receive sequence waits for each reply.
  static constexpr int kReplyTimeoutMs = 3000;

  WaveLibrary(Workspace& workspace, MidiOutput& output, ReplyTimer& timer);

  WaveStores stores;

  void AddListener(WaveLibraryListener* listener);
  void RemoveListener(WaveLibraryListener* listener);

  // The Receive or Transmit window opened for a sequence, or closed
  // (kNone): closing stops a receive sequence that runs.
  void SetMode(WaveSequence mode);
  WaveSequence Mode() const { return mode_; }
  bool Running() const { return expected_.has_value(); }

  // Receive: the first request of the mode's sequence; each reply asks for the next.
  void StartReceive();
  // Transmit: every user wave (or user wavetable) of the mode goes out at once.
  // Slots that never held a dump are left out; returns the dumps that went.
  std::vector<Bytes> Transmit();
  // The timer fired: the item asked for did not come. It is asked for once
  // more; a second silence ends the sequence.
  void ReplyTimedOut();

  // Sends the stored slot unchanged (a slot that never held a dump gets its
  // header); returns the dump sent.
  Bytes SendWave(int wave);
  Bytes SendTable(int table);
  void RequestWavetable(int table);

  void OnWaveDump(const Bytes& message) override;
  void OnWavetableDump(const Bytes& message) override;

 private:
  void Ask(int item);
  void Received(int item, const std::string& status);
  void End(SequenceEnd end, const std::string& text);
  template <typename F>
  void Each(F f);

  Workspace& workspace_;
  MidiOutput& output_;
  ReplyTimer& timer_;
  std::vector<WaveLibraryListener*> listeners_;
  WaveSequence mode_ = WaveSequence::kNone;
  std::optional<int> expected_;  // the item asked for while a receive sequence runs
  bool asked_again_ = false;     // the item was asked for a second time
};

}  // namespace vexlo
