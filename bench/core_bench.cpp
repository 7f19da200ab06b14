#include <benchmark/benchmark.h>

#include "core/parameter_table.h"

namespace vexlo {
namespace {

void BM_BuildTables(benchmark::State& state) {
  ParameterTable table;
  for (auto _ : state) {
    table.BuildTables();
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_BuildTables);

// Every value of every parameter's range, as the status line asks after each edit.
void BM_ValueText(benchmark::State& state) {
  const ParameterTable table;
  std::int64_t texts = 0;
  for (auto _ : state) {
    for (int p = 0; p < ParameterTable::kParameterCount; ++p) {
      for (int v = table.ParameterMin(p); v <= table.ParameterMax(p); ++v) {
        benchmark::DoNotOptimize(table.ValueText(p, v));
        ++texts;
      }
    }
  }
  state.SetItemsProcessed(texts);
}
BENCHMARK(BM_ValueText);

}  // namespace
}  // namespace vexlo
