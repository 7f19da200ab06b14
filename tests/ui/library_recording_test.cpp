/*
 * Checks that sounds fetched from the simulated instrument through the main window's menus are
 * recorded in the sound library, and that the Librarians menu switch stops this. The fixture
 * starts the session's library on the data folder's library file. One test keeps a Library Window
 * open and waits for its list to fill from the recorded dump. The other turns recording off first
 * and finds the library empty, though the working bank still took the dump.
 */
#include <algorithm>
#include <tuple>

#include <QAbstractItemModel>
#include <QTableView>

#include "library/db/sound_library.h"
#include "ui/main_window_fixture.h"
#include "ui/recorded_places.h"
#include "windows/library/library_list.h"
#include "windows/library/library_window.h"

namespace vexlo::test {
namespace {

// The main window on the simulated instrument, recording into the sound
// library of its data folder.
class LibraryRecording : public MainWindowTest {
 protected:
  // Started before any test body runs, so the dump chosen from the menu is recorded.
  LibraryRecording() { ui.session.library.Start(ui.workspace.data_dir / SoundLibrary::kFileName); }
};

TEST_F(LibraryRecording, ABankDumpFromTheInstrumentLandsInTheLibraryAndItsOpenWindowShowsIt) {
  LibraryWindow library_window(ui.Context());
  library_window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&library_window));
  const QAbstractItemModel* rows = library_window.List()->model();
  ASSERT_EQ(rows->rowCount(), 0);

  Choose({"&Midi", "&Get Data", "All S&ound Data"});
  // The window hears of the new sounds once they are written, on its own thread.
  QTRY_VERIFY_WITH_TIMEOUT(rows->rowCount() > 0, 20000);

  const std::filesystem::path library = RecordedLibrary(ui.Context());
  EXPECT_EQ(rows->rowCount(), SoundLibrary(library).SoundCount());
  // Places are a bank letter and a one-based number: bank 0 sound 16 is A017, and bank 1 sound 127
  // is B128.
  for (const auto& [bank, sound, place] : {std::tuple{0, 16, "A017"}, std::tuple{1, 127, "B128"}}) {
    const std::vector<SoundPlace> places = RecordedPlaces(library, ui.Sim().Sound(bank, sound));
    const auto found = std::find_if(places.begin(), places.end(), [&](const SoundPlace& p) {
      return p.kind == OriginKind::kInstrument && p.place == place;
    });
    EXPECT_NE(found, places.end()) << place;
  }
}

TEST_F(LibraryRecording, SwitchedOffInTheLibrariansMenuNothingIsRecorded) {
  QAction* option = Entry({"&Librarians", "&Record Sounds in the Library"});
  ASSERT_NE(option, nullptr);
  EXPECT_TRUE(option->isChecked()) << "on from the first start";
  option->trigger();
  EXPECT_EQ(ui.workspace.settings.record_library, 0);

  Choose({"&Midi", "&Get Data", "All S&ound Data"});
  // The dump did reach the working bank, so the empty library comes from the switch alone.
  ASSERT_EQ(ui.workspace.sound_banks[0][16], ui.Sim().Sound(0, 16));
  EXPECT_EQ(SoundLibrary(RecordedLibrary(ui.Context())).SoundCount(), 0);
}

}  // namespace
}  // namespace vexlo::test
