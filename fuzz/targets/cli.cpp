#include <array>
#include <optional>
#include <sstream>
#include <string>

#include "cli.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"

namespace vexlo::fuzz {

namespace {

// Every extension the commands tell apart.
constexpr std::array<const char*, 16> kExtensions{
    ".zsb", ".zmb", ".zss", ".zsm", ".syx", ".zsl", ".zml", ".zpt",
    ".zwt", ".wvu", ".wtu", ".zvt", ".ztt", ".dat", ".vxp", ".bin"};

}  // namespace

// The first byte chooses the command and the file's extension (and the sound
// number or the output's extension); the rest is the file.
void Cli(std::string_view data) {
  FuzzInput in(data);
  const int command = in.Choose(3);
  const int extension = in.Choose(kExtensions.size());
  const int extra = in.Byte();
  ScratchFolder();
  // The caches are known by their names.
  const std::string name = std::string(kExtensions[extension]) == ".dat"
                               ? (extra % 2 ? "mwwavtab.dat" : "mwwaves.dat")
                               : std::string("input") + kExtensions[extension];
  const std::filesystem::path file = ScratchFile(name, in.Rest());
  std::ostringstream out;
  std::ostringstream err;
  int status = cli::kExitOk;
  switch (command) {
    case 0: status = cli::Info(file, out, err); break;
    case 1: {
      // No number, a number in range, or any text.
      std::optional<std::string> number;
      if (extra % 3 == 1) number = std::to_string(extra % 130);
      if (extra % 3 == 2) number = "B" + std::to_string(extra);
      status = cli::Params(file, number, out, err);
      break;
    }
    default: {
      const std::filesystem::path out_file = file.parent_path() / (std::string("output") + kExtensions[extra % kExtensions.size()]);
      status = cli::Convert(file, out_file, err);
      // OUT is written only on success, and what it writes it reads again.
      Require(std::filesystem::exists(out_file) == (status == cli::kExitOk), "convert writes OUT only on success");
      if (status == cli::kExitOk) {
        std::ostringstream again;
        Require(cli::Info(out_file, again, again) == cli::kExitOk, "a converted file is known to info");
      }
      break;
    }
  }
  // A file it cannot use gets exactly one line on standard error.
  const std::string error = err.str();
  Require(status == cli::kExitOk || status == cli::kExitError, "exit status 0 or 2");
  Require(status == cli::kExitOk ? error.empty() : (!error.empty() && error.find('\n') == error.size() - 1),
          "one error line exactly when it fails");
}

}  // namespace vexlo::fuzz
