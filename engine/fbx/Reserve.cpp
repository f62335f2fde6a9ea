#include "engine/fbx/Reserve.h"

#include <memory>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace quarel::fbx {

void preferHugePages([[maybe_unused]] void* memory, [[maybe_unused]] std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  // Only the whole huge pages within, since the memory around belongs to others. It is a hint, and may fail.
  constexpr std::size_t kHugePage = 2 << 20;
  if (std::align(kHugePage, kHugePage, memory, bytes)) madvise(memory, bytes - bytes % kHugePage, MADV_HUGEPAGE);
#endif
}

}  // namespace quarel::fbx
