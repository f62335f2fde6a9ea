#include "engine/render/Texture.h"

#include <SOIL/SOIL.h>

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/render/ImageLoader.h"

namespace quarel {

Texture::Texture() { glGenTextures(1, &id); }

Texture::~Texture() { replaceName(0); }

void Texture::bind(GLenum textureUnit) {
  assert(textureUnit - GL_TEXTURE0 < kUnitCount);
  const Texture*& bound = boundPerUnit[textureUnit - GL_TEXTURE0];
  if (bound == this) return;
  unit = textureUnit;
  glActiveTexture(unit);
  glBindTexture(GL_TEXTURE_2D, id);
  bound = this;
}

void Texture::unbind() {
  const Texture*& bound = boundPerUnit[unit - GL_TEXTURE0];
  if (!bound) return;
  glActiveTexture(unit);
  glBindTexture(GL_TEXTURE_2D, 0);
  bound = nullptr;
}

void Texture::create(GLsizei width, GLsizei height, GLint internalFormat, GLenum format, GLenum type) {
  assert(id && "a failed load has left this texture without a name");
  bindForEditing();
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  unbind();
}

void Texture::load(const std::string& path) {
  const GLuint filled = loadImage(path, id, SOIL_FLAG_DDS_LOAD_DIRECT);
  if (filled != id) replaceName(filled);
  if (!filled) Log::write(Log::kInfo, "Failed to load texture: " + path);

  bindForEditing();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  unbind();
}

void Texture::bindForEditing() {
  // Edits go to the active unit, which a skipped bind would leave at whatever the last draw used.
  boundPerUnit[0] = nullptr;
  bind(GL_TEXTURE0);
}

void Texture::replaceName(GLuint name) {
  // GL empties every unit that held a deleted name, and the record must follow.
  glDeleteTextures(1, &id);
  std::replace(boundPerUnit.begin(), boundPerUnit.end(), static_cast<const Texture*>(this),
               static_cast<const Texture*>(nullptr));
  id = name;
}

}  // namespace quarel
