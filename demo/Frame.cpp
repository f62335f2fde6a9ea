#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <optional>

#include "demo/Application.h"

namespace quarel {
namespace {

/// One draw of the screen quad.
struct Pass {
  /// Null for the window.
  TargetField into = nullptr;
  glm::ivec2 size = kFullSize;
  const char* shader = nullptr;
  /// The textures for units 0, 1 and 2.
  std::array<const char*, 3> inputs{};
  /// Follows the target's size in MANUAL0: a direction for BlurVector, an amount and 1 for BlurRadial.
  std::optional<glm::vec2> blur{};
  /// Hands over the light's position on the screen as MANUAL1.
  bool towardsLight = false;
};

using App = Application;

// clang-format off
constexpr auto kPasses = std::to_array<Pass>({
  // a to c: the glow, blurred along both diagonals.
  {&App::target0, kHalfSize, "PlainTexture", {"RT_TargetGlow"}},
  {&App::target1, kHalfSize, "BlurVector",   {"RT_Target0"},          glm::vec2(-0.7f, 0.7f)},
  {&App::target2, kHalfSize, "BlurVector",   {"RT_Target1"},          glm::vec2(0.7f, 0.7f)},
  // d to f: the light shafts, which are what can be seen of the sprite, smeared away from its centre.
  {&App::target0, kHalfSize, "PlainTexture", {"RT_TargetVolumetric"}},
  {&App::target1, kHalfSize, "BlurRadial",   {"RT_Target0"},          glm::vec2(-0.01f, 1), true},
  {&App::target0, kHalfSize, "BlurRadial",   {"RT_Target1"},          glm::vec2(-0.05f, 1), true},
  // g: the lit scene, the shafts and the glow together.
  {&App::target3, kFullSize, "CombinePass",  {"RT_TargetLit", "RT_Target0", "RT_Target2"}},
  // h and i: a blur of the whole picture, which without a direction is a copy.
  {&App::target4, kFullSize, "BlurVector",   {"RT_Target3"},          glm::vec2(0, 0)},
  {&App::target3, kFullSize, "BlurVector",   {"RT_Target4"},          glm::vec2(0, 0)},
  // j: into the window, whatever its size.
  {.shader = "PlainTexture", .inputs = {"RT_Target3"}},
});
// clang-format on

/// Makes the screen quad a sun of 60 units across, centred on (14.1, 28.3, 0).
const glm::mat4 kSpriteMatrix = [] {
  glm::mat4 matrix = glm::rotate(glm::mat4(1), glm::radians(90.0f), {0, 1, 0});
  matrix = glm::rotate(matrix, glm::radians(-45.0f), {1, 0, 0});
  matrix = glm::translate(matrix, {0, 10, 30});
  return glm::scale(matrix, glm::vec3(30));
}();

/// In texture coordinates. Dividing by z, not w, puts the point a fraction of a percent further out.
glm::vec2 lightScreenPosition(const glm::mat4& projectionView) {
  const glm::vec4 clip = projectionView * kSpriteMatrix[3];
  return glm::dvec2(glm::vec2(clip) / clip.z) * 0.5 + 0.5;
}

void drawInto(const RenderTarget& target, const glm::ivec2& size) {
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, size.x, size.y);
}

void drawIntoWindow(const GLWindow& window) {
  int width = 0, height = 0;
  glfwGetFramebufferSize(window.handle, &width, &height);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The window has a depth buffer, and the depth test is never off.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glViewport(0, 0, width, height);
}

}  // namespace

void Application::onFrame(const FrameEvent& event) {
  mouseHandler->poll();
  keyboardHandler->poll();
  moveCamera(event.deltaTime);

  const glm::mat4 view = camera->view();
  const glm::mat4 projectionView = camera->projection * view;
  drawScene(view, projectionView);

  const glm::vec2 light = lightScreenPosition(projectionView);
  std::cout << light.x << ", " << light.y << std::endl;
  drawPostPasses(light);

  blurX /= 2;
  blurY /= 2;
}

void Application::drawScene(const glm::mat4& view, const glm::mat4& projectionView) {
  drawInto(*sceneTarget, kFullSize);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  useShader("DefaultShader", projectionView);
  grid->draw(GL_LINES);
  glUseProgram(0);

  const RenderParams params{camera->position, lights, camera->projection, view};
  throneModel->render(params);
  wallModel->render(params);
  throneRocksModel->render(params);

  useShader("VolumetricSource", projectionView * kSpriteMatrix);
  require(*textureManager, "RadialGradient")->bind(GL_TEXTURE0);
  screenQuad->draw(GL_TRIANGLES);
}

void Application::useShader(std::string_view name, const glm::mat4& projectionViewModel) {
  const std::shared_ptr<Shader> shader = require(*shaderManager, name);
  glUseProgram(shader->program);
  shader->setUniformBySemantic(UniformSemantic::PROJ_VIEW_MODEL_MATRIX, projectionViewModel);
}

void Application::drawPostPasses(const glm::vec2& lightOnScreen) {
  for (const Pass& pass : kPasses) {
    if (pass.into) {
      drawInto(*(this->*pass.into), pass.size);
    } else {
      drawIntoWindow(glWindow);
    }

    const std::shared_ptr<Shader> shader = require(*shaderManager, pass.shader);
    glUseProgram(shader->program);
    if (pass.blur) shader->setUniformBySemantic(UniformSemantic::MANUAL0, glm::vec4(pass.size, *pass.blur));
    if (pass.towardsLight) shader->setUniformBySemantic(UniformSemantic::MANUAL1, glm::vec4(lightOnScreen, 1, 1));
    for (GLenum unit = 0; unit < pass.inputs.size() && pass.inputs[unit]; ++unit) {
      require(*textureManager, pass.inputs[unit])->bind(GL_TEXTURE0 + unit);
    }
    screenQuad->draw(GL_TRIANGLES);
  }
  glUseProgram(0);
}

}  // namespace quarel
