#pragma once

#include <functional>
#include <vector>

#include <QObject>

#include "core/bytes.h"
#include "midi/ports/midi_input.h"

namespace vexlo {

// Carries an input's messages from the MIDI thread to the user-interface
// thread: the input's notifier only posts one queued call to `context`'s
// thread, and that call drains the whole queue into `handler`. Several
// notifications before the call runs cost one drain each, and a drain of an
// empty queue does nothing.
inline void ConnectInput(MidiInput& input, QObject* context,
                         std::function<void(const std::vector<Bytes>&)> handler) {
  input.SetNotifier([&input, context, handler = std::move(handler)] {
    QMetaObject::invokeMethod(
        context,
        [&input, handler] {
          auto drained = input.Drain();
          if (!drained.empty()) handler(drained);
        },
        Qt::QueuedConnection);
  });
}

}  // namespace vexlo
