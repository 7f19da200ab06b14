#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/bank_history.h"
#include "core/bytes.h"
#include "core/parameter_table.h"
#include "core/phantom_banks.h"
#include "core/settings.h"
#include "core/sound_origin.h"
#include "core/sound_record.h"

namespace vexlo {

constexpr int kMultiCount = 128;
using MultiBank = std::array<Bytes, kMultiCount>;
// The 128 multis joined.
constexpr std::size_t kMultiBankLength = kMultiCount * kRecordSize;
// The multi under edit, as small integers indexed by record byte (the name
// bytes 16..31 are edited in the record itself and unused here).
using EditMulti = std::array<std::int16_t, kRecordSize>;

// The program-wide data: one object owned by the application, passed by reference.
struct Workspace {
  ParameterTable tables;
  Settings settings;

  SoundBanks sound_banks;
  EditSounds edit_sounds{};
  MultiBank multi_bank;
  EditMulti edit_multi{};

  // The current location of the main window.
  int current_bank = 0;        // 0 = A, 1 = B
  int current_sound = 0;       // 0..127
  int current_multi = 0;       // 0..127
  int current_instrument = 0;  // 0..7, 0 in Sound mode
  int last_parameter = 0;      // the parameter last passed to SendParameter

  // Where the sound under edit of each instrument came from, and its
  // generation: one more each time another sound replaces it.
  std::array<SoundOrigin, kInstrumentCount> origins{};
  std::array<std::uint32_t, kInstrumentCount> edit_generations{};
  // The slot (bank * 128 + sound) a selection asked the instrument for, until
  // it answers; -1 when none is awaited.
  int awaited_slot = -1;
  // The generation of the multi under edit: one more each time it is left for another.
  std::uint32_t multi_generation = 0;

  bool off_line = false;   // "OFF LINE Editing"
  bool refreshing = false; // raised while controls are filled from data

  Bytes copied_sound;
  Bytes copied_multi;
  // Genetics' Top Offspring, whole sound records in list order; a Phantom
  // sound bank loads them from here.
  std::vector<Bytes> top_offspring;

  // Undo and Redo of the changes to sound_banks, multi_bank and the sounds under edit.
  BankHistory history;

  // The off-line banks beside the working ones.
  PhantomBanks phantom;
  // Copies of the sound under edit, newest first; kept for the run only.
  std::vector<Bytes> snapshots;

  // The delay between two records of a bulk transfer, in steps of 10 ms; kept
  // for the run, and the pace of every transfer of many messages. 250 ms is
  // the delay the instrument takes without losing a record.
  int transfer_delay_steps = 25;

  // The folder in which file dialogs open; follows the last confirmed choice.
  std::filesystem::path work_dir;

  // Where the configuration, the working banks and the caches live.
  std::filesystem::path data_dir;

  int EditMode() const { return settings.edit_mode; }
};

}  // namespace vexlo
