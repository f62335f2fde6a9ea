#include <optional>

#include "engine/render/Geometry.h"
#include "engine/render/Shader.h"
#include "tests/support/GLTest.h"
#include "tests/support/Images.h"

namespace quarel::test {
namespace {

using testing::ElementsAre;
using DrawingTest = GLTest;

/// A triangle over the lower left half of the target, with a colour on each corner.
void buildTriangle(Geometry& geometry, const glm::vec3& colour) {
  const std::array<glm::vec3, 6> vertices = {{{-1, -1, 0}, colour, {1, -1, 0}, colour, {-1, 1, 0}, colour}};
  const std::array<GLuint, 3> indices = {0, 1, 2};
  geometry.uploadIndices(sizeof indices, indices.data());
  geometry.uploadVertices(sizeof vertices, vertices.data());
  geometry.setAttribute(AttributeSemantic::POSITION, 3, 2 * sizeof(glm::vec3), 0);
  geometry.setAttribute(AttributeSemantic::COLOUR, 3, 2 * sizeof(glm::vec3), sizeof(glm::vec3));
}

void useProgram(Shader& shader) {
  ASSERT_TRUE(shader.load(writeFile("a.program", R"(## IN position POSITION
## IN tint COLOUR
## OUT sampled 1
## OUT tinted 0
## UNIFORM sampler2D image TEXTURE_UNIT2
#version 150
in vec4 position;
in vec4 tint;
out vec4 colour;
void main() { gl_Position = position; colour = tint; }
## FRAGMENT
#version 150
uniform sampler2D image;
in vec4 colour;
out vec4 sampled, tinted;
void main() { sampled = texture(image, vec2(0.5)); tinted = colour; })")));
  glUseProgram(shader.program);
}

TEST_F(DrawingTest, AProgramFillsEachColourTextureOfATarget) {
  Canvas canvas;
  const auto depth = std::make_shared<Texture>(), second = colourTexture();
  depth->create(Canvas::kSide, Canvas::kSide, GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT);
  EXPECT_TRUE(canvas.target.attach(GL_DEPTH_ATTACHMENT, depth));
  EXPECT_TRUE(canvas.target.attach(GL_COLOR_ATTACHMENT3, second));
  EXPECT_EQ(getInteger(GL_DRAW_FRAMEBUFFER_BINDING), 0);

  Texture image;
  image.load(writeFile("green", greenDds(4, 4)));
  Geometry triangle;
  buildTriangle(triangle, {1, 0, 0});
  Shader shader;
  useProgram(shader);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, canvas.target.framebuffer);
  image.bind(GL_TEXTURE2);
  triangle.draw(GL_TRIANGLES);

  EXPECT_EQ(canvas.at(2, 2), kRed);
  EXPECT_EQ(canvas.at(13, 13), kBlack);
  EXPECT_EQ(texelsOf(second->id).front(), kGreen);
}

TEST_F(DrawingTest, GeometryIsDrawnRightAfterOthersWereBuiltOrDestroyed) {
  const Canvas canvas;
  Shader shader;
  useProgram(shader);
  std::optional<Geometry> first(std::in_place), second(std::in_place);
  buildTriangle(*first, {1, 0, 0});
  first->bind();
  buildTriangle(*second, {0, 1, 0});
  first->draw(GL_TRIANGLES);
  EXPECT_EQ(canvas.at(2, 2), kRed);

  second->draw(GL_TRIANGLES);
  EXPECT_EQ(canvas.at(2, 2), kGreen);
  second.emplace();
  second->bind();
  EXPECT_EQ(getInteger(GL_VERTEX_ARRAY_BINDING), static_cast<GLint>(second->vertexArray));
}

TEST_F(DrawingTest, AttachingToATakenPointReplacesItsTexture) {
  RenderTarget target;
  target.attach(GL_COLOR_ATTACHMENT0, colourTexture());
  const std::weak_ptr<Texture> replaced = target.attachments[0].texture;
  const auto replacement = colourTexture();
  EXPECT_TRUE(target.attach(GL_COLOR_ATTACHMENT0, replacement));
  EXPECT_TRUE(replaced.expired());

  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(texelsOf(replacement->id).front(), kBlue);
}

TEST_F(DrawingTest, ABadAttachmentIsLogged) {
  RenderTarget target;
  EXPECT_FALSE(target.attach(GL_COLOR_ATTACHMENT9, colourTexture()));
  EXPECT_THAT(target.attachments, testing::IsEmpty());
  EXPECT_FALSE(target.attach(GL_DEPTH_ATTACHMENT, colourTexture()));
  EXPECT_THAT(takeLog(), ElementsAre("Attachment out of bounds over over maximum capacity: 9",
                                     "There was a problem attaching a texture to the RenderTarget"));
}

}  // namespace
}  // namespace quarel::test
