/*
 * Tests MultiEdited, which tells whether the multi under edit differs from the slot current_multi
 * points at. Each case builds a fresh workspace with a TestMulti in every slot, selects slot 5,
 * unpacks it as the multi under edit and then applies one change. The cases show that a value
 * changed and changed back is not an edit. All-empty state, with or without the banks read, is not
 * an edit either. A received bank replaces an unedited multi but leaves an edited one edited.
 */
#include "multi/edit_multi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "library/test_records.h"
#include "library/working_banks.h"
#include "midi/messages.h"

namespace vexlo {
namespace {

TEST(MultiEdited, TellsTheMultiUnderEditFromItsSlot) {
  const int volume = MultiInstrumentByte(2, kInstVolume);
  struct Case {
    const char* name;
    std::function<void(Workspace&)> change;
    bool edited;
  };
  const Case cases[] = {
      {"untouched after receive", [](Workspace&) {}, false},
      {"value changed", [&](Workspace& w) { w.edit_multi[volume] = 9; }, true},
      {"common value changed", [](Workspace& w) { w.edit_multi[kMultiArpTempo] = 40; }, true},
      {"changed back",
       [&](Workspace& w) {
         // Setting the value and then restoring it leaves the two equal, so the test expects no
         // edit.
         const std::int16_t before = w.edit_multi[volume];
         w.edit_multi[volume] = 9;
         w.edit_multi[volume] = before;
       },
       false},
      // A rename goes into the slot itself.
      {"renamed", [](Workspace& w) { w.multi_bank[5].replace(kMultiNameOffset, 4, "Lead"); }, false},
      {"nothing read at start",
       [](Workspace& w) {
         w.multi_bank = {};
         w.edit_multi = {};
       },
       false},
      {"banks read, nothing taken yet", [](Workspace& w) { w.edit_multi = {}; }, false},
      {"a value set with nothing read",
       [&](Workspace& w) {
         w.multi_bank = {};
         w.edit_multi = {};
         w.edit_multi[volume] = 9;
       },
       true},
      // Get Data: an unedited multi follows its slot, an edited one keeps its edits.
      {"bank received over an unedited multi",
       [](Workspace& w) {
         // A plain WorkspaceObserver receives the store's notifications without recording them.
         WorkspaceObserver quiet;
         StoreReceivedMultiBank(w, quiet, msg::MultiBankDump(0, TestMultis(128, 300)));
       },
       false},
      {"bank received over an edited multi",
       [&](Workspace& w) {
         w.edit_multi[volume] = 9;
         WorkspaceObserver quiet;
         StoreReceivedMultiBank(w, quiet, msg::MultiBankDump(0, TestMultis(128, 300)));
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Workspace workspace;
    // A folder that is not there: the received bank's file is not written.
    workspace.data_dir = std::filesystem::path(testing::TempDir()) / "no-such-folder";
    for (int n = 0; n < kMultiCount; ++n) workspace.multi_bank[n] = TestMulti(n);
    workspace.current_multi = 5;
    UnpackMulti(workspace.multi_bank[5], workspace.edit_multi);
    c.change(workspace);
    // The expected result depends only on the state after the change, not on how that state was
    // reached.
    EXPECT_EQ(MultiEdited(workspace), c.edited);
  }
}

}  // namespace
}  // namespace vexlo
