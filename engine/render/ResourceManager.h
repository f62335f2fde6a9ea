#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/NonCopyable.h"
#include "engine/core/Utilities.h"

namespace quarel {

/// Keeps shared resources of one type under names. Only a name's hash is kept, so two names with one hash are one
/// name. `T` is default-constructible and has a `kTypeName` for the log.
template <class T>
class ResourceManager : NonCopyable {
 public:
  /// Lets go of the resources from the first to the last. Those that are still in use live on.
  ~ResourceManager() {
    for (ResourceEntry& entry : entries) entry.resource.reset();
  }

  /// Records a new, empty resource for the caller to load. If the name is taken that is logged, and `get` keeps
  /// finding the earlier one.
  std::shared_ptr<T> add(std::string_view name) {
    if (get(name)) {
      Log::write(Log::kInfo, std::string("Resource of 'class ResourceManager<class ") + T::kTypeName + "> *'name \"" +
                                 std::string(name) + "\" already exists");
    }
    entries.push_back({std::make_shared<T>(), hashName(name)});
    return entries.back().resource;
  }

  /// The first resource added under the name, or an empty pointer.
  std::shared_ptr<T> get(std::string_view name) const {
    const std::uint32_t nameHash = hashName(name);
    for (const ResourceEntry& entry : entries) {
      if (entry.nameHash == nameHash) return entry.resource;
    }
    return nullptr;
  }

 private:
  struct ResourceEntry {
    std::shared_ptr<T> resource;
    std::uint32_t nameHash;
  };

  std::vector<ResourceEntry> entries;
};

}  // namespace quarel
