/*
 * Checks that a multi record unpacks into EditMulti values and packs back unchanged. It also
 * checks that packing takes the values from the EditMulti but the name from the slot's record, and
 * that a record one byte short leaves the EditMulti as it was. DistinctRecord ties each byte's
 * value to its position, so a byte moved to the wrong place shows up.
 */
#include <gtest/gtest.h>

#include "core/workspace.h"
#include "multi/edit_multi.h"
#include "multi/multi_record.h"

namespace vexlo {
namespace {

Bytes DistinctRecord() {
  Bytes record(kRecordSize, 0);
  // i % 128 keeps every byte a 7-bit value; positions 128 apart share a value, so position 255
  // holds 127.
  for (int i = 0; i < static_cast<int>(kRecordSize); ++i) record[i] = static_cast<char>(i % 128);
  record.replace(kMultiNameOffset, kMultiNameLength, "Distinct Multi  ");
  return record;
}

TEST(EditMultiTest, PackAfterUnpackGivesTheRecordBack) {
  const Bytes record = DistinctRecord();
  EditMulti edit{};
  ASSERT_TRUE(UnpackMulti(record, edit));
  // 255 % 128 is 127, the value DistinctRecord wrote at position 255, so this instrument byte is
  // read from the matching record position.
  EXPECT_EQ(edit[MultiInstrumentByte(7, 27)], 255 % 128);
  EXPECT_EQ(edit[kMultiNameOffset], 0);  // the name stays in the record
  EXPECT_EQ(PackEditMulti(record, edit), record);
}

TEST(EditMultiTest, PackTakesValuesFromEditMultiAndTheNameFromTheRecord) {
  Bytes record = DistinctRecord();
  EditMulti edit{};
  UnpackMulti(record, edit);
  edit[kMultiVolume] = 5;
  edit[MultiInstrumentByte(2, kInstKeyHigh)] = 60;
  record.replace(kMultiNameOffset, kMultiNameLength, "Renamed         ");

  const Bytes packed = PackEditMulti(record, edit);
  ASSERT_EQ(packed.size(), kRecordSize);
  EXPECT_EQ(packed[kMultiVolume], 5);
  EXPECT_EQ(packed[MultiInstrumentByte(2, kInstKeyHigh)], 60);
  EXPECT_EQ(MultiName(packed), "Renamed         ");
  // A slot without a whole name still packs a whole record.
  EXPECT_EQ(MultiName(PackEditMulti(record.substr(0, 20), edit)), "Rena            ");
}

TEST(EditMultiTest, UnpackLeavesEditMultiAloneForAPartialRecord) {
  EditMulti edit{};
  edit[0] = 42;
  // 255 bytes is short of a whole record, so UnpackMulti fails before writing anything and the 42
  // planted at position 0 survives.
  EXPECT_FALSE(UnpackMulti(DistinctRecord().substr(0, 255), edit));
  EXPECT_EQ(edit[0], 42);
}

}  // namespace
}  // namespace vexlo
