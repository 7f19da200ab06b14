#include "fuzz_check.h"
#include "fuzz_input.h"
#include "fuzz_targets.h"
#include "waves/wave_codec.h"
#include "waves/wave_files.h"
#include "waves/wave_store.h"
#include "waves/wave_templates.h"

namespace vexlo::fuzz {

namespace {

// What the wave editor reads from the stores once a file is in: every wave's
// samples, every wavetable's steps and the waves they name.
void ShowStores(const WaveStores& stores) {
  for (int slot = 0; slot < kRomWaveCount + kUserWaveCount; ++slot) ReadWaveSamples(stores.Wave(WaveOfCacheSlot(slot)));
  for (int table = 0; table < kWavetableCount; ++table) {
    TableSteps steps;
    if (!ReadTableSteps(stores.Table(table), steps)) continue;
    for (const int step : steps) {
      if (IsStoredWave(step)) WaveLabel(step);
    }
  }
}

// The caches in the data folder, read at start-up.
void ReadCache(bool tables, std::string_view contents) {
  const char* name = tables ? kWavetableCacheFile : kWaveCacheFile;
  const std::filesystem::path folder = ScratchFolder();
  ScratchFile(name, contents);
  WaveStores stores;
  const Bytes blank = tables ? stores.TableCacheImage() : stores.WaveCacheImage();
  stores.ReadCaches(folder);
  // Whole or not at all: a cache of its length comes back byte for byte.
  const Bytes image = tables ? stores.TableCacheImage() : stores.WaveCacheImage();
  Require(image == (contents.size() == blank.size() ? Bytes(contents) : blank), "a cache is read whole or not at all");
  ShowStores(stores);
}

void TakeUserFile(bool tables, const Bytes& contents) {
  WaveStores stores;
  if (!(tables ? stores.TakeUserTables(contents) : stores.TakeUserWaves(contents))) return;
  Require((tables ? stores.UserTablesImage() : stores.UserWavesImage()) == contents, "user waves come back byte for byte");
  ShowStores(stores);
}

// A single wavetable file shown in the editor.
void ShowSingleTable(const Bytes& contents) {
  TableSteps steps;
  if (!ReadTableSteps(contents, steps)) return;
  for (const int step : steps) {
    if (IsStoredWave(step)) WaveLabel(step);
  }
}

// A template file listed in its grid, each template applied in turn.
void ReadTemplates(bool tables, const Bytes& contents) {
  TemplateList list(tables ? kWavetableDumpLength : kWaveDumpLength);
  list.TakeFile(contents);
  for (int i = 0; i < list.Count(); ++i) {
    list.Name(i);
    if (tables) {
      ShowSingleTable(list.Dump(i));
    } else {
      ReadWaveSamples(list.Dump(i));
    }
  }
  Require(list.FileImage() == contents.substr(0, list.Count() * list.RecordSize()), "templates come back byte for byte");
}

}  // namespace

void WaveFiles(std::string_view data) {
  FuzzInput in(data);
  const int choice = in.Choose(7);
  const Bytes contents = in.Rest();
  switch (choice) {
    case 0: ReadCache(false, contents); break;
    case 1: ReadCache(true, contents); break;
    case 2: TakeUserFile(false, contents); break;
    case 3: TakeUserFile(true, contents); break;
    case 4: ShowSingleTable(contents); break;
    case 5: ReadTemplates(false, contents); break;
    default: ReadTemplates(true, contents); break;
  }
}

}  // namespace vexlo::fuzz
