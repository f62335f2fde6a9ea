#pragma once

#include <optional>
#include <string_view>

#include "engine/render/Image.h"

namespace quarel {

/// Decodes a PNG, TGA, BMP or PSD of at most kMaxImageFileSize. Nothing for one that is cut short, or that stb_image
/// refuses.
std::optional<Image> decodeWithStb(std::string_view file);

}  // namespace quarel
