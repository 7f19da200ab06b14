#include "core/window_places.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/file_io.h"

namespace vexlo {
namespace {

// Lines of windows.ini as a damaged or hand-edited file may hold them: only
// places a window can take without overflowing its geometry are read.
TEST(WindowPlaces, OnlyPlacesWithinBoundsAreRead) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vexlo_window_places_test.ini";
  const struct {
    const char* line;
    bool read;
  } cases[] = {
      {"osc-1 100 80 400 300", true},
      {"off-screen -3000 5000 400 300", true},  // pulled onto a screen when shown
      {"genetics 10 10 2147483647 2147483647", false},
      {"far 2147483000 10 400 300", false},
      {"huge 0 0 20001 300", false},
      {"empty 0 0 0 300", false},
      {"negative 0 0 400 -5", false},
      {"short 1 2 3", false},
  };
  std::string text;
  for (const auto& c : cases) text += std::string(c.line) + "\n";
  ASSERT_TRUE(WriteFileAtomically(file, text));
  const WindowPlaces places = ReadWindowPlaces(file);
  for (const auto& c : cases) {
    const std::string id = std::string(c.line).substr(0, std::string(c.line).find(' '));
    EXPECT_EQ(places.count(id), c.read ? 1u : 0u) << c.line;
  }
  EXPECT_EQ(places.at("osc-1").width, 400);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace vexlo
