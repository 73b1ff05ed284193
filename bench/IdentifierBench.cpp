// Identifier making over model names, as a forward-engineering pass does for every item.

#include <benchmark/benchmark.h>

#include "core/CoreLibrary.h"
#include "core/DelphiUtilities.h"

static void BM_MakeIdentifier(benchmark::State& state) {
  tw::core::TCoreLibrary library;
  const std::string name = " Kunden-Bestellung f\xFCr Gr\xF6\xDF" "e 2";
  for (auto _ : state) {
    benchmark::DoNotOptimize(tw::core::theDelphiUtilities->MakeIdentifier(name, true, true));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(name.size()));
}
BENCHMARK(BM_MakeIdentifier);
