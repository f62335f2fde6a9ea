#pragma once

#include <GL/glew.h>

#include <string>

namespace quarel {

/// Loads an image file through SOIL into the texture `name`, or into a new one when that is 0. Returns the texture's
/// name, or 0 on failure. Every binding is left as it was.
///
/// SOIL believes whatever a header says, so the header is looked at first. A DDS file must be a 2D image in a format
/// that SOIL reads, and hold all the bytes that its levels need. Any other image must have a size that GL can hold and
/// that its file could plausibly encode.
GLuint loadImage(const std::string& path, GLuint name, unsigned soilFlags);

}  // namespace quarel
