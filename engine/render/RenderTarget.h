#pragma once

#include <GL/glew.h>

#include <memory>
#include <vector>

#include "engine/core/NonCopyable.h"
#include "engine/render/Texture.h"

namespace quarel {

struct RenderTargetAttachment {
  std::shared_ptr<Texture> texture;
  GLenum attachment = GL_NONE;
};

/// A framebuffer that keeps its textures alive. Bind `framebuffer` as GL_DRAW_FRAMEBUFFER to draw into it.
class RenderTarget : NonCopyable {
 public:
  GLuint framebuffer = 0;
  /// Fragment output k is written to the k-th colour texture of this list, whatever its attachment point.
  std::vector<RenderTargetAttachment> attachments;

  RenderTarget();
  ~RenderTarget();

  /// Attaches a texture to GL_COLOR_ATTACHMENTi or GL_DEPTH_ATTACHMENT, in place of any that is there, and binds
  /// framebuffer 0. Logs and returns false for any other point, which changes nothing, and when the framebuffer ends
  /// up incomplete, which leaves the texture attached.
  bool attach(GLenum attachment, std::shared_ptr<Texture> texture);
};

}  // namespace quarel
