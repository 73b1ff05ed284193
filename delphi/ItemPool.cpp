#include "delphi/ItemPool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TW_ITEM_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_ITEM_POOL 0
#endif
#endif
#ifndef TW_ITEM_POOL
#define TW_ITEM_POOL 1
#endif

namespace tw::delphi {

namespace {

constexpr std::size_t kGranule = 8;          // block sizes are multiples of this, and so aligned
constexpr std::size_t kSizeClasses = 32;     // pooled blocks: 8 to 256 bytes
constexpr std::size_t kChunkBytes = 64 * 1024;

struct TFreeBlock {
  TFreeBlock* Next;
};

// One thread's lists of free blocks and the chunk blocks are cut from.
struct TThreadPool {
  std::array<TFreeBlock*, kSizeClasses> Free{};
  char* Cursor = nullptr;
  char* End = nullptr;
  TDelphiItemPool::TStatistics Figures;
};

thread_local TThreadPool thePool;

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

void* CutBlock(TThreadPool& pool, std::size_t bytes) {
  if (static_cast<std::size_t>(pool.End - pool.Cursor) < bytes) {
    // The rest of the old chunk is left unused; chunks are never given back (see the header).
    pool.Cursor = static_cast<char*>(::operator new(kChunkBytes));
    pool.End = pool.Cursor + kChunkBytes;
    pool.Figures.ChunkBytes += kChunkBytes;
  }
  void* block = pool.Cursor;
  pool.Cursor += bytes;
  return block;
}

}  // namespace

bool TDelphiItemPool::Pooled() { return TW_ITEM_POOL != 0; }

const TDelphiItemPool::TStatistics& TDelphiItemPool::Statistics() { return thePool.Figures; }

void* TDelphiItemPool::Allocate(std::size_t size) {
  TThreadPool& pool = thePool;
  ++pool.Figures.Allocations;
  if (TW_ITEM_POOL == 0 || size == 0 || size > kGranule * kSizeClasses) {
    void* block = ::operator new(size);
    pool.Figures.AllocatedBytes += size;
    pool.Figures.BytesInUse += size;
    return block;
  }
  const std::size_t sizeClass = ClassOf(size);
  pool.Figures.AllocatedBytes += (sizeClass + 1) * kGranule;
  pool.Figures.BytesInUse += (sizeClass + 1) * kGranule;
  if (TFreeBlock* block = pool.Free[sizeClass]) {
    pool.Free[sizeClass] = block->Next;
    return block;
  }
  return CutBlock(pool, (sizeClass + 1) * kGranule);
}

void TDelphiItemPool::Free(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  TThreadPool& pool = thePool;
  if (TW_ITEM_POOL == 0 || size == 0 || size > kGranule * kSizeClasses) {
    pool.Figures.BytesInUse -= size;
    ::operator delete(block);
    return;
  }
  const std::size_t sizeClass = ClassOf(size);
  pool.Figures.BytesInUse -= (sizeClass + 1) * kGranule;
  auto* freed = static_cast<TFreeBlock*>(block);
  freed->Next = pool.Free[sizeClass];
  pool.Free[sizeClass] = freed;
}

}  // namespace tw::delphi
