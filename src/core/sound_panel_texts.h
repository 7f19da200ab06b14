#pragma once

#include <string>

#include "core/parameter_table.h"

// How the main window's sound panel and the Sound Parameters sheet show the
// values of the sound under edit.
namespace vexlo {

// The number of items of the play-parameter chooser (the texts of list 58).
constexpr int kPlayParameterCount = 83;

// Text of value label sp(p) for value v. Covers the panel's labels (1..7,
// 12..14, 17, 18, 26..30, 36..40, 47..50, 53, 54) and the sheet's own rules
// (filter, effect, glide and trigger names, panning, LFO shape, delay and
// sync); any other p shows ValueText. A value past the end of a name list
// shows as its number.
std::string SoundPanelValueText(const ParameterTable& tables, int p, int v);

// Captions of the three value buttons: Clip (55), Alloc (108), assig (109).
std::string SoundPanelButtonText(int p, int v);
// The value a click on one of those buttons steps to: 55 and 108 toggle
// between 0 and 1, 109 steps 0, 1, 2 and back to 0.
int SoundPanelButtonNext(int p, int v);

}  // namespace vexlo
