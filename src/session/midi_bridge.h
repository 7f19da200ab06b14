#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <QObject>

#include "core/bytes.h"
#include "midi/midi_input.h"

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
// thread: the input's notifier posts one queued call to `context`'s thread,
// and that call drains the whole queue into `handler` (what the input dropped
// goes to `dropped` first). Notifications that come while a call waits post
// no other: a flood of messages costs one call per turn of the event loop,
// not one per message.
inline void ConnectInput(MidiInput& input, QObject* context, std::function<void(const std::vector<Bytes>&)> handler,
                         std::function<void(const MidiInput::Drops&)> dropped = {}) {
  auto waiting = std::make_shared<std::atomic<bool>>(false);
  input.SetNotifier([&input, context, waiting, handler = std::move(handler), dropped = std::move(dropped)] {
    if (waiting->exchange(true)) return;
    PostToThread(context, [&input, waiting, handler, dropped] {
      // Cleared first: what arrives from here on posts a call of its own.
      waiting->store(false);
      const MidiInput::Drops drops = input.TakeDrops();
      if (drops.Any() && dropped) dropped(drops);
      auto drained = input.Drain();
      if (!drained.empty()) handler(drained);
    });
  });
}

}  // namespace vexlo
