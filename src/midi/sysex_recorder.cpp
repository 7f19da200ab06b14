#include "midi/sysex_recorder.h"

namespace vexlo {

bool SysexRecorder::TakeAnswer(const Bytes& message) {
  // The handler offers only messages that begin with F0; one cut short by
  // the port is no whole message for the file.
  if (message.size() < 2 || static_cast<unsigned char>(message.back()) != 0xF7) return false;
  recorded_ += message;
  ++count_;
  if (recorded_callback_) recorded_callback_();
  return true;
}

void SysexRecorder::Clear() {
  recorded_.clear();
  count_ = 0;
}

}  // namespace vexlo
