#pragma once

#include <optional>
#include <string_view>

#include "engine/render/Image.h"

namespace quarel {

/// Makes an image of a file's bytes, which are not trusted and at most kMaxImageFileSize. PNG, JPEG, TGA, BMP and PSD
/// are decoded. A DDS is only checked: it must be a 2D image in a format that SOIL reads, and hold all its levels.
std::optional<Image> readImage(std::string_view file);

}  // namespace quarel
