#pragma once

class QLabel;

namespace vexlo {

// The delay between two messages of a transfer from its slider's value x
// (10 × x ms) shown as "Delay: 250 mSec", green when the instrument takes
// records that fast without losing one, red otherwise. Returns the milliseconds.
int ShowTransferDelay(QLabel& label, int x);

}  // namespace vexlo
