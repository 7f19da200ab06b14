/*
 * Holds a display name, an allowed range and a list of value texts for each sound parameter, and
 * turns a parameter number and raw value into readable text. BuildTables makes every text list
 * once and records, by list number, where each one landed in lists_. It then points each
 * parameter's slot at the list its kRows row names and copies the row's name and range. ValueText
 * reads the text through DisplayList, falling back to the plain number. SharedParameterTable hands
 * out one table built on first use, and ParameterStatusText formats a parameter line from it.
 */
#include "core/parameter_table.h"

#include <cstdio>
#include <initializer_list>
#include <string_view>

namespace vexlo {
namespace {

// One row per parameter number, in order: the documented name and the inclusive range of raw
// values the parameter takes; BuildTables copies these into names_, min_ and max_.
struct ParameterRow {
  const char* name;
  int min;
  int max;
  int list;  // the list number whose entries are this parameter's value texts
};

// Every name as the instrument's documentation gives it, blanks and " !!" included.
constexpr ParameterRow kRows[ParameterTable::kParameterCount] = {
    {" Sound Format", 1, 1, 0},  // 0
    {"Osc 1 Octave in Steps of 12", 16, 112, 1},  // 1
    {"Osc 1 Semitone", 52, 76, 2},  // 2
    {"Osc 1 Detune", 0, 127, 3},  // 3
    {" reserved", 0, 127, 0},  // 4
    {"Osc 1 Pitch Bend Range", 0, 122, 5},  // 5
    {"Osc 1 Keytrack", 0, 76, 6},  // 6
    {"osc 1 FM Amount !!", 0, 127, 0},  // 7
    {" reserved", 0, 127, 0},  // 8
    {" reserved", 0, 127, 0},  // 9
    {" reserved", 0, 127, 0},  // 10
    {" reserved", 0, 127, 0},  // 11
    {"Osc 2 Octave in Steps of 12", 16, 112, 1},  // 12
    {"Osc 2 Semitone", 52, 76, 2},  // 13
    {"Osc 2 Detune", 0, 127, 3},  // 14
    {" reserved", 0, 127, 0},  // 15
    {"Osc 2 Sync", 0, 1, 16},  // 16
    {"Osc 2 Pitch Bend Range", 0, 122, 5},  // 17
    {"Osc 2 Keytrack", 0, 76, 6},  // 18
    {"Osc 2 Link", 0, 1, 16},  // 19
    {" reserved", 0, 127, 0},  // 20
    {" reserved", 0, 127, 0},  // 21
    {" reserved", 0, 127, 0},  // 22
    {" reserved", 0, 127, 0},  // 23
    {" reserved", 0, 127, 0},  // 24
    {"Wavetable", 0, 127, 0},  // 25
    {"Wave 1 Startwave", 0, 63, 26},  // 26
    {"Wave 1 Start Phase", 0, 127, 27},  // 27
    {"Wave 1 Envelope Amount", 0, 127, 3},  // 28
    {"Wave 1 Envelope Velocity Amount", 0, 127, 3},  // 29
    {"Wave 1 Keytrack", 0, 127, 30},  // 30
    {"Wave 1 Limit", 0, 1, 16},  // 31
    {" reserved", 0, 127, 0},  // 32
    {" reserved", 0, 127, 0},  // 33
    {" reserved", 0, 127, 0},  // 34
    {" reserved", 0, 127, 0},  // 35
    {"Wave 2 Startwave", 0, 63, 26},  // 36
    {"Wave 2 Start Phase", 0, 127, 27},  // 37
    {"Wave 2 Envelope Amount", 0, 127, 3},  // 38
    {"Wave 2 Envelope Velocity Amount", 0, 127, 3},  // 39
    {"Wave 2 Keytrack", 0, 127, 30},  // 40
    {"Wave 2 Limit", 0, 1, 16},  // 41
    {"Wave 2 Link", 0, 1, 16},  // 42
    {" reserved", 0, 127, 0},  // 43
    {" reserved", 0, 127, 0},  // 44
    {" reserved", 0, 127, 0},  // 45
    {" reserved", 0, 127, 0},  // 46
    {"Mix Wave 1", 0, 127, 0},  // 47
    {"Mix Wave 2", 0, 127, 0},  // 48
    {"Mix Ringmod", 0, 127, 0},  // 49
    {"Mix Noise", 0, 127, 0},  // 50
    {"Mix External [XT only]  !!", 0, 127, 0},  // 51
    {" reserved", 0, 127, 0},  // 52
    {"Aliasing", 0, 5, 53},  // 53
    {"Time Quantization", 0, 5, 53},  // 54
    {"Clipping", 0, 1, 55},  // 55
    {" reserved", 0, 127, 0},  // 56
    {"Accuracy !!", 0, 1, 16},  // 57
    {"Play Parameter #1 !!", 0, 82, 58},  // 58
    {"Play Parameter #2 !!", 0, 82, 58},  // 59
    {"Play Parameter #3 !!", 0, 82, 58},  // 60
    {"Play Parameter #4 !!", 0, 82, 58},  // 61
    {"Filter 1 Cutoff", 0, 127, 0},  // 62
    {"Filter 1 Resonance", 0, 127, 0},  // 63
    {"Filter 1 Type !!", 0, 12, 64},  // 64
    {"Filter 1 Keytrack", 0, 127, 30},  // 65
    {"Filter 1 Envelope Amount", 0, 127, 3},  // 66
    {"Filter 1 Envelope Velocity Amount", 0, 127, 3},  // 67
    {" reserved", 0, 127, 0},  // 68
    {" reserved", 0, 127, 0},  // 69
    {"Filter 1 Special Parameter !!", 0, 127, 0},  // 70
    {" reserved", 0, 127, 0},  // 71
    {" reserved", 0, 127, 0},  // 72
    {"Filter 2 Cutoff", 0, 127, 0},  // 73
    {"Filter 2 Typ", 0, 1, 74},  // 74
    {"Filter 2 Keytrack", 0, 127, 30},  // 75
    {"Effect Type 0-7[MW2] 0-35[XT] !!", 0, 35, 0},  // 76
    {"Amplifier Volume", 0, 127, 0},  // 77
    {" reserved", 0, 127, 0},  // 78
    {"Amplifier Envelope Velocity Amount", 0, 127, 3},  // 79
    {"Amplifier Keytrack", 0, 127, 30},  // 80
    {"Effect Parameter #1 !!", 0, 127, 0},  // 81
    {"Chorus !!", 0, 1, 16},  // 82
    {"Effect Parameter #2 !!", 0, 127, 0},  // 83
    {"Panning", 0, 127, 84},  // 84
    {"Panning Keytrack", 0, 127, 30},  // 85
    {"Effect Parameter #3 !!", 0, 127, 0},  // 86
    {"Glide Active", 0, 1, 16},  // 87
    {"Glide Type", 0, 3, 88},  // 88
    {"Glide Mode", 0, 1, 89},  // 89
    {"Glide Time", 0, 127, 0},  // 90
    {" reserved", 0, 127, 0},  // 91
    {"Arpeggiator Active", 0, 2, 92},  // 92
    {"Arpeggiator Tempo", 1, 127, 93},  // 93
    {"Arpeggiator Clock", 0, 15, 94},  // 94
    {"Arpeggiator Range", 1, 10, 95},  // 95
    {"Arpeggiator Pattern", 0, 16, 96},  // 96
    {"Arpeggiator Direction", 0, 3, 97},  // 97
    {"Arpeggiator Note Order", 0, 3, 98},  // 98
    {"Arpeggiator Velocity", 0, 1, 99},  // 99
    {"Arpeggiator Reset on Pattern Start", 0, 1, 16},  // 100
    {"Arpeggiator User Pattern Length", 0, 15, 95},  // 101
    {"Arpeggiator User Pattern Pos 1-4", 0, 15, 0},  // 102
    {"Arpeggiator User Pattern Pos 5-8", 0, 15, 0},  // 103
    {"Arpeggiator User Pattern Pos 9-12", 0, 15, 0},  // 104
    {"Arpeggiator User Pattern Pos 13-16", 0, 15, 0},  // 105
    {" reserved", 0, 127, 0},  // 106
    {" reserved", 0, 127, 0},  // 107
    {"Allocation Mode", 0, 1, 108},  // 108
    {"Assignment", 0, 2, 109},  // 109
    {"Detune", 0, 127, 0},  // 110
    {" reserved", 0, 127, 0},  // 111
    {"De-Pan !!", 0, 127, 0},  // 112
    {"Filter Env Attack", 0, 127, 0},  // 113
    {"Filter Env Decay", 0, 127, 0},  // 114
    {"Filter Env Sustain", 0, 127, 0},  // 115
    {"Filter Env Release", 0, 127, 0},  // 116
    {"Filter Env Trigger", 0, 2, 117},  // 117
    {" reserved", 0, 127, 0},  // 118
    {"Amplifier Env Attack", 0, 127, 0},  // 119
    {"Amplifier Env Decay", 0, 127, 0},  // 120
    {"Amplifier Env Sustain", 0, 127, 0},  // 121
    {"Amplifier Env Release", 0, 127, 0},  // 122
    {"Amplifier Env Trigger", 0, 2, 117},  // 123
    {" reserved", 0, 127, 0},  // 124
    {"Wave Env Time  1", 0, 127, 0},  // 125
    {"Wave Env Level 1", 0, 127, 0},  // 126
    {"Wave Env Time  2", 0, 127, 0},  // 127
    {"Wave Env Level 2", 0, 127, 0},  // 128
    {"Wave Env Time  3", 0, 127, 0},  // 129
    {"Wave Env Level 3", 0, 127, 0},  // 130
    {"Wave Env Time  4", 0, 127, 0},  // 131
    {"Wave Env Level 4", 0, 127, 0},  // 132
    {"Wave Env Time  5", 0, 127, 0},  // 133
    {"Wave Env Level 5", 0, 127, 0},  // 134
    {"Wave Env Time  6", 0, 127, 0},  // 135
    {"Wave Env Level 6", 0, 127, 0},  // 136
    {"Wave Env Time  7", 0, 127, 0},  // 137
    {"Wave Env Level 7", 0, 127, 0},  // 138
    {"Wave Env Time  8", 0, 127, 0},  // 139
    {"Wave Env Level 8", 0, 127, 0},  // 140
    {"Wave Env Trigger", 0, 2, 117},  // 141
    {"Wave Key On Loop", 0, 1, 16},  // 142
    {"Wave Key On Loop Start", 0, 7, 95},  // 143
    {"Wave Key On Loop End", 0, 7, 95},  // 144
    {"Wave Key Off Loop", 0, 1, 16},  // 145
    {"Wave Key Off Loop Start", 0, 7, 95},  // 146
    {"Wave Key Off Loop End", 0, 7, 95},  // 147
    {" reserved", 0, 127, 0},  // 148
    {"Free Env Time  1", 0, 127, 0},  // 149
    {"Free Env Level 1", 0, 127, 3},  // 150
    {"Free Env Time  2", 0, 127, 0},  // 151
    {"Free Env Level 2", 0, 127, 3},  // 152
    {"Free Env Time  3", 0, 127, 0},  // 153
    {"Free Env Level 3", 0, 127, 3},  // 154
    {"Free Env Release Time", 0, 127, 0},  // 155
    {"Free Env Release Level", 0, 127, 3},  // 156
    {"Free Env Trigger", 0, 2, 117},  // 157
    {" reserved", 0, 127, 0},  // 158
    {"LFO 1 Rate !!", 0, 127, 0},  // 159
    {"LFO 1 Shape", 0, 5, 160},  // 160
    {"LFO 1 Delay", 0, 127, 161},  // 161
    {"LFO 1 Sync !!", 0, 3, 162},  // 162
    {"LFO 1 Symmetry", 0, 127, 3},  // 163
    {"LFO 1 Humanize", 0, 127, 0},  // 164
    {" reserved", 0, 127, 0},  // 165
    {"LFO 2 Rate !!", 0, 127, 0},  // 166
    {"LFO 2 Shape", 0, 5, 160},  // 167
    {"LFO 2 Delay", 0, 127, 161},  // 168
    {"LFO 2 Sync !!", 0, 3, 162},  // 169
    {"LFO 2 Symmetry", 0, 127, 3},  // 170
    {"LFO 2 Humanize", 0, 127, 0},  // 171
    {"LFO 2 Phase", 0, 127, 27},  // 172
    {" reserved", 0, 127, 0},  // 173
    {"Modifier Delay Source", 0, 31, 174},  // 174
    {"Modifier Delay Time", 0, 127, 0},  // 175
    {"Modifier 1 Source 1", 0, 31, 174},  // 176
    {"Modifier 1 Source 2", 0, 31, 174},  // 177
    {"Modifier 1 Type", 0, 15, 178},  // 178
    {"Modifier 1 Parameter", 0, 127, 0},  // 179
    {"Modifier 2 Source 1", 0, 31, 174},  // 180
    {"Modifier 2 Source 2", 0, 31, 174},  // 181
    {"Modifier 2 Type", 0, 15, 178},  // 182
    {"Modifier 2 Parameter", 0, 127, 0},  // 183
    {"Modifier 3 Source 1", 0, 31, 174},  // 184
    {"Modifier 3 Source 2", 0, 31, 174},  // 185
    {"Modifier 3 Type", 0, 15, 178},  // 186
    {"Modifier 3 Parameter", 0, 127, 0},  // 187
    {"Modifier 4 Source 1", 0, 31, 174},  // 188
    {"Modifier 4 Source 2", 0, 31, 174},  // 189
    {"Modifier 4 Type", 0, 15, 178},  // 190
    {"Modifier 4 Parameter", 0, 127, 0},  // 191
    {"Mod 1 Source", 0, 31, 174},  // 192
    {"Mod 1 Amount", 0, 127, 3},  // 193
    {"Mod 1 Destination", 0, 33, 194},  // 194
    {"Mod 2 Source", 0, 31, 174},  // 195
    {"Mod 2 Amount", 0, 127, 3},  // 196
    {"Mod 2 Destination", 0, 33, 194},  // 197
    {"Mod 3 Source", 0, 31, 174},  // 198
    {"Mod 3 Amount", 0, 127, 3},  // 199
    {"Mod 3 Destination", 0, 33, 194},  // 200
    {"Mod 4 Source", 0, 31, 174},  // 201
    {"Mod 4 Amount", 0, 127, 3},  // 202
    {"Mod 4 Destination", 0, 33, 194},  // 203
    {"Mod 5 Source", 0, 31, 174},  // 204
    {"Mod 5 Amount", 0, 127, 3},  // 205
    {"Mod 5 Destination", 0, 33, 194},  // 206
    {"Mod 6 Source", 0, 31, 174},  // 207
    {"Mod 6 Amount", 0, 127, 3},  // 208
    {"Mod 6 Destination", 0, 33, 194},  // 209
    {"Mod 7 Source", 0, 31, 174},  // 210
    {"Mod 7 Amount", 0, 127, 3},  // 211
    {"Mod 7 Destination", 0, 33, 194},  // 212
    {"Mod 8 Source", 0, 31, 174},  // 213
    {"Mod 8 Amount", 0, 127, 3},  // 214
    {"Mod 8 Destination", 0, 33, 194},  // 215
    {"Mod 9 Source", 0, 31, 174},  // 216
    {"Mod 9 Amount", 0, 127, 3},  // 217
    {"Mod 9 Destination", 0, 33, 194},  // 218
    {"Mod 10 Source", 0, 31, 174},  // 219
    {"Mod 10 Amount", 0, 127, 3},  // 220
    {"Mod 10 Destination", 0, 33, 194},  // 221
    {"Mod 11 Source", 0, 31, 174},  // 222
    {"Mod 11 Amount", 0, 127, 3},  // 223
    {"Mod 11 Destination", 0, 33, 194},  // 224
    {"Mod 12 Source", 0, 31, 174},  // 225
    {"Mod 12 Amount", 0, 127, 3},  // 226
    {"Mod 12 Destination", 0, 33, 194},  // 227
    {"Mod 13 Source", 0, 31, 174},  // 228
    {"Mod 13 Amount", 0, 127, 3},  // 229
    {"Mod 13 Destination", 0, 33, 194},  // 230
    {"Mod 14 Source", 0, 31, 174},  // 231
    {"Mod 14 Amount", 0, 127, 3},  // 232
    {"Mod 14 Destination", 0, 33, 194},  // 233
    {"Mod 15 Source", 0, 31, 174},  // 234
    {"Mod 15 Amount", 0, 127, 3},  // 235
    {"Mod 15 Destination", 0, 33, 194},  // 236
    {"Mod 16 Source", 0, 31, 174},  // 237
    {"Mod 16 Amount", 0, 127, 3},  // 238
    {"Mod 16 Destination", 0, 33, 194},  // 239
    {"Name 1", 32, 127, 0},  // 240
    {"Name 2", 32, 127, 0},  // 241
    {"Name 3", 32, 127, 0},  // 242
    {"Name 4", 32, 127, 0},  // 243
    {"Name 5", 32, 127, 0},  // 244
    {"Name 6", 32, 127, 0},  // 245
    {"Name 7", 32, 127, 0},  // 246
    {"Name 8", 32, 127, 0},  // 247
    {"Name 9", 32, 127, 0},  // 248
    {"Name 10", 32, 127, 0},  // 249
    {"Name 11", 32, 127, 0},  // 250
    {"Name 12", 32, 127, 0},  // 251
    {"Name 13", 32, 127, 0},  // 252
    {"Name 14", 32, 127, 0},  // 253
    {"Name 15", 32, 127, 0},  // 254
    {"Name 16", 32, 127, 0},  // 255
};

// Appended to each start-phase text after the rounded angle.
constexpr std::string_view kOrdinal = "\xC2\xBA";  // U+00BA

std::string Percent(int n) { return std::to_string(n) + "%"; }

// Zero-padded to at least two digits for the panning texts: 5 gives "05", 63 gives "63".
std::string TwoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// n / d rounded to the nearest whole number, halves upward (n, d > 0).
int RoundHalfUp(int n, int d) { return (2 * n + d) / (2 * d); }

// n / d rounded to the nearest whole number, halves away from zero (d > 0).
int RoundHalfAway(int n, int d) {
  // Rounds the magnitude half upward, then restores the sign, so -1.5 becomes -2 rather than -1: n
  // = -96, d = 64 gives (192 + 64) / 128 = 2, returned as -2.
  const int magnitude = (2 * (n < 0 ? -n : n) + d) / (2 * d);
  return n < 0 ? -magnitude : magnitude;
}

using List = std::vector<std::string>;

// Entry v reads as v + offset, so Numbers(128, -64) maps 0 to "-64" and 64 to "0".
List Numbers(int count, int offset) {
  List list;
  for (int v = 0; v < count; ++v) list.push_back(std::to_string(v + offset));
  return list;
}

// Copies each literal into a std::string, in order, so entry v is the v-th text.
List Texts(std::initializer_list<const char*> texts) { return List(texts.begin(), texts.end()); }

}  // namespace

// Every list, name and range is ready once the constructor returns.
ParameterTable::ParameterTable() { BuildTables(); }

// Clears lists_ and slots_ first, so a second call rebuilds the tables rather than appending to
// them.
void ParameterTable::BuildTables() {
  lists_.clear();
  slots_.fill(0);

  // Maps a list number to its index in lists_. It starts all zero and list 0 is added first at
  // index 0, so a row naming a number that was never added falls back to the plain 0..127 numbers.
  std::array<int, kParameterCount> index_of_list{};
  // Each list number is added once; adding a number again would overwrite its index, and every row
  // naming it would get the later list.
  auto add = [&](int number, List entries) {
    index_of_list[number] = static_cast<int>(lists_.size());
    lists_.push_back(std::move(entries));
  };

  // List 0 must stay first, because the zero-filled index_of_list relies on it sitting at index 0.
  add(0, Numbers(128, 0));

  // Values below 16 show as raw numbers. Values 16..75 show octaves -4..0 in steps of 12: 16 gives
  // -4, 64 and 75 give 0. From 76 up the texts run +1 onward, capped at +4 from 112; 100 gives +3.
  List octave;
  for (int v = 0; v < 128; ++v) {
    if (v < 16) {
      octave.push_back(std::to_string(v));
    } else if (v < 76) {
      octave.push_back(std::to_string((v - 16) / 12 - 4));
    } else {
      octave.push_back("+" + std::to_string(v < 112 ? (v - 76) / 12 + 1 : 4));
    }
  }
  add(1, std::move(octave));

  List semitone;
  // 113 entries, enough for the rows' maximum of 76: below 52 the raw number shows, from 52 on the
  // value less 64, so 52 reads -12, 64 reads 0 and 76 reads 12.
  for (int v = 0; v <= 112; ++v) semitone.push_back(std::to_string(v < 52 ? v : v - 64));
  add(2, std::move(semitone));

  // Signed values centred on 64: 0 reads -64, 64 reads 0, 127 reads 63.
  add(3, Numbers(128, -64));

  // 0..120 read as numbers, 121 as Harmonic and 122 as Global, matching the pitch-bend rows'
  // maximum of 122.
  List bend = Numbers(121, 0);
  bend.push_back("Harmonic");
  bend.push_back("Global   ");
  add(5, std::move(bend));

  List keytrack;
  // Three linear pieces: 5v - 100 up to 38 (0 reads -100%, 20 reads 0%), v + 52 from 39 to 58
  // (91%..110%), then 5v - 180 (59 reads 115%, 76 reads 200%).
  for (int v = 0; v < 128; ++v) {
    keytrack.push_back(Percent(v <= 38 ? 5 * v - 100 : v <= 58 ? v + 52 : 5 * v - 180));
  }
  add(6, std::move(keytrack));

  add(16, Texts({"OFF", "ON"}));

  // 0..60 read as wave numbers and 61, 62, 63 as TRI, SQR, SAW, so the list ends at the rows'
  // maximum of 63.
  List startwave = Numbers(61, 0);
  startwave.insert(startwave.end(), {"TRI", "SQR", "SAW"});
  add(26, std::move(startwave));

  // 0 reads FREE; other values become an angle of a full turn split into 128 steps, rounded half
  // up: 1 reads 3 (from 2.8125), 64 reads 180, 127 reads 357.
  List phase{"FREE"};
  for (int v = 1; v < 128; ++v) phase.push_back(std::to_string(RoundHalfUp(v * 360, 128)).append(kOrdinal));
  add(27, std::move(phase));

  List amount;
  // Signed percent over plus or minus 200: (v - 64) * 200 / 64 with halves away from zero, so 0
  // reads -200%, 63 reads -3%, 64 reads 0% and 127 reads 197%.
  for (int v = 0; v < 128; ++v) amount.push_back(Percent(RoundHalfAway((v - 64) * 200, 64)));
  add(30, std::move(amount));

  // OFF then 1..5, six entries for the 0..5 range of aliasing and time quantization.
  List steps{"OFF"};
  for (int v = 1; v <= 5; ++v) steps.push_back(std::to_string(v));
  add(53, std::move(steps));

  add(55, Texts({"Sat", "Over"}));

  // Entry v is the text for raw value v of the play-parameter rows, whose range is 0..82.
  add(58, Texts({"Osc 1 Octave", "Osc 1 Semitone", "Osc 1 Detune", "Osc 1 Pitchbend", "Osc 1 Keytrack",
                 "Osc 2 Octave", "Osc 2 Semitone", "Osc 2 Detune", "Osc 2 Pitchbend", "Osc 2 Keytrack",
                 "Wavetable", "Wave 1 Startwave", "Wave 1 Phase", "Wave 1 Env Amount", "Wave 1 Velo Amount",
                 "Wave 1 Keytrack", "Wave 2 Startwave", "Wave 2 Phase", "Wave 2 Env Amount",
                 "Wave 2 Velo Amount", "Wave 2 Keytrack", "Mix Wave 1", "Mix Wave 2", "Mix Ringmod",
                 "Mix Noise", "Aliasing", "Quantize", "Clipping", "Filter 1 Cutoff", "Filter 1 Resonance",
                 "Filter 1 Type", "Filter 1 Keytrack", "Filter 1 Env Amount", "Filter 1 Velo Amount",
                 "Filter 2 Cutoff", "Filter 2 Type", "Filter 2 Keytrack", "Sound Volume",
                 "Amp Envelope Velo Amount", "Amplifier Keytrack", "Chorus", "Panning", "Pan Keytrack",
                 "Glide on/off", "Glide Type", "Arpeggiator on/off/hold", "Arp Tempo", "Arp Clock",
                 "Arp Range", "Arp Pattern", "Arp Direction", "Arp Note Order", "Arp Velocity", "Allocation",
                 "Assignment", "Filter Env Attack", "Filter Env Decay", "Filter Env Sustain",
                 "Filter Env Release", "Amlifier Env Attack", "Amlifier Env Decay", "Amplifier Env Sustain",
                 "Amplifier Env Release", "LFO1 Rate", "LFO1 Shape", "LFO1 Delay", "LFO1 Sync",
                 "LFO1 Symmetry", "LFO1 Humanize", "LFO2 Rate", "LFO2 Shape", "LFO2 Delay", "LFO2 Sync",
                 "LFO2 Symmetry", "LFO2 Humanize", "LFO2 Phase", "Osc 1 FM Amount !!", "Filter 1 Special !!",
                 "Glide Time !!", "Control W !!", "Control X !!", "Control Y !!", "Control Z !!"}));

  // Thirteen entries, one for each value of Filter 1 Type's 0..12 range.
  add(64, Texts({"24 dB Lowpass", "12 dB Lowpass", "24 dB Bandpass", "12 dB Bandpass", "12 dB Highpass",
                 "Sine Waveshaper followed by 12 dB Lowpass", "12 db Lowpass followed by Waveshaper !!",
                 "Dual 12 dB Low/Bandpass parallel !!", "12 db Lowpass FM-Filter !!",
                 "12 db Lowpass with Sample + Hold !!", "24dB Notch", "12dB Notch", "Band Stop"}));

  add(74, Texts({"6dB LP", "6dB HP "}));

  List panning;
  for (int v = 0; v < 128; ++v) {
    // Below 64 the text is L and the distance to 64, 64 is CNT, above it R and the distance: 0
    // reads L64, 63 reads L01, 65 reads R01, 127 reads R63.
    panning.push_back(v < 64 ? "L" + TwoDigits(64 - v) : v == 64 ? "CNT" : "R" + TwoDigits(v - 64));
  }
  add(84, std::move(panning));

  add(88, Texts({"PORTA", "GLISS", "FP", "FG"}));
  add(89, Texts({"EXP", "LIN"}));

  // Copies list 16 (OFF, ON), so list 16 must already be added; index 2 becomes HOLD for the 0..2
  // range of Arpeggiator Active.
  List arpeggiator = lists_[index_of_list[16]];
  arpeggiator.push_back("HOLD");
  add(92, std::move(arpeggiator));

  List tempo{"EXT"};
  // 0 reads EXT; each v from 1 reads 2v + 46 bpm, so 1 reads 48 bpm and 127 reads 300 bpm.
  for (int v = 1; v < 128; ++v) tempo.push_back(std::to_string(2 * v + 46) + " bpm");
  add(93, std::move(tempo));

  List clock{"1/1"};
  // 0 reads 1/1, then 1/(2v): 1 reads 1/2, 15 reads 1/30.
  for (int v = 1; v < 16; ++v) clock.push_back("1/" + std::to_string(2 * v));
  add(94, std::move(clock));

  // Value v reads as v + 1, so 0 reads 1 and 7 reads 8.
  add(95, Numbers(128, 1));

  // OFF and USER for 0 and 1, then 2..16 as numbers, seventeen entries for the 0..16 range.
  List pattern{"OFF", "USER"};
  for (int v = 2; v <= 16; ++v) pattern.push_back(std::to_string(v));
  add(96, std::move(pattern));

  add(97, Texts({"UP", "DOWN", "ALT", "RND"}));
  add(98, Texts({"NOTE", "NOTE REV", "PLAYED", "PLAY REV"}));
  add(99, Texts({"ROOT NOTE", "LAST NOTE"}));
  add(108, Texts({"POLY", "MONO"}));
  add(109, Texts({"NORM", "DUAL", "UNIS"}));
  add(117, Texts({"NORMAL", "SINGLE", "RETRIGGER"}));
  add(160, Texts({"SINE", "TRI", "SQR", "SAW", "RND", "S+H"}));

  // Plain numbers except 0, which reads Off.
  List delay = Numbers(128, 0);
  delay[0] = "Off";
  add(161, std::move(delay));

  // Like the arpeggiator list, this needs list 16 already in lists_; values 2 and 3 add On and
  // Clock for the 0..3 sync range.
  List sync = lists_[index_of_list[16]];
  sync.insert(sync.end(), {"On", "Clock"});
  add(162, std::move(sync));

  // Thirty-two sources, one for each value of the 0..31 range shared by the modifier and matrix
  // source rows.
  add(174, Texts({"OFF", "LFO1", "LFO1 * Modwheel", "LFO1 * Aftertouch", "LFO2", "Filter Envelope",
                  "Amplifier Envelope", "Wave Envelope", "Free Envelope", "Key Follow", "Keytrack", "Velocity",
                  "Release Velocity", "Aftertouch", "Poly Pressure", "Pitch Bend", "Modwheel",
                  "Sustain Control", "Foot Control", "Breath Control", "Control W", "Control X", "Control Y",
                  "Control Z", "Control Delay", "Modofier #1", "Modofier #2", "Modofier #3", "Modofier #4",
                  "MIDI Clock", "minimum", "Maximum"}));

  // Sixteen operations for the 0..15 range of the modifier types.
  add(178, Texts({"Addition", "Subtraction", "Multiplication", "Division", "Bitwise exclusive-or",
                  "Bitwise inclusive-or", "Bitwise and", "Sample & Hold", "Ramp", "Switch", "Abs value",
                  "Min value", "Max value", "Lag processor", "Control filter", "Differentiator"}));

  add(194, Texts({"Pitch", "Osc 1 Pitch", "Osc 2 Pitch", "Wave 1 Pos", "Wave 2 Pos", "Mix Wave 1", "Mix Wave 2",
                  "Mix Ringmod", "Mix Noise", "Filter 1 Cutoff", "Filter 1 Resonance", "Filter 2 Cutoff",
                  "Volume", "Panning", "Filter Env Attack", "Filter Env Decay", "Filter Env Sustain",
                  "Filter Env Release", "Amlifier Env Attack", "Amlifier Env Decay", "Amplifier Env Sustain",
                  "Amplifier Env Release", "Wave Envelope Times", "Wave Envelope Levels",
                  "Free Envelope Times", "Free Envelope Levels", "LFO1 Rate", "LFO1 Level", "LFO2 Rate",
                  "LFO2 Level", "Mod #1 Amount", "Mod #2 Amount", "Mod #3 Amount", "Mod #4 Amount",
                  "FM Amount", "F1 Extra "}));

  // Each parameter's slot is the index in lists_ of its row's list, stored in one byte, so lists_
  // must hold fewer than 256 lists.
  for (int p = 0; p < kParameterCount; ++p) slots_[p] = static_cast<std::uint8_t>(index_of_list[kRows[p].list]);

  // ValueText checks v only against the length of the parameter's list, not against the min and
  // max copied here.
  for (int p = 0; p < kParameterCount; ++p) {
    names_[p] = kRows[p].name;
    min_[p] = kRows[p].min;
    max_[p] = kRows[p].max;
  }
}

// Any p outside the table, a negative v or a v past the end of its list reads as the plain number:
// p 25 (list 0, 128 entries) with v 200 gives "200".
std::string ParameterTable::ValueText(int p, int v) const {
  if (p < 0 || p >= kParameterCount || v < 0) return std::to_string(v);
  const List& list = DisplayList(p);
  if (static_cast<std::size_t>(v) >= list.size()) return std::to_string(v);
  return list[v];
}

// A function-local static, built on the first call and shared by every later one; C++ runs the
// construction once even when first calls race.
const ParameterTable& SharedParameterTable() {
  static const ParameterTable tables;
  return tables;
}

// Example: p 77 and v 100 give " [77] Amplifier Volume = 100", the leading blank included.
std::string ParameterStatusText(const ParameterTable& tables, int p, int v) {
  return " [" + std::to_string(p) + "] " + tables.ParameterName(p) + " = " + tables.ValueText(p, v);
}

}  // namespace vexlo
