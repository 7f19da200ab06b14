#pragma once

#include <map>

#include "core/workspace.h"
#include "midi/edit_path.h"
#include "sound/envelope_geometry.h"

namespace vexlo {

// The wave envelope's parameters.
namespace wave_envelope {
constexpr int Time(int k) { return 125 + 2 * k; }
constexpr int Level(int k) { return 126 + 2 * k; }
constexpr int kTrigger = 141;
constexpr int kKeyOnLoop = 142;
constexpr int kKeyOnStart = 143;
constexpr int kKeyOnEnd = 144;
constexpr int kKeyOffLoop = 145;
constexpr int kKeyOffStart = 146;
constexpr int kKeyOffEnd = 147;
constexpr int kFirst = Time(0);
constexpr int kLast = kKeyOffEnd;
constexpr int kLastLoopPoint = 7;
}  // namespace wave_envelope

// The wave envelope of the current instrument's sound as its window's
// controls hold it: setting a control stores and sends its parameter when
// the value changes, and the loop controls first run the loop rules, which
// may move the key-off loop's end (sent before the control's own value).
// The window and its macros all edit through this. Plain C++.
class WaveEnvelopeEdit {
 public:
  WaveEnvelopeEdit(Workspace& workspace, EditPath& edit_path);

  // What control p holds: a value on its way through the loop rules, else the sound's.
  int Value(int p) const;
  WaveEnvelope Envelope() const;
  // The key-on loop ends before it starts (its bar's second style).
  bool KeyOnLoopReversed() const;

  // Takes v into the control of p (125..147) as a user's change would; a
  // value the sound stores already sends nothing.
  void Set(int p, int v);
  // Each segment's time, then its level.
  void SetEnvelope(const WaveEnvelope& envelope);

 private:
  static bool IsLoopControl(int p) { return p >= wave_envelope::kKeyOnLoop; }
  void LoopRules();

  Workspace& workspace_;
  EditPath& edit_path_;
  // Loop controls already moved whose handler has not stored them yet.
  std::map<int, int> pending_;
};

}  // namespace vexlo
