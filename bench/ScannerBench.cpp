// Scanner throughput in MB/s over a few MB of real Delphi text: the Pascal files of the folder named
// by TARNWICK_BENCH_PASCAL (default: the Free Pascal run-time library sources, when installed), read
// at start; without them, a generated unit. Files the scanner refuses are left out.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/CoreLibrary.h"
#include "delphi/SourceFile.h"
#include "parser/DelphiLexTable.h"
#include "parser/DelphiTokenStream.h"
#include "parser/DelphiTokenizer.h"
#include "platform/text/LineBreaks.h"

namespace {

namespace fs = std::filesystem;
using namespace tw;

constexpr std::size_t kWantedBytes = 8u << 20;

std::size_t CountTokens(const std::string& text) {
  parser::TDelphiParserConsumer consumer(text);
  parser::TDelphiTokenizer tokenizer(consumer);
  std::size_t count = 0;
  while (tokenizer.Next().Token != parser::token::Eof) ++count;
  return count;
}

std::string GeneratedUnit() {
  std::string unit = "unit Generated;\n\ninterface\n\nuses SysUtils, Classes;\n\ntype\n";
  for (int i = 0; i < 20000; ++i) {
    const std::string n = std::to_string(i);
    unit += "  TItem" + n + " = class(TObject)\n  private\n    FValue: Integer; { value " + n +
            " }\n  public\n    property Value: Integer read FValue write FValue;\n  end;\n\n";
    unit += "const C" + n + " = 'text ''" + n + "'''#13#10; // line comment\n{$IFDEF DEBUG} X := 1; {$ENDIF}\n";
  }
  return unit + "\nimplementation\n\nend.\n";
}

// The texts scanned, with line feeds only, as a source file keeps them.
const std::vector<std::string>& Corpus() {
  static const std::vector<std::string> corpus = [] {
    std::vector<std::string> texts;
    const char* env = std::getenv("TARNWICK_BENCH_PASCAL");
    const fs::path folder = env != nullptr ? env : "/usr/share/fpcsrc/3.2.2/rtl";
    std::vector<fs::path> files;
    std::error_code error;
    if (fs::is_directory(folder, error)) {
      for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".pas" || ext == ".pp" || ext == ".inc")) files.push_back(entry.path());
      }
    }
    std::sort(files.begin(), files.end());
    std::size_t total = 0;
    for (const fs::path& file : files) {
      if (total >= kWantedBytes) break;
      std::ifstream in(file, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      std::string text = plat::NormalizeLineBreaks(bytes.str());
      try {
        CountTokens(text);
      } catch (const std::exception&) {
        continue;
      }
      total += text.size();
      texts.push_back(std::move(text));
    }
    if (texts.empty()) texts.push_back(GeneratedUnit());
    return texts;
  }();
  return corpus;
}

std::size_t CorpusBytes() {
  std::size_t total = 0;
  for (const std::string& text : Corpus()) total += text.size();
  return total;
}

class ScannerFixture : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    library_ = std::make_unique<core::TCoreLibrary>();
    parser::TDelphiLexTable::Load(TW_PARSER_TABLES_DIR);
  }
  void TearDown(const benchmark::State&) override {
    parser::TDelphiLexTable::Free();
    library_.reset();
  }

 private:
  std::unique_ptr<core::TCoreLibrary> library_;
};

// The tokenizer alone: tokens with their positions, skipped directives logged and dropped.
BENCHMARK_F(ScannerFixture, Tokenizer)(benchmark::State& state) {
  std::size_t tokens = 0;
  for (auto _ : state) {
    for (const std::string& text : Corpus()) tokens += CountTokens(text);
  }
  benchmark::DoNotOptimize(tokens);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * CorpusBytes()));
  state.counters["files"] = static_cast<double>(Corpus().size());
}

// Source tokens with their leading whitespace, as the parser receives them.
BENCHMARK_F(ScannerFixture, TokenStream)(benchmark::State& state) {
  delphi::TDelphiSourceFile::Initialize();
  std::vector<std::unique_ptr<delphi::TDelphiSourceFile>> files;
  for (const std::string& text : Corpus()) {
    files.push_back(std::make_unique<delphi::TDelphiSourceFile>());
    files.back()->LoadFromText(text);
  }
  std::size_t tokens = 0;
  for (auto _ : state) {
    for (const auto& file : files) {
      parser::TDelphiTokenStream stream(*file);
      while (std::unique_ptr<delphi::TDelphiSourceToken> token = stream.NextToken()) ++tokens;
    }
  }
  benchmark::DoNotOptimize(tokens);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * CorpusBytes()));
  files.clear();
  delphi::TDelphiSourceFile::Finalize();
}

// Comment openers that are never closed, N bytes of them inside an asm block and inside a skipped
// conditional block: the time per byte stays flat when the scan is linear.
std::string UnclosedOpeners(int64_t bytes, const std::string& opener) {
  std::string text;
  text.reserve(static_cast<std::size_t>(bytes) + 16);
  while (static_cast<int64_t>(text.size()) < bytes) text += opener;
  return text;
}

void ScanOpeners(benchmark::State& state, const std::string& prefix, const std::string& opener) {
  const core::TCoreLibrary library;
  parser::TDelphiLexTable::Load(TW_PARSER_TABLES_DIR);
  const std::string text = prefix + UnclosedOpeners(state.range(0), opener);
  std::size_t tokens = 0;
  for (auto _ : state) tokens += CountTokens(text);
  benchmark::DoNotOptimize(tokens);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetComplexityN(state.range(0));
  parser::TDelphiLexTable::Free();
}

void BM_UnclosedBracesInAsm(benchmark::State& state) { ScanOpeners(state, "asm ", "{ "); }
void BM_UnclosedParenStarsInAsm(benchmark::State& state) { ScanOpeners(state, "asm ", "(*"); }
void BM_UnclosedBracesInSkippedBlock(benchmark::State& state) { ScanOpeners(state, "{$IFDEF X} ", "{ "); }
BENCHMARK(BM_UnclosedBracesInAsm)->Range(10'000, 1'000'000)->RangeMultiplier(10)->Complexity();
BENCHMARK(BM_UnclosedParenStarsInAsm)->Range(10'000, 1'000'000)->RangeMultiplier(10)->Complexity();
BENCHMARK(BM_UnclosedBracesInSkippedBlock)->Range(10'000, 1'000'000)->RangeMultiplier(10)->Complexity();

}  // namespace
