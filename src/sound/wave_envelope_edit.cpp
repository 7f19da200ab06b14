#include "sound/wave_envelope_edit.h"

#include <algorithm>

namespace vexlo {

using namespace wave_envelope;

WaveEnvelopeEdit::WaveEnvelopeEdit(Workspace& workspace, EditPath& edit_path)
    : workspace_(workspace), edit_path_(edit_path) {}

int WaveEnvelopeEdit::Value(int p) const {
  const auto found = pending_.find(p);
  if (found != pending_.end()) return found->second;
  // A control holds only what its range allows, whatever the sound stores.
  const int v = workspace_.edit_sounds[p][workspace_.current_instrument];
  if (p == kKeyOnLoop || p == kKeyOffLoop) return v != 0 ? 1 : 0;
  if (p == kTrigger) return std::clamp(v, 0, 2);
  if (p > kTrigger) return std::clamp(v, 0, kLastLoopPoint);
  return std::clamp(v, 0, 127);
}

WaveEnvelope WaveEnvelopeEdit::Envelope() const {
  WaveEnvelope e;
  for (int k = 0; k < kWaveSegments; ++k) {
    e.time[k] = Value(Time(k));
    e.level[k] = Value(Level(k));
  }
  return e;
}

bool WaveEnvelopeEdit::KeyOnLoopReversed() const { return Value(kKeyOnEnd) < Value(kKeyOnStart); }

void WaveEnvelopeEdit::Set(int p, int v) {
  // A stored value out of range is replaced even where the control shows it as v.
  const auto pending = pending_.find(p);
  if (pending != pending_.end() ? pending->second == v : workspace_.edit_sounds[p][workspace_.current_instrument] == v) {
    return;
  }
  if (IsLoopControl(p)) {
    pending_[p] = v;
    LoopRules();
    // A rule may have moved this very control; its handler stores what it holds now.
    v = Value(p);
    pending_.erase(p);
  }
  edit_path_.SendParameter(p, v);
}

void WaveEnvelopeEdit::SetEnvelope(const WaveEnvelope& envelope) {
  for (int k = 0; k < kWaveSegments; ++k) {
    Set(Time(k), envelope.time[k]);
    Set(Level(k), envelope.level[k]);
  }
}

void WaveEnvelopeEdit::LoopRules() {
  // The bar style follows from the values (KeyOnLoopReversed); what is left
  // are the moves of the key-off loop's end.
  const bool both_loops = Value(kKeyOnLoop) != 0 && Value(kKeyOffLoop) != 0;
  if (KeyOnLoopReversed() && both_loops) Set(kKeyOffEnd, kLastLoopPoint);
  if (Value(kKeyOffEnd) < Value(kKeyOffStart)) Set(kKeyOffEnd, Value(kKeyOffStart));
  if (Value(kKeyOnLoop) == 0) Set(kKeyOffEnd, kLastLoopPoint);
}

}  // namespace vexlo
