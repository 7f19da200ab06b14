#include "widgets/transfer_delay.h"

#include <QLabel>

namespace vexlo {

namespace {

// A delay above this is shown green.
constexpr int kSafeDelayMs = 248;

}  // namespace

int ShowTransferDelay(QLabel& label, int x) {
  const int ms = 10 * x;
  label.setText(QString("Delay: %1 mSec").arg(ms));
  label.setStyleSheet(ms > kSafeDelayMs ? "color: rgb(0, 128, 0);" : "color: rgb(192, 0, 0);");
  return ms;
}

}  // namespace vexlo
