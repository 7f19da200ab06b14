#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/bytes.h"

// Every message exchanged with the instrument, built whole. The device byte is
// the one given when the message is built.
namespace vexlo::msg {

// Dump lengths: F0 3E 0E, device, id, location and number come before the
// data; the checksum and F7 follow it.
constexpr std::size_t kDumpHeaderLength = 7;
constexpr std::size_t kSoundBanksDumpLength = 65545;  // both banks
constexpr std::size_t kMultiBankDumpLength = 32777;   // all 128 multis

// Location bytes.
constexpr int kBankA = 0x00;
constexpr int kBankB = 0x01;
constexpr int kMultiLocation = 0x00;
constexpr int kAll = 0x10;
constexpr int kEditBuffer = 0x20;
constexpr int kInstrument = 0x30;

// Message ids (byte 5).
constexpr int kSoundDumpId = 0x10;
constexpr int kMultiDumpId = 0x11;
constexpr int kWaveDumpId = 0x12;
constexpr int kWavetableDumpId = 0x13;
constexpr int kGlobalDumpId = 0x14;
constexpr int kModeChangeId = 0x17;
constexpr int kSoundParameterChangeId = 0x20;
constexpr int kIdentityReplyId = 0x3E;

// Requests.
Bytes SoundRequest(int dev, int loc, int num);
Bytes MultiRequest(int dev, int loc, int num);
Bytes WaveRequest(int dev, int wave);
Bytes WavetableRequest(int dev, int num);
Bytes GlobalRequest(int dev);
Bytes ModeRequest(int dev);
Bytes IdentityRequest();

// Dumps; the checksum is computed over the data. No data byte goes out above
// 7F: sound records are limited to their parameters' ranges (ClampSound),
// any other data to seven bits. The caller's record stays as it is.
Bytes SoundDump(int dev, int loc, int num, std::string_view record);      // one sound, 265 bytes
Bytes SoundBankDump(int dev, std::string_view banks);                      // both banks, 65545 bytes
Bytes MultiDump(int dev, int loc, int num, std::string_view record);      // one multi, 265 bytes
Bytes MultiBankDump(int dev, std::string_view multis);                     // all 128, 32777 bytes
Bytes WaveDump(int dev, int wave, std::string_view data);                  // 128 nibble bytes, 137 bytes
Bytes WavetableDump(int dev, int num, std::string_view data);              // 256 nibble bytes, 265 bytes
Bytes GlobalDump(int dev, const std::array<int, 32>& values);              // 39 bytes
Bytes IdentityReply(int model, std::string_view version);                  // model 0..2, 4-character version

// The layout of a dump around the data exactly as given, for a file that
// keeps its records as stored (a single sound file, banks as .syx). Nothing
// sends it: a message is built by the dumps above.
Bytes DumpImage(int dev, int id, int loc, int num, std::string_view data);

// Changes and display.
Bytes ModeChange(int dev, int mode);
Bytes SoundParameterChange(int dev, int instrument, int parameter, int value);
Bytes MultiParameterChange(int dev, int instrument, int index, int value);  // instrument 0x20: the multi's common values
Bytes GlobalParameterChange(int dev, int index, int value);
Bytes DisplayText(int dev, std::string_view text);  // the 81 characters of the display line
Bytes DisplayEnd(int dev);

}  // namespace vexlo::msg
