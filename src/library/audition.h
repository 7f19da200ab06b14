#pragma once

#include <string>

#include "core/bytes.h"
#include "core/workspace.h"
#include "midi/edit_path.h"

namespace vexlo {

// Sends a record the user picked from a list (a Phantom bank, a snapshot) to
// the instrument with SendSoundToEditBuffer, which also puts it into the
// current location of the working banks: that change is a step of the
// history named `what` and the location ("Audition on A001"), so Undo brings
// the location's own sound back. False (nothing done) for a record that is not whole.
bool AuditionSound(Workspace& workspace, EditPath& edit_path, const Bytes& record, const std::string& what);

}  // namespace vexlo
