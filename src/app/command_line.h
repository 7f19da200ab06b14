#pragma once

#include <string>

#include <QStringList>

#include "app/application.h"

namespace vexlo {

// What the command line asks for: either a text to print and an exit status
// (--help, --version, a wrong option), or a run with these options.
struct CommandLine {
  AppOptions options;
  bool exit_now = false;
  int exit_status = 0;
  std::string output;  // to standard output when the status is 0, else to standard error
};

// Needs no QCoreApplication, so --help and --version work without a display:
// they are answered even among options only Qt knows ("-platform offscreen").
// Everything else is to be parsed from the arguments Qt leaves.
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace vexlo
