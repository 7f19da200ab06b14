/*
 * Checks info --data-dir, which lists the Phantom banks saved under the phantom folder. Banks are
 * written through PhantomBankFiles and listed with a 1-based number, file name, count of filled
 * entries and bank name. A bank saved without a name gets a default one.
 */
#include <gtest/gtest.h>

#include "cli.h"
#include "cli_fixture.h"
#include "library/phantom_files.h"

namespace vexlo {
namespace {

using PhantomInfo = CliTest;

TEST_F(PhantomInfo, ListsEveryKeptBankWithItsCountAndNameAndMarksADamagedOne) {
  std::ostringstream out, err;
  const std::vector<std::string> args = {"info", "--data-dir", folder_.string()};
  ASSERT_EQ(cli::Run(args, out, err), cli::kExitOk);
  EXPECT_EQ(out.str(), "No Phantom banks are kept in " + (folder_ / "phantom").string() + "\n");

  PhantomBanks banks;
  banks.sounds[0].name = "Pads.zsl";
  // 37 sounds go into every second slot of sound bank index 0, so the count shows filled entries,
  // not the highest slot used.
  for (int k = 0; k < 37; ++k) banks.sounds[0].entries[k * 2] = TestSound(k);
  banks.sounds[4].entries[9] = TestSound(9);
  banks.multis[11].entries[0] = TestMulti(0);
  ASSERT_TRUE(PhantomBankFiles().Save(folder_, banks));
  // Overwrites the file saved for sound bank index 4 so it cannot load; the listing marks it
  // damaged rather than failing the command.
  Write("phantom/sounds-05.vxp", "not a bank");

  std::ostringstream listed;
  ASSERT_EQ(cli::Run(args, listed, err), cli::kExitOk);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(Lines(listed.str()), (std::vector<std::string>{
                                     "Phantom banks kept in " + (folder_ / "phantom").string(),
                                     "Sound bank 1\tsounds-01.vxp\t37 sounds\tPads.zsl",
                                     "Sound bank 5\tsounds-05.vxp\tdamaged: not loaded",
                                     "Multi bank 12\tmultis-12.vxp\t1 multi\tMulti Bank 12",
                                 }));
}

TEST_F(PhantomInfo, ABankNameIsPrintedAsPrintableUtf8OnItsLine) {
  PhantomBanks banks;
  // The name mixes valid UTF-8, an escape sequence, a newline and a lone Latin-1 byte. The listing
  // keeps the ä but prints the escape byte, the newline and the lone byte each as ?, so the name
  // stays on one line.
  banks.sounds[2].name = "B\xC3\xA4sse\x1B[31m\nnext \xE9";
  banks.sounds[2].entries[0] = TestSound(0);
  ASSERT_TRUE(PhantomBankFiles().Save(folder_, banks));
  std::ostringstream out, err;
  ASSERT_EQ(cli::Run(std::vector<std::string>{"info", "--data-dir", folder_.string()}, out, err), cli::kExitOk);
  EXPECT_EQ(Lines(out.str()),
            (std::vector<std::string>{"Phantom banks kept in " + (folder_ / "phantom").string(),
                                      "Sound bank 3\tsounds-03.vxp\t1 sound\tB\xC3\xA4sse?[31m?next ?"}));
}

}  // namespace
}  // namespace vexlo
