/*
 * Shared helpers for the CLI tests: Lines splits output into lines, and CliTest writes input files
 * into a per-test temporary folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/temp_folder.h"
#include "library/test_records.h"

namespace vexlo {

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops each newline, so a trailing newline adds no empty line and empty text gives no
  // lines at all.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Files written into a fresh folder per test.
class CliTest : public TempFolderTest {
 protected:
  std::filesystem::path Write(const std::string& name, const Bytes& contents) {
    const std::filesystem::path file = folder_ / name;
    EXPECT_TRUE(WriteFileAtomically(file, contents));
    return file;
  }
};

}  // namespace vexlo
