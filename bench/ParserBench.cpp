// Parser throughput in MB/s over a few MB of real Delphi text: the units of the folder named by
// TARNWICK_BENCH_PASCAL (default: the Free Pascal package sources, when installed), read at start;
// units the parser refuses are left out. Without such a folder these benchmarks are skipped.
//
// Each benchmark also reports the heap it used, counted by the operator new of this program:
//   alloc_bytes_per_byte  bytes allocated per byte of source (all of them, freed or not);
//   allocs_per_kb         allocations per KB of source;
//   kept_bytes_per_byte   bytes still allocated per byte of source while the parsed units are kept
//                         (the usable size of each block, without the allocator's own overhead).
// The Section benchmark parses a unit whose one section holds N constants and fits the growth.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <unistd.h>
#include <string>
#include <vector>

#include "core/CoreLibrary.h"
#include "delphi/CompilationUnit.h"
#include "delphi/SourceFile.h"
#include "parser/DelphiParser.h"

// ---- allocation counting (this program only)

namespace {
std::atomic<std::size_t> gAllocations{0};
std::atomic<std::size_t> gAllocatedBytes{0};
std::atomic<std::size_t> gLiveBytes{0};

void* CountedAllocate(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  const std::size_t usable = malloc_usable_size(block);
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  gAllocatedBytes.fetch_add(usable, std::memory_order_relaxed);
  gLiveBytes.fetch_add(usable, std::memory_order_relaxed);
  return block;
}

void CountedFree(void* block) noexcept {
  if (block == nullptr) return;
  gLiveBytes.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
  std::free(block);
}
}  // namespace

void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return CountedAllocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return CountedAllocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* block) noexcept { CountedFree(block); }
void operator delete[](void* block) noexcept { CountedFree(block); }
void operator delete(void* block, std::size_t) noexcept { CountedFree(block); }
void operator delete[](void* block, std::size_t) noexcept { CountedFree(block); }

namespace {

namespace fs = std::filesystem;
using namespace tw;

constexpr std::uintmax_t kWantedBytes = 4u << 20;

// The library, the tables and the current-file stack, set up once for the whole program.
class TParserSetUp {
 public:
  TParserSetUp() {
    library_ = std::make_unique<core::TCoreLibrary>();
    delphi::TDelphiSourceFile::Initialize();
    parser::TDelphiParser::LoadTables(TW_PARSER_TABLES_DIR);
  }
  ~TParserSetUp() {
    parser::TDelphiParser::FreeTables();
    delphi::TDelphiSourceFile::Finalize();
  }

 private:
  std::unique_ptr<core::TCoreLibrary> library_;
};

void SetUpOnce() { static TParserSetUp setUp; }

// A scratch folder for written copies and generated units, on a memory file system when there is one;
// removed at the end of the program.
class TScratchFolder {
 public:
  TScratchFolder() {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    path_ = base / ("tarnwick-parser-bench-" + std::to_string(::getpid()));
    fs::create_directories(path_);
  }
  ~TScratchFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& Scratch() {
  static const TScratchFolder folder;
  return folder.Path();
}

std::unique_ptr<delphi::TDelphiCompilationUnit> Parse(const fs::path& file) {
  return parser::TDelphiParser::ParseFile(file.string());
}

void WriteBack(delphi::TDelphiCompilationUnit& unit, const fs::path& copy) {
  delphi::TCurrentSourceFile current(unit);
  unit.OpenOutputAs(copy.string());
  unit.WriteSource();
  unit.CloseOutput();
}

struct TCorpus {
  std::vector<fs::path> Files;
  std::uintmax_t Bytes = 0;
};

// The units that parse, in name order, up to kWantedBytes.
const TCorpus& Corpus() {
  static const TCorpus corpus = [] {
    SetUpOnce();
    TCorpus result;
    const char* env = std::getenv("TARNWICK_BENCH_PASCAL");
    const fs::path folder = env != nullptr ? env : "/usr/share/fpcsrc/3.2.2/packages";
    std::vector<fs::path> files;
    std::error_code error;
    if (fs::is_directory(folder, error)) {
      for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".pas" || ext == ".pp")) files.push_back(entry.path());
      }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      if (result.Bytes >= kWantedBytes) break;
      if (Parse(file) == nullptr) continue;
      result.Bytes += fs::file_size(file);
      result.Files.push_back(file);
    }
    return result;
  }();
  return corpus;
}

// The allocation counters over a stretch of a benchmark.
class TAllocationCount {
 public:
  TAllocationCount() : allocations_(gAllocations.load()), bytes_(gAllocatedBytes.load()) {}
  void Report(benchmark::State& state, double sourceBytes) const {
    const double allocations = static_cast<double>(gAllocations.load() - allocations_);
    const double bytes = static_cast<double>(gAllocatedBytes.load() - bytes_);
    const double total = sourceBytes * static_cast<double>(state.iterations());
    state.counters["alloc_bytes_per_byte"] = bytes / total;
    state.counters["allocs_per_kb"] = allocations * 1024.0 / total;
  }

 private:
  std::size_t allocations_;
  std::size_t bytes_;
};

bool SkipWithoutCorpus(benchmark::State& state) {
  if (!Corpus().Files.empty()) return false;
  state.SkipWithError("no Delphi units found: set TARNWICK_BENCH_PASCAL to a folder of units");
  return true;
}

// Parse only: each unit parsed (its text read, scanned, its tree built and documented) and freed.
void BM_Parse(benchmark::State& state) {
  if (SkipWithoutCorpus(state)) return;
  const TAllocationCount count;
  for (auto _ : state) {
    for (const fs::path& file : Corpus().Files) {
      std::unique_ptr<delphi::TDelphiCompilationUnit> unit = Parse(file);
      benchmark::DoNotOptimize(unit.get());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Corpus().Bytes));
  count.Report(state, static_cast<double>(Corpus().Bytes));
  state.counters["files"] = static_cast<double>(Corpus().Files.size());
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

// Parse and write back: each unit parsed and written to a copy through the safe replacing file.
void BM_ParseAndWrite(benchmark::State& state) {
  if (SkipWithoutCorpus(state)) return;
  const fs::path copy = Scratch() / "written.pas";
  const TAllocationCount count;
  for (auto _ : state) {
    for (const fs::path& file : Corpus().Files) {
      std::unique_ptr<delphi::TDelphiCompilationUnit> unit = Parse(file);
      WriteBack(*unit, copy);
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Corpus().Bytes));
  count.Report(state, static_cast<double>(Corpus().Bytes));
}
BENCHMARK(BM_ParseAndWrite)->Unit(benchmark::kMillisecond);

// Every unit parsed and kept: the heap the trees hold per byte of source.
void BM_ParseAndKeep(benchmark::State& state) {
  if (SkipWithoutCorpus(state)) return;
  double kept = 0;
  for (auto _ : state) {
    const std::size_t before = gLiveBytes.load();
    std::vector<std::unique_ptr<delphi::TDelphiCompilationUnit>> units;
    units.reserve(Corpus().Files.size());
    for (const fs::path& file : Corpus().Files) units.push_back(Parse(file));
    kept = static_cast<double>(gLiveBytes.load() - before);
    state.PauseTiming();
    units.clear();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Corpus().Bytes));
  state.counters["kept_bytes_per_byte"] = kept / static_cast<double>(Corpus().Bytes);
}
BENCHMARK(BM_ParseAndKeep)->Unit(benchmark::kMillisecond);

// A unit whose interface holds one section of N constants, as a file in the scratch folder.
fs::path SectionUnit(int64_t count) {
  const fs::path file = Scratch() / ("Section" + std::to_string(count) + ".pas");
  if (!fs::exists(file)) {
    std::ofstream out(file, std::ios::binary);
    out << "unit Section;\n\ninterface\n\nconst\n";
    for (int64_t i = 0; i < count; ++i) out << "  C" << i << " = " << i << "; { constant " << i << " }\n";
    out << "\nimplementation\n\nend.\n";
  }
  return file;
}

// Growth with the number of declarations of one section: linear when the time per item stays flat.
void BM_Section(benchmark::State& state) {
  SetUpOnce();
  const fs::path file = SectionUnit(state.range(0));
  const auto bytes = static_cast<int64_t>(fs::file_size(file));
  for (auto _ : state) {
    std::unique_ptr<delphi::TDelphiCompilationUnit> unit = Parse(file);
    if (unit == nullptr) {
      state.SkipWithError("the generated unit did not parse");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Section)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
