// A whole load: parsing, mesh building, materials and the sampling of clips.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "engine/model/FBXScene.h"
#include "tests/support/SceneInvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int file = memfd_create("input", 0);
  if (ftruncate(file, 0) != 0 || std::cmp_not_equal(pwrite(file, data, size, 0), size)) std::abort();

  quarel::FBXScene scene;
  const bool loaded = scene.load("/proc/self/fd/" + std::to_string(file));
  if (loaded != (scene.root != nullptr)) std::abort();
  quarel::test::checkInvariants(scene);
  return 0;
}
