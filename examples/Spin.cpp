#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "engine/core/EventLoop.h"
#include "engine/model/Model.h"
#include "engine/render/Camera.h"

using namespace quarel;

struct Spin final : EventLoop {
  Camera camera;
  Model model{std::make_shared<Mesh>(), std::make_shared<Shader>()};

  using EventLoop::EventLoop;

  void onStart(const FrameEvent&) override {
    model.mesh->load("Data/Models/qz_throne/qz_throne.fbx");
    model.shader->load("examples/Normals.program");
    model.instances.push_back({.position = {0, -4, 0}, .scale = glm::vec3(0.3f)});
    glEnable(GL_DEPTH_TEST);
  }

  void onFrame(const FrameEvent& event) override {
    keyboardHandler->poll();
    model.instances[0].orientation *= glm::angleAxis(event.deltaTime, glm::vec3(0, 1, 0));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    model.render({.projection = camera.projection, .view = camera.view()});
  }

  void onKeyDown(const KeyboardEvent& event) override {
    if (event.key == GLFW_KEY_ESCAPE) frameHandler->running = false;
  }
};

int main() {
  GLWindow window;
  if (!window.isOpen()) return 1;
  Spin(&window).frameHandler->run();
}
