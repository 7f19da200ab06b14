#pragma once

#include <functional>
#include <utility>

#include <QTimer>

#include "core/reply_timer.h"

namespace vexlo {

// A reply timer on the user-interface thread's event loop.
class QtReplyTimer : public ReplyTimer {
 public:
  explicit QtReplyTimer(std::function<void()> fired) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, std::move(fired));
  }
  void Start(int milliseconds) override { timer_.start(milliseconds); }
  void Stop() override { timer_.stop(); }

 private:
  QTimer timer_;
};

}  // namespace vexlo
