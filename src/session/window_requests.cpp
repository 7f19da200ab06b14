/*
 * Each method only emits its matching signal, so whatever is connected decides what happens; with
 * nothing connected a request does nothing.
 */
#include "session/window_requests.h"

namespace vexlo {

void WindowRequests::Open(WindowId id) { emit OpenRequested(id); }

void WindowRequests::Close(WindowId id) { emit CloseRequested(id); }

void WindowRequests::InstrumentSwitch(QObject& window, int tag, QPoint global) {
  emit InstrumentSwitchRequested(&window, tag, global);
}

void WindowRequests::ChannelsMenu(int instrument, QPoint global) { emit ChannelsMenuRequested(instrument, global); }

}  // namespace vexlo
