#include "midi/section_values.h"

#include <gtest/gtest.h>

#include "core/workspace.h"
#include "midi/dispatch_recorders.h"
#include "midi/edit_path.h"
#include "midi/ports/recording_output.h"
#include "support/manual_timer.h"

namespace vexlo {
namespace {

using testing::NamedRecord;

// Edits and activations leave what Restore remembers; another sound under
// edit, or the window opening again, takes it anew. Each instrument has its own.
TEST(RestoreMemory, KeepsTheValuesOfEachSoundUnderEditUntilAnotherReplacesItOrTheWindowOpensAgain) {
  Workspace ws;
  ws.sound_banks[0][0] = NamedRecord("One", 10);
  ws.sound_banks[0][1] = NamedRecord("Two", 20);
  testing::RecordingObserver observer;
  RecordingOutput output;
  test::ManualTimer timer;
  EditPath path(ws, output, observer, timer);
  path.SelectSound(0, 0);

  RestoreMemory memory({62, 63});
  memory.Keep(ws, 0);
  path.SendParameter(62, 50);
  memory.Keep(ws, 0);
  EXPECT_EQ(memory.Values(0), (ParameterValues{{62, 10}, {63, 10}}));
  EXPECT_TRUE(memory.Values(1).empty());

  path.SelectSound(0, 1);
  memory.Keep(ws, 0);
  EXPECT_EQ(memory.Values(0), (ParameterValues{{62, 20}, {63, 20}}));

  path.SendParameter(63, 5);
  memory.Forget();
  memory.Keep(ws, 0);
  EXPECT_EQ(memory.Values(0), (ParameterValues{{62, 20}, {63, 5}}));
}

}  // namespace
}  // namespace vexlo
