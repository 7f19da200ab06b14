#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/workspace_observer.h"
#include "midi/incoming_handler.h"
#include "midi/messages.h"

namespace vexlo::testing {

// Records every notification, in order, as a short line, and keeps the
// arguments of the ones the tests look into.
class RecordingObserver : public WorkspaceObserver {
 public:
  std::vector<std::string> calls;
  std::vector<StoredSound> sounds;
  std::vector<StoredSound> under_edit;
  std::vector<StoredMulti> multis;
  std::vector<std::string> status_a;
  std::vector<std::string> status_b;
  std::vector<std::string> captions;
  std::vector<int> modes;
  std::vector<int> levels;
  std::vector<int> indicator;
  std::vector<std::pair<int, int>> zone_notes;
  std::vector<std::string> instrument_texts;  // panel, then menu entry
  std::vector<Bytes> global_dumps;
  std::vector<SeenRecord> seen;  // not among the calls: the sound library's, beside what the windows show

  void SoundStored(const StoredSound& s) override { calls.push_back("SoundStored"); sounds.push_back(s); }
  void SoundUnderEditChanged(const StoredSound& s) override {
    calls.push_back("SoundUnderEdit");
    under_edit.push_back(s);
  }
  void BanksInstalled() override { calls.push_back("BanksInstalled"); }
  void InstrumentSoundChosen(int instrument, const std::string& panel, const std::string& menu) override {
    calls.push_back("InstrumentSoundChosen " + std::to_string(instrument));
    instrument_texts.push_back(panel);
    instrument_texts.push_back(menu);
  }
  void MultiStored(const StoredMulti& m) override { calls.push_back("MultiStored"); multis.push_back(m); }
  void MultiBankInstalled() override { calls.push_back("MultiBankInstalled"); }
  void GlobalDumpReceived(const Bytes& message) override { calls.push_back("GlobalDump"); global_dumps.push_back(message); }
  void ModeChangeReceived(int mode) override { calls.push_back("Mode"); modes.push_back(mode); }
  void IdentityCaption(const std::string& text) override { calls.push_back("Caption"); captions.push_back(text); }
  void StatusText(const std::string& text) override { calls.push_back("StatA"); status_a.push_back(text); }
  void StatusTextB(const std::string& text) override { calls.push_back("StatB"); status_b.push_back(text); }
  void KeyboardLevel(int value) override { calls.push_back("Level"); levels.push_back(value); }
  void KeyboardZoneNote(int note, int velocity) override { calls.push_back("Zone"); zone_notes.emplace_back(note, velocity); }
  void KeyboardIndicator(int value) override { calls.push_back("Indicator"); indicator.push_back(value); }
  void RecordsSeen(const std::vector<SeenRecord>& s) override { seen.insert(seen.end(), s.begin(), s.end()); }
};

class RecordingWaveSink : public WaveDumpSink {
 public:
  std::vector<Bytes> waves;
  std::vector<Bytes> wavetables;
  void OnWaveDump(const Bytes& message) override { waves.push_back(message); }
  void OnWavetableDump(const Bytes& message) override { wavetables.push_back(message); }
};

// A sound dump as it arrives: the record's bytes as the sender gave them (the
// program's own dumps keep a sound within its ranges).
inline Bytes ArrivingSoundDump(int dev, int loc, int num, const Bytes& data) {
  return msg::DumpImage(dev, msg::kSoundDumpId, loc, num, data);
}

// A whole sound record: every byte `fill`, the given name in bytes 240..255.
inline Bytes NamedRecord(const std::string& name, char fill = 0x11) {
  Bytes record(256, fill);
  Bytes padded = (name + std::string(16, ' ')).substr(0, 16);
  record.replace(240, 16, padded);
  return record;
}

}  // namespace vexlo::testing
