#pragma once

#include <string>
#include <string_view>

#include "core/bytes.h"

// The layout of a MultiRecord (256 bytes): 16 common values, the 16-character
// name, then eight instrument blocks of 28 values.
namespace vexlo {

constexpr int kMultiCommonCount = 16;
constexpr int kMultiNameOffset = 16;
constexpr int kMultiNameLength = 16;
constexpr int kMultiInstrumentOffset = 32;
constexpr int kMultiInstrumentSize = 28;
// The location byte of a MultiParameterChange that addresses the common values.
constexpr int kMultiCommonLocation = 0x20;

// Common values (record bytes 0..5).
constexpr int kMultiVolume = 0;
constexpr int kMultiControllerW = 1;  // W, X, Y, Z at 1..4; 121 = the global setting
constexpr int kMultiArpTempo = 5;     // 0 = external clock
constexpr int kMultiUseGlobalController = 121;

// Values of an instrument block, by their index n (also the index of a MultiParameterChange).
constexpr int kInstBank = 0;
constexpr int kInstSound = 1;
constexpr int kInstChannel = 2;  // 0 = global, 1 = omni, 2..17 = channel 1..16
constexpr int kInstVolume = 3;
constexpr int kInstTranspose = 4;
constexpr int kInstDetune = 5;
constexpr int kInstOutput = 6;
constexpr int kInstStatus = 7;
constexpr int kInstPanning = 8;
constexpr int kInstPanModulation = 9;
constexpr int kInstVelocityLow = 12;
constexpr int kInstVelocityHigh = 13;
constexpr int kInstKeyLow = 14;
constexpr int kInstKeyHigh = 15;
constexpr int kInstArpeggiator = 16;

// Record byte of value n of instrument i.
constexpr int MultiInstrumentByte(int instrument, int n) {
  return kMultiInstrumentOffset + kMultiInstrumentSize * instrument + n;
}

// Record byte of value `index` of instrument 0..7, or of the common values
// when `instrument` is kMultiCommonLocation.
constexpr int MultiValueByte(int instrument, int index) {
  return instrument == kMultiCommonLocation ? index : MultiInstrumentByte(instrument, index);
}

// The initial multi ("Init Multi V1.0 ").
const Bytes& InitMultiRecord();

// Bytes 16..31 as text; as much of them as a short slot holds.
std::string MultiName(const Bytes& record);

// How many bytes of the record lie outside the values the layout gives them:
// the name 32..127, controllers and tempo 0..121, an instrument's bank,
// channel, output, status and pan modulation their few values, and 0..127 for
// every other byte, including those only carried.
int MultiBytesOutOfRange(std::string_view record);

}  // namespace vexlo
