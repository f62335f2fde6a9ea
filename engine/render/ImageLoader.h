#pragma once

#include <GL/glew.h>

#include <string>

namespace quarel {

/// Loads an image file into the texture `name`, or into a new one when that is 0: `readImage` checks and decodes it,
/// and SOIL uploads it. Returns the texture's name, or 0 on failure. Every binding is left as it was.
GLuint loadImage(const std::string& path, GLuint name, unsigned soilFlags);

}  // namespace quarel
