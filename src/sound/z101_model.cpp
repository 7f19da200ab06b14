/*
 * Models a knob-and-switch panel (Z101Panel) that turns each control move into sound parameter
 * values to send, plus a short LCD text. A move clamps the position to the control's range from
 * kInfo and stores it. Act then computes the sends, often through fitted polynomial curves rounded
 * half to even. Several controls read other positions (source reads pulse width, range reads
 * transpose, the stages read the VCA switch), and some call Act on another control so its sends
 * repeat within the same step. Z101InitialRecord supplies a fixed sound record built once.
 */
#include "sound/z101_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/parameter_numbers.h"
#include "core/sound_record.h"

namespace vexlo {

namespace {

using Panel = Z101Panel;

// Halves go to the even neighbour.
int RoundEven(double x) { return static_cast<int>(std::nearbyint(x)); }

// Scales a 0..100 position to 0..127: 50 gives 63.5, which rounds to even 64, and 100 gives 127.
int Percent127(int b) { return RoundEven(b / 100.0 * 127); }

// Evaluates c0 + c1·b + c2·b² + …, lowest power first; Poly(2, {1, 3}) is 1 + 3·2 = 7.
double Poly(double b, std::initializer_list<double> coefficients) {
  double sum = 0;
  double power = 1;
  for (const double c : coefficients) {
    sum += c * power;
    power *= b;
  }
  return sum;
}

// These curves map a 0..100 position to a data value and floor it with max. The top is left to
// Send's clamp to 127.
int RateCurve(int b) {
  return std::max(0, RoundEven(Poly(b, {20.41958, 1.3560412, 0.024513403, -0.00059654235, 3.2342657e-6})));
}
int VcoModCurve(int b) {
  // The floor keeps the amount at 64 or above; at position 0 the polynomial gives 62, so 64
  // results.
  return std::max(64, RoundEven(Poly(b, {61.972028, 0.57871018, 0.018170163, -0.0004013209, 2.0979021e-6})));
}
int FreqCurve(int b) {
  return std::max(0, RoundEven(Poly(b, {-0.54379562, 0.3511974, 0.013119502, 1.4530482e-5, -5.7509401e-7})));
}
int FreqSlotAmount(int b) {
  // The amount rises from 19 to 22 over positions 0..10 and from 26 to 64 over 11..20 (4.2·20 − 20
  // = 64). It stays at 64 above 20.
  if (b <= 10) return RoundEven(19 + 0.3 * b);
  if (b <= 20) return RoundEven(4.2 * b - 20);
  return 64;
}
// A quadratic with no floor: position 100 gives 236.67 − 114.67 = 122.
int ResCurve(int b) { return RoundEven(2.36666667 * b - 0.011466667 * b * b); }
int EnvCurve(int b) {
  return std::max(64, RoundEven(Poly(b, {62.237762, 0.53364413, -0.0056293706, 6.5656566e-5})));
}
int VcfModCurve(int b) {
  return std::max(0, RoundEven(Poly(b, {65.041958, 1.6249417, -0.022674825, 0.00011596737})));
}
int KeyCurve(int b) {
  // Position 100 is pinned to 96 instead of taken from the polynomial.
  if (b == 100) return 96;
  return std::max(
      0, RoundEven(Poly(b, {63.987762, 0.071838578, 0.016680507, -0.00045898893, 5.5725524e-6, -2.4038462e-8})));
}
int KeySlotAmount(int b) {
  return std::max(64, RoundEven(Poly(b, {61.902098, 1.5832556, -0.023071096, 0.00011091686})));
}
int AttackCurve(int b) {
  return std::max(0, RoundEven(Poly(b, {-0.46153846, 0.94153069, 0.0029662005, 4.972805e-5, -6.4102564e-7})));
}
int DecayCurve(int b) {
  return std::max(0, RoundEven(Poly(b, {-1.1704485, 1.0516956, 0.0055080041, -0.00022252586, 1.2843589e-6})));
}
int SustainCurve(int b) {
  return std::max(0, RoundEven(Poly(b, {-0.28217914, -0.011684039, 0.025258991, -9.4123789e-5, -6.082733e-7})));
}
int ReleaseCurve(int b) {
  return std::max(0, RoundEven(Poly(b, {0.1022429, -1.0072933, 0.11979599, -0.0026639961, 2.4197244e-5,
                                        -7.9324312e-8})));
}
int BendVcoCurve(int b) {
  // The zero floor applies before adding 64, so the bend amounts never fall below 64; position 0
  // gives 64.
  return std::max(0, RoundEven(Poly(b, {-0.048031691, 2.3045793, -0.054570308, 0.00058191559, -2.227738e-6}))) + 64;
}
int BendVcfCurve(int b) {
  return std::max(0, RoundEven(Poly(b, {-0.31701835, 2.2997709, -0.04953866, 0.00048734207, -1.7658079e-6}))) + 64;
}

std::string Number(int b) { return std::to_string(b); }

// A data byte never reaches 128: the RATE curve's top and a raised release are held at 127.
void Send(Panel::Step& step, int p, int v) { step.sends.push_back({p, std::clamp(v, 0, 127)}); }

// Gives each control's position range and the position it opens at. The array is indexed by
// Control, so its order follows that enum.
struct ControlInfo {
  int min, max, opening;
};
constexpr ControlInfo kInfo[Panel::kControlCount] = {
    {0, 100, 0},   // kRate
    {5, 8, 5},     // kWave
    {0, 100, 0},   // kVcoMod
    {5, 8, 6},     // kRange
    {0, 100, 0},   // kPulseWidth
    {0, 2, 1},     // kSource
    {0, 100, 0},   // kVcoFm
    {52, 76, 64},  // kDetune
    {0, 1, 0},     // kSync
    {0, 100, 0},   // kPulse
    {0, 100, 100}, // kSaw
    {0, 100, 0},   // kSub
    {0, 2, 0},     // kSubRange
    {0, 100, 0},   // kNoise
    {0, 100, 100}, // kFreq
    {0, 100, 0},   // kRes
    {0, 100, 0},   // kEnv
    {0, 100, 0},   // kVcfMod
    {0, 100, 0},   // kKey
    {0, 100, 0},   // kFilterFm
    {0, 1, 0},     // kFilterFmSwitch
    {0, 1, 1},     // kPolarity
    {0, 1, 0},     // kEdge
    {0, 100, 0},   // kAttack
    {0, 100, 0},   // kDecay
    {0, 100, 100}, // kSustain
    {0, 100, 0},   // kRelease
    {0, 1, 1},     // kTrigger
    {0, 1, 1},     // kVca
    {0, 100, 60},  // kVolume
    {0, 100, 0},   // kPorta
    {0, 2, 1},     // kPortaMode
    {0, 2, 1},     // kTranspose
    {0, 100, 0},   // kBendVco
    {0, 100, 0},   // kBendVcf
    {0, 100, 0},   // kBendLfo
    {0, 1, 0},     // kChorus
    {0, 1, 0},     // kDistort
    {0, 1, 0},     // kDigital
    {0, 1, 1},     // kMono
    {0, 2, 0},     // kVoice
    {0, 2, 0},     // kFat
    {0, 2, 0},     // kWide
    {-28, 29, 0},  // kTune
};

}  // namespace

Panel::Range Panel::RangeOf(Control c) { return {kInfo[c].min, kInfo[c].max}; }

int Panel::Opening(Control c) { return kInfo[c].opening; }

// Five controls have a resting position: 64 for detune and 0 for the other four.
bool Panel::HasRestingPosition(Control c) {
  return c == kTune || c == kPorta || c == kFilterFm || c == kVcoFm || c == kDetune;
}

int Panel::RestingPosition(Control c) { return c == kDetune ? 64 : 0; }

Panel::Z101Panel() {
  // Positions start at each control's opening value; construction sends nothing.
  for (int c = 0; c < kControlCount; ++c) positions_[c] = kInfo[c].opening;
}

Panel::Step Panel::Move(Control c, int b) {
  // An out-of-range b moves the control to the nearest end, so kRange set to 9 becomes 8. The
  // returned step holds only this move's sends, in order.
  positions_[c] = std::clamp(b, kInfo[c].min, kInfo[c].max);
  Step step;
  Act(c, step);
  return step;
}

int Panel::EnvelopeValue(Control c) const {
  const int b = positions_[c];
  switch (c) {
    case kAttack: return AttackCurve(b);
    case kDecay: return DecayCurve(b);
    case kSustain: return SustainCurve(b);
    // Every control other than attack, decay and sustain reads the release curve. Act calls this
    // only for the four envelope stages.
    default: return ReleaseCurve(b);
  }
}

// Rewrites matrix slot 3 and Wave 1's start wave for the chosen source, with pulse width scaling
// the depth. At width 50, source 0 sends amount 64 + 30 = 94 and start wave 0, source 1 sends
// start wave 30, and source 2 sends amount 74 + 21 = 95.
void Panel::SourceAction(int source, Step& step) {
  const double pwm = positions_[kPulseWidth] / 100.0;
  if (source == 0) {
    Send(step, param::MatrixSource(3), 5);
    Send(step, param::MatrixAmount(3), RoundEven(64 + pwm * 60));
    Send(step, param::MatrixDestination(3), 3);
    Send(step, param::kWave1StartWave, 0);
    step.lcd = "Env";
  } else if (source == 1) {
    Send(step, param::MatrixSource(3), 5);
    Send(step, param::MatrixAmount(3), 64);
    Send(step, param::MatrixDestination(3), 3);
    Send(step, param::kWave1StartWave, RoundEven(pwm * 60));
    step.lcd = "Man";
  } else {
    Send(step, param::kWave1StartWave, 30);
    Send(step, param::MatrixSource(3), 4);
    Send(step, param::MatrixAmount(3), RoundEven(74 + pwm * 42));
    Send(step, param::MatrixDestination(3), 3);
    step.lcd = "LFO";
  }
}

void Panel::Act(Control c, Step& step) {
  const int b = positions_[c];
  switch (c) {
    case kRate: {
      // Both LFO rates take the same curve value; the LCD shows the knob position, not the sent
      // value.
      const int v = RateCurve(b);
      Send(step, param::kLfo2Rate, v);
      Send(step, param::kLfo1Rate, v);
      step.lcd = "Rate " + Number(b);
      break;
    }
    case kWave: {
      static const int kShapes[] = {1, 2, 5, 4};
      static const char* kTexts[] = {"LFO Tri", "LFO Sqr", "LFO Rnd", "LFO Noise"};
      // Positions 5..8 index both arrays as b − 5; kInfo's range keeps the index in 0..3.
      Send(step, param::kLfo1Shape, kShapes[b - 5]);
      step.lcd = kTexts[b - 5];
      break;
    }
    case kVcoMod:
      Send(step, param::MatrixSource(4), 1);
      Send(step, param::MatrixDestination(4), 0);
      Send(step, param::MatrixAmount(4), VcoModCurve(b));
      step.lcd = "LFO Mod " + Number(b);
      break;
    case kRange: {
      static const char* kTexts[] = {"Oct 16'", "Oct  8'", "Oct 4'", "Oct 2'"};
      // Range 6 with transpose 1 gives 28 + 12 + 12 = 52, which is sent as both oscillators'
      // octave.
      const int v = 28 + 12 * (b - 5) + 12 * positions_[kTranspose];
      Send(step, param::kOsc2Octave, v);
      Send(step, param::kOsc1Octave, v);
      step.lcd = kTexts[b - 5];
      break;
    }
    case kPulseWidth: {
      const int source = positions_[kSource];
      // The manual source changes only the start wave. The other sources rewrite the whole slot
      // first and then send their start wave (0 or 30) again.
      if (source != 1) SourceAction(source, step);
      Send(step, param::kWave1StartWave, source == 1 ? RoundEven(b / 100.0 * 60) : source == 2 ? 30 : 0);
      step.lcd = "PW " + Number(b);
      break;
    }
    case kSource:
      SourceAction(b, step);
      break;
    case kVcoFm:
      Send(step, param::kOsc1FmAmount, Percent127(b));
      step.lcd = "FM " + Number(b);
      break;
    case kDetune:
      // Positions 52..76 are sent as they stand, so resting 64 is no detune and the LCD shows b −
      // 64.
      Send(step, param::kOsc2Semitone, b);
      step.lcd = "Detune " + Number(b - 64);
      break;
    case kSync:
      Send(step, param::kOsc2Sync, b);
      step.lcd = b == 0 ? "Sync Off" : "Sync On";
      break;
    case kPulse:
      Send(step, param::kMixWave1, Percent127(b));
      step.lcd = "Pulse " + Number(b);
      break;
    case kSaw:
      // Saw fixes Wave 2's start wave at 63 and slot 9's amount at 64 before its level. Saw and
      // Sub both send the Wave 2 mix level, so the last one moved sets it.
      Send(step, param::kWave2StartWave, 63);
      Send(step, param::MatrixAmount(9), 64);
      Send(step, param::kMixWave2, Percent127(b));
      step.lcd = "Saw " + Number(b);
      break;
    case kSub:
      // Sub first repeats all of the sub range's sends, then sends its own level.
      Act(kSubRange, step);
      Send(step, param::kMixWave2, Percent127(b));
      step.lcd = "Sub " + Number(b);
      break;
    case kSubRange:
      Send(step, param::kWave2StartWave, b == 0 ? 53 : 0);
      Send(step, param::MatrixSource(9), 31);
      Send(step, param::MatrixAmount(9), b == 2 ? 22 : 18);
      Send(step, param::MatrixDestination(9), 2);
      step.lcd = b == 0 ? "Sub -2Pulse" : b == 1 ? "Sub -2Sqr" : "Sub -1Sqr";
      break;
    case kNoise:
      Send(step, param::kMixNoise, b);
      step.lcd = "Noise " + Number(b);
      break;
    case kFreq:
      Send(step, param::MatrixSource(0), 31);
      Send(step, param::MatrixAmount(0), FreqSlotAmount(b));
      Send(step, param::MatrixDestination(0), 9);
      Send(step, param::kFilter1Cutoff, FreqCurve(b));
      step.lcd = "Freq " + Number(b);
      break;
    case kRes:
      Send(step, param::kFilter1Resonance, ResCurve(b));
      step.lcd = "Res " + Number(b);
      break;
    case kEnv: {
      const int e = EnvCurve(b);
      const bool positive = positions_[kPolarity] == 1;
      // Negative polarity mirrors around 128, so curve value 100 is sent as 28. EnvCurve's floor
      // of 64 keeps negative amounts at 64 or below.
      Send(step, param::kFilter1EnvelopeAmount, positive ? e : std::abs(e - 128));
      step.lcd = "Env Mod " + std::string(positive ? "" : "-") + Number(b);
      break;
    }
    case kVcfMod:
      Send(step, param::MatrixSource(2), 1);
      Send(step, param::MatrixDestination(2), 9);
      Send(step, param::MatrixAmount(2), VcfModCurve(b));
      step.lcd = "LFO Mod " + Number(b);
      break;
    case kKey:
      Send(step, param::MatrixSource(1), 31);
      Send(step, param::MatrixAmount(1), KeySlotAmount(b));
      Send(step, param::MatrixDestination(1), 9);
      Send(step, param::kFilter1Keytrack, KeyCurve(b));
      step.lcd = "Key Mod " + Number(b);
      break;
    case kFilterFm:
      Send(step, param::kFilter1Special, Percent127(b));
      step.lcd = "FM " + Number(b);
      break;
    case kFilterFmSwitch:
      step.lcd = b == 0 ? "Filter FM Off" : "Filter FM On";
      Send(step, param::kFilter1Type, b == 0 ? 0 : 8);
      break;
    case kPolarity:
      step.lcd = b == 0 ? "Env -Pol" : "Env +Pol";
      // kEnv sets its own LCD text, so the step ends with the Env Mod text.
      Act(kEnv, step);
      break;
    case kEdge:
      step.lcd = b == 0 ? "Edge Off" : "Edge On";
      Send(step, param::kWavetable, b == 0 ? 64 : 41);
      break;
    case kAttack:
    case kDecay:
    case kSustain:
    case kRelease: {
      static const char* kNames[] = {"Attack ", "Decay ", "Sustain ", "Release "};
      // The stage 0..3 follows the enum from attack to release and is added to each envelope's
      // attack parameter number.
      const int stage = c - kAttack;
      const int v = EnvelopeValue(c);
      Send(step, param::kFilterEnvAttack + stage, v);
      // The amp envelope follows only while the VCA switch is on Env. A release above 20 is sent 3
      // higher, so 50 is sent as 53, and Send caps the result at 127.
      if (positions_[kVca] == 1) Send(step, param::kAmpEnvAttack + stage, c == kRelease && v > 20 ? v + 3 : v);
      step.lcd = kNames[stage] + Number(b);
      break;
    }
    case kTrigger:
      // Gate (0) sends 1 to both triggers; Gate + Trig sends 0.
      Send(step, param::kFilterEnvTrigger, b == 0 ? 1 : 0);
      Send(step, param::kAmpEnvTrigger, b == 0 ? 1 : 0);
      step.lcd = b == 0 ? "Gate" : "Gate + Trig";
      break;
    case kVca:
      // Gate fixes the amp envelope at 0, 0, 97, 0. Env resends all four stages from the current
      // knob positions through their curves.
      if (b == 0) {
        step.lcd = "Gate";
        Send(step, param::kAmpEnvAttack, 0);
        Send(step, param::kAmpEnvDecay, 0);
        Send(step, param::kAmpEnvSustain, 97);
        Send(step, param::kAmpEnvRelease, 0);
      } else {
        step.lcd = "Env";
        for (int stage = 0; stage < 4; ++stage) {
          Send(step, param::kAmpEnvAttack + stage, EnvelopeValue(Control(kAttack + stage)));
        }
      }
      break;
    case kVolume:
      Send(step, param::kAmpVolume, Percent127(b));
      step.lcd = "Vol " + Number(b);
      break;
    case kPorta:
      // Linear: position 0 gives 1, and position 100 gives 56.79, which rounds to 57.
      Send(step, param::kGlideTime, RoundEven(1.0680359 + 0.5572101 * b));
      step.lcd = "Port " + Number(b);
      break;
    case kPortaMode:
      // Auto and On both turn glide on, with types 2 and 0. Off sends only the active flag and
      // leaves the type as it was.
      if (b == 0) {
        step.lcd = "Auto";
        Send(step, param::kGlideActive, 1);
        Send(step, param::kGlideType, 2);
      } else if (b == 1) {
        step.lcd = "Off";
        Send(step, param::kGlideActive, 0);
      } else {
        step.lcd = "On";
        Send(step, param::kGlideActive, 1);
        Send(step, param::kGlideType, 0);
      }
      break;
    case kTranspose:
      // Range is resent with the new transpose, and its LCD text is then replaced by L, M or H.
      Act(kRange, step);
      step.lcd = b == 0 ? "L" : b == 1 ? "M" : "H";
      break;
    case kBendVco:
      Send(step, param::MatrixSource(6), 15);
      Send(step, param::MatrixDestination(6), 0);
      Send(step, param::MatrixAmount(6), BendVcoCurve(b));
      step.lcd = b == 80 ? "VCO 1Oct" : "VCO " + Number(b);
      break;
    case kBendVcf:
      Send(step, param::MatrixSource(7), 15);
      Send(step, param::MatrixDestination(7), 9);
      Send(step, param::MatrixAmount(7), BendVcfCurve(b));
      step.lcd = b == 64 ? "VCF 1Oct" : "VCF " + Number(b);
      break;
    case kBendLfo:
      Send(step, param::MatrixDestination(8), 0);
      // Rises linearly from 64 at position 0 to 105 at 100. Slot 8 gets a destination and amount
      // here but no source.
      Send(step, param::MatrixAmount(8), std::max(64, RoundEven(b / 100.0 * 41 + 64)));
      step.lcd = "LFO Mod " + Number(b);
      break;
    case kChorus:
      Send(step, param::kChorus, b);
      step.lcd = b == 0 ? "Chorus Off" : "Chorus On";
      break;
    case kDistort:
      step.lcd = b == 0 ? "Dist Off" : "Dist On";
      // Distortion on selects effect type 6 with three fixed parameters; off sends only type 0.
      Send(step, param::kEffectType, b == 0 ? 0 : 6);
      if (b == 1) {
        Send(step, param::kEffectParameter1, 60);
        Send(step, param::kEffectParameter2, 70);
        Send(step, param::kEffectParameter3, 120);
      }
      break;
    case kDigital:
      step.lcd = b == 0 ? "Digital Off" : "Digital On";
      Send(step, param::kAliasing, b == 0 ? 0 : 5);
      Send(step, param::kTimeQuantization, b == 0 ? 0 : 5);
      Send(step, param::kClipping, b == 0 ? 0 : 1);
      // Accuracy is sent as 0 in both states.
      Send(step, param::kAccuracy, 0);
      break;
    case kMono:
      Send(step, param::kAllocationMode, b);
      step.lcd = b == 0 ? "Poly" : "Mono";
      break;
    case kVoice:
      Send(step, param::kAssignment, b);
      step.lcd = b == 0 ? "Normal" : b == 1 ? "Dual" : "Unison";
      break;
    case kFat:
      // Detune and panning each take three steps: 0, 20, 30 and 0, 64, 127.
      Send(step, param::kVoiceDetune, b == 0 ? 0 : b == 1 ? 20 : 30);
      step.lcd = b == 0 ? "Slim" : b == 1 ? "Chubby" : "Fat";
      break;
    case kWide:
      Send(step, param::kVoicePanning, b == 0 ? 0 : b == 1 ? 64 : 127);
      step.lcd = b == 0 ? "Narrow" : b == 1 ? "Wide" : "Panaoramic";
      break;
    case kTune:
      Send(step, param::MatrixSource(5), 31);
      Send(step, param::MatrixDestination(5), 0);
      // Positions −28..29 shift around 64: −28 sends 36 and 29 sends 93.
      Send(step, param::MatrixAmount(5), b + 64);
      step.lcd = "Tune " + Number(b);
      break;
    // kControlCount is no control and sends nothing.
    case kControlCount:
      break;
  }
}

const Bytes& Z101InitialRecord() {
  // The record is built once, on the first call, from a fixed array of kRecordSize bytes, and
  // later calls return the same object.
  static const Bytes record = [] {
    static constexpr unsigned char bytes[kRecordSize] = {
        1,   52, 64,  64, 0,  0,  48, 0,  0,  64, 0,  0,  52, 64, 64,  0,   // 0
        0,   0,  48,  0,  0,  0,  64, 0,  0,  64, 0,  0,  64, 64, 64,  0,   // 16
        0,   64, 0,   0,  63, 0,  64, 64, 64, 0,  0,  0,  64, 0,  0,   0,   // 32
        127, 0,  0,   0,  0,  0,  0,  0,  0,  0,  28, 29, 32, 37, 123, 0,   // 48
        0,   64, 64,  64, 0,  64, 0,  0,  0,  127, 0, 64, 0,  76, 64,  64,  // 64
        64,  60, 0,   70, 64, 64, 120, 0, 2,  0,  1,  0,  0,  36, 12,  1,   // 80
        0,   0,  0,   0,  0,  7,  8,  8,  8,  8,  0,  0,  1,  0,  0,   0,   // 96
        0,   0,  0,   96, 0,  0,  0,  0,  0,  96, 0,  0,  0,  0,  0,   0,   // 112
        127, 0,  127, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  1,   3,   // 128
        4,   0,  7,   7,  0,  32, 64, 32, 64, 32, 64, 32, 64, 0,  0,   20,  // 144
        1,   0,  0,   64, 0,  0,  20, 0,  0,  0,  64, 0,  0,  0,  0,   0,   // 160
        0,   0,  0,   0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   0,   // 176
        31,  64, 9,   0,  64, 9,  1,  65, 9,  5,  64, 3,  1,  64, 0,   31,  // 192
        64,  0,  15,  64, 0,  15, 64, 9,  0,  64, 0,  31, 64, 2,  0,   64,  // 208
        0,   0,  64,  0,  0,  64, 0,  0,  64, 0,  0,  64, 0,  15, 64,  9,   // 224
        122, 49, 48,  49, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32,  32,  // 240
    };
    return Bytes(reinterpret_cast<const char*>(bytes), kRecordSize);
  }();
  return record;
}

}  // namespace vexlo
