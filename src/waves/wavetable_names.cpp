/*
 * Builds the display names of all wavetables once and serves them from a function-local static.
 * Each name starts with the 1-based number in three digits and a blank. A fixed name follows for
 * each of the first 65 tables, then "Reserved" up to the first user wavetable, then "User" with
 * its own count from 1. WavetablePanelText prefixes a name for the panel and falls back to the
 * bare number for a table outside the list.
 */
#include <cstdio>

#include "waves/wave_files.h"

namespace vexlo {
namespace {

// Covers wavetables 0..64.
constexpr int kFixedNameCount = 65;

// Names of the ROM wavetables 0..64, numbered from 1; "Wave Trip4 " keeps its trailing blank.
constexpr const char* kFixedNames[kFixedNameCount] = {
    "Resonant 1",     "Resonant 2",      "Mallet Sync",     "Sqr-Sweep",        "Bellish",
    "Pulse-Sweep",    "Saw-Sweep",       "Mellow Saw",      "FeedBack",         "Add Harmonics",
    "Resonant 3 HP",  "Wind Sync",       "High Harmonics",  "Clipper",          "Organ Sync",
    "Square Saw",     "Format 1",        "Polated",         "Transient",        "Electric Piano",
    "Robotic",        "Strong Harmonic", "Percussive Organ", "Clip Sweep",      "Resonant Harm",
    "2 Echoes",       "Formant 2",       "Formant Vocal",   "Micro Sync",       "Micro PWM",
    "Glassy",         "Square HP",       "Saw Sync 1",      "Saw Sync 2",       "Saw Sync 3",
    "Pulse Sync 1",   "Pulse Sync 2",    "Pulse Sync 3",    "Sine Sync 1",      "Sine Sync 2",
    "Sine Sync 3",    "PWM Pulse",       "PWM Saw",         "Fuzz Wave",        "Distorted",
    "Heavy Fuzz",     "Fuzz Sync",       "Karpus Strong 1", "Karpus Strong 2",  "Karpus Strong 3",
    "1-2-3-4-5",      "19-20",           "Wave Trip1",      "Wave Trip2",       "Wave Trip3",
    "Wave Trip4 ",    "Male Voice",      "Low Piano",       "Resonant Sweep",   "Xmas Bell",
    "FM Piano",       "Fat Organ",       "Vibes",           "Chorus 2",         "True PWM",
};

std::array<std::string, kWavetableCount> BuildNames() {
  std::array<std::string, kWavetableCount> names;
  for (int n = 0; n < kWavetableCount; ++n) {
    char number[16];
    // Numbers count from 1: n = 0 gives "001 ".
    std::snprintf(number, sizeof number, "%03d ", n + 1);
    if (n < kFixedNameCount) {
      names[n] = std::string(number) + kFixedNames[n];
    } else if (n < kFirstUserWavetable) {
      names[n] = std::string(number) + "Reserved";
    } else {
      // The first user wavetable gets "User 1", the next "User 2".
      names[n] = std::string(number) + "User " + std::to_string(n - kFirstUserWavetable + 1);
    }
  }
  return names;
}

}  // namespace

const std::array<std::string, kWavetableCount>& WavetableNames() {
  // Built on the first call and shared by every later one.
  static const std::array<std::string, kWavetableCount> names = BuildNames();
  return names;
}

std::string WavetablePanelText(int table) {
  const auto& names = WavetableNames();
  // Out-of-range tables show their number alone: -1 gives "Wavetable: -1".
  return "Wavetable: " + (table >= 0 && table < static_cast<int>(names.size()) ? names[table] : std::to_string(table));
}

}  // namespace vexlo
