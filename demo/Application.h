#pragma once

#include <cassert>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/EventLoop.h"
#include "engine/core/GLWindow.h"
#include "engine/model/Model.h"
#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ResourceManager.h"

namespace quarel {

/// The demo: a throne among rocks, with glow and light shafts, and a camera to fly through it.
/// Everything below the window is built by the start event and freed by the stop event.
class Application final : public EventLoop {
 public:
  GLWindow glWindow;

  std::unique_ptr<ResourceManager<Shader>> shaderManager;
  std::unique_ptr<ResourceManager<Mesh>> meshManager;
  std::unique_ptr<ResourceManager<Texture>> textureManager;

  std::unique_ptr<Camera> camera;
  std::unique_ptr<RenderTarget> sceneTarget;
  /// For the post passes: three of half size and two of full size.
  std::unique_ptr<RenderTarget> target0, target1, target2, target3, target4;
  std::unique_ptr<Model> wallModel, throneModel, throneRocksModel;
  std::unique_ptr<Geometry> grid, screenQuad;
  std::vector<PointLight> lights;

  /// How fast the view has been turning lately. Passes h and i could blur along it, but keep the picture sharp.
  float blurX = 0, blurY = 0;
  bool moveLeft = false, moveRight = false, moveForward = false, moveBack = false;
  bool mouseLook = false;

  Application() : EventLoop(&glWindow) {}

  GLsizei gridIndexCount() const { return grid->indexBuffer.count; }
  GLsizei quadIndexCount() const { return screenQuad->indexBuffer.count; }

  // Scene.cpp
  void onStart(const FrameEvent& event) override;
  void onStop(const FrameEvent& event) override;

  // Frame.cpp
  void onFrame(const FrameEvent& event) override;

  // Controls.cpp
  void onMouseDown(const MouseEvent& event) override;
  void onMouseUp(const MouseEvent& event) override;
  void onMouseMove(const MouseEvent& event) override;
  void onKeyDown(const KeyboardEvent& event) override;
  void onKeyUp(const KeyboardEvent& event) override;

 private:
  // Assets.cpp
  void loadResources();

  // Targets.cpp
  void buildGrid();
  void createRenderTargets();

  // Frame.cpp
  void drawScene(const glm::mat4& view, const glm::mat4& projectionView);
  void drawPostPasses(const glm::vec2& lightOnScreen);
  void useShader(std::string_view name, const glm::mat4& projectionViewModel);

  // Controls.cpp
  void moveCamera(float seconds);
  void setMovement(int key, bool held);
};

/// The sizes of the render targets, whatever the window's size is by now.
constexpr glm::ivec2 kFullSize{GLWindow::kWidth, GLWindow::kHeight};
constexpr glm::ivec2 kHalfSize{GLWindow::kWidth / 2, GLWindow::kHeight / 2};

/// Lets a table name one of the application's render targets.
using TargetField = std::unique_ptr<RenderTarget> Application::*;

/// The demo asks only for names that it has added, and a resource stays in its manager even if it failed to load.
template <class T>
std::shared_ptr<T> require(const ResourceManager<T>& manager, std::string_view name) {
  std::shared_ptr<T> resource = manager.get(name);
  assert(resource && "no resource was added under this name");
  return resource;
}

}  // namespace quarel
