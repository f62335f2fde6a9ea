#include "demo/Application.h"

namespace quarel {
namespace {

using ModelField = std::unique_ptr<Model> Application::*;

struct ModelRow {
  ModelField model;
  const char* mesh;
  /// Diffuse, normal, specular and glow.
  std::array<const char*, 4> textures;
};

constexpr auto kModels = std::to_array<ModelRow>({
    {.model = &Application::wallModel,
     .mesh = "qz_wall",
     .textures = {"qz_wall_DIFF", "qz_wall_NORM", "qz_wall_SPEC", "Black"}},
    {.model = &Application::throneModel,
     .mesh = "qz_throne",
     .textures = {"qz_throne_DIFF", "qz_throne_NORM", "qz_throne_SPEC", "qz_throne_GLOW"}},
    {.model = &Application::throneRocksModel,
     .mesh = "qz_thronerocks",
     .textures = {"qz_thronerocks_DIFF", "qz_thronerocks_NORM", "qz_thronerocks_SPEC", "Black"}},
});

struct Placement {
  ModelField model;
  ModelInstance instance;
};

// A quaternion's w comes first.
const auto kPlacements = std::to_array<Placement>({
    {&Application::wallModel, {.position = {12.57f, 9, 1.78f}, .orientation = {-0.756f, 0, -0.654f, 0}}},
    {&Application::wallModel, {.position = {2.13f, 9, 12.86f}, .orientation = {-0.999f, 0, -0.052f, 0}}},
    {&Application::wallModel, {.position = {7.04f, 9.41f, -11.02f}, .orientation = {-0.237f, 0, -0.971f, 0}}},
    {&Application::throneModel, {.orientation = {-0.756f, 0, 0.654f, 0}, .scale = glm::vec3(0.3f)}},
    {&Application::throneRocksModel,
     {.position = {-10, 0, 0}, .orientation = {-0.756f, 0, -0.654f, 0}, .scale = glm::vec3(0.3f)}},
});

// Each is there twice, so that a key can take one away and leave its corner lit.
constexpr auto kLights = std::to_array<PointLight>({
    {.position = {10, 0, 10}, .colour = {3, 1, 2}},
    {.position = {-10, 0, 10}, .colour = {1, 2, 3}},
    {.position = {10, 0, -10}, .colour = {1, 3, 2}},
    {.position = {-10, 0, -10}, .colour = {1, 1, 1}},
    {.position = {10, 0, 10}, .colour = {3, 1, 2}},
    {.position = {-10, 0, 10}, .colour = {1, 2, 3}},
    {.position = {10, 0, -10}, .colour = {1, 3, 2}},
    {.position = {-10, 0, -10}, .colour = {1, 1, 1}},
});

void resetInOrder(auto&... owners) { (owners.reset(), ...); }

}  // namespace

void Application::onStart(const FrameEvent&) {
  loadResources();
  buildGrid();
  createRenderTargets();
  glEnable(GL_DEPTH_TEST);

  camera = std::make_unique<Camera>();
  camera->setPerspective(80, 1.66f, 0.1f, 100);

  for (const auto& [field, mesh, textures] : kModels) {
    std::unique_ptr<Model>& model = this->*field;
    model = std::make_unique<Model>(require(*meshManager, mesh), require(*shaderManager, "RTStandard"));
    for (GLenum slot = 0; slot < textures.size(); ++slot) {
      model->setTexture(GL_TEXTURE0 + slot, require(*textureManager, textures[slot]));
    }
  }
  for (const auto& [field, instance] : kPlacements) (this->*field)->instances.push_back(instance);
  lights.assign(kLights.begin(), kLights.end());
}

void Application::onStop(const FrameEvent&) {
  resetInOrder(meshManager, shaderManager, textureManager);
  resetInOrder(wallModel, throneModel, throneRocksModel);
  resetInOrder(grid, screenQuad);
  resetInOrder(sceneTarget, target0, target1, target2, target3, target4);
  camera.reset();
  lights.clear();
}

}  // namespace quarel
