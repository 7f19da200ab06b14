#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi/messages.h"
#include "midi/ports/sysex_joiner.h"
#include "ui/ui_fixture.h"

namespace vexlo {
namespace {

using test::UiFixture;

class StatusLines : public WorkspaceObserver {
 public:
  void StatusText(const std::string& text) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

// What the instrument's input drops is told on the status line, never in a
// message window: a flood would open one after another.
TEST(SessionInput, AnOverlongSysExIsToldOnTheStatusLineAndWhatFollowsIsHandled) {
  UiFixture f;
  StatusLines status;
  f.observers.Add(&status);
  const Bytes overlong = "\xF0" + Bytes(kLongestHeldSysex, '\x01') + "\xF7";
  f.cable.DeviceOut().SendSysex(overlong);
  f.cable.DeviceOut().SendSysex(msg::SoundParameterChange(0, 0, 62, 77));
  UiFixture::Settle();

  EXPECT_EQ(status.lines, std::vector<std::string>{"MIDI IN - MW Sysex: dropped 1 SysEx longer than " +
                                                   std::to_string(kLongestHeldSysex) + " bytes."});
  EXPECT_TRUE(f.messages.messages.empty());
  EXPECT_EQ(f.workspace.edit_sounds[62][0], 77);
  f.observers.Remove(&status);
}

}  // namespace
}  // namespace vexlo
