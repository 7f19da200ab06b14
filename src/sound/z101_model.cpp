#include "sound/z101_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/sound_record.h"

namespace vexlo {

namespace {

using Panel = Z101Panel;

// Halves go to the even neighbour.
int RoundEven(double x) { return static_cast<int>(std::nearbyint(x)); }

int Percent127(int b) { return RoundEven(b / 100.0 * 127); }

double Poly(double b, std::initializer_list<double> coefficients) {
  double sum = 0;
  double power = 1;
  for (const double c : coefficients) {
    sum += c * power;
    power *= b;
  }
  return sum;
}

int RateCurve(int b) {
  return std::max(0, RoundEven(Poly(b, {20.41958, 1.3560412, 0.024513403, -0.00059654235, 3.2342657e-6})));
}
int VcoModCurve(int b) {
  return std::max(64, RoundEven(Poly(b, {61.972028, 0.57871018, 0.018170163, -0.0004013209, 2.0979021e-6})));
}
int FreqCurve(int b) {
  return std::max(0, RoundEven(Poly(b, {-0.54379562, 0.3511974, 0.013119502, 1.4530482e-5, -5.7509401e-7})));
}
int FreqSlotAmount(int b) {
  if (b <= 10) return RoundEven(19 + 0.3 * b);
  if (b <= 20) return RoundEven(4.2 * b - 20);
  return 64;
}
int ResCurve(int b) { return RoundEven(2.36666667 * b - 0.011466667 * b * b); }
int EnvCurve(int b) {
  return std::max(64, RoundEven(Poly(b, {62.237762, 0.53364413, -0.0056293706, 6.5656566e-5})));
}
int VcfModCurve(int b) {
  return std::max(0, RoundEven(Poly(b, {65.041958, 1.6249417, -0.022674825, 0.00011596737})));
}
int KeyCurve(int b) {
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
  return std::max(0, RoundEven(Poly(b, {-0.048031691, 2.3045793, -0.054570308, 0.00058191559, -2.227738e-6}))) + 64;
}
int BendVcfCurve(int b) {
  return std::max(0, RoundEven(Poly(b, {-0.31701835, 2.2997709, -0.04953866, 0.00048734207, -1.7658079e-6}))) + 64;
}

std::string Number(int b) { return std::to_string(b); }

// A data byte never reaches 128: the RATE curve's top and a raised release are held at 127.
void Send(Panel::Step& step, int p, int v) { step.sends.push_back({p, std::clamp(v, 0, 127)}); }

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

bool Panel::HasRestingPosition(Control c) {
  return c == kTune || c == kPorta || c == kFilterFm || c == kVcoFm || c == kDetune;
}

int Panel::RestingPosition(Control c) { return c == kDetune ? 64 : 0; }

Panel::Z101Panel() {
  for (int c = 0; c < kControlCount; ++c) positions_[c] = kInfo[c].opening;
}

Panel::Step Panel::Move(Control c, int b) {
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
    default: return ReleaseCurve(b);
  }
}

void Panel::SourceAction(int source, Step& step) {
  const double pwm = positions_[kPulseWidth] / 100.0;
  if (source == 0) {
    Send(step, 201, 5);
    Send(step, 202, RoundEven(64 + pwm * 60));
    Send(step, 203, 3);
    Send(step, 26, 0);
    step.lcd = "Env";
  } else if (source == 1) {
    Send(step, 201, 5);
    Send(step, 202, 64);
    Send(step, 203, 3);
    Send(step, 26, RoundEven(pwm * 60));
    step.lcd = "Man";
  } else {
    Send(step, 26, 30);
    Send(step, 201, 4);
    Send(step, 202, RoundEven(74 + pwm * 42));
    Send(step, 203, 3);
    step.lcd = "LFO";
  }
}

void Panel::Act(Control c, Step& step) {
  const int b = positions_[c];
  switch (c) {
    case kRate: {
      const int v = RateCurve(b);
      Send(step, 166, v);
      Send(step, 159, v);
      step.lcd = "Rate " + Number(b);
      break;
    }
    case kWave: {
      static const int kShapes[] = {1, 2, 5, 4};
      static const char* kTexts[] = {"LFO Tri", "LFO Sqr", "LFO Rnd", "LFO Noise"};
      Send(step, 160, kShapes[b - 5]);
      step.lcd = kTexts[b - 5];
      break;
    }
    case kVcoMod:
      Send(step, 204, 1);
      Send(step, 206, 0);
      Send(step, 205, VcoModCurve(b));
      step.lcd = "LFO Mod " + Number(b);
      break;
    case kRange: {
      static const char* kTexts[] = {"Oct 16'", "Oct  8'", "Oct 4'", "Oct 2'"};
      const int v = 28 + 12 * (b - 5) + 12 * positions_[kTranspose];
      Send(step, 12, v);
      Send(step, 1, v);
      step.lcd = kTexts[b - 5];
      break;
    }
    case kPulseWidth: {
      const int source = positions_[kSource];
      if (source != 1) SourceAction(source, step);
      Send(step, 26, source == 1 ? RoundEven(b / 100.0 * 60) : source == 2 ? 30 : 0);
      step.lcd = "PW " + Number(b);
      break;
    }
    case kSource:
      SourceAction(b, step);
      break;
    case kVcoFm:
      Send(step, 7, Percent127(b));
      step.lcd = "FM " + Number(b);
      break;
    case kDetune:
      Send(step, 13, b);
      step.lcd = "Detune " + Number(b - 64);
      break;
    case kSync:
      Send(step, 16, b);
      step.lcd = b == 0 ? "Sync Off" : "Sync On";
      break;
    case kPulse:
      Send(step, 47, Percent127(b));
      step.lcd = "Pulse " + Number(b);
      break;
    case kSaw:
      Send(step, 36, 63);
      Send(step, 220, 64);
      Send(step, 48, Percent127(b));
      step.lcd = "Saw " + Number(b);
      break;
    case kSub:
      Act(kSubRange, step);
      Send(step, 48, Percent127(b));
      step.lcd = "Sub " + Number(b);
      break;
    case kSubRange:
      Send(step, 36, b == 0 ? 53 : 0);
      Send(step, 219, 31);
      Send(step, 220, b == 2 ? 22 : 18);
      Send(step, 221, 2);
      step.lcd = b == 0 ? "Sub -2Pulse" : b == 1 ? "Sub -2Sqr" : "Sub -1Sqr";
      break;
    case kNoise:
      Send(step, 50, b);
      step.lcd = "Noise " + Number(b);
      break;
    case kFreq:
      Send(step, 192, 31);
      Send(step, 193, FreqSlotAmount(b));
      Send(step, 194, 9);
      Send(step, 62, FreqCurve(b));
      step.lcd = "Freq " + Number(b);
      break;
    case kRes:
      Send(step, 63, ResCurve(b));
      step.lcd = "Res " + Number(b);
      break;
    case kEnv: {
      const int e = EnvCurve(b);
      const bool positive = positions_[kPolarity] == 1;
      Send(step, 66, positive ? e : std::abs(e - 128));
      step.lcd = "Env Mod " + std::string(positive ? "" : "-") + Number(b);
      break;
    }
    case kVcfMod:
      Send(step, 198, 1);
      Send(step, 200, 9);
      Send(step, 199, VcfModCurve(b));
      step.lcd = "LFO Mod " + Number(b);
      break;
    case kKey:
      Send(step, 195, 31);
      Send(step, 196, KeySlotAmount(b));
      Send(step, 197, 9);
      Send(step, 65, KeyCurve(b));
      step.lcd = "Key Mod " + Number(b);
      break;
    case kFilterFm:
      Send(step, 70, Percent127(b));
      step.lcd = "FM " + Number(b);
      break;
    case kFilterFmSwitch:
      step.lcd = b == 0 ? "Filter FM Off" : "Filter FM On";
      Send(step, 64, b == 0 ? 0 : 8);
      break;
    case kPolarity:
      step.lcd = b == 0 ? "Env -Pol" : "Env +Pol";
      Act(kEnv, step);
      break;
    case kEdge:
      step.lcd = b == 0 ? "Edge Off" : "Edge On";
      Send(step, 25, b == 0 ? 64 : 41);
      break;
    case kAttack:
    case kDecay:
    case kSustain:
    case kRelease: {
      static const char* kNames[] = {"Attack ", "Decay ", "Sustain ", "Release "};
      const int stage = c - kAttack;
      const int v = EnvelopeValue(c);
      Send(step, 113 + stage, v);
      if (positions_[kVca] == 1) Send(step, 119 + stage, c == kRelease && v > 20 ? v + 3 : v);
      step.lcd = kNames[stage] + Number(b);
      break;
    }
    case kTrigger:
      Send(step, 117, b == 0 ? 1 : 0);
      Send(step, 123, b == 0 ? 1 : 0);
      step.lcd = b == 0 ? "Gate" : "Gate + Trig";
      break;
    case kVca:
      if (b == 0) {
        step.lcd = "Gate";
        Send(step, 119, 0);
        Send(step, 120, 0);
        Send(step, 121, 97);
        Send(step, 122, 0);
      } else {
        step.lcd = "Env";
        for (int stage = 0; stage < 4; ++stage) Send(step, 119 + stage, EnvelopeValue(Control(kAttack + stage)));
      }
      break;
    case kVolume:
      Send(step, 77, Percent127(b));
      step.lcd = "Vol " + Number(b);
      break;
    case kPorta:
      Send(step, 90, RoundEven(1.0680359 + 0.5572101 * b));
      step.lcd = "Port " + Number(b);
      break;
    case kPortaMode:
      if (b == 0) {
        step.lcd = "Auto";
        Send(step, 87, 1);
        Send(step, 88, 2);
      } else if (b == 1) {
        step.lcd = "Off";
        Send(step, 87, 0);
      } else {
        step.lcd = "On";
        Send(step, 87, 1);
        Send(step, 88, 0);
      }
      break;
    case kTranspose:
      Act(kRange, step);
      step.lcd = b == 0 ? "L" : b == 1 ? "M" : "H";
      break;
    case kBendVco:
      Send(step, 210, 15);
      Send(step, 212, 0);
      Send(step, 211, BendVcoCurve(b));
      step.lcd = b == 80 ? "VCO 1Oct" : "VCO " + Number(b);
      break;
    case kBendVcf:
      Send(step, 213, 15);
      Send(step, 215, 9);
      Send(step, 214, BendVcfCurve(b));
      step.lcd = b == 64 ? "VCF 1Oct" : "VCF " + Number(b);
      break;
    case kBendLfo:
      Send(step, 218, 0);
      Send(step, 217, std::max(64, RoundEven(b / 100.0 * 41 + 64)));
      step.lcd = "LFO Mod " + Number(b);
      break;
    case kChorus:
      Send(step, 82, b);
      step.lcd = b == 0 ? "Chorus Off" : "Chorus On";
      break;
    case kDistort:
      step.lcd = b == 0 ? "Dist Off" : "Dist On";
      Send(step, 76, b == 0 ? 0 : 6);
      if (b == 1) {
        Send(step, 81, 60);
        Send(step, 83, 70);
        Send(step, 86, 120);
      }
      break;
    case kDigital:
      step.lcd = b == 0 ? "Digital Off" : "Digital On";
      Send(step, 53, b == 0 ? 0 : 5);
      Send(step, 54, b == 0 ? 0 : 5);
      Send(step, 55, b == 0 ? 0 : 1);
      Send(step, 57, 0);
      break;
    case kMono:
      Send(step, 108, b);
      step.lcd = b == 0 ? "Poly" : "Mono";
      break;
    case kVoice:
      Send(step, 109, b);
      step.lcd = b == 0 ? "Normal" : b == 1 ? "Dual" : "Unison";
      break;
    case kFat:
      Send(step, 110, b == 0 ? 0 : b == 1 ? 20 : 30);
      step.lcd = b == 0 ? "Slim" : b == 1 ? "Chubby" : "Fat";
      break;
    case kWide:
      Send(step, 112, b == 0 ? 0 : b == 1 ? 64 : 127);
      step.lcd = b == 0 ? "Narrow" : b == 1 ? "Wide" : "Panaoramic";
      break;
    case kTune:
      Send(step, 207, 31);
      Send(step, 209, 0);
      Send(step, 208, b + 64);
      step.lcd = "Tune " + Number(b);
      break;
    case kControlCount:
      break;
  }
}

const Bytes& Z101InitialRecord() {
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
