/*
 * Reads and writes saved window places as text lines holding an id and four integers. Reading
 * parses each line on its own into a map keyed by id, so a later line for the same id replaces an
 * earlier one. Writing emits the map in key order and hands the whole text to an atomic file
 * write.
 */
#include "core/window_places.h"

#include <sstream>

#include "core/file_io.h"

namespace vexlo {

namespace {

// Left and top may range from -kFarthestWindowPlace to kFarthestWindowPlace. Width and height must
// be at least 1, so a zero-width place is dropped.
bool WithinBounds(const WindowPlace& place) {
  const auto near = [](int v) { return v >= -kFarthestWindowPlace && v <= kFarthestWindowPlace; };
  const auto sized = [](int v) { return v > 0 && v <= kLargestWindowSize; };
  return near(place.left) && near(place.top) && sized(place.width) && sized(place.height);
}

}  // namespace

WindowPlaces ReadWindowPlaces(const std::filesystem::path& file) {
  WindowPlaces places;
  const auto contents = ReadWholeFile(file);
  if (!contents) return places;
  std::istringstream lines(*contents);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string id;
    WindowPlace place;
    // Only five fields are extracted, so any extra words after the height are ignored rather than
    // rejecting the line.
    if (fields >> id >> place.left >> place.top >> place.width >> place.height && WithinBounds(place)) {
      places[id] = place;
    }
  }
  return places;
}

bool WriteWindowPlaces(const std::filesystem::path& file, const WindowPlaces& places) {
  std::ostringstream text;
  for (const auto& [id, place] : places) {
    text << id << ' ' << place.left << ' ' << place.top << ' ' << place.width << ' ' << place.height << '\n';
  }
  return WriteFileAtomically(file, text.str());
}

}  // namespace vexlo
