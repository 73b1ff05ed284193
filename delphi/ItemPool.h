#pragma once
// The memory of syntax-tree nodes. A parse makes and frees nodes and tokens by the million, most of
// them a few dozen bytes: the pool hands out blocks of a few fixed sizes from large chunks and keeps
// freed blocks on a list per size for the next node, which is faster than the general allocator and
// has no per-block overhead. Larger nodes go to the general allocator.
//
// The lists are kept per thread. Whenever every block of a thread is back (the last tree is gone),
// the lists are dropped and blocks are cut again from the start of the thread's first chunk, so the
// next tree lies in memory in the order it is built. A block freed on another thread than the one
// that made it is left unused (that thread then never starts over). Chunks are kept until the
// process ends, so the memory a thread's trees held at their peak stays ready for its next trees.
//
// In builds with the address sanitizer every node is its own allocation, so that the sanitizer still
// sees each use after free and each leak of a node.

#include <cstddef>

namespace tw::delphi {

class TDelphiItemPool {
 public:
  // The calling thread's figures, for measurements: blocks handed out (pooled or not) and their bytes
  // (pooled blocks with their size rounded up), bytes of the blocks in use now, and the number and
  // bytes of the chunks the pool took from the general allocator.
  struct TStatistics {
    std::size_t Allocations = 0;
    std::size_t AllocatedBytes = 0;
    std::size_t BytesInUse = 0;
    std::size_t ChunkBytes = 0;
    std::size_t Chunks = 0;
  };
  static const TStatistics& Statistics();

  static void* Allocate(std::size_t size);
  // size is the size the block was allocated with.
  static void Free(void* block, std::size_t size) noexcept;
  // Whether blocks come from the pool in this build.
  static bool Pooled();
};

}  // namespace tw::delphi
