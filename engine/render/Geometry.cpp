#include "engine/render/Geometry.h"

namespace quarel {
namespace {

/// Keeps a geometry and both its buffers bound for the length of one building step.
class BuildingScope : NonCopyable {
 public:
  explicit BuildingScope(const Geometry& geometry) {
    glBindVertexArray(geometry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, geometry.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, geometry.indexBuffer.buffer);
  }

  ~BuildingScope() {
    // The vertex array goes first, or it would lose its index buffer.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    Geometry::currentlyBound = nullptr;
  }
};

}  // namespace

Geometry::Geometry() {
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer.buffer);
  glGenVertexArrays(1, &vertexArray);
}

Geometry::~Geometry() {
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteBuffers(1, &indexBuffer.buffer);
  glDeleteVertexArrays(1, &vertexArray);
  if (currentlyBound == this) currentlyBound = nullptr;
}

void Geometry::uploadIndices(std::size_t bytes, const void* data) {
  const BuildingScope scope(*this);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
  indexBuffer.count = static_cast<GLsizei>(bytes / sizeof(GLuint));
}

void Geometry::uploadVertices(std::size_t bytes, const void* data) {
  const BuildingScope scope(*this);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
}

void Geometry::setAttribute(AttributeSemantic location, GLint components, GLsizei stride, std::size_t offset) {
  const BuildingScope scope(*this);
  const auto index = static_cast<GLuint>(location);
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

void Geometry::bind() const {
  if (currentlyBound == this) return;
  glBindVertexArray(vertexArray);
  currentlyBound = this;
}

void Geometry::unbind() {
  if (!currentlyBound) return;
  glBindVertexArray(0);
  currentlyBound = nullptr;
}

void Geometry::draw(GLenum primitive) const {
  bind();
  glDrawElements(primitive, indexBuffer.count, GL_UNSIGNED_INT, nullptr);
}

}  // namespace quarel
