#include "delphi/ItemPool.h"

#include <array>
#include <atomic>
#include <cstdint>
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

constexpr std::size_t kGranule = 8;       // block sizes are multiples of this, and so aligned
constexpr std::size_t kSizeClasses = 32;  // pooled blocks: 8 to 256 bytes
// Blocks are cut from segments of 64 KB aligned to their size, so that the segment of a block is
// found from its address; a chunk taken from the general allocator holds 16 of them.
constexpr std::size_t kSegmentBytes = 64 * 1024;
constexpr std::size_t kSegmentsPerChunk = 16;
constexpr std::size_t kChunkBytes = (kSegmentsPerChunk + 1) * kSegmentBytes;

struct TFreeBlock {
  TFreeBlock* Next;
};

// The head of a segment: the thread pool that cuts from it, and the segment made after it by the
// same pool, so that a pool can cut its segments again from the first one.
struct alignas(16) TSegment {
  std::uint64_t Owner;
  TSegment* Next;
};

// One thread's lists of free blocks and the segments blocks are cut from.
struct TThreadPool {
  std::array<TFreeBlock*, kSizeClasses> Free{};
  char* Cursor = nullptr;
  char* End = nullptr;
  std::uint64_t Id = 0;          // the owner mark of this pool's segments; 0 until the first chunk
  TSegment* First = nullptr;     // the segments, oldest first
  TSegment* Current = nullptr;   // the segment Cursor cuts from
  TSegment* Last = nullptr;      // the newest segment
  std::size_t PooledBlocks = 0;  // blocks of this pool's segments in use
  TDelphiItemPool::TStatistics Figures;
};

thread_local TThreadPool thePool;
std::atomic<std::uint64_t> thePoolIds{0};

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

TSegment* SegmentOf(void* block) {
  return reinterpret_cast<TSegment*>(reinterpret_cast<std::uintptr_t>(block) & ~(kSegmentBytes - 1));
}

void StartSegment(TThreadPool& pool, TSegment* segment) {
  pool.Current = segment;
  pool.Cursor = reinterpret_cast<char*>(segment + 1);
  pool.End = reinterpret_cast<char*>(segment) + kSegmentBytes;
}

// A new chunk's segments, chained behind the pool's last one. Chunks are never given back (see the
// header).
void AddChunk(TThreadPool& pool) {
  if (pool.Id == 0) pool.Id = ++thePoolIds;
  char* chunk = static_cast<char*>(::operator new(kChunkBytes));
  pool.Figures.ChunkBytes += kChunkBytes;
  ++pool.Figures.Chunks;
  const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(chunk) + kSegmentBytes - 1) & ~(kSegmentBytes - 1);
  for (std::size_t i = 0; i < kSegmentsPerChunk; ++i) {
    auto* segment = reinterpret_cast<TSegment*>(start + i * kSegmentBytes);
    segment->Owner = pool.Id;
    segment->Next = nullptr;
    if (pool.Last != nullptr) {
      pool.Last->Next = segment;
    } else {
      pool.First = segment;
    }
    pool.Last = segment;
  }
}

void* CutBlock(TThreadPool& pool, std::size_t bytes) {
  if (static_cast<std::size_t>(pool.End - pool.Cursor) < bytes) {
    // The rest of the old segment is left unused.
    if (pool.Current == nullptr || pool.Current->Next == nullptr) AddChunk(pool);
    StartSegment(pool, pool.Current != nullptr ? pool.Current->Next : pool.First);
  }
  void* block = pool.Cursor;
  pool.Cursor += bytes;
  return block;
}

// Once every block is back, the free lists are dropped and blocks are cut from the first segment
// again: the next tree gets its nodes in the order it makes them, from memory that was just in use,
// instead of following the free lists through the whole of the last tree's memory.
void Restart(TThreadPool& pool) {
  pool.Free.fill(nullptr);
  if (pool.First != nullptr) StartSegment(pool, pool.First);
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
  ++pool.PooledBlocks;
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
  // A block of another thread's segment is not taken into this thread's lists: its memory is the
  // other pool's, which cuts it again after its restart. It stays unused.
  if (SegmentOf(block)->Owner != pool.Id) return;
  const std::size_t sizeClass = ClassOf(size);
  pool.Figures.BytesInUse -= (sizeClass + 1) * kGranule;
  if (--pool.PooledBlocks == 0) {
    Restart(pool);
    return;
  }
  auto* freed = static_cast<TFreeBlock*>(block);
  freed->Next = pool.Free[sizeClass];
  pool.Free[sizeClass] = freed;
}

}  // namespace tw::delphi
