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
  for (int k = 0; k < 37; ++k) banks.sounds[0].entries[k * 2] = TestSound(k);
  banks.sounds[4].entries[9] = TestSound(9);
  banks.multis[11].entries[0] = TestMulti(0);
  ASSERT_TRUE(PhantomBankFiles().Save(folder_, banks));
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

}  // namespace
}  // namespace vexlo
