#pragma once

#include <optional>
#include <string_view>

#include "engine/render/Image.h"

namespace quarel {

/// Decodes a grey or colour JPEG, baseline or progressive. Nothing for one that is cut short, whose data does not fit
/// its tables, or that has more scans than any encoder writes.
std::optional<Image> decodeJpeg(std::string_view file);

}  // namespace quarel
