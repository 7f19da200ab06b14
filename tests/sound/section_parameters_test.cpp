#include "sound/section_parameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sound/section_table.h"

namespace vexlo::test {
namespace {

// The sound panel and the Sound Parameters sheet refresh a section from the
// list: a control an editor has beyond it would go stale there.
TEST(SectionParameters, EachSectionEditorHoldsExactlyItsSectionsParameters) {
  for (const SectionTable& table : SectionTables()) {
    std::vector<int> rows;
    for (const SectionRow& row : table.rows) rows.push_back(row.p);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, SectionParameters(table.id)) << WindowName(table.id);
  }
  EXPECT_TRUE(SectionParameters(WindowId::kWaveEnvelope).empty());
}

}  // namespace
}  // namespace vexlo::test
