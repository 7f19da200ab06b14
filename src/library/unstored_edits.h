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

// Everything under edit that is not stored: in Sound mode the one sound under
// edit, in Multi mode each instrument's, and the multi under edit when it
// differs from MultiBank[CurrentMulti], the slot it would be stored in.
struct UnstoredEdits {
  std::vector<UnstoredSound> sounds;
  bool multi = false;

  bool Empty() const { return sounds.empty() && !multi; }
};

UnstoredEdits FindUnstoredEdits(const Workspace& workspace);

// The exit's question, naming each sound and the multi, and its first button
// ("Store in A003", "Store in Multi 005", "Store all 3").
std::string UnstoredQuestion(const Workspace& workspace, const UnstoredEdits& unstored);
std::string StoreChoice(const Workspace& workspace, const UnstoredEdits& unstored);
// The question's line about the multi under edit: "Multi 005: Split Pad (edited)".
std::string UnstoredMultiLine(const Workspace& workspace);

// Single sound and multi files named by slot ("A003.zss", in Multi mode
// "Inst 2 B010.zss"; "Multi 005.zsm").
std::vector<RescueFile> UnstoredFiles(const Workspace& workspace, const UnstoredEdits& unstored);

}  // namespace vexlo
