#pragma once

#include <string>

#include "core/bytes.h"
#include "core/sound_record.h"
#include "core/workspace.h"

namespace vexlo {

// Patch-name listings and the two sequencer exports of the working banks.
// Texts are 8-bit (names as stored, Latin-1), lines end in CR LF, NUL
// characters of names become blanks; a slot that is not whole lists 16 blanks.

// The "[creators last name]" line names the program that wrote the script.
inline constexpr const char* kCreatorName = "Vexlo";
inline constexpr const char* kDefaultCubaseFile = "Waldorf MicroWave XT.txt";
inline constexpr const char* kDefaultCakewalkFile = "Waldorf MicroWave XT.ins";

// Caption line, empty line, then "A001  name" .. for bank 0 = A, 1 = B.
Bytes BankListing(const SoundBanks& banks, int bank);
// "Multi Bank", empty line, then "000  name" ..
Bytes MultiListing(const MultiBank& multis);

Bytes CubaseScript(const SoundBanks& banks, const MultiBank& multis);
Bytes CakewalkInstruments(const SoundBanks& banks, const MultiBank& multis);

// What an export path must be longer than to be written to.
constexpr std::size_t kShortestExportPath = 9;

}  // namespace vexlo
