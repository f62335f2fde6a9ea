// All that happens to an image before GL gets it: the header check and the decoders, SOIL's for DDS among them.

#include <SOIL/SOIL.h>

#include <cstdint>
#include <cstdlib>

#include "engine/render/ImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<quarel::Image> image = quarel::readImage({reinterpret_cast<const char*>(data), size});
  if (!image) return 0;
  if (!quarel::isLoadableSize(image->width, image->height)) std::abort();

  if (image->ddsLevels) {
    int width = 0, height = 0, channels = 0;
    SOIL_free_image_data(
        SOIL_load_image_from_memory(data, static_cast<int>(size), &width, &height, &channels, SOIL_LOAD_AUTO));
    if (width != image->width || height != image->height) std::abort();
  } else {
    const std::size_t needed = std::size_t{1} * image->width * image->height * image->channels;
    if (image->channels < 1 || image->channels > 4 || image->bytes.size() != needed) std::abort();
  }
  return 0;
}
