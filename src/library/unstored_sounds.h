#pragma once

#include <string>
#include <vector>

#include "core/workspace.h"
#include "library/rescue_copy.h"

namespace vexlo {

// A sound under edit that no slot holds as it stands: edited, or from no slot.
// The exit asks about these; a signal puts them into a rescue folder.
struct UnstoredSound {
  int instrument = 0;
  // The slot it would be stored in: the current location, in Multi mode the instrument's own.
  int bank = 0;
  int sound = 0;
};

// In Sound mode the one sound under edit, in Multi mode each instrument's.
std::vector<UnstoredSound> UnstoredSounds(const Workspace& workspace);

// The exit's question, naming each sound, and its first button ("Store in A003").
std::string UnstoredQuestion(const Workspace& workspace, const std::vector<UnstoredSound>& unstored);
std::string StoreChoice(const std::vector<UnstoredSound>& unstored);

// Single sound files named by slot ("A003.zss", in Multi mode "Inst 2 B010.zss").
std::vector<RescueFile> UnstoredSoundFiles(const Workspace& workspace, const std::vector<UnstoredSound>& unstored);

}  // namespace vexlo
