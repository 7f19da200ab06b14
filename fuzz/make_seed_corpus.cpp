// Writes the seed corpus: fuzz_make_seed_corpus FOLDER fills FOLDER/TARGET/
// with a handful of valid inputs per target, made by the program's own
// writers from the simulated instrument's factory content. Each input begins
// with the choices its target reads first (see fuzz/targets).

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "core/config_file.h"
#include "core/settings.h"
#include "library/bank_files.h"
#include "library/library_files.h"
#include "library/pattern_templates.h"
#include "library/phantom_files.h"
#include "midi/messages.h"
#include "play/controller_names.h"
#include "sim/factory_content.h"
#include "sim/sim_instrument.h"
#include "waves/wave_files.h"
#include "waves/wave_store.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

// Creates FOLDER/TARGET on every call, so each target's folder exists before its first seed; a
// file of the same name is truncated and rewritten.
void Write(const fs::path& folder, const std::string& target, const std::string& name, const Bytes& contents) {
  fs::create_directories(folder / target);
  std::ofstream(folder / target / name, std::ios::binary).write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

// A one-byte string; every lead and choice in these seeds takes this form.
Bytes Lead(int byte) { return Bytes(1, static_cast<char>(byte)); }

// The dispatch target's steps: one piece per message, or pieces of `piece` bytes.
Bytes Pieces(const Bytes& message, std::size_t piece) {
  Bytes steps;
  for (std::size_t at = 0; at < message.size(); at += piece) {
    // The last piece takes what remains, so a 150-byte message cut into 64-byte pieces goes as 64,
    // 64 and 22.
    const std::size_t length = std::min(piece, message.size() - at);
    // Mirrors how SysexDispatch reads lengths: n up to 128 gets the single lead n - 1; a longer
    // piece gets 0x80 | ((n - 1) >> 8), then (n - 1) & 0xFF. So 200 bytes gives 0x80, 199, and
    // 16384 gives 0xBF, 0xFF. Pieces here are at most 16384 bytes, which keeps a two-byte lead
    // below the 0xC0 actions.
    if (length <= 128) {
      steps += Lead(static_cast<int>(length - 1));
    } else {
      steps += Lead(0x80 | static_cast<int>((length - 1) >> 8));
      steps += Lead(static_cast<int>((length - 1) & 0xFF));
    }
    steps += message.substr(at, length);
  }
  return steps;
}
// SysexDispatch takes any lead from 0xC0 up as one of the program's own steps and keeps its low
// six bits, so Action(4) is 0xC4, an undo.
Bytes Action(int action) { return Lead(0xC0 | action); }

void DispatchSeeds(const fs::path& folder, SimInstrument& sim) {
  const SoundBanks sounds = FactorySounds();
  const MultiBank multis = FactoryMultis();
  const std::string t = "sysex_dispatch";
  // A dump into bank A slot 5 in one piece, then an edit-buffer dump in 64-byte pieces the queue
  // must join, then actions 4, 5 and 10: undo, redo, and undo followed by redo.
  Write(folder, t, "sound_dumps",
        Pieces(msg::SoundDump(0, msg::kBankA, 5, sounds[0][5]), 16384) +
            Pieces(msg::SoundDump(0, msg::kEditBuffer, 0, sounds[1][7]), 64) + Action(4) + Action(5) + Action(10));
  // Mode 1 before the multi dump and mode 0 at the end; FollowUp turns that return to mode 0 into
  // taking up the current location's sound again.
  Write(folder, t, "mode_changes",
        Pieces(msg::ModeChange(0, 1), 16384) + Pieces(msg::MultiDump(0, msg::kMultiLocation, 3, multis[3]), 100) +
            Pieces(msg::SoundParameterChange(0, 2, 3, 64), 16384) + Pieces(msg::ModeChange(0, 0), 16384));
  Write(folder, t, "sound_banks", Pieces(msg::SoundBankDump(0, JoinSoundBanks(sounds)), 16384) + Action(4));
  Write(folder, t, "multi_bank", Pieces(msg::MultiBankDump(0, JoinMultiBank(multis)), 4096));
  // Action 6 starts an all-waves receive before the wave dump, and 7 a user-table receive before
  // the wavetable dump in 50-byte pieces; 8 then times out the pending reply, and 9 ends the
  // sequence.
  Bytes waves = Action(6) + Pieces(msg::WaveDump(0, 0, sim.WaveData(0)), 16384) + Action(7) +
                Pieces(msg::WavetableDump(0, 96, sim.WavetableData(96)), 50) + Action(8) + Action(9);
  // The simulated instrument's replies to a global request and an identity request are appended as
  // further pieces.
  for (const Bytes& reply : sim.Receive(msg::GlobalRequest(0))) waves += Pieces(reply, 16384);
  for (const Bytes& reply : sim.Receive(msg::IdentityRequest())) waves += Pieces(reply, 16384);
  Write(folder, t, "waves_and_replies", waves);
}

void BankFileSeeds(const fs::path& folder) {
  const SoundBanks sounds = FactorySounds();
  const MultiBank multis = FactoryMultis();
  const std::string t = "bank_files";
  // Menu loads: the lead is 5 * (load + 4 * extension), extension .zsb, .syx, .zss.
  Write(folder, t, "load_sound_banks.zsb", Lead(0) + JoinSoundBanks(sounds));
  // Lead 25 is case 25 % 5 = 0 with variant 5: load 5 % 4 = 1, the multi bank, and extension (5 /
  // 4) % 3 = 1, .syx.
  Write(folder, t, "load_multi_bank.syx", Lead(5 * (1 + 4)) + msg::MultiBankDump(0, JoinMultiBank(multis)));
  Write(folder, t, "load_single_sound.zss", Lead(5 * (2 + 8)) + *SingleSoundFile(0, 0, 3, sounds[0][3]));
  Write(folder, t, "load_single_multi.syx", Lead(5 * (3 + 4)) + *SingleMultiFile(0, 9, multis[9]));
  // Libraries: 1 sounds, 6 multis.
  Write(folder, t, "library.zsl", Lead(1) + sounds[0][0] + sounds[0][1] + sounds[1][2]);
  // Lead 6 is case 1 with variant 1; an odd variant picks multis, while lead 1 above has variant 0
  // and picks sounds.
  Write(folder, t, "library.zml", Lead(6) + multis[0] + multis[1]);
  // Phantom banks: the lead is 2 + 5 * (2 * number + kind).
  PhantomBank sound_bank{"Pads", std::vector<Bytes>(kPhantomSoundSlots)};
  // Only slots 0 and 130 hold records; every other slot stays empty, which the target accepts.
  sound_bank.entries[0] = sounds[0][20];
  sound_bank.entries[130] = sounds[1][2];
  Write(folder, t, "phantom_sounds.vxp", Lead(2) + EncodePhantomBank(RecordKind::kSound, sound_bank));
  PhantomBank multi_bank{"Splits", std::vector<Bytes>(kPhantomMultiSlots)};
  multi_bank.entries[7] = multis[7];
  // Lead 37 is case 2 with variant 7: kind 7 % 2 = 1, multis, and number 7 / 2 = 3.
  Write(folder, t, "phantom_multis.vxp", Lead(2 + 5 * (2 * 3 + 1)) + EncodePhantomBank(RecordKind::kMulti, multi_bank));
  // The working multi bank: 3 + 5 * 1.
  Write(folder, t, "working_multis.dat", Lead(8) + JoinMultiBank(multis));
  // Lead 4 is the default case, the pattern file; one of its two templates is made from an empty
  // record.
  Write(folder, t, "patterns.zpt",
        Lead(4) + PatternTemplatesFile({MakePatternTemplate("Up and down", sounds[0][4]),
                                        MakePatternTemplate("Empty", Bytes())}));
}

void WaveFileSeeds(const fs::path& folder, SimInstrument& sim) {
  WaveStores stores;
  // Stores a dump for the wave of every cache slot and for every wavetable, so each image below is
  // built from filled stores.
  for (int slot = 0; slot < kRomWaveCount + kUserWaveCount; ++slot) {
    const int wave = WaveOfCacheSlot(slot);
    stores.Wave(wave) = msg::WaveDump(0, wave, sim.WaveData(wave));
  }
  for (int table = 0; table < kWavetableCount; ++table) {
    stores.Table(table) = msg::WavetableDump(0, table, sim.WavetableData(table));
  }
  const std::string t = "wave_files";
  Write(folder, t, "mwwaves.dat", Lead(0) + stores.WaveCacheImage());
  Write(folder, t, "mwwavtab.dat", Lead(1) + stores.TableCacheImage());
  Write(folder, t, "user.wvu", Lead(2) + stores.UserWavesImage());
  Write(folder, t, "user.wtu", Lead(3) + stores.UserTablesImage());
  Write(folder, t, "single.zwt", Lead(4) + stores.Table(100));
  // In the .zvt and .ztt seeds, a 16-byte name precedes each dump.
  const Bytes name(16, 'W');
  Write(folder, t, "waves.zvt", Lead(5) + name + stores.Wave(3) + name + stores.Wave(1001));
  Write(folder, t, "tables.ztt", Lead(6) + name + stores.Table(2) + name + stores.Table(97));
}

// These seeds have no lead: the config target reads the whole input as the configuration file and
// again as the controller names file.
void ConfigSeeds(const fs::path& folder) {
  ConfigFile config;
  Settings settings;
  const Bytes plain = config.Contents(settings);
  Write(folder, "config", "default.ini", plain);
  Bytes crlf;
  // Each '\n' becomes "\r\n"; every other byte is copied as it is.
  for (const char c : plain) crlf += c == '\n' ? Bytes("\r\n") : Bytes(1, c);
  Write(folder, "config", "windows_line_ends.ini", crlf);
  // The first half of the text, cut wherever the midpoint falls, possibly inside a line.
  Write(folder, "config", "short.ini", plain.substr(0, plain.size() / 2));
  Write(folder, "config", "joycnt.ini", ControllerNamesText(BuiltInControllerNames()));
}

void CliSeeds(const fs::path& folder) {
  const SoundBanks sounds = FactorySounds();
  const MultiBank multis = FactoryMultis();
  const std::string t = "cli";
  // The leads: command (info, params, convert), extension index, extra.
  auto lead = [](int command, int extension, int extra) { return Lead(command) + Lead(extension) + Lead(extra); };
  const Bytes sound = *SingleSoundFile(0, 1, 8, sounds[1][8]);
  Write(folder, t, "info_sound.zss", lead(0, 2, 0) + sound);
  // Extra 4 gives 4 % 3 = 1, so Params gets the number "4" (4 % 130).
  Write(folder, t, "params_sound.zss", lead(1, 2, 4) + sound);
  // For convert, extra picks the output's extension: 4 is .syx; below, extra 3 gives .zsm from
  // input extension 4, .syx.
  Write(folder, t, "convert_sound_to.syx", lead(2, 2, 4) + sound);
  Write(folder, t, "convert_multi.syx", lead(2, 4, 3) + *SingleMultiFile(0, 2, multis[2]));
  Write(folder, t, "info_library.zsl", lead(0, 5, 0) + sounds[0][0] + sounds[0][9]);
  Write(folder, t, "info_patterns.zpt", lead(0, 7, 0) + PatternTemplatesFile({MakePatternTemplate("Arp", sounds[0][1])}));
}

}  // namespace
}  // namespace vexlo

// Returns 2 on a wrong argument count; one SimInstrument serves both the dispatch seeds and the
// wave seeds.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzz_make_seed_corpus FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  vexlo::SimInstrument sim;
  vexlo::DispatchSeeds(folder, sim);
  vexlo::BankFileSeeds(folder);
  vexlo::WaveFileSeeds(folder, sim);
  vexlo::ConfigSeeds(folder);
  vexlo::CliSeeds(folder);
  return 0;
}
