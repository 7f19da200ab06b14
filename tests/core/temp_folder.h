/*
 * Gives each fixture derived from it a new empty directory under the system temporary folder, held
 * in folder_. SetUp creates the directory and TearDown removes it with all its contents.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vexlo {

// A fresh empty folder per test, removed afterwards.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexlo-core-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in the string's own buffer, so pattern then names the created
    // folder; if that fails, the test stops here.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.push_back(entry.path().filename());
    return names;
  }

  std::filesystem::path folder_;
};

}  // namespace vexlo
