/*
 * Hands the arguments to vexlo::cli::Run and exits with its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"
#include "core/file_io.h"

int main(int argc, char** argv) {
  vexlo::IgnoreFileSizeSignal();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = vexlo::cli::Run(args, std::cout, std::cerr);
  // Output that cannot be written turns any status into an error.
  if (!std::cout.flush()) {
    std::cerr << "vexlo-cli: standard output: cannot write\n";
    return vexlo::cli::kExitError;
  }
  return status;
}
