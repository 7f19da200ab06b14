/*
 * Checks the initial multi's layout: 16 common bytes, a name from byte 16, and eight 28-byte
 * instrument blocks from byte 32, the last ending at byte 255. Also checks that MultiName reads
 * whatever part of the name a short record holds.
 */
#include "multi/multi_record.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

TEST(MultiRecord, InitMultiRecordFollowsTheLayout) {
  const Bytes& r = InitMultiRecord();
  ASSERT_EQ(r.size(), 256u);
  const int common[] = {100, 2, 4, 11, 12, 37, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int k = 0; k < 16; ++k) EXPECT_EQ(ByteAt(r, k), common[k]) << k;
  EXPECT_EQ(MultiName(r), "Init Multi V1.0 ");
  for (int i = 0; i < 8; ++i) {
    // Byte 2 of block i is 2 + i, which the channel text shows as channel i + 1.
    int expected[28] = {0, 0, 2 + i, 100, 64, 64, 0, i == 0 ? 1 : 0, 64, 0, 0, 0, 0, 127, 0, 127, 0, 0, 1};
    if (i == 7) expected[27] = 7;
    for (int n = 0; n < 28; ++n) EXPECT_EQ(ByteAt(r, 32 + 28 * i + n), expected[n]) << "inst " << i << " n " << n;
  }
}

TEST(MultiRecord, MultiNameOfShortSlots) {
  EXPECT_EQ(MultiName(Bytes()), "");
  EXPECT_EQ(MultiName(Bytes(16, 'x')), "");
  EXPECT_EQ(MultiName(Bytes(16, 'x') + "Half"), "Half");
}

}  // namespace
}  // namespace vexlo
