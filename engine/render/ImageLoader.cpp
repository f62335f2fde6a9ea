#include "engine/render/ImageLoader.h"

#include <SOIL/SOIL.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>

#include "engine/render/GLState.h"
#include "engine/render/ImageFile.h"

namespace quarel {
namespace {

std::optional<Image> readImageFile(const std::string& path) try {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kMaxImageFileSize) return std::nullopt;
  std::string file(size, '\0');
  if (!std::ifstream(path, std::ios::binary).read(file.data(), std::ssize(file))) return std::nullopt;
  return readImage(file);
} catch (const std::bad_alloc&) {
  return std::nullopt;
}

/// Leaves the texture bound.
GLuint upload(const Image& image, GLuint name, unsigned soilFlags) {
  const auto& [width, height, channels, bytes, ddsLevels, compressed] = image;
  const bool keepsItsLevels = ddsLevels > 1 && (soilFlags & SOIL_FLAG_DDS_LOAD_DIRECT);

  // Two kinds of sound image make SOIL read outside its own buffers unless their sides are powers of two. It rounds
  // the size of compressed mipmaps down, and its enlarging for mipmaps takes two texels each way for granted.
  const bool powerOfTwo = std::has_single_bit<unsigned>(width) && std::has_single_bit<unsigned>(height);
  const bool cannotUploadDirectly = !powerOfTwo && keepsItsLevels && compressed;
  const bool cannotEnlarge = !powerOfTwo && std::min(width, height) == 1 && (soilFlags & SOIL_FLAG_MIPMAPS);
  const bool mipmapsByGL = cannotUploadDirectly || cannotEnlarge;
  if (mipmapsByGL) soilFlags &= ~(SOIL_FLAG_DDS_LOAD_DIRECT | SOIL_FLAG_MIPMAPS);

  const GLuint filled = ddsLevels ? SOIL_load_OGL_texture_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                                      SOIL_LOAD_AUTO, name, soilFlags)
                                  : SOIL_create_OGL_texture(bytes.data(), width, height, channels, name, soilFlags);
  if (!filled) return 0;
  // Unless GL is told where the levels end, it samples black from a texture whose last one is not 1 by 1.
  if (keepsItsLevels) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, ddsLevels - 1);
  if (mipmapsByGL) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  }
  return filled;
}

}  // namespace

GLuint loadImage(const std::string& path, GLuint name, unsigned soilFlags) {
  const std::optional<Image> image = readImageFile(path);
  if (!image || std::max(image->width, image->height) > getInteger(GL_MAX_TEXTURE_SIZE)) return 0;

  // SOIL binds on the active unit behind the back of Texture::boundPerUnit, and hands GL rows without padding.
  const GLint binding = getInteger(GL_TEXTURE_BINDING_2D);
  const GLint alignment = getInteger(GL_UNPACK_ALIGNMENT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLuint filled = upload(*image, name, soilFlags);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glBindTexture(GL_TEXTURE_2D, binding);
  return filled;
}

}  // namespace quarel
