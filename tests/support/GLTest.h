#pragma once

#include <memory>

#include "engine/core/GLWindow.h"
#include "engine/render/GLState.h"
#include "engine/render/RenderTarget.h"
#include "tests/support/Near.h"
#include "tests/support/Sandbox.h"

namespace quarel::test {

/// Red, green and blue from 0 to 255.
using Colour = glm::ivec3;
constexpr Colour kBlack{0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

/// Gives a test a fresh context, and fails it if it leaves a GL error or a GL object behind.
class GLTest : public Sandbox {
 protected:
  void SetUp() override;
  void TearDown() override;

  GLWindow window;
};

/// A small render target that is cleared to black and drawn into from its construction on.
struct Canvas {
  static constexpr int kSide = 16;

  RenderTarget target;

  Canvas();
  /// From the lower left.
  Colour at(int x, int y) const;
};

/// An empty one of a canvas's size.
std::shared_ptr<Texture> colourTexture();

/// A texture's level as GL holds it; one colour of -1 if there is no such level.
std::vector<Colour> texelsOf(GLuint texture, int level = 0);

GLuint textureOnUnit(GLenum unit);
/// Textures, buffers, vertex arrays, framebuffers, shaders and programs.
int countGLObjects();

/// Sends real input to the X server.
void xdotool(const std::string& arguments);

}  // namespace quarel::test
