/*
 * Builds the table of save kinds that the kill and full-disk tests run through. Each entry gives
 * the files one save writes, a factory that makes a Saver for a folder and a message sink, and,
 * unless the file is only for other programs, a check that reads the files back. Contents are
 * built from records labelled "Old n" or "New n", so the two variants differ record by record.
 * Savers that keep state between saves hold it in a shared_ptr captured by their lambda, so every
 * Save reuses one object. Checks take one variant per target, since after a kill each target may
 * hold a different one.
 */
#include "crash/save_kinds.h"

#include <array>
#include <map>
#include <optional>
#include <span>

#include "core/config_file.h"
#include "core/file_io.h"
#include "core/sound_record.h"
#include "core/window_places.h"
#include "core/workspace.h"
#include "library/bank_files.h"
#include "library/file_commands.h"
#include "library/library_files.h"
#include "library/patch_name_export.h"
#include "library/patch_names.h"
#include "library/pattern_templates.h"
#include "library/phantom_files.h"
#include "library/working_banks.h"
#include "midi/ports/virtual_cable.h"
#include "multi/multi_record.h"
#include "sim/sim_memory.h"
#include "support/scripted_dialogs.h"
#include "waves/wave_files.h"
#include "waves/wave_store.h"
#include "waves/wave_templates.h"

namespace vexlo::crash {
namespace {

namespace fs = std::filesystem;

// A saver over a plain function of the folder and the variant.
class FunctionSaver : public Saver {
 public:
  explicit FunctionSaver(std::function<bool(int)> save) : save_(std::move(save)) {}
  bool Save(int variant) override { return save_(variant); }

 private:
  std::function<bool(int)> save_;
};

// Wraps a plain function as a Saver so the factory lambdas below can return one in a single
// expression.
std::unique_ptr<Saver> Plain(std::function<bool(int)> save) { return std::make_unique<FunctionSaver>(std::move(save)); }

// Label(0, 5) gives "Old 5" and Label(1, 5) gives "New 5"; the first letter differs, so every
// record named this way differs between the two variants.
std::string Label(int variant, int n) { return (variant == 0 ? "Old " : "New ") + std::to_string(n); }

// Takes the record by value, so the caller's copy is untouched. The name is padded with spaces, or
// cut, to exactly kNameLength, so the replace overwrites the name field and never changes the
// record's length.
Bytes Named(Bytes record, int offset, const std::string& name) {
  std::string padded = name;
  padded.resize(kNameLength, ' ');
  record.replace(offset, kNameLength, padded);
  return record;
}

// An init sound that differs from the other sounds only in its name.
Bytes SoundOf(int variant, int n) { return Named(InitSound(), kNameOffset, Label(variant, n)); }
Bytes MultiOf(int variant, int n) { return Named(InitMultiRecord(), kMultiNameOffset, Label(variant, n)); }

// The number in each name is b * kSoundsPerBank + n, so every sound in every bank gets a distinct
// name: bank 1, slot 2 is named with kSoundsPerBank + 2.
SoundBanks BanksOf(int variant) {
  SoundBanks banks;
  for (int b = 0; b < kBankCount; ++b) {
    for (int n = 0; n < kSoundsPerBank; ++n) banks[b][n] = SoundOf(variant, b * kSoundsPerBank + n);
  }
  return banks;
}

MultiBank MultisOf(int variant) {
  MultiBank multis;
  for (int n = 0; n < kMultiCount; ++n) multis[n] = MultiOf(variant, n);
  return multis;
}

// Replaces both the sound banks and the multi bank; every other field of the workspace, settings
// included, is left as it was.
void Fill(Workspace& workspace, int variant) {
  workspace.sound_banks = BanksOf(variant);
  workspace.multi_bank = MultisOf(variant);
}

// The File menu's save commands, the file chosen in their dialog.
class FileCommandSaver : public Saver {
 public:
  // commands_ is declared last among the members, so the workspace, dialogs, cable and observer it
  // is given already exist when it is built. Both of its port arguments are the cable's one
  // ProgramIn.
  FileCommandSaver(const fs::path& file, bool (FileCommands::*command)(), MessageSink& messages)
      : file_(file), command_(command), commands_(workspace_, dialogs_, cable_.ProgramIn(), cable_.ProgramIn(),
                                                  observer_, messages) {}
  // The dialog's answer is set again before every command, so each save is aimed at the one chosen
  // file; the command's own return value is the save's result.
  bool Save(int variant) override {
    Fill(workspace_, variant);
    dialogs_.answers = {file_};
    return (commands_.*command_)();
  }

 private:
  fs::path file_;
  bool (FileCommands::*command_)();
  Workspace workspace_;
  test::ScriptedDialogs dialogs_;
  VirtualCable cable_{"crash"};
  WorkspaceObserver observer_;
  FileCommands commands_;
};

// Six templates, each dump filled with the byte variant + n. Variant 1's template n has the same
// fill as variant 0's template n + 1, so it is the names that make the variants differ template by
// template.
TemplateList WaveTemplatesOf(int variant) {
  TemplateList list(kWaveDumpLength);
  for (int n = 0; n < 6; ++n) list.Add(Label(variant, n), Bytes(kWaveDumpLength, static_cast<char>(variant + n)));
  return list;
}

// The Wave Editor writes its template lists (and its wave files) whole.
SaveKind WaveTemplatesKind() {
  // Written with WriteFileAtomically, the same call the Wave Editor's whole-file writes use.
  return {"wave-templates", {"waves.zvt"},
          [](const fs::path& folder, MessageSink&) {
            return Plain([folder](int variant) {
              return WriteFileAtomically(folder / "waves.zvt", WaveTemplatesOf(variant).FileImage());
            });
          },
          [](const fs::path& folder, const std::vector<int>& variants) {
            // The check parses the file with TakeFile and compares the count, then each name and
            // dump in order. With one target, variants[0] is the only variant it is given.
            const std::optional<Bytes> contents = ReadWholeFile(folder / "waves.zvt");
            if (!contents) return false;
            TemplateList read(kWaveDumpLength);
            read.TakeFile(*contents);
            const TemplateList expected = WaveTemplatesOf(variants[0]);
            if (read.Count() != expected.Count()) return false;
            for (int n = 0; n < read.Count(); ++n) {
              if (read.Name(n) != expected.Name(n) || read.Dump(n) != expected.Dump(n)) return false;
            }
            return true;
          }};
}

// A one-file kind saved through a File menu command. Its check fails when the file cannot be read
// and otherwise hands the contents and variants[0] to holds.
SaveKind FileCommandKind(const std::string& name, const std::string& file, bool (FileCommands::*command)(),
                         std::function<bool(const Bytes&, int)> holds) {
  return {name, {file},
          [file, command](const fs::path& folder, MessageSink& messages) -> std::unique_ptr<Saver> {
            return std::make_unique<FileCommandSaver>(folder / file, command, messages);
          },
          [file, holds](const fs::path& folder, const std::vector<int>& variants) {
            const std::optional<Bytes> contents = ReadWholeFile(folder / file);
            return contents && holds(*contents, variants[0]);
          }};
}

// Sound bank 0 gets 40 named sounds and multi bank 1 gets 9 multis. The two variants are separate,
// so the check can expect each file at its own variant after a kill.
PhantomBanks PhantomsOf(int sounds_variant, int multis_variant) {
  PhantomBanks banks;
  banks.sounds[0].name = "Phantom " + Label(sounds_variant, 1);
  for (int n = 0; n < 40; ++n) banks.sounds[0].entries[n] = SoundOf(sounds_variant, n);
  banks.multis[1].name = "Phantom " + Label(multis_variant, 2);
  for (int n = 0; n < 9; ++n) banks.multis[1].entries[n] = MultiOf(multis_variant, n);
  return banks;
}

// One PhantomBankFiles is kept across all saves, as the program keeps it across a session.
class PhantomSaver : public Saver {
 public:
  explicit PhantomSaver(const fs::path& folder) : folder_(folder) {}
  // Both banks are saved at the same variant. Only a kill between the two file writes leaves them
  // at different ones.
  bool Save(int variant) override { return files_.Save(folder_, PhantomsOf(variant, variant)); }

 private:
  fs::path folder_;
  PhantomBankFiles files_;
};

// Compares only a bank's name and entries.
bool SamePhantomBank(const PhantomBank& a, const PhantomBank& b) { return a.name == b.name && a.entries == b.entries; }

// All four fields differ between the variants; the check compares exactly these four.
Settings SettingsOf(int variant) {
  Settings settings;
  settings.device_id = variant == 0 ? 3 : 17;
  settings.midi_in_port = variant == 0 ? 1 : 4;
  settings.midi_out_port = variant == 0 ? 2 : 5;
  settings.export_path_1 = variant == 0 ? "/old/names.txt" : "/new/names.txt";
  return settings;
}

std::vector<Bytes> PatternsOf(int variant) {
  std::vector<Bytes> records;
  for (int n = 0; n < 12; ++n) records.push_back(MakePatternTemplate(Label(variant, n), InitSound()));
  return records;
}

// Only left and width depend on the variant, and only those two are compared by the check.
WindowPlaces PlacesOf(int variant) {
  WindowPlaces places;
  for (const char* id : {"osc-1", "mixer", "phantom-banks"}) places[id] = {10 + variant, 20, 300 + variant, 200};
  return places;
}

// Eight user waves and eight user wavetables, every byte 1 for variant 0 and 2 for variant 1.
WaveStores WavesOf(int variant) {
  WaveStores stores;
  for (int n = 0; n < 8; ++n) stores.Wave(kFirstUserWave + n) = Bytes(kWaveDumpLength, static_cast<char>(1 + variant));
  for (int n = 0; n < 8; ++n) {
    stores.Table(kFirstUserWavetable + n) = Bytes(kWavetableDumpLength, static_cast<char>(1 + variant));
  }
  return stores;
}

// Starts from a fresh instrument's saved memory and replaces only its banks, which are all the
// check compares.
SimInstrument::Memory SimMemoryOf(int variant) {
  SimInstrument::Memory memory = SimInstrument().SavedMemory();
  memory.banks = BanksOf(variant);
  return memory;
}

std::vector<SaveKind> MakeKinds() {
  std::vector<SaveKind> kinds;

  // The working banks, as the shutdown writes them.
  kinds.push_back({"working-banks", {kWorkingSoundFile, kWorkingMultiFile},
                   [](const fs::path& folder, MessageSink&) {
                     // The workspace lives in a shared_ptr so the copyable std::function can hold
                     // it; data_dir is set once and every save writes into that folder.
                     auto workspace = std::make_shared<Workspace>();
                     workspace->data_dir = folder;
                     return Plain([workspace](int variant) {
                       Fill(*workspace, variant);
                       return WriteWorkingBanks(*workspace);
                     });
                   },
                   [](const fs::path& folder, const std::vector<int>& variants) {
                     // The sound file is checked at variants[0] and the multi file at variants[1],
                     // in the same order as the targets listed above.
                     Workspace read;
                     read.data_dir = folder;
                     ReadWorkingBanks(read);
                     return read.sound_banks == BanksOf(variants[0]) && read.multi_bank == MultisOf(variants[1]);
                   }});

  kinds.push_back(FileCommandKind("sound-banks", "banks.zsb", &FileCommands::SaveSoundBanks,
                                  [](const Bytes& contents, int variant) {
                                    // A file that does not parse as sound banks fails the check
                                    // before anything is installed.
                                    const std::optional<Bytes> banks = SoundBanksFromFile(contents);
                                    if (!banks) return false;
                                    SoundBanks read;
                                    InstallSoundBanks(BankImageFromFile(*banks), read);
                                    return read == BanksOf(variant);
                                  }));
  kinds.push_back(FileCommandKind("multi-bank", "multis.zmb", &FileCommands::SaveMultiBank,
                                  [](const Bytes& contents, int variant) {
                                    const std::optional<Bytes> multis = MultiBankFromFile(contents);
                                    if (!multis) return false;
                                    MultiBank read;
                                    InstallMultiBank(*multis, read);
                                    return read == MultisOf(variant);
                                  }));
  kinds.push_back(FileCommandKind("single-sound", "one.zss", &FileCommands::SaveSingleSound,
                                  [](const Bytes& contents, int variant) {
                                    // The single-sound command saves the first sound,
                                    // SoundOf(variant, 0).
                                    return RecordFromSingleFile(contents) == SoundOf(variant, 0);
                                  }));

  // A sound library, as the Phantom Banks window and Genetics save one.
  kinds.push_back({"library", {"sounds.zsl"},
                   [](const fs::path& folder, MessageSink&) {
                     return Plain([folder](int variant) {
                       std::vector<Bytes> slots;
                       for (int n = 0; n < 64; ++n) slots.push_back(SoundOf(variant, n));
                       // The library's contents come from PrepareLibrarySave and are written
                       // whole, as its windows save them.
                       return WriteFileAtomically(folder / "sounds.zsl",
                                                  PrepareLibrarySave(RecordKind::kSound, slots).contents);
                     });
                   },
                   [](const fs::path& folder, const std::vector<int>& variants) {
                     const std::optional<Bytes> contents = ReadWholeFile(folder / "sounds.zsl");
                     if (!contents) return false;
                     // The slots are sized for a whole phantom bank, but exactly 64 must come
                     // back, the number written.
                     std::vector<Bytes> slots(kPhantomSoundSlots);
                     if (ReadLibrary(*contents, slots) != 64) return false;
                     for (int n = 0; n < 64; ++n) {
                       if (slots[n] != SoundOf(variants[0], n)) return false;
                     }
                     return true;
                   }});

  kinds.push_back({"configuration", {ConfigFile::kFileName},
                   [](const fs::path& folder, MessageSink&) {
                     // One ConfigFile object serves every save, as the program keeps one.
                     auto config = std::make_shared<ConfigFile>();
                     return Plain([config, folder](int variant) {
                       return config->Save(folder / ConfigFile::kFileName, SettingsOf(variant));
                     });
                   },
                   [](const fs::path& folder, const std::vector<int>& variants) {
                     Settings read;
                     // Load's result is not used; the check is made through the four fields alone.
                     ConfigFile().Load(folder / ConfigFile::kFileName, read);
                     const Settings expected = SettingsOf(variants[0]);
                     return read.device_id == expected.device_id && read.midi_in_port == expected.midi_in_port &&
                            read.midi_out_port == expected.midi_out_port &&
                            read.export_path_1 == expected.export_path_1;
                   }});

  kinds.push_back({"wave-cache", {kWaveCacheFile},
                   [](const fs::path& folder, MessageSink&) {
                     // Both cache kinds build the same WavesOf contents but write only their own
                     // cache file.
                     return Plain([folder](int variant) { return WavesOf(variant).WriteWaveCache(folder); });
                   },
                   [](const fs::path& folder, const std::vector<int>& variants) {
                     WaveStores read;
                     // ReadCaches reads whatever caches are present; only the wave cache image is
                     // compared here.
                     read.ReadCaches(folder);
                     return read.WaveCacheImage() == WavesOf(variants[0]).WaveCacheImage();
                   }});
  kinds.push_back({"wavetable-cache", {kWavetableCacheFile},
                   [](const fs::path& folder, MessageSink&) {
                     return Plain([folder](int variant) { return WavesOf(variant).WriteTableCache(folder); });
                   },
                   [](const fs::path& folder, const std::vector<int>& variants) {
                     WaveStores read;
                     // Only the wavetable cache image is compared, although ReadCaches may also
                     // read a wave cache.
                     read.ReadCaches(folder);
                     return read.TableCacheImage() == WavesOf(variants[0]).TableCacheImage();
                   }});

  // Two banks changed in a session, written together at exit.
  kinds.push_back({"phantom-banks",
                   {PhantomBankFile({}, RecordKind::kSound, 0), PhantomBankFile({}, RecordKind::kMulti, 1)},
                   [](const fs::path& folder, MessageSink&) -> std::unique_ptr<Saver> {
                     // The phantom folder must exist before the first save; any error creating it
                     // is discarded here.
                     std::error_code ignored;
                     fs::create_directories(folder / kPhantomFolder, ignored);
                     return std::make_unique<PhantomSaver>(folder);
                   },
                   [](const fs::path& folder, const std::vector<int>& variants) {
                     PhantomBanks read;
                     // A true result from Load is taken as failure here, and the check returns
                     // false.
                     if (PhantomBankFiles().Load(folder, read)) return false;
                     const PhantomBanks expected = PhantomsOf(variants[0], variants[1]);
                     return SamePhantomBank(read.sounds[0], expected.sounds[0]) &&
                            SamePhantomBank(read.multis[1], expected.multis[1]);
                   }});

  kinds.push_back({"pattern-templates", {"arpeggios.zpt"},
                   [](const fs::path& folder, MessageSink&) {
                     return Plain([folder](int variant) {
                       // Twelve templates per save, each named by its variant.
                       return WritePatternTemplates(folder / "arpeggios.zpt", PatternsOf(variant));
                     });
                   },
                   [](const fs::path& folder, const std::vector<int>& variants) {
                     return ReadPatternTemplates(folder / "arpeggios.zpt") == PatternsOf(variants[0]);
                   }});

  kinds.push_back(WaveTemplatesKind());

  kinds.push_back({"window-places", {kWindowPlacesFile},
                   [](const fs::path& folder, MessageSink&) {
                     return Plain([folder](int variant) {
                       return WriteWindowPlaces(folder / kWindowPlacesFile, PlacesOf(variant));
                     });
                   },
                   [](const fs::path& folder, const std::vector<int>& variants) {
                     // Compares the number of places, then, for each expected id, that it is
                     // present with the expected left and width.
                     const WindowPlaces read = ReadWindowPlaces(folder / kWindowPlacesFile);
                     const WindowPlaces expected = PlacesOf(variants[0]);
                     if (read.size() != expected.size()) return false;
                     for (const auto& [id, place] : expected) {
                       const auto found = read.find(id);
                       if (found == read.end() || found->second.left != place.left ||
                           found->second.width != place.width) {
                         return false;
                       }
                     }
                     return true;
                   }});

  kinds.push_back({"sim-memory", {kSimMemoryFile},
                   [](const fs::path& folder, MessageSink&) {
                     // One instrument is kept across saves; each save restores the variant's
                     // memory into it, then writes it.
                     auto instrument = std::make_shared<SimInstrument>();
                     return Plain([instrument, folder](int variant) {
                       instrument->Restore(SimMemoryOf(variant));
                       return WriteSimMemory(folder / kSimMemoryFile, *instrument);
                     });
                   },
                   [](const fs::path& folder, const std::vector<int>& variants) {
                     SimInstrument read;
                     // The file must read as kLoaded, and then only its banks are compared.
                     if (ReadSimMemory(folder / kSimMemoryFile, read).result != SimMemoryRead::kLoaded) return false;
                     return read.SavedMemory().banks == SimMemoryOf(variants[0]).banks;
                   }});

  // The Patch View's export to its stored path; other programs read the file.
  kinds.push_back({"patch-names", {"names.txt"},
                   [](const fs::path& folder, MessageSink& messages) {
                     // Keeps together the state the export needs between saves; the shared_ptr
                     // lets the copyable std::function hold it. This kind has no check, since only
                     // other programs read names.txt.
                     struct Export {
                       Workspace workspace;
                       test::ScriptedDialogs dialogs;
                       VirtualCable cable{"crash"};
                     };
                     auto state = std::make_shared<Export>();
                     // The sink is captured by reference, so it must outlive the saver; in the
                     // driver both live in main.
                     return Plain([state, folder, &messages](int variant) {
                       Fill(state->workspace, variant);
                       // The stored export path is set before every export, so it always points at
                       // this folder's names.txt.
                       ExportPath(state->workspace.settings, PatchNameFormat::kCubase) =
                           (folder / "names.txt").string();
                       // The export's own result is not used: a save counts as done only when
                       // names.txt exists and holds exactly the Cubase script for the current
                       // banks.
                       ExportPatchNames(PatchNameFormat::kCubase, true, state->workspace, state->dialogs,
                                        state->cable.ProgramIn(), state->cable.ProgramIn(), messages);
                       return FileLength(folder / "names.txt").has_value() &&
                              ReadWholeFile(folder / "names.txt") ==
                                  CubaseScript(state->workspace.sound_banks, state->workspace.multi_bank);
                     });
                   },
                   {}});
  return kinds;
}

}  // namespace

// The list is built once, on the first call, by a function-local static whose start-up C++ makes
// thread-safe. It lasts until the program ends, so the pointers FindSaveKind returns stay valid.
const std::vector<SaveKind>& SaveKinds() {
  static const std::vector<SaveKind> kinds = MakeKinds();
  return kinds;
}

// A linear search by name; the first match is returned, and nullptr for an unknown name, which the
// driver answers with its usage line.
const SaveKind* FindSaveKind(const std::string& name) {
  for (const SaveKind& kind : SaveKinds()) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

}  // namespace vexlo::crash
