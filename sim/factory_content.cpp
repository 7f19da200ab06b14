/*
 * Builds the simulated instrument's power-on content by rule: the sound banks, the multi bank,
 * wave samples, wavetable steps and the global values. Each sound and multi gets its own Dice,
 * seeded from its index, so FactorySound and FactoryMulti give the same bytes on every run. The
 * order of their Roll calls is part of that content: adding, removing or reordering a roll changes
 * every later value of that record. Sounds start from InitSound and multis from InitMultiRecord,
 * and only the bytes set here change. Waves and wavetables are computed from their number alone,
 * with no random state.
 */
#include "sim/factory_content.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <string_view>

#include "core/parameter_table.h"
#include "multi/multi_record.h"

namespace vexlo {
namespace {

// A small counter-based generator: the same (seed, index) always gives the
// same numbers, independent of any library's random engine.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed) {}

  // A whole number in lo..hi.
  int Roll(int lo, int hi) {
    // Each call first advances the state by a fixed odd step. It then scrambles a copy with two
    // xor-shift-multiply rounds and a final xor-shift, so successive calls give unrelated-looking
    // values while the state itself only counts up.
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The 64-bit result is reduced modulo the width of the range, so both ends can come out:
    // Roll(-1, 1) takes z % 3 and returns -1, 0 or 1. lo must not exceed hi.
    return lo + static_cast<int>(z % static_cast<std::uint64_t>(hi - lo + 1));
  }

 private:
  std::uint64_t state_;
};

struct Range {
  int lo;
  int hi;
};

struct Envelope {
  Range attack, decay, sustain, release;
};

struct Family {
  const char* name;
  std::array<const char*, 8> adjectives;  // each fits "adjective family NN" into 16 characters
  std::array<int, 2> octaves;             // Osc 1 octave choices (steps of 12 from 16)
  // Cutoff and resonance bounds are drawn into sound bytes 62 and 63. Each envelope gives four
  // bounds, for bytes 113..116 (filter) and 119..122 (amplifier).
  Range cutoff;
  Range resonance;
  Envelope filter_env;
  Envelope amp_env;
};

// A sound's family is its index modulo the number of entries, so with these ten entries sounds 0,
// 10, 20, … are all Bass; reordering the entries renames and reshapes every sound.
constexpr Family kFamilies[] = {
    {"Bass", {"Deep", "Fat", "Rubber", "Sub", "Acid", "Punchy", "Round", "Dirty"}, {40, 52},
     {20, 70}, {0, 70}, {{0, 5}, {20, 60}, {0, 60}, {5, 30}}, {{0, 5}, {20, 60}, {40, 100}, {5, 30}}},
    {"Pad", {"Warm", "Glass", "Dreamy", "Slow", "Airy", "Choir", "Soft", "Vapor"}, {64, 64},
     {40, 90}, {0, 50}, {{40, 100}, {50, 100}, {40, 110}, {60, 110}}, {{40, 90}, {50, 100}, {80, 127}, {60, 110}}},
    {"Lead", {"Sync", "Screamy", "Mono", "Sharp", "Solo", "Hollow", "Bright", "Saw"}, {64, 76},
     {60, 110}, {10, 80}, {{0, 10}, {30, 80}, {40, 110}, {10, 40}}, {{0, 10}, {30, 80}, {80, 127}, {10, 40}}},
    {"Bell", {"Glass", "Tubular", "Crystal", "Temple", "Tiny", "Metal", "Chime", "Cold"}, {76, 88},
     {70, 127}, {0, 40}, {{0, 3}, {60, 100}, {0, 30}, {50, 90}}, {{0, 3}, {60, 100}, {0, 20}, {50, 90}}},
    {"Organ", {"Jazz", "Church", "Perc", "Rock", "Reed", "Soft", "Cheesy", "Pipe"}, {64, 64},
     {80, 127}, {0, 20}, {{0, 2}, {0, 10}, {100, 127}, {3, 15}}, {{0, 2}, {0, 10}, {127, 127}, {3, 15}}},
    {"Strings", {"Lush", "Warm", "Silky", "Dark", "Solo", "Slow", "Wide", "Tape"}, {64, 64},
     {50, 100}, {0, 40}, {{30, 70}, {40, 80}, {60, 120}, {40, 80}}, {{30, 70}, {40, 80}, {90, 127}, {40, 80}}},
    {"Pluck", {"Harp", "Koto", "Short", "Nylon", "Bright", "Muted", "Digi", "Wood"}, {64, 76},
     {40, 90}, {10, 60}, {{0, 2}, {20, 60}, {0, 30}, {10, 40}}, {{0, 2}, {20, 60}, {0, 30}, {10, 40}}},
    {"Brass", {"Horn", "Soft", "Stab", "Synth", "Bold", "Mellow", "Power", "Wide"}, {64, 64},
     {45, 85}, {0, 40}, {{10, 30}, {30, 70}, {50, 100}, {15, 40}}, {{10, 30}, {30, 70}, {70, 110}, {15, 40}}},
    {"FX", {"Rising", "Space", "Noise", "Laser", "Alien", "Wind", "Robot", "Shimmer"}, {16, 112},
     {0, 127}, {0, 127}, {{0, 127}, {0, 127}, {0, 127}, {0, 127}}, {{0, 127}, {0, 127}, {0, 127}, {0, 127}}},
    {"Keys", {"Digital", "Vintage", "Clavi", "Soft", "Bright", "Tine", "Wurly", "Mellow"}, {64, 64},
     {60, 110}, {0, 50}, {{0, 4}, {40, 90}, {20, 80}, {20, 50}}, {{0, 4}, {40, 90}, {20, 70}, {20, 50}}},
};
constexpr int kFamilyCount = static_cast<int>(std::size(kFamilies));

int Pick(Dice& dice, Range r) { return dice.Roll(r.lo, r.hi); }

// Rolls and writes the four stages in the order attack, decay, sustain, release, at bytes
// first..first+3.
void SetEnvelope(Bytes& s, int first, Dice& dice, const Envelope& env) {
  s[first] = static_cast<char>(Pick(dice, env.attack));
  s[first + 1] = static_cast<char>(Pick(dice, env.decay));
  s[first + 2] = static_cast<char>(Pick(dice, env.sustain));
  s[first + 3] = static_cast<char>(Pick(dice, env.release));
}

// Sound k (0..255, bank A first) of family k mod 10.
Bytes FactorySound(int k, const ParameterTable& table) {
  // Example: k = 23 picks kFamilies[3] (Bell) and member 2, named "Crystal Bell 03"; k = 10 is the
  // second Bass, "Fat Bass 02".
  const Family& f = kFamilies[k % kFamilyCount];
  const int member = k / kFamilyCount;  // 0..25 within the family
  // Byte 64 rolls a second time only when its first roll is 0, so that outcome also shifts every
  // roll after it in this sound.
  Dice dice(0x5EED0000ULL + static_cast<std::uint64_t>(k));
  Bytes s = InitSound();
  auto set = [&](int p, int v) { s[p] = static_cast<char>(v); };

  const bool fx = std::string_view(f.name) == "FX";
  // FX takes one of nine octaves 16, 28, …, 112 instead of the family's two choices. Byte 12 is
  // this octave moved by -12, 0 or +12 and clamped to 16..112, so 112 + 12 stays 112.
  const int octave = fx ? 16 + 12 * dice.Roll(0, 8) : f.octaves[dice.Roll(0, 1)];
  set(1, octave);
  set(12, std::clamp(octave + 12 * dice.Roll(-1, 1), 16, 112));
  set(14, 64 + dice.Roll(-12, 12));
  set(25, dice.Roll(0, 64));
  set(26, dice.Roll(0, 63));
  set(36, dice.Roll(0, 63));
  set(28, 64 + dice.Roll(-30, 40));
  set(47, dice.Roll(60, 127));
  set(48, dice.Roll(0, 100));
  set(50, fx ? dice.Roll(20, 90) : 0);
  set(62, Pick(dice, f.cutoff));
  set(63, Pick(dice, f.resonance));
  set(64, dice.Roll(0, 3) == 0 ? dice.Roll(0, 12) : 0);
  set(66, 64 + dice.Roll(-20, 50));
  set(76, dice.Roll(0, 35));
  set(77, dice.Roll(90, 127));
  set(81, dice.Roll(0, 127));
  set(84, 64 + dice.Roll(-16, 16));
  // Only Lead sounds roll bytes 87 and 90; every other family writes 0 there without consuming a
  // roll.
  const bool lead = std::string_view(f.name) == "Lead";
  set(87, lead ? dice.Roll(0, 1) : 0);
  set(90, lead ? dice.Roll(0, 60) : 0);
  // Pad and Strings roll byte 110 in 10..40, every other family in 0..8.
  const bool wide = std::string_view(f.name) == "Pad" || std::string_view(f.name) == "Strings";
  set(110, wide ? dice.Roll(10, 40) : dice.Roll(0, 8));
  // Both envelopes use the family's ranges; a range such as the Organ amplifier sustain {127, 127}
  // always yields 127.
  SetEnvelope(s, 113, dice, f.filter_env);
  SetEnvelope(s, 119, dice, f.amp_env);
  set(159, dice.Roll(0, 127));
  set(160, dice.Roll(0, 5));

  char name[kNameLength + 1];
  // The name is adjective, family and two-digit member number, e.g. "Warm Pad 01" for k = 1.
  // snprintf cuts it at kNameLength characters if it is longer.
  std::snprintf(name, sizeof name, "%s %s %02d", f.adjectives[member % 8], f.name, member + 1);
  std::string text(name);
  // Padding with spaces to exactly kNameLength makes replace swap kNameLength bytes for
  // kNameLength bytes, so the record keeps its length.
  text.resize(kNameLength, ' ');
  s.replace(kNameOffset, kNameLength, text);

  // Every value inside its range, whatever the rules above produced.
  for (int p = 0; p < kParameterCount; ++p) {
    set(p, std::clamp<int>(ByteAt(s, p), table.ParameterMin(p), table.ParameterMax(p)));
  }
  return s;
}

// Indexed by n % 4, the same value that picks the layout in the switch below.
constexpr const char* kMultiKinds[] = {"Split", "Layer", "Velocity", "Ensemble"};

Bytes FactoryMulti(int n) {
  Dice dice(0x3017100ULL + static_cast<std::uint64_t>(n));
  Bytes m = InitMultiRecord();
  auto set = [&](int byte, int v) { m[byte] = static_cast<char>(v); };
  // inst(i, field, v) writes v to the byte that MultiInstrumentByte gives for that field of
  // instrument i.
  auto inst = [&](int i, int value, int v) { set(MultiInstrumentByte(i, value), v); };

  set(kMultiVolume, dice.Roll(100, 127));
  // Every fifth multi (0, 5, 10, …) points its four controllers W..Z at kMultiUseGlobalController.
  // Every seventh gets arp tempo 0 without a roll; the others roll 20..80.
  if (n % 5 == 0) {
    for (int c = 0; c < 4; ++c) set(kMultiControllerW + c, kMultiUseGlobalController);
  }
  set(kMultiArpTempo, n % 7 == 0 ? 0 : dice.Roll(20, 80));

  const int kind = n % 4;
  char name[kMultiNameLength + 1];
  // Example: n = 5 is kind 1 and is named "Layer 006".
  std::snprintf(name, sizeof name, "%s %03d", kMultiKinds[kind], n + 1);
  std::string text(name);
  text.resize(kMultiNameLength, ' ');
  m.replace(kMultiNameOffset, kMultiNameLength, text);

  // Every instrument first gets a bank, sound and volume. The bank alternates with n + i and the
  // sound steps by 17 per instrument: n = 2, i = 1 gives bank 1 and sound (6 + 17) % 128 = 23. The
  // switch then sets status 1 only on the instruments its layout uses.
  for (int i = 0; i < kInstrumentCount; ++i) {
    inst(i, kInstBank, (n + i) % 2);
    inst(i, kInstSound, (n * 3 + i * 17) % 128);
    inst(i, kInstVolume, dice.Roll(90, 127));
  }
  switch (kind) {
    case 0: {  // two instruments on the global channel, split at a key
      // With split = 60, instrument 0 covers keys up to 59 and instrument 1 covers keys from 60
      // up; instrument 0 also gets transpose 76.
      const int split = dice.Roll(48, 72);
      for (int i = 0; i < 2; ++i) {
        inst(i, kInstChannel, 0);
        inst(i, kInstStatus, 1);
      }
      inst(0, kInstKeyHigh, split - 1);
      inst(0, kInstTranspose, 76);
      inst(1, kInstKeyLow, split);
      break;
    }
    case 1:  // two instruments on one channel, spread and detuned
      for (int i = 0; i < 2; ++i) {
        inst(i, kInstChannel, 0);
        inst(i, kInstStatus, 1);
        inst(i, kInstPanning, i == 0 ? 40 : 88);
        inst(i, kInstDetune, i == 0 ? 60 : 68);
      }
      break;
    case 2: {  // soft and hard notes play different sounds
      // With edge = 80, instrument 0 takes velocities 1..79 and instrument 1 takes velocities from
      // 80 up.
      const int edge = dice.Roll(60, 100);
      for (int i = 0; i < 2; ++i) {
        inst(i, kInstChannel, 0);
        inst(i, kInstStatus, 1);
      }
      inst(0, kInstVelocityLow, 1);
      inst(0, kInstVelocityHigh, edge - 1);
      inst(1, kInstVelocityLow, edge);
      break;
    }
    default:  // four instruments on channels 1..4
      for (int i = 0; i < 4; ++i) {
        inst(i, kInstStatus, 1);
        inst(i, kInstPanning, 64 + dice.Roll(-30, 30));
        inst(i, kInstOutput, i % 2);
      }
      inst(3, kInstPanModulation, 1);
      break;
  }
  return m;
}

}  // namespace

// Sound n of bank b gets index b * kSoundsPerBank + n, so bank A takes the first indices and
// seeds. One ParameterTable supplies the clamp limits for all sounds.
SoundBanks FactorySounds() {
  const ParameterTable table;
  SoundBanks banks;
  for (int b = 0; b < kBankCount; ++b) {
    for (int n = 0; n < kSoundsPerBank; ++n) banks[b][n] = FactorySound(b * kSoundsPerBank + n, table);
  }
  return banks;
}

MultiBank FactoryMultis() {
  MultiBank multis;
  for (int n = 0; n < kMultiCount; ++n) multis[n] = FactoryMulti(n);
  return multis;
}

std::array<std::uint8_t, 64> FactoryWaveSamples(int wave) {
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  // Example: wave 10 is kind 2 with h = 2, a pulse that is high while x < 2/17 ≈ 0.118, i.e. for t
  // = 0..7, since 8/64 = 0.125 is already past it.
  const int kind = wave % 8;
  const int h = 1 + (wave / 8) % 16;
  std::array<double, 64> v{};
  for (int t = 0; t < 64; ++t) {
    const double x = t / 64.0;
    switch (kind) {
      case 0:  // sine on harmonic h
        v[t] = std::sin(kTwoPi * h * x);
        break;
      case 1:  // saw from h harmonics
        for (int j = 1; j <= h; ++j) v[t] += std::sin(kTwoPi * j * x) / j;
        break;
      case 2:  // pulse, width h/17
        v[t] = x < h / 17.0 ? 1.0 : -1.0;
        break;
      case 3: {  // triangle on harmonic h
        const double p = h * x - std::floor(h * x);
        v[t] = p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
        break;
      }
      case 4:  // a mix of the first six harmonics
        // Harmonic j gets a weight of 0.0..1.0 in tenths, taken from (wave * 31 + j * 17) % 11, so
        // each wave of this kind mixes the harmonics differently.
        for (int j = 1; j <= 6; ++j) v[t] += ((wave * 31 + j * 17) % 11) / 10.0 * std::sin(kTwoPi * j * x);
        break;
      case 5:  // phase-distorted sine
        v[t] = std::sin(kTwoPi * std::pow(x, 1.0 + h / 8.0));
        break;
      case 6:  // ring modulation of the fundamental and harmonic h
        v[t] = std::sin(kTwoPi * x) * std::sin(kTwoPi * h * x);
        break;
      default:  // overdriven sine
        v[t] = std::clamp(std::sin(kTwoPi * x) * (1.0 + h / 2.0), -1.0, 1.0);
        break;
    }
  }
  // Dividing by the peak makes every shape use the full range: the largest magnitude becomes 1,
  // which maps to 255 for +1 and to 0 for -1 through 127.5 + 127.5 * s. A shape that was zero
  // everywhere would give 128 in every sample.
  double peak = 0.0;
  for (double s : v) peak = std::max(peak, std::abs(s));
  std::array<std::uint8_t, 64> samples{};
  for (int t = 0; t < 64; ++t) {
    const double s = peak > 0.0 ? v[t] / peak : 0.0;
    // lround rounds halves away from zero, so s = 0 gives 128; the clamp keeps the cast inside
    // 0..255.
    samples[t] = static_cast<std::uint8_t>(std::clamp(std::lround(127.5 + 127.5 * s), 0L, 255L));
  }
  return samples;
}

std::array<int, 64> FactoryWavetable(int table) {
  std::array<int, 64> steps;
  steps.fill(-1);
  // Tables 65..95 return with all 64 steps set to -1.
  if (table >= 65 && table <= 95) return steps;
  const bool user = table >= 96;
  // The conditional binds looser than <<, so ROM tables place a wave every 4, 8, 16 or 32 steps by
  // table % 4, and user tables every 8.
  const int span = user ? 8 : 4 << (table % 4);
  for (int s = 0; s < 64; ++s) {
    // Only steps at multiples of span and the last step 63 name a wave. Example: table 2 has span
    // 16 and names waves 74, 154, 234, 314 and 389 at steps 0, 16, 32, 48 and 63.
    if (s % span != 0 && s != 63) continue;
    // The moduli keep ROM waves in 0..505 and user waves in 1000..1249.
    steps[s] = user ? 1000 + ((table - 96) * 7 + s) % 250 : (table * 37 + s * 5) % 506;
  }
  return steps;
}

std::array<int, 32> FactoryGlobals() {
  // Entries not set below stay 0.
  std::array<int, 32> g{};
  g[4] = 1;     // MIDI channel: OMNI
  g[5] = 2;     // program change: sound and multi
  g[6] = 0;     // device number
  g[7] = 2;     // bend range
  g[8] = 20;    // controllers W, X, Y, Z
  g[9] = 21;
  g[10] = 22;
  g[11] = 23;
  g[12] = 100;  // volume
  g[15] = 64;   // transpose: none
  g[16] = 64;   // master tuning: 440 Hz
  g[18] = 127;  // LCD contrast
  g[27] = 1;    // parameter control receive: on
  return g;
}

}  // namespace vexlo
