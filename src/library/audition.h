#pragma once

#include <string>

#include "core/bytes.h"
#include "midi/edit_path.h"

namespace vexlo {

// Plays a record the user picked from a list (a Phantom bank, a snapshot): it
// becomes the sound under edit, from the source `label` names ("Snapshot 4"),
// and is sent to the instrument. No slot of the working banks changes. False
// (nothing done) for a record that is not whole.
bool AuditionSound(EditPath& edit_path, const Bytes& record, const std::string& label);

}  // namespace vexlo
