/*
 * Checks the ports command on two virtual cables, one serving as the input and one as the output.
 * With no operand it prints both sides, each prefixed by in or out and a tab. The operand in or
 * out prints only that side's name, and any other operand list gets the usage line on standard
 * error.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "midi/ports/virtual_cable.h"
#include "ports.h"

namespace vexlo {
namespace {

// The input lists the cable "Device In Side", the output "Device Out Side".
class PortsTest : public ::testing::Test {
 protected:
  // The input comes from one cable and the output from the other, so each side lists a different
  // name.
  int Run(std::vector<std::string> operands) { return cli::Ports(in_.ProgramIn(), out_.ProgramOut(), operands, out, err); }

  VirtualCable in_{"Device In Side"};
  VirtualCable out_{"Device Out Side"};
  std::ostringstream out, err;
};

TEST_F(PortsTest, ListsEachSideByTheNamesTheMidiOptionsTake) {
  const struct {
    std::vector<std::string> operands;
    std::string listed;
  } cases[] = {
      {{}, "in\tDevice In Side\nout\tDevice Out Side\n"},
      {{"in"}, "Device In Side\n"},
      {{"out"}, "Device Out Side\n"},
  };
  for (const auto& c : cases) {
    out.str("");
    EXPECT_EQ(Run(c.operands), cli::kExitOk);
    EXPECT_EQ(out.str(), c.listed);
    EXPECT_EQ(err.str(), "");
  }
}

TEST_F(PortsTest, AnotherOperandGivesItsUsage) {
  // Operands are matched exactly: upper case, an unknown word and two operands are all refused.
  for (const std::vector<std::string>& operands : {std::vector<std::string>{"both"}, {"in", "out"}, {"IN"}}) {
    out.str("");
    err.str("");
    EXPECT_EQ(Run(operands), cli::kExitError);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "usage: vexlo-cli ports [in|out]\n");
  }
}

}  // namespace
}  // namespace vexlo
