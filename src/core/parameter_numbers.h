#pragma once

// The sound parameters that code picks out by number, named after their rows
// of the parameter table. Tables that list parameters row by row keep their
// numbers; code that sends, compares or picks one uses these.
namespace vexlo::param {

constexpr int kOsc1Octave = 1;
constexpr int kOsc1Bender = 5;
constexpr int kOsc1FmAmount = 7;
constexpr int kOsc2Octave = 12;
constexpr int kOsc2Semitone = 13;
constexpr int kOsc2Sync = 16;
constexpr int kOsc2Bender = 17;
constexpr int kOsc2Link = 19;

constexpr int kWavetable = 25;
constexpr int kWave1StartWave = 26;
constexpr int kWave1StartPhase = 27;
constexpr int kWave1Limit = 31;
constexpr int kWave2StartWave = 36;
constexpr int kWave2Limit = 41;
constexpr int kWave2Link = 42;

constexpr int kMixWave1 = 47;
constexpr int kMixWave2 = 48;
constexpr int kMixRingmod = 49;
constexpr int kMixNoise = 50;

constexpr int kAliasing = 53;
constexpr int kTimeQuantization = 54;
constexpr int kClipping = 55;
constexpr int kAccuracy = 57;
constexpr int kFirstPlayParameter = 58;  // four, 58..61

constexpr int kFilter1Cutoff = 62;
constexpr int kFilter1Resonance = 63;
constexpr int kFilter1Type = 64;
constexpr int kFilter1Keytrack = 65;
constexpr int kFilter1EnvelopeAmount = 66;
constexpr int kFilter1EnvelopeVelocity = 67;
constexpr int kFilter1Special = 70;
constexpr int kFilter2Cutoff = 73;
constexpr int kFilter2Type = 74;
constexpr int kFilter2Keytrack = 75;

constexpr int kEffectType = 76;
constexpr int kAmpVolume = 77;
constexpr int kAmpVelocity = 79;
constexpr int kAmpKeytrack = 80;
constexpr int kEffectParameter1 = 81;
constexpr int kChorus = 82;
constexpr int kEffectParameter2 = 83;
constexpr int kPanning = 84;
constexpr int kPanningKeytrack = 85;
constexpr int kEffectParameter3 = 86;

constexpr int kGlideActive = 87;
constexpr int kGlideType = 88;
constexpr int kGlideTime = 90;

constexpr int kAllocationMode = 108;
constexpr int kAssignment = 109;
constexpr int kVoiceDetune = 110;
constexpr int kVoicePanning = 112;

// Attack, decay, sustain and release follow one another, then the trigger.
constexpr int kFilterEnvAttack = 113;
constexpr int kFilterEnvSustain = 115;
constexpr int kFilterEnvRelease = 116;
constexpr int kFilterEnvTrigger = 117;
constexpr int kAmpEnvAttack = 119;
constexpr int kAmpEnvDecay = 120;
constexpr int kAmpEnvSustain = 121;
constexpr int kAmpEnvRelease = 122;
constexpr int kAmpEnvTrigger = 123;

// Four times and levels, time first, then the release's pair and the trigger.
constexpr int kFreeEnvTime1 = 149;
constexpr int kFreeEnvTrigger = 157;

constexpr int kLfo1Rate = 159;
constexpr int kLfo1Shape = 160;
constexpr int kLfo1Delay = 161;
constexpr int kLfo1Sync = 162;
constexpr int kLfo1Humanize = 164;
constexpr int kLfo2Rate = 166;
constexpr int kLfo2Delay = 168;
constexpr int kLfo2Sync = 169;
constexpr int kLfo2Phase = 172;

// The modulation matrix: sixteen slots of source, amount and destination.
constexpr int kMatrixFirst = 192;
constexpr int kMatrixSlots = 16;
constexpr int MatrixSource(int slot) { return kMatrixFirst + 3 * slot; }
constexpr int MatrixAmount(int slot) { return kMatrixFirst + 3 * slot + 1; }
constexpr int MatrixDestination(int slot) { return kMatrixFirst + 3 * slot + 2; }

}  // namespace vexlo::param
