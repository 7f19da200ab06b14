/*
 * Checks that a simulated instrument's memory survives a save to a file in a temporary folder and
 * a load into a fresh instrument. Used builds an instrument by passing dump and parameter messages
 * through Receive. WriteSimMemory saves it, and ReadSimMemory reports kLoaded, kMissing or
 * kDamaged. A damaged file is moved to a suffixed name and the instrument keeps its factory
 * content. A later save does not touch that damaged copy.
 */
#include "sim/sim_memory.h"

#include <gtest/gtest.h>

#include <string>

#include "core/file_io.h"
#include "core/parameter_table.h"
#include "core/sound_record.h"
#include "core/temp_folder.h"
#include "midi/messages.h"

namespace vexlo {
namespace {

// Returns length copies of value; used as the payload of multis, waves and wavetables.
Bytes Filled(std::size_t length, char value) { return Bytes(length, value); }
// A sound as the program sends one: `value` wherever its range allows.
Bytes Sound(char value) { return ClampedSounds(Filled(kRecordSize, value), SharedParameterTable()); }

// folder_ comes from TempFolderTest, so every test starts with an empty folder; FolderEntries
// lists what is in it.
class SimMemoryTest : public TempFolderTest {
 protected:
  std::filesystem::path File() const { return folder_ / kSimMemoryFile; }
  // Same folder, with kDamagedSuffix appended to the memory file's name; read.kept_as must equal
  // this path.
  std::filesystem::path Damaged() const { return folder_ / (std::string(kSimMemoryFile) + kDamagedSuffix); }

  // An instrument that was sent something of every kind it keeps.
  static SimInstrument Used() {
    SimInstrument sim;
    // Each kept kind appears once: both sound banks at far slots, a multi, the waves 1000 and
    // 1249, the wavetables 96 and 127, two globals and the mode. The device number change comes
    // last, after every message addressed to device 0.
    for (const Bytes& m : {msg::SoundDump(0, msg::kBankA, 5, Sound(0x11)),
                           msg::SoundDump(0, msg::kBankB, 127, Sound(0x22)),
                           msg::MultiDump(0, msg::kMultiLocation, 3, Filled(kRecordSize, 0x33)),
                           msg::WaveDump(0, 1000, Filled(128, 0x05)), msg::WaveDump(0, 1249, Filled(128, 0x0A)),
                           msg::WavetableDump(0, 96, Filled(256, 0x01)), msg::WavetableDump(0, 127, Filled(256, 0x02)),
                           msg::GlobalParameterChange(0, SimInstrument::kChannelIndex, 5),
                           msg::ModeChange(0, SimInstrument::kMultiMode),
                           msg::GlobalParameterChange(0, SimInstrument::kDeviceIndex, 9)}) {
      // Any replies Receive returns are dropped; only the stored state matters here.
      sim.Receive(m);
    }
    return sim;
  }
};

TEST_F(SimMemoryTest, ANewInstrumentHoldsWhatTheLastOneWasSent) {
  const SimInstrument used = Used();
  // Checks that Used took effect before saving; bank B is index 1.
  ASSERT_EQ(used.DeviceNumber(), 9);
  ASSERT_EQ(used.Sound(1, 127), Sound(0x22));
  ASSERT_TRUE(WriteSimMemory(File(), used));

  SimInstrument again;
  EXPECT_EQ(ReadSimMemory(File(), again).result, SimMemoryRead::kLoaded);
  for (int bank = 0; bank < kBankCount; ++bank) {
    for (int n = 0; n < kSoundsPerBank; ++n) ASSERT_EQ(again.Sound(bank, n), used.Sound(bank, n)) << bank << n;
  }
  for (int n = 0; n < kMultiCount; ++n) ASSERT_EQ(again.Multi(n), used.Multi(n)) << n;
  // Wave 1001 and wavetable 100 were never sent, so their factory content must round-trip as well.
  for (int wave : {1000, 1001, 1249}) EXPECT_EQ(again.WaveData(wave), used.WaveData(wave)) << wave;
  for (int table : {96, 100, 127}) EXPECT_EQ(again.WavetableData(table), used.WavetableData(table)) << table;
  EXPECT_EQ(again.Globals(), used.Globals());
  EXPECT_EQ(again.Mode(), SimInstrument::kMultiMode);
  // Switched on again: it answers on its device number, from sound A001 and multi 1.
  EXPECT_EQ(again.Receive(msg::ModeRequest(9)), std::vector<Bytes>{msg::ModeChange(9, SimInstrument::kMultiMode)});
  EXPECT_EQ(again.SoundEditBuffer(), used.Sound(0, 0));
  EXPECT_EQ(again.MultiEditBuffer(), used.Multi(0));
}

// A missing file creates nothing: no memory file and no damaged copy.
TEST_F(SimMemoryTest, AMissingFileLeavesTheFactoryContent) {
  SimInstrument sim;
  EXPECT_EQ(ReadSimMemory(File(), sim).result, SimMemoryRead::kMissing);
  EXPECT_EQ(sim.Sound(0, 5), SimInstrument().Sound(0, 5));
  EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(SimMemoryTest, ADamagedFileLeavesTheFactoryContentAndIsPutAside) {
  // Each case below changes one thing in this valid encoding.
  const Bytes good = EncodeSimMemory(Used().SavedMemory());
  Bytes wrong_magic = good;
  wrong_magic[0] = 'X';
  Bytes wrong_version = good;
  wrong_version[16] = 2;  // the byte after the magic
  Bytes high_byte = good;
  // Only 7-bit bytes are valid, so a single 0x80 rejects the whole file.
  high_byte[1000] = '\x80';
  Bytes unknown_mode = good;
  // The last byte is read as the mode, and 2 is not a known mode.
  unknown_mode.back() = 2;
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() - 1)},
      {"one byte too long", good + '\0'},
      {"wrong magic", wrong_magic},
      {"unknown version", wrong_version},
      {"a byte above 7F", high_byte},
      {"unknown mode", unknown_mode},
  };
  for (const auto& [name, contents] : cases) {
    SCOPED_TRACE(name);
    // Puts the bad contents where ReadSimMemory looks.
    ASSERT_TRUE(WriteFileAtomically(File(), contents));
    SimInstrument sim;
    const SimMemoryRead read = ReadSimMemory(File(), sim);
    EXPECT_EQ(read.result, SimMemoryRead::kDamaged);
    EXPECT_EQ(read.kept_as, Damaged());
    EXPECT_EQ(sim.Sound(0, 5), SimInstrument().Sound(0, 5));
    EXPECT_EQ(sim.Mode(), SimInstrument::kSoundMode);
    // The damaged file is moved, not copied: its path is gone and the copy holds the exact bytes.
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(ReadWholeFile(Damaged()), contents);
    // The next save leaves the damaged copy alone.
    ASSERT_TRUE(WriteSimMemory(File(), sim));
    EXPECT_EQ(ReadWholeFile(Damaged()), contents);
    // The new file, written over the empty path, loads normally.
    EXPECT_EQ(ReadSimMemory(File(), sim).result, SimMemoryRead::kLoaded);
  }
}

}  // namespace
}  // namespace vexlo
