#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "app/window_catalog.h"
#include "midi/messages.h"
#include "multi/multi_record.h"
#include "ui/ui_fixture.h"

namespace vexlo::test {
namespace {

// A request asks and changes nothing; anything else reaching the port would
// change what the instrument plays or holds.
bool IsRequest(const Bytes& m) {
  if (m.size() < 5 || static_cast<unsigned char>(m[0]) != 0xF0) return false;
  if (static_cast<unsigned char>(m[1]) == 0x7E) return true;  // identity request
  return static_cast<unsigned char>(m[4]) < msg::kSoundDumpId;
}

TEST(WindowOpening, OpeningAnyWindowChangesNoSoundOrMultiAndSendsNothingButRequests) {
  UiFixture fx;
  fx.edit_path.SelectSound(0, 5);
  UiFixture::Settle();
  for (const int mode : {0, 1}) {
    const int instrument = mode == 1 ? 2 : 0;
    fx.workspace.settings.edit_mode = mode;
    fx.workspace.current_instrument = instrument;
    // What a macro's start or a window's own limits would change: a busy wave
    // envelope, an arpeggiator tempo and range of 0 and a transpose of 10,
    // which no control shows as they are.
    for (int p = 125; p <= 140; ++p) fx.workspace.edit_sounds[p][instrument] = static_cast<std::int16_t>(p - 100);
    for (const auto& [p, v] : {std::pair{141, 2}, {142, 1}, {143, 5}, {144, 2}, {145, 1}, {146, 4}, {147, 6},
                               {93, 0}, {95, 0}}) {
      fx.workspace.edit_sounds[p][instrument] = static_cast<std::int16_t>(v);
    }
    fx.workspace.edit_multi[MultiInstrumentByte(instrument, kInstTranspose)] = 10;
    const EditSounds sounds = fx.workspace.edit_sounds;
    const SoundBanks banks = fx.workspace.sound_banks;
    const EditMulti multi = fx.workspace.edit_multi;
    for (const WindowNames& names : AllWindows()) {
      SCOPED_TRACE(std::string(names.name) + (mode == 1 ? " in Multi mode" : " in Sound mode"));
      fx.output.Clear();
      auto window = MakeWindow(names.id, fx.Context());
      // The main window and Midi Setup come with the start-up.
      if (window == nullptr) continue;
      window->show();
      window->activateWindow();
      // Past the windows' first refresh ticks.
      QTest::qWait(30);
      std::vector<Bytes> changes = fx.output.Sent();
      std::erase_if(changes, IsRequest);
      EXPECT_EQ(changes, std::vector<Bytes>{});
      EXPECT_TRUE(fx.workspace.edit_sounds == sounds);
      EXPECT_TRUE(fx.workspace.sound_banks == banks);
      EXPECT_TRUE(fx.workspace.edit_multi == multi);
      window->close();
      // The next window meets the same sound.
      fx.workspace.edit_sounds = sounds;
      fx.workspace.edit_multi = multi;
    }
  }
}

}  // namespace
}  // namespace vexlo::test
