#pragma once

#include <string>

#include "core/bytes.h"
#include "core/workspace.h"
#include "midi/ports/midi_output.h"

namespace vexlo {

// MultiParameterChange F0 3E 0E DeviceId 21 instrument index value F7; it
// stores nothing: callers write EditMulti first. Instrument kMultiCommonLocation
// (20 hex) addresses the multi's common values.
void SendMultiParameter(const Workspace& workspace, MidiOutput& output, int instrument, int index, int value);

// The MultiDump to the instrument's multi edit buffer. A record that is not
// whole is refused (nothing sent; returns false).
bool SendMultiToEditBuffer(const Workspace& workspace, MidiOutput& output, const Bytes& record);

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

}  // namespace vexlo
