#pragma once

#include <string>

#include "core/bytes.h"
#include "core/workspace.h"

namespace vexlo {

// The 128 multis joined are exactly 32768 bytes (every slot whole).
bool IsMultiBankComplete(const MultiBank& bank);

// Texts of the main window's multi panel.
std::string MultiChannelText(int value);     // "Glob", "Omni", "1".."16"
std::string MultiPanningText(int value);     // "L64".."L1", "CNT", "R1".."R63"
std::string MultiPanModText(int value);      // "OFF", "ON", "INV"
std::string MultiOutputText(int value);      // "Main", "Sub"
std::string MultiControllerText(int which, int value);  // which 0..3: " W:GLB" or " W:" + number
std::string MultiTempoText(int value);       // "EXT" or 2v+46 " bpm"
// The status line after a multi edit, as a sound edit shows its value:
// " [Inst 3] Volume = 100", " [Multi] Arp Tempo = 120 bpm".
std::string MultiParameterStatusText(int instrument, int index, int value);
// A multi edit as a step of the history: "Inst 3 Volume 100 → 90",
// "Multi Arp Tempo 120 bpm → 124 bpm".
std::string MultiValueStepName(int instrument, int index, int before, int after);

}  // namespace vexlo
