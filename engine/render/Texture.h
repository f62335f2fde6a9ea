#pragma once

#include <GL/glew.h>

#include <array>
#include <string>

#include "engine/core/NonCopyable.h"

namespace quarel {

/// A 2D texture. `create` and `load` both end with texture unit 0 active and empty.
class Texture : NonCopyable {
 public:
  static constexpr const char* kTypeName = "Texture";
  static constexpr std::size_t kUnitCount = 8;

  /// What is bound on each unit, so that a bind that is already in effect costs no GL call.
  static inline std::array<const Texture*, kUnitCount> boundPerUnit{};

  /// The unit of the last bind that reached GL.
  GLenum unit = GL_TEXTURE0;
  /// 0 after a failed load.
  GLuint id = 0;

  Texture();
  ~Texture();

  /// `textureUnit` is GL_TEXTURE0 to GL_TEXTURE7.
  void bind(GLenum textureUnit);
  /// Empties `unit`, whichever texture is there by now.
  void unbind();

  /// Gives the texture one level to draw into, filtered linearly and wrapped with GL_CLAMP.
  void create(GLsizei width, GLsizei height, GLint internalFormat, GLenum format, GLenum type);
  /// Fills the texture from an image file and makes it repeat. A failure is logged, and the texture stays bindable.
  void load(const std::string& path);

 private:
  void bindForEditing();
  void replaceName(GLuint name);
};

}  // namespace quarel
