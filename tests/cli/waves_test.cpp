/*
 * Drives the command-line tool through cli::Run against files built from a small set of wave and
 * wavetable dumps. It checks the info listings, conversion to sysex and back, and the SVG and PNG
 * drawings, along with the exact error texts. Before each test the WaveCli fixture fills a
 * WaveStores with two waves and one table. Tests write store images into the fixture's folder with
 * Write and read results back with ReadWholeFile. Each run's standard output and error are
 * captured as strings so whole lines can be compared.
 */
#include <gtest/gtest.h>

#include "cli.h"
#include "cli_fixture.h"
#include "midi/messages.h"
#include "waves/wave_codec.h"
#include "waves/wave_store.h"
#include "waves/wave_templates.h"

namespace vexlo {
namespace {

// Runs the tool with in-memory streams and hands back what it printed. out and err are overwritten
// on every call, so a test that calls it several times sees only the last run.
int RunCli(const std::vector<std::string>& args, std::string& out, std::string& err) {
  std::ostringstream o, e;
  const int status = cli::Run(args, o, e);
  out = o.str();
  err = e.str();
  return status;
}

// User waves 1000 and 1002 held, a ramp and a square; wavetable 96 steps 0..63
// through 1000..1063 but for step 5, which uses R-0005, and step 6 empty.
class WaveCli : public CliTest {
 protected:
  // The ramp climbs by 4 per sample, from 0 up to 252. The square is 255 for the first 32 samples
  // and 0 for the other 32.
  WaveCli() {
    WaveSamples ramp, square;
    for (int i = 0; i < 64; ++i) {
      ramp[i] = i * 4;
      square[i] = i < 32 ? 255 : 0;
    }
    // Wave 1000 starts from a full dump with a zeroed 128-byte body before its samples are
    // written. Wave 1002 gets its samples written into whatever the store already holds, so the
    // round trip later compares it only by samples.
    stores.Wave(1000) = msg::WaveDump(0, 1000, Bytes(128, '\0'));
    WriteWaveDump(ramp, stores.Wave(1000));
    WriteWaveDump(square, stores.Wave(1002));  // written by the editor: blank header
    for (int i = 0; i < 64; ++i) steps[i] = 1000 + i;
    // Step 5 names wave 5 rather than 1005, and the empty step 6 has no wave. Together they split
    // the user waves into the two runs seen in the listings.
    steps[5] = 5;
    steps[6] = kEmptyStep;
    WriteTableDump(steps, stores.Table(96));
  }
  WaveStores stores;
  TableSteps steps{};
};

TEST_F(WaveCli, InfoTellsWhichWavesATableUses) {
  std::string out, err;
  ASSERT_EQ(RunCli({"info", Write("u.wtu", stores.UserTablesImage())}, out, err), cli::kExitOk) << err;
  const auto lines = Lines(out);
  // Consecutive user waves collapse into one range, and the empty step 6 leaves a gap instead of
  // an entry.
  EXPECT_EQ(lines[1], "097 User 1 uses U-1000..U-1004, R-0005, U-1007..U-1063");
  EXPECT_EQ(lines[2], "098 User 2 (empty)");
}

// A template file is whole records followed by whatever is too short to fill one. Two wavetable
// records plus the three bytes "xyz" make 565 bytes with 3 left over, so one record here is 281
// bytes.
TEST_F(WaveCli, TemplateFilesListWholeRecordsAndTellTheRest) {
  TemplateList tables(kWavetableDumpLength);
  tables.Add("097 User 1", stores.Table(96));
  tables.Add("Pad", msg::WavetableDump(0, 1, Bytes(256, '\x0F')));
  std::string out, err;
  ASSERT_EQ(RunCli({"info", Write("t.ztt", tables.FileImage() + "xyz")}, out, err), cli::kExitOk) << err;
  // Names are padded to a fixed width even when nothing follows them, as the Pad line shows. Pad's
  // filler bytes produce no "uses" text.
  EXPECT_EQ(Lines(out), (std::vector<std::string>{"Wavetable templates: 2 (565 bytes, 3 left over)",
                                                  "001 097 User 1       uses U-1000..U-1004, R-0005, U-1007..U-1063",
                                                  "002 Pad             "}));
  // Blank bytes still count as records: 600 bytes hold three wave templates of 153 bytes, 3 x 153
  // = 459, with 141 left over.
  EXPECT_EQ(RunCli({"info", Write("w.zvt", Bytes(600, ' '))}, out, err), cli::kExitOk);
  EXPECT_EQ(Lines(out)[0], "Wave templates: 3 (600 bytes, 141 left over)");
  // A missing input gives an error exit, and the message carries the tool's prefix and the full
  // path.
  EXPECT_EQ(RunCli({"info", folder_ / "none.zvt"}, out, err), cli::kExitError);
  EXPECT_EQ(err, "vexlo-cli: " + (folder_ / "none.zvt").string() + ": no such file\n");
}

// Each user image or cache is converted to one sysex file and then back into the matching user
// format. The case's back name decides which length and which checks apply.
TEST_F(WaveCli, ConvertRoundTripsUserFilesThroughSysex) {
  const struct {
    Bytes image;
    const char* name;
    const char* back;
    std::size_t dumps;
  } cases[] = {
      {stores.UserWavesImage(), "u.wvu", "back.wvu", 2},
      {stores.UserTablesImage(), "u.wtu", "back.wtu", 1},
      {stores.WaveCacheImage(), "mwwaves.dat", "back.wvu", 2},
      {stores.TableCacheImage(), "mwwavtab.dat", "back.wtu", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out, err;
    const auto in = Write(c.name, c.image);
    ASSERT_EQ(RunCli({"convert", in, folder_ / "all.syx"}, out, err), cli::kExitOk) << err;
    const Bytes syx = *ReadWholeFile(folder_ / "all.syx");
    // A sysex file is whole dumps end to end, so its length is a multiple of one dump's length for
    // that kind.
    EXPECT_EQ(syx.size() % (c.back == std::string("back.wvu") ? kWaveDumpLength : kWavetableDumpLength), 0u);
    // Counting the 0xF0 bytes that open each sysex message gives the number of dumps. Only the two
    // waves holding data and the one filled table are written.
    EXPECT_EQ(static_cast<std::size_t>(std::count(syx.begin(), syx.end(), '\xF0')), c.dumps);
    ASSERT_EQ(RunCli({"convert", folder_ / "all.syx", folder_ / c.back}, out, err), cli::kExitOk) << err;
    WaveStores back;
    if (c.back == std::string("back.wvu")) {
      ASSERT_TRUE(back.TakeUserWaves(*ReadWholeFile(folder_ / c.back)));
      EXPECT_EQ(back.Wave(1000), stores.Wave(1000)) << "a received dump comes back byte for byte";
      // Wave 1002 began with a blank header, so only its samples are expected to survive the trip,
      // not its exact bytes.
      EXPECT_EQ(ReadWaveSamples(back.Wave(1002)), ReadWaveSamples(stores.Wave(1002)));
      EXPECT_EQ(back.Wave(1001), Bytes(137, ' ')) << "slots without data stay blank";
    } else {
      ASSERT_TRUE(back.TakeUserTables(*ReadWholeFile(folder_ / c.back)));
      TableSteps read{};
      ASSERT_TRUE(ReadTableSteps(back.Table(96), read));
      EXPECT_EQ(read, steps);
      EXPECT_EQ(back.Table(97), Bytes(265, ' ')) << "slots without data stay blank";
    }
  }
  std::string out, err;
  // A global dump holds no wave or table, so the conversion fails and the output file is never
  // created.
  EXPECT_EQ(RunCli({"convert", Write("x.syx", msg::GlobalDump(0, {})), folder_ / "x.wvu"}, out, err), cli::kExitError);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "x.wvu"));
}

TEST_F(WaveCli, WaveDrawsAWaveOrTheStepsOfATable) {
  std::string out, err;
  const auto waves = Write("u.wvu", stores.UserWavesImage());
  ASSERT_EQ(RunCli({"wave", waves, "1002", "--svg", folder_ / "w.svg"}, out, err), cli::kExitOk) << err;
  const Bytes svg = *ReadWholeFile(folder_ / "w.svg");
  EXPECT_NE(svg.find("U-1002"), std::string::npos);
  // Counts every "<line" element in the drawing.
  std::size_t lines = 0;
  for (std::size_t at = svg.find("<line"); at != std::string::npos; at = svg.find("<line", at + 1)) ++lines;
  EXPECT_EQ(lines, 65u) << "64 segments and the middle line";
  EXPECT_NE(svg.find("x1=\"10\" y1=\"20\""), std::string::npos) << "the square starts at the drawing's top left";

  // The table goes out as a dump ready to send for slot 96. Drawing it needs the waves file passed
  // with --waves, so that the waves its steps name can be looked up.
  const auto table = Write("t.zwt", TableDumpToSend(stores.Table(96), 96, 0));
  ASSERT_EQ(RunCli({"wave", table, "--png", folder_ / "t.png", "--waves", waves}, out, err), cli::kExitOk) << err;
  const Bytes png = *ReadWholeFile(folder_ / "t.png");
  // The first eight bytes are the standard PNG signature. Bytes 16 to 23 are the IHDR width and
  // height, each four bytes big-endian: 0x334 is 820 and 0x252 is 594.
  EXPECT_EQ(png.substr(0, 8), Bytes("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png.substr(16, 8), Bytes("\0\0\x03\x34\0\0\x02\x52", 8)) << "820 x 594";

  // Every failing call names the same output file, so the check after the loop shows that none of
  // these failures leaves a drawing behind.
  const struct {
    std::vector<std::string> args;
    std::string reason;
  } errors[] = {
      {{"wave", waves, "1001", "--svg", folder_ / "e.svg"}, waves.string() + ": wave U-1001 holds no data"},
      {{"wave", waves, "5", "--svg", folder_ / "e.svg"}, waves.string() + ": has no wave 5"},
      {{"wave", table, "--svg", folder_ / "e.svg"},
       table.string() + ": a wavetable names its waves: add --waves with a wave cache (mwwaves.dat) or user waves (.wvu)"},
  };
  for (const auto& e : errors) {
    EXPECT_EQ(RunCli(e.args, out, err), cli::kExitError);
    EXPECT_EQ(err, "vexlo-cli: " + e.reason + "\n");
  }
  EXPECT_FALSE(std::filesystem::exists(folder_ / "e.svg"));
  // A file alone, with no wave and no output option, is a usage error whose text begins with
  // "usage:".
  EXPECT_EQ(RunCli({"wave", waves}, out, err), cli::kExitError);
  EXPECT_EQ(err.substr(0, 6), "usage:");
}

}  // namespace
}  // namespace vexlo
