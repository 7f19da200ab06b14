#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace vexlo {

// Where the user left each secondary window, by window id, kept between runs
// in "windows.ini" in the data folder: one line "id left top width height".
struct WindowPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};
using WindowPlaces = std::map<std::string, WindowPlace>;

inline constexpr const char* kWindowPlacesFile = "windows.ini";

// A place is taken only within these bounds, far beyond any screen, so that
// placing a window never overflows; the window layer pulls it onto a screen.
inline constexpr int kFarthestWindowPlace = 100000;
inline constexpr int kLargestWindowSize = 20000;

// A missing or unreadable file gives none; lines that do not read, or hold a
// place out of bounds, are skipped.
WindowPlaces ReadWindowPlaces(const std::filesystem::path& file);
// Whole or not at all; false when the file could not be written.
bool WriteWindowPlaces(const std::filesystem::path& file, const WindowPlaces& places);

}  // namespace vexlo
