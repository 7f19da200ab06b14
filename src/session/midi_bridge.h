#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include <QObject>

#include "core/bytes.h"
#include "midi/ports/midi_input.h"

namespace vexlo {

// Runs `task` on `context`'s thread, later, from its event loop; callable on
// any thread. Qt orders the hand-over with locks of its own that ThreadSanitizer
// cannot see (Qt is not built with it), so everything the task captured would
// look unsynchronised. The lock taken around the post, and again before the
// task runs, gives the same order in a form it can check.
inline void PostToThread(QObject* context, std::function<void()> task) {
  static std::mutex handover;
  std::lock_guard posting(handover);
  QMetaObject::invokeMethod(
      context,
      [task = std::move(task)] {
        { std::lock_guard taken(handover); }
        task();
      },
      Qt::QueuedConnection);
}

// Carries an input's messages from the MIDI thread to the user-interface
// thread: the input's notifier only posts one queued call to `context`'s
// thread, and that call drains the whole queue into `handler`. Several
// notifications before the call runs cost one drain each, and a drain of an
// empty queue does nothing.
inline void ConnectInput(MidiInput& input, QObject* context,
                         std::function<void(const std::vector<Bytes>&)> handler) {
  input.SetNotifier([&input, context, handler = std::move(handler)] {
    PostToThread(context, [&input, handler] {
      auto drained = input.Drain();
      if (!drained.empty()) handler(drained);
    });
  });
}

}  // namespace vexlo
