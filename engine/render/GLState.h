#pragma once

#include <GL/glew.h>

namespace quarel {

/// For a parameter that is one number.
inline GLint getInteger(GLenum parameter) {
  GLint value = 0;
  glGetIntegerv(parameter, &value);
  return value;
}

}  // namespace quarel
