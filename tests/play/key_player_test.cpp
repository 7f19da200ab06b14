#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/workspace.h"
#include "core/workspace_observer.h"
#include "midi/ports/recording_output.h"
#include "multi/multi_record.h"
#include "play/key_player.h"
#include "support/bytes_of.h"

namespace vexlo {
namespace {

using test::BytesOf;

// A key player on a fresh workspace, with the messages it sent.
struct Keys {
  std::vector<Bytes> Sent() {
    std::vector<Bytes> sent = output.Messages();
    output.Clear();
    return sent;
  }

  Workspace workspace;
  WorkspaceObserver observer;
  RecordingOutput output;
  KeyPlayer player{workspace, observer, output};
};

// Whatever changes while a note key is down, its release ends the note it started.
TEST(KeyPlayerTest, TheNoteOffEndsTheNoteThatWasSentWhateverChangedMeanwhile) {
  const struct {
    const char* what;
    std::function<void(KeyPlayer&, Workspace&)> change;
  } cases[] = {
      {"octave key", [](KeyPlayer& p, Workspace&) { p.KeyPlayDown('Y'); }},
      {"octave from the mouse piano", [](KeyPlayer& p, Workspace&) { p.SetOctaveBase(0); }},
      {"global channel", [](KeyPlayer&, Workspace& ws) { ws.settings.global_channel = 9; }},
      {"instrument on its own channel",
       [](KeyPlayer&, Workspace& ws) {
         ws.settings.edit_mode = 1;
         ws.edit_multi[MultiInstrumentByte(ws.current_instrument, kInstChannel)] = 6;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Keys keys;
    keys.player.SetOctaveBase(36);
    keys.player.KeyPlayDown('C');
    c.change(keys.player, keys.workspace);
    EXPECT_EQ(keys.Sent().front(), BytesOf({0x90, 38, 100}));
    EXPECT_TRUE(keys.player.KeyPlayUp('C'));
    EXPECT_EQ(keys.Sent(), (std::vector<Bytes>{BytesOf({0x80, 38, 0})}));
    EXPECT_FALSE(keys.player.Held('C'));
  }
}

TEST(KeyPlayerTest, AReleaseWithoutANoteSendsNothing) {
  Keys keys;
  EXPECT_TRUE(keys.player.KeyPlayUp('X'));  // pressed where the player did not hear it
  keys.player.KeyPlayDown('X');
  keys.player.ReleaseHeldKeys();
  keys.Sent();
  EXPECT_TRUE(keys.player.KeyPlayUp('X'));  // the program lost the focus and ended it already
  EXPECT_TRUE(keys.Sent().empty());
  EXPECT_FALSE(keys.player.KeyPlayUp('Q'));
}

}  // namespace
}  // namespace vexlo
