/*
 * Checks info on pattern template files and the params text for modulation slots and modifiers.
 * Info counts whole templates, lists each by 1-based number and space-padded name, marks an empty
 * template, and warns once about trailing bytes that make no whole template.
 */
#include <gtest/gtest.h>

#include "cli.h"
#include "cli_fixture.h"
#include "core/parameter_table.h"
#include "library/pattern_templates.h"
#include "midi/messages.h"

namespace vexlo {
namespace {

using PatternInfo = CliTest;

TEST_F(PatternInfo, ListsTheTemplatesAndTellsARemainder) {
  const Bytes one = MakePatternTemplate("Arp One", TestSound(1));
  const Bytes none = MakePatternTemplate("", Bytes());
  const Bytes caf = MakePatternTemplate("Caf\xE9", TestSound(2));
  const struct {
    const char* name;
    Bytes contents;
    std::vector<std::string> lines;
  } cases[] = {
      {"t.zpt", PatternTemplatesFile({one, none, caf}),
       {"Pattern templates: 3 (90 bytes)", "001 Arp One         ", "002                  (no pattern)",
        "003 Caf\xC3\xA9            "}},
      {"T.ZPT", PatternTemplatesFile({one}) + "12345",
       {"Pattern templates: 1 (35 bytes)", "The last 5 bytes hold no whole template and are ignored",
        "001 Arp One         "}},
      {"short.zpt", "abc", {"Pattern templates: 0 (3 bytes)", "The last 3 bytes hold no whole template and are ignored"}},
  };
  // By these cases a template takes 30 bytes: 3 take 90, one plus 5 extra bytes make 35, and a
  // 3-byte file holds none. The extension is matched in any letter case, and the Latin-1 é prints
  // as UTF-8.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out, err;
    ASSERT_EQ(cli::Info(Write(c.name, c.contents), out, err), cli::kExitOk);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(Lines(out.str()), c.lines);
  }
  std::ostringstream out, err;
  EXPECT_EQ(cli::Info(folder_ / "missing.zpt", out, err), cli::kExitError);
  EXPECT_EQ(err.str(), "vexlo-cli: " + (folder_ / "missing.zpt").string() + ": no such file\n");
}

TEST_F(PatternInfo, ParamsPrintTheModulationSlotsAndModifiersWithTheirTexts) {
  Bytes sound = TestSound(1);
  sound[178] = 8;   // modifier 1: Ramp
  sound[192] = 25;  // slot 1 from modifier 1
  sound[193] = 0;
  sound[239] = 12;  // slot 16 to the volume
  std::ostringstream out, err;
  ASSERT_EQ(cli::Params(Write("one.zss", msg::SoundDump(0, 0, 0, sound)), std::nullopt, out, err), cli::kExitOk);
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 256u);
  EXPECT_EQ(lines[178], " [178] Modifier 1 Type = Ramp");
  EXPECT_EQ(lines[192], " [192] Mod 1 Source = Modofier #1");
  // A stored amount of 0 prints as -64, so the amount is shown less 64.
  EXPECT_EQ(lines[193], " [193] Mod 1 Amount = -64");
  EXPECT_EQ(lines[239], " [239] Mod 16 Destination = Volume");
}

}  // namespace
}  // namespace vexlo
