/*
 * Passes a picked record to the edit path, with its label as origin.
 */
#include "library/audition.h"

namespace vexlo {

bool AuditionSound(EditPath& edit_path, const Bytes& record, const std::string& label) {
  return edit_path.Listen(record, SoundOrigin::Other(label, record));
}

}  // namespace vexlo
