/*
 * Describes each wave and wavetable transfer and steps through the items each one requests.
 * SequenceInfo looks rows up in a fixed table by the enum's value. NextRequest gives the item to
 * ask for after each arrival, and IsFetchedWavetable covers exactly the wavetables that the full
 * wavetable sequence visits. The full sequences fall through into the user sequences once their
 * ROM items are done, so both kinds end on the same last item.
 */
#include "waves/wave_sequences.h"

#include "waves/wave_files.h"

namespace vexlo {
namespace {

constexpr int kLastRomWave = kRomWaveCount - 1;
constexpr int kLastUserWave = kFirstUserWave + kUserWaveCount - 1;
constexpr int kLastTable = kWavetableCount - 1;

// Indexed by WaveSequence's value, so the rows must stay in the enum's order; the kNone row is
// blank.
const WaveSequenceInfo kInfos[] = {
    {"", nullptr, false, 0, 0, 0},
    {"Get All MicroWave Waves", nullptr, false, 0, 0, 1251},
    {"Get All User Waves", "Send All User Waves", false, kFirstUserWave, 1000, 1251},
    {"Get All Microwave WaveTables", nullptr, true, 0, 0, 129},
    {"Get All User WaveTables", "Send All User WaveTables", true, kFirstUserWavetable, 95, 129},
};

}  // namespace

const WaveSequenceInfo& SequenceInfo(WaveSequence sequence) { return kInfos[static_cast<int>(sequence)]; }

std::optional<int> NextRequest(WaveSequence sequence, int n) {
  switch (sequence) {
    case WaveSequence::kAllWaves:
      if (n >= 0 && n < kLastRomWave) return n + 1;
      if (n == kLastRomWave) return kFirstUserWave;
      // Numbers past the ROM waves go on as in the user sequence: with ROM waves 0..505, item 505
      // leads to 1000.
      [[fallthrough]];
    case WaveSequence::kUserWaves:
      if (n >= kFirstUserWave && n < kLastUserWave) return n + 1;
      return std::nullopt;
    case WaveSequence::kAllTables:
      // ROM wavetables run 0..27, then jump to 52, run to 63, then jump to the first user
      // wavetable: 27 gives 52.
      if (n >= 0 && n < 27) return n + 1;
      if (n == 27) return 52;
      if (n >= 52 && n < 63) return n + 1;
      if (n == 63) return kFirstUserWavetable;
      [[fallthrough]];
    case WaveSequence::kUserTables:
      // The last wavetable gives nothing, ending both wavetable sequences.
      if (n >= kFirstUserWavetable && n < kLastTable) return n + 1;
      return std::nullopt;
    case WaveSequence::kNone:
      break;
  }
  return std::nullopt;
}

bool IsFetchedWavetable(int table) {
  return (table >= 0 && table <= 27) || (table >= 52 && table <= 63) || (table >= kFirstUserWavetable && table <= kLastTable);
}

ProgressRange TransmitRange(WaveSequence sequence) {
  // Any sequence other than kUserTables gets the user-wave range.
  return sequence == WaveSequence::kUserTables ? ProgressRange{kFirstUserWavetable, kLastTable}
                                               : ProgressRange{kFirstUserWave, kFirstUserWave + kUserWaveCount};
}

}  // namespace vexlo
