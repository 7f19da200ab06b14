#pragma once

class QKeyEvent;
class QObject;

namespace vexlo {

// The computer keyboard plays the instrument in every window, so only text
// boxes, editable lists, menus and pop-ups take typed characters, and a
// button the Space that presses it; whether `target` takes `event`'s.
bool TakesTypedCharacter(const QObject* target, const QKeyEvent& event);

// Whether a key event aimed at `target` carries a typed character that goes nowhere.
bool SwallowsTypedCharacter(const QObject* target, const QKeyEvent& event);

}  // namespace vexlo
