#pragma once

#include <ostream>
#include <vector>

#include <QObject>
#include <QSignalSpy>

#include "core/window_id.h"
#include "session/window_requests.h"

namespace vexlo {

// A failing expectation names the window.
inline void PrintTo(WindowId id, std::ostream* os) { *os << WindowName(id); }

namespace test {

// What windows asked of the windows around them through the session, in order.
class RequestedWindows {
 public:
  struct InstrumentSwitch {
    const QObject* window;
    int tag;
    bool operator==(const InstrumentSwitch&) const = default;
  };

  explicit RequestedWindows(WindowRequests& requests)
      : opened_(&requests, &WindowRequests::OpenRequested),
        switches_(&requests, &WindowRequests::InstrumentSwitchRequested) {}

  // The windows asked for since the last call.
  std::vector<WindowId> Opened() {
    std::vector<WindowId> ids;
    for (const QList<QVariant>& request : opened_) ids.push_back(request[0].value<WindowId>());
    opened_.clear();
    return ids;
  }
  // The windows that asked which instrument to show, since the last call.
  std::vector<InstrumentSwitch> Switches() {
    std::vector<InstrumentSwitch> asked;
    for (const QList<QVariant>& request : switches_) asked.push_back({request[0].value<QObject*>(), request[1].toInt()});
    switches_.clear();
    return asked;
  }

 private:
  QSignalSpy opened_;
  QSignalSpy switches_;
};

}  // namespace test
}  // namespace vexlo
