#pragma once

#include <GL/glew.h>

#include <cstddef>

#include "engine/core/NonCopyable.h"
#include "engine/render/Semantics.h"

namespace quarel {

struct IndexBuffer {
  GLuint buffer = 0;
  /// The number of 32-bit indices.
  GLsizei count = 0;
};

/// A vertex array with one vertex buffer and one index buffer. Each building step ends with nothing bound.
class Geometry : NonCopyable {
 public:
  /// Whose vertex array is bound, so that drawing one geometry many times binds it once.
  static inline const Geometry* currentlyBound = nullptr;

  GLuint vertexBuffer = 0;
  IndexBuffer indexBuffer;
  GLuint vertexArray = 0;

  Geometry();
  ~Geometry();

  void uploadIndices(std::size_t bytes, const void* data);
  void uploadVertices(std::size_t bytes, const void* data);
  /// Declares an attribute of `components` floats. Stride and offset are in bytes.
  void setAttribute(AttributeSemantic location, GLint components, GLsizei stride, std::size_t offset);

  void bind() const;
  static void unbind();

  /// Binds the geometry, draws all its indices and leaves it bound.
  void draw(GLenum primitive) const;
};

}  // namespace quarel
