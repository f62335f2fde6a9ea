#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/GLState.h"

namespace quarel {
namespace {

bool isUsableColourIndex(GLuint index) {
  constexpr GLuint kHighestIndex = 8;
  return index <= kHighestIndex && std::cmp_less(index, getInteger(GL_MAX_COLOR_ATTACHMENTS));
}

void setDrawBuffers(const std::vector<RenderTargetAttachment>& attachments) {
  std::vector<GLenum> points;
  for (const RenderTargetAttachment& record : attachments) {
    if (record.attachment != GL_DEPTH_ATTACHMENT) points.push_back(record.attachment);
  }
  glDrawBuffers(static_cast<GLsizei>(points.size()), points.data());
}

}  // namespace

RenderTarget::RenderTarget() { glGenFramebuffers(1, &framebuffer); }

RenderTarget::~RenderTarget() { glDeleteFramebuffers(1, &framebuffer); }

bool RenderTarget::attach(GLenum attachment, std::shared_ptr<Texture> texture) {
  assert(texture);
  const bool isColour = attachment != GL_DEPTH_ATTACHMENT;
  if (const GLuint index = attachment - GL_COLOR_ATTACHMENT0; isColour && !isUsableColourIndex(index)) {
    Log::write(Log::kInfo,
               "Attachment out of bounds over over maximum capacity: ", static_cast<float>(static_cast<GLint>(index)));
    return false;
  }

  auto record = std::ranges::find(attachments, attachment, &RenderTargetAttachment::attachment);
  if (record == attachments.end()) record = attachments.emplace(record);
  *record = {std::move(texture), attachment};

  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glFramebufferTexture(GL_DRAW_FRAMEBUFFER, attachment, record->texture->id, 0);
  if (isColour) setDrawBuffers(attachments);

  const bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!complete) Log::write(Log::kInfo, "There was a problem attaching a texture to the RenderTarget");
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  return complete;
}

}  // namespace quarel
