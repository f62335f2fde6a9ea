#include "tests/support/GLTest.h"

namespace quarel::test {

void GLTest::SetUp() {
  ASSERT_TRUE(window.isOpen()) << "these tests need a display: run them through scripts/headless";
  takeLog();
}

void GLTest::TearDown() {
  if (!window.isOpen()) return;
  EXPECT_EQ(glGetError(), GL_NO_ERROR);
  glUseProgram(0);  // A deleted program lives on while it is in use.
  EXPECT_EQ(countGLObjects(), 0);
}

std::shared_ptr<Texture> colourTexture() {
  auto texture = std::make_shared<Texture>();
  texture->create(Canvas::kSide, Canvas::kSide, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
  return texture;
}

Canvas::Canvas() {
  EXPECT_TRUE(target.attach(GL_COLOR_ATTACHMENT0, colourTexture()));
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, kSide, kSide);
  glClear(GL_COLOR_BUFFER_BIT);
}

Colour Canvas::at(int x, int y) const {
  glm::u8vec4 pixel{};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return pixel;
}

std::vector<Colour> texelsOf(GLuint texture, int level) {
  GLint width = 0, height = 0;
  glGetTextureLevelParameteriv(texture, level, GL_TEXTURE_WIDTH, &width);
  glGetTextureLevelParameteriv(texture, level, GL_TEXTURE_HEIGHT, &height);
  std::vector<glm::u8vec4> texels(std::size_t{1} * width * height);
  glGetTextureImage(texture, level, GL_RGBA, GL_UNSIGNED_BYTE, 4 * width * height, texels.data());
  if (texels.empty()) return {Colour(-1)};
  return {texels.begin(), texels.end()};
}

GLuint textureOnUnit(GLenum unit) {
  const GLint active = getInteger(GL_ACTIVE_TEXTURE);
  glActiveTexture(unit);
  const GLint texture = getInteger(GL_TEXTURE_BINDING_2D);
  glActiveTexture(active);
  return texture;
}

int countGLObjects() {
  // Mesa hands out names from 1 upwards.
  int count = 0;
  for (GLuint name = 1; name < 1000; ++name) {
    count += glIsTexture(name) + glIsBuffer(name) + glIsVertexArray(name) + glIsFramebuffer(name) + glIsShader(name) +
             glIsProgram(name);
  }
  return count;
}

void xdotool(const std::string& arguments) { shell("xdotool " + arguments); }

}  // namespace quarel::test
