// The model reader on any bytes: it answers a model or a clear error, never a crash; a model it
// accepts saves to a text that reads back to the same model and saves to the same text again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/rosehost/HostModel.h"
#include "platform/rosehost/ModelFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tw::fuzz::StartCore();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tw::plat::rosehost;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string first;
  try {
    ComPtr<HostModel> model = ReadModel(input, "fuzz.json");
    first = WriteModel(*model);
  } catch (const HostError&) {
    return 0;
  }
  std::string second;
  try {
    second = WriteModel(*ReadModel(first, "saved.json"));
  } catch (const HostError& e) {
    std::fprintf(stderr, "a saved model does not load again: %s\n", e.what());
    std::abort();
  }
  if (second != first) tw::fuzz::Differs("model file", first, second);
  return 0;
}
