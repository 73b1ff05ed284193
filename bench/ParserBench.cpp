// Parser throughput in MB/s over a few MB of real Delphi text: the units of the folder named by
// TARNWICK_BENCH_PASCAL (default: the Free Pascal package sources, when installed), read at start;
// units the parser refuses are left out. Without such a folder these benchmarks are skipped.
//
// Each benchmark also reports the heap it used, counted by the operator new of this program (and the
// tree's own pool where it has one) in one extra pass after the timed ones:
//   alloc_bytes_per_byte  bytes allocated per byte of source (all of them, freed or not);
//   allocs_per_kb         allocations per KB of source;
//   kept_bytes_per_byte   bytes held per byte of source while the parsed units are kept: the usable
//                         size of each block plus the general allocator's 8 bytes per block.
// The Section benchmark parses a unit whose one section holds N constants and fits the growth.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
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

// Trees whose nodes come from a pool of their own are counted by the pool's figures.
#if __has_include("delphi/ItemPool.h")
#include "delphi/ItemPool.h"
#define TW_HAS_ITEM_POOL 1
#else
#define TW_HAS_ITEM_POOL 0
#endif

// ---- allocation counting (this program only), switched on for the passes that measure memory

namespace {
bool gCounting = false;
std::size_t gAllocations = 0;
std::size_t gAllocatedBytes = 0;
std::ptrdiff_t gLiveBytes = 0;
std::ptrdiff_t gLiveBlocks = 0;

void* CountedAllocate(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  if (gCounting) {
    const auto usable = static_cast<std::ptrdiff_t>(malloc_usable_size(block));
    ++gAllocations;
    gAllocatedBytes += static_cast<std::size_t>(usable);
    gLiveBytes += usable;
    ++gLiveBlocks;
  }
  return block;
}

void CountedFree(void* block) noexcept {
  if (block == nullptr) return;
  if (gCounting) {
    gLiveBytes -= static_cast<std::ptrdiff_t>(malloc_usable_size(block));
    --gLiveBlocks;
  }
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

// The heap used by a stretch of a benchmark: the general allocator's blocks (with the allocator's 8
// bytes of overhead per block for the bytes kept) and, where the tree has its own pool, the pool's
// blocks instead of the pool's chunks.
class TAllocationCount {
 public:
  TAllocationCount() {
    gCounting = true;
    allocations_ = gAllocations;
    bytes_ = gAllocatedBytes;
    liveBytes_ = gLiveBytes;
    liveBlocks_ = gLiveBlocks;
#if TW_HAS_ITEM_POOL
    pool_ = delphi::TDelphiItemPool::Statistics();
#endif
  }
  ~TAllocationCount() { gCounting = false; }

  double Allocations() const {
    double count = static_cast<double>(gAllocations - allocations_);
#if TW_HAS_ITEM_POOL
    const auto& now = delphi::TDelphiItemPool::Statistics();
    count += static_cast<double>(now.Allocations - pool_.Allocations);
    count -= static_cast<double>(now.Chunks - pool_.Chunks);
#endif
    return count;
  }
  double AllocatedBytes() const {
    double bytes = static_cast<double>(gAllocatedBytes - bytes_);
#if TW_HAS_ITEM_POOL
    const auto& now = delphi::TDelphiItemPool::Statistics();
    bytes += static_cast<double>(now.AllocatedBytes - pool_.AllocatedBytes);
    bytes -= static_cast<double>(now.ChunkBytes - pool_.ChunkBytes);
#endif
    return bytes;
  }
  double KeptBytes() const {
    double bytes = static_cast<double>(gLiveBytes - liveBytes_) + 8.0 * static_cast<double>(gLiveBlocks - liveBlocks_);
#if TW_HAS_ITEM_POOL
    const auto& now = delphi::TDelphiItemPool::Statistics();
    bytes += static_cast<double>(now.BytesInUse) - static_cast<double>(pool_.BytesInUse);
    bytes -= static_cast<double>(now.ChunkBytes - pool_.ChunkBytes) + 8.0 * static_cast<double>(now.Chunks - pool_.Chunks);
#endif
    return bytes;
  }

 private:
  std::size_t allocations_;
  std::size_t bytes_;
  std::ptrdiff_t liveBytes_;
  std::ptrdiff_t liveBlocks_;
#if TW_HAS_ITEM_POOL
  delphi::TDelphiItemPool::TStatistics pool_;
#endif
};

bool SkipWithoutCorpus(benchmark::State& state) {
  if (!Corpus().Files.empty()) return false;
  state.SkipWithError("no Delphi units found: set TARNWICK_BENCH_PASCAL to a folder of units");
  return true;
}

void ReportAllocations(benchmark::State& state, const TAllocationCount& count) {
  const auto bytes = static_cast<double>(Corpus().Bytes);
  state.counters["alloc_bytes_per_byte"] = count.AllocatedBytes() / bytes;
  state.counters["allocs_per_kb"] = count.Allocations() * 1024.0 / bytes;
}

// Parse only: each unit parsed (its text read, scanned, its tree built and documented) and freed.
void BM_Parse(benchmark::State& state) {
  if (SkipWithoutCorpus(state)) return;
  for (auto _ : state) {
    for (const fs::path& file : Corpus().Files) {
      std::unique_ptr<delphi::TDelphiCompilationUnit> unit = Parse(file);
      benchmark::DoNotOptimize(unit.get());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Corpus().Bytes));
  state.counters["files"] = static_cast<double>(Corpus().Files.size());
  const TAllocationCount count;
  for (const fs::path& file : Corpus().Files) Parse(file);
  ReportAllocations(state, count);
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

// Parse and write back: each unit parsed and written to a copy through the safe replacing file.
void BM_ParseAndWrite(benchmark::State& state) {
  if (SkipWithoutCorpus(state)) return;
  const fs::path copy = Scratch() / "written.pas";
  for (auto _ : state) {
    for (const fs::path& file : Corpus().Files) WriteBack(*Parse(file), copy);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Corpus().Bytes));
  const TAllocationCount count;
  for (const fs::path& file : Corpus().Files) WriteBack(*Parse(file), copy);
  ReportAllocations(state, count);
}
BENCHMARK(BM_ParseAndWrite)->Unit(benchmark::kMillisecond);

// Every unit parsed and kept: the heap the trees and their texts hold per byte of source.
void BM_ParseAndKeep(benchmark::State& state) {
  if (SkipWithoutCorpus(state)) return;
  std::vector<std::unique_ptr<delphi::TDelphiCompilationUnit>> units;
  units.reserve(Corpus().Files.size());
  for (auto _ : state) {
    for (const fs::path& file : Corpus().Files) units.push_back(Parse(file));
    state.PauseTiming();
    units.clear();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Corpus().Bytes));
  const TAllocationCount count;
  for (const fs::path& file : Corpus().Files) units.push_back(Parse(file));
  state.counters["kept_bytes_per_byte"] = count.KeptBytes() / static_cast<double>(Corpus().Bytes);
  units.clear();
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
