/*
 * Times two library steps on made-up data: breeding 64 kids from two parents, once per breed mode,
 * and building the Cubase script from full sound banks and a multi bank. Parent supplies in-range
 * records for both.
 */
#include <benchmark/benchmark.h>

#include "core/parameter_table.h"
#include "genetics/breeding.h"
#include "library/patch_names.h"

namespace vexlo {
namespace {

// Two different whole parents within their ranges.
Bytes Parent(int shift) {
  const ParameterTable table;
  Bytes sound(kRecordSize, '\0');
  for (int p = 0; p < kParameterCount; ++p) {
    const int span = table.ParameterMax(p) - table.ParameterMin(p) + 1;
    // The value stays within the parameter's range: with min 0, max 127 (span 128), p 10 and shift
    // 50, (70 + 50) % 128 = 120. Bytes past kParameterCount stay zero.
    sound[p] = static_cast<char>(table.ParameterMin(p) + (p * 7 + shift) % span);
  }
  return sound;
}

// One press of a breeding button: 64 kids with the window's exclusion marks.
void BM_Breed64Kids(benchmark::State& state) {
  const auto mode = static_cast<BreedMode>(state.range(0));
  const ParameterTable table;
  const ExclusionMarks marks(table);
  const Bytes mother = Parent(0), father = Parent(50);
  GeneticsRandom random;
  for (auto _ : state) {
    benchmark::DoNotOptimize(BreedKids(mode, mother, father, {true, &marks}, table, random));
  }
}
BENCHMARK(BM_Breed64Kids)->DenseRange(0, 3)->ArgName("mix_morph_mutate_random")->Unit(benchmark::kMicrosecond);

void BM_CubaseScript(benchmark::State& state) {
  SoundBanks banks;
  // Every slot of every bank holds the same record, Parent(1).
  for (auto& bank : banks) bank.fill(Parent(1));
  MultiBank multis;
  multis.fill(Parent(2));
  for (auto _ : state) benchmark::DoNotOptimize(CubaseScript(banks, multis));
}
BENCHMARK(BM_CubaseScript)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vexlo
