#pragma once

#include <span>
#include <string_view>

// The bodies of the fuzz targets: plain functions that take any bytes and must
// neither crash nor hang. The libFuzzer programs call them (fuzz_entry.cpp),
// and the test suite replays the seed corpus and every input that once
// crashed through them (tests/fuzz).
namespace vexlo::fuzz {

// The instrument's input: the bytes cut into the pieces a driver delivers,
// joined and queued as a real input does, then dispatched on a Workspace with
// the model's own follow-up changes.
void SysexDispatch(std::string_view data);
// Bank, single, library, Phantom bank, working bank and pattern template files.
void BankFiles(std::string_view data);
// Wave and wavetable caches, user wave and wavetable files, single wavetables, templates.
void WaveFiles(std::string_view data);
// The configuration file.
void Config(std::string_view data);
// vexlo-cli info, params and convert.
void Cli(std::string_view data);

struct Target {
  std::string_view name;  // also the folder of its corpus and regressions
  void (*body)(std::string_view data);
};

std::span<const Target> Targets();

}  // namespace vexlo::fuzz
