// The sound library over 100,000 distinct sounds: import, search as the
// list shows it, similar sounds, duplicates, and the listing a window shows
// while the library opens.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "library/db/library_import.h"
#include "library/db/library_listing.h"
#include "library/db/sound_library.h"
#include "library_data.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

constexpr int kSounds = 100000;

// A folder of the generated files and a library that holds them, made once
// for every benchmark of the run and removed at exit.
struct LibraryData {
  LibraryData() {
    std::string pattern = (fs::temp_directory_path() / "vexlo-library-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    WriteLibraryData(folder / "files", kSounds);
    library = std::make_unique<SoundLibrary>(folder / "full" / SoundLibrary::kFileName);
    const std::vector<fs::path> paths = {folder / "files"};
    ImportPaths(*library, paths);
    // A few favourites and ratings, as a user's library has them.
    std::vector<std::int64_t> ids;
    for (std::int64_t id = 1; id <= kSounds; id += 97) ids.push_back(id);
    library->SetFavourite(ids, true);
    library->SetRating(ids, 4);
    probe = library->Records(std::vector<std::int64_t>{kSounds / 2}).front();
  }
  ~LibraryData() {
    library.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  fs::path folder;
  std::unique_ptr<SoundLibrary> library;
  Bytes probe;
};

LibraryData& Data() {
  static LibraryData data;
  return data;
}

void BM_LibraryImport100k(benchmark::State& state) {
  LibraryData& data = Data();
  int run = 0;
  for (auto _ : state) {
    const fs::path file = data.folder / ("import-" + std::to_string(run++)) / SoundLibrary::kFileName;
    SoundLibrary library(file);
    const std::vector<fs::path> paths = {data.folder / "files"};
    const ImportReport report = ImportPaths(library, paths);
    if (report.total.new_sounds != kSounds) state.SkipWithError("not every sound was imported");
  }
  state.SetItemsProcessed(state.iterations() * kSounds);
}
BENCHMARK(BM_LibraryImport100k)->Unit(benchmark::kMillisecond)->Iterations(2);

// Key to rows: the words typed, the filters set, at most 1000 rows as the list takes them.
void BM_LibrarySearch100k(benchmark::State& state) {
  SoundLibrary& library = *Data().library;
  LibraryQuery query;
  switch (state.range(0)) {
    case 0: break;  // everything, by name
    case 1: query.text = "pad"; break;
    case 2: query.text = "warm pad 0412"; break;
    case 3: query.favourites_only = true; query.category = "Pad"; break;
    case 4: query.text = "zzz"; break;
  }
  std::size_t rows = 0;
  for (auto _ : state) rows = library.Search(query).size();
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LibrarySearch100k)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_LibrarySimilar100k(benchmark::State& state) {
  LibraryData& data = Data();
  for (auto _ : state) benchmark::DoNotOptimize(data.library->Similar(data.probe, 10));
}
BENCHMARK(BM_LibrarySimilar100k)->Unit(benchmark::kMillisecond);

// The first look after opening, with every record read from the file.
void BM_LibrarySimilarFirst100k(benchmark::State& state) {
  LibraryData& data = Data();
  for (auto _ : state) {
    SoundLibrary library(data.folder / "full" / SoundLibrary::kFileName);
    benchmark::DoNotOptimize(library.Similar(data.probe, 10));
  }
}
BENCHMARK(BM_LibrarySimilarFirst100k)->Unit(benchmark::kMillisecond);

void BM_LibraryDuplicates100k(benchmark::State& state) {
  SoundLibrary& library = *Data().library;
  for (auto _ : state) benchmark::DoNotOptimize(library.Duplicates());
}
BENCHMARK(BM_LibraryDuplicates100k)->Unit(benchmark::kMillisecond);

void BM_LibraryOpen100k(benchmark::State& state) {
  LibraryData& data = Data();
  for (auto _ : state) SoundLibrary library(data.folder / "full" / SoundLibrary::kFileName);
}
BENCHMARK(BM_LibraryOpen100k)->Unit(benchmark::kMillisecond);

// What a window lists while its library opens: the count and the first
// screenful (argument 0), and besides them the last page, where a scroll bar
// dragged to the end takes the view (1).
void BM_LibraryListing100k(benchmark::State& state) {
  LibraryData& data = Data();
  const bool to_the_end = state.range(0) == 1;
  state.SetLabel(to_the_end ? "and the last page" : "the first page");
  for (auto _ : state) {
    LibraryListing listing(data.folder / "full" / SoundLibrary::kFileName);
    if (to_the_end && listing.RowAt(listing.Count() - 1).id == 0) state.SkipWithError("the last row was not read");
  }
}
BENCHMARK(BM_LibraryListing100k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Opening and the first list, as a window that opens shows it: every sound
// found, none of their rows read yet.
void BM_LibraryOpenAndFind100k(benchmark::State& state) {
  LibraryData& data = Data();
  LibraryQuery every;
  every.limit = 1 << 30;
  std::size_t found = 0;
  for (auto _ : state) {
    SoundLibrary library(data.folder / "full" / SoundLibrary::kFileName);
    found = library.Find(every).positions.size();
  }
  if (found != kSounds) state.SkipWithError("not every sound was found");
}
BENCHMARK(BM_LibraryOpenAndFind100k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexlo
