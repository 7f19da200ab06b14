/*
 * Tests pattern templates, which are 30-byte records: a 16-byte name followed by the fourteen
 * arpeggiator values taken from a sound. MakePatternTemplate builds a record from a name and a
 * sound, and ApplyPatternTemplate copies a record's values back into a sound. The file functions
 * write records back to back and read them again in whole 30-byte steps.
 */
#include "library/pattern_templates.h"

#include <gtest/gtest.h>

#include "core/file_io.h"
#include "core/temp_folder.h"
#include "core/sound_record.h"

namespace vexlo {
namespace {

using PatternTemplateFiles = TempFolderTest;

Bytes SoundWith(const std::string& name, int first_value) {
  Bytes sound = InitSound();
  // Writes first_value, first_value + 1 and so on into the kArpeggiatorCount arpeggiator bytes. A
  // template taken from this sound therefore holds a known run, such as 1 to 14 for first_value 1.
  for (int i = 0; i < kArpeggiatorCount; ++i) sound[kArpeggiatorFirst + i] = static_cast<char>(first_value + i);
  Bytes padded = name;
  // The name is padded with spaces to kNameLength before it replaces the init name.
  padded.resize(kNameLength, ' ');
  sound.replace(kNameOffset, kNameLength, padded);
  return sound;
}

TEST(PatternTemplates, RecordsAreTheNameThenTheFourteenValues) {
  const Bytes record = MakePatternTemplate("A much too long sound name", SoundWith("x", 1));
  ASSERT_EQ(record.size(), kPatternTemplateSize);
  // A name longer than 16 characters is cut; a shorter one is padded with spaces.
  EXPECT_EQ(TemplateName(record), "A much too long ");
  EXPECT_EQ(record.substr(16), Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(TemplateName(MakePatternTemplate("Bass", SoundWith("x", 1))), "Bass            ");
  // A slot without a sound gives the name only, which applies nothing.
  const Bytes empty = MakePatternTemplate("", Bytes());
  // Without a sound, the record is only the 16 name bytes, here all spaces.
  EXPECT_EQ(empty, Bytes(16, ' '));
  EXPECT_FALSE(HasPattern(empty));
  const Bytes sound = SoundWith("S", 0);
  EXPECT_EQ(ApplyPatternTemplate(sound, empty), sound);
}

TEST(PatternTemplates, ApplyingReplacesOnlyTheArpeggiatorAndKeepsTheRanges) {
  Bytes record = MakePatternTemplate("T", SoundWith("x", 1));
  record[16 + 1] = 0;     // tempo below its range
  record[16 + 3] = 100;   // octave range above it
  const Bytes sound = SoundWith("Sound", 40);
  const Bytes applied = ApplyPatternTemplate(sound, record);
  // Everything before the arpeggiator, and everything from byte 106 on, must stay the sound's own
  // bytes.
  EXPECT_EQ(applied.substr(0, kArpeggiatorFirst), sound.substr(0, kArpeggiatorFirst));
  EXPECT_EQ(applied.substr(106), sound.substr(106));
  // The untouched first (1) and last (14) values pass through. The tempo written as 0 comes out as
  // 1, and the octave range written as 100 comes out as 10.
  EXPECT_EQ(applied[92], 1);
  EXPECT_EQ(applied[93], 1);
  EXPECT_EQ(applied[95], 10);
  EXPECT_EQ(applied[105], 14);
}

TEST_F(PatternTemplateFiles, RoundTripByteForByteAndIgnoreAShortRemainder) {
  const std::filesystem::path file = folder_ / "t.zpt";
  std::vector<Bytes> records = {MakePatternTemplate("One", SoundWith("x", 1)),
                                MakePatternTemplate("Two\xE9", SoundWith("x", 0)),
                                MakePatternTemplate("", Bytes())};
  ASSERT_TRUE(WritePatternTemplates(file, records));
  const Bytes contents = *ReadWholeFile(file);
  // Three records of 30 bytes each.
  ASSERT_EQ(contents.size(), 90u);
  EXPECT_EQ(contents.substr(60), Bytes(30, ' '));  // the empty slot keeps its 30 bytes
  EXPECT_EQ(*ReadPatternTemplates(file), records);
  // Encoding what was read gives back the file byte for byte, the 8-bit name included.
  EXPECT_EQ(PatternTemplatesFile(*ReadPatternTemplates(file)), contents);

  // A 95-byte file gives three templates; the last 5 bytes are ignored.
  EXPECT_EQ(PatternTemplatesFromFile(contents + "12345").size(), 3u);
  // 29 bytes is less than one record, so nothing is read.
  EXPECT_TRUE(PatternTemplatesFromFile(contents.substr(0, 29)).empty());
  // A missing file gives no result rather than an empty list.
  EXPECT_FALSE(ReadPatternTemplates(file.parent_path() / "missing.zpt"));
  // A missing folder: nothing written.
  EXPECT_FALSE(WritePatternTemplates(file.parent_path() / "no" / "such.zpt", records));
}

}  // namespace
}  // namespace vexlo
