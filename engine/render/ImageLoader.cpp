#include "engine/render/ImageLoader.h"

#include <SOIL/SOIL.h>

#include <algorithm>
#include <bit>

#include "engine/render/GLState.h"
#include "engine/render/ImageFile.h"

namespace quarel {
namespace {

GLuint decodeAndUpload(const std::string& path, GLuint name, unsigned soilFlags) {
  const auto [width, height, channels, texels] = decodeImage(path);
  return texels ? SOIL_create_OGL_texture(texels.get(), width, height, channels, name, soilFlags) : 0;
}

}  // namespace

GLuint loadImage(const std::string& path, GLuint name, unsigned soilFlags) {
  const std::optional<ImageHeader> header = checkImageHeader(path);
  if (!header) return 0;
  const auto [width, height, hasCompressedMipmaps, unsafeForSoil] = *header;
  if (std::max(width, height) > static_cast<unsigned>(getInteger(GL_MAX_TEXTURE_SIZE))) return 0;

  // Two kinds of sound image make SOIL read outside its own buffers unless their sides are powers of two. It rounds
  // the size of compressed mipmaps down, and its enlarging for mipmaps takes two texels each way for granted.
  const bool powerOfTwo = std::has_single_bit(width) && std::has_single_bit(height);
  const bool cannotUploadDirectly = !powerOfTwo && hasCompressedMipmaps && (soilFlags & SOIL_FLAG_DDS_LOAD_DIRECT);
  const bool cannotEnlarge = !powerOfTwo && std::min(width, height) == 1 && (soilFlags & SOIL_FLAG_MIPMAPS);
  const bool mipmapsByGL = cannotUploadDirectly || cannotEnlarge;
  if (mipmapsByGL) soilFlags &= ~(SOIL_FLAG_DDS_LOAD_DIRECT | SOIL_FLAG_MIPMAPS);

  // SOIL binds on the active unit behind the back of Texture::boundPerUnit, and hands GL rows without padding.
  const GLint binding = getInteger(GL_TEXTURE_BINDING_2D);
  const GLint alignment = getInteger(GL_UNPACK_ALIGNMENT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

  const GLuint filled = unsafeForSoil ? decodeAndUpload(path, name, soilFlags)
                                      : SOIL_load_OGL_texture(path.c_str(), SOIL_LOAD_AUTO, name, soilFlags);
  if (filled && mipmapsByGL) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  }

  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glBindTexture(GL_TEXTURE_2D, binding);
  return filled;
}

}  // namespace quarel
