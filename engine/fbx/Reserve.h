#pragma once

#include <cstddef>

namespace quarel::fbx {

/// Asks the system to back the memory with huge pages, if it is large enough and the system has them.
void preferHugePages(void* memory, std::size_t bytes);

/// `reserve`, for a vector or string that may hold megabytes and is about to be filled. Faulting a large mesh in
/// 4 KiB at a time takes a good part of its load, and in a virtual machine more than half.
template <class Container>
void reserveLarge(Container& container, std::size_t count) {
  container.reserve(count);
  preferHugePages(container.data(), count * sizeof(typename Container::value_type));
}

/// The same for `resize`.
template <class Container>
void resizeLarge(Container& container, std::size_t count) {
  reserveLarge(container, count);
  container.resize(count);
}

}  // namespace quarel::fbx
