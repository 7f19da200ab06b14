/*
 * Checks the table of windows: each name is one lower-case word or several joined by hyphens, each
 * name and caption is unique, and each name leads back to its id. Fixed names used by saved files
 * and scripts must keep parsing to the same windows.
 */
#include "core/window_id.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vexlo {
namespace {

// The names are words in windows.ini lines, file names of pictures and
// arguments of --open: one lower-case word or several joined by hyphens.
bool IsPlainName(std::string_view name) {
  // Rejects empty names, names that start or end with a hyphen, and doubled hyphens, so every
  // hyphen joins two words.
  if (name.empty() || name.front() == '-' || name.back() == '-' || name.find("--") != std::string_view::npos) {
    return false;
  }
  for (const char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

TEST(WindowIds, EveryWindowHasItsOwnPlainNameAndCaptionAndIsFoundByItsName) {
  std::set<std::string_view> names;
  std::set<std::string_view> captions;
  for (const WindowNames& window : AllWindows()) {
    SCOPED_TRACE(window.name);
    EXPECT_TRUE(IsPlainName(window.name));
    EXPECT_FALSE(window.caption.empty());
    EXPECT_TRUE(names.insert(window.name).second) << "a second window of this name";
    EXPECT_TRUE(captions.insert(window.caption).second) << "a second window with the caption " << window.caption;
    EXPECT_EQ(WindowName(window.id), window.name);
    EXPECT_EQ(WindowCaption(window.id), window.caption);
    EXPECT_EQ(ParseWindowName(window.name), window.id);
  }
  // Since each name is unique, this shows AllWindows lists exactly kWindowCount windows.
  EXPECT_EQ(names.size(), kWindowCount);
}

TEST(WindowIds, NamesThatSavedPlacesAndScriptsUseStay) {
  const struct {
    const char* name;
    WindowId id;
  } cases[] = {
      {"vexlo", WindowId::kMain},
      {"osc-1", WindowId::kOsc1},
      {"filter-1-2", WindowId::kFilter},
      {"v-piano", WindowId::kMousePiano},
      {"bulk-transfer", WindowId::kSoundBanksDump},
      {"bulk-transfer-multis", WindowId::kMultiBanksDump},
      {"wave-wavetable-editor", WindowId::kWaveEditor},
      {"patch-view", WindowId::kPatchView},
      {"library", WindowId::kLibrary},
      {"midi-monitor", WindowId::kMidiMonitor},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseWindowName(c.name), c.id) << c.name;
  // Parsing is exact: a capital letter, an inner space or a trailing blank gives no window.
  for (const char* name : {"", "Osc-1", "osc 1", "osc-1 ", "no-such-window"}) {
    EXPECT_EQ(ParseWindowName(name), std::nullopt) << '"' << name << '"';
  }
}

}  // namespace
}  // namespace vexlo
