#include <chrono>

#include "demo/Application.h"

namespace quarel {
namespace {

struct Asset {
  const char* name;
  const char* path;
};

constexpr auto kTextures = std::to_array<Asset>({
    {"qz_wall_DIFF", "./Data/Models/qz_wall/qz_rockwall_DIFF.dds"},
    {"qz_wall_NORM", "./Data/Models/qz_wall/qz_rockwall_NORM.dds"},
    {"qz_wall_SPEC", "./Data/Models/qz_wall/qz_rockwall_SPEC.dds"},
    {"qz_throne_DIFF", "./Data/Models/qz_throne/qz_throne_DIFF.dds"},
    {"qz_throne_NORM", "./Data/Models/qz_throne/qz_throne_NORM.dds"},
    {"qz_throne_GLOW", "./Data/Models/qz_throne/qz_throne_GLOW.dds"},
    {"qz_throne_SPEC", "./Data/Models/qz_throne/qz_throne_SPEC.dds"},
    {"qz_thronerocks_DIFF", "./Data/Models/qz_thronerocks/qz_thronerocks_DIFF.dds"},
    {"qz_thronerocks_NORM", "./Data/Models/qz_thronerocks/qz_thronerocks_NORM.dds"},
    {"qz_thronerocks_SPEC", "./Data/Models/qz_thronerocks/qz_thronerocks_SPEC.dds"},
    {"GlowMap", "./Data/Textures/GlowMap.png"},
    {"Black", "./Data/Textures/Black.dds"},
    {"RadialGradient", "./Data/Textures/RadialGradient.dds"},
});

constexpr auto kShaders = std::to_array<Asset>({
    {"DefaultShader", "./Data/Shaders/VertexColors.program"},
    {"RTStandard", "./Data/Shaders/RTStandard.program"},
    {"VolumetricSource", "./Data/Shaders/VolumetricSource.program"},
    {"PlainTexture", "./Data/Shaders/PlainTexture.program"},
    {"BlurVector", "./Data/Shaders/BlurVector.program"},
    {"BlurRadial", "./Data/Shaders/BlurRadial.program"},
    {"CombinePass", "./Data/Shaders/CombinePass.program"},
});

constexpr auto kMeshes = std::to_array<Asset>({
    {"qz_wall", "./Data/Models/qz_wall/qz_wall.fbx"},
    {"qz_throne", "./Data/Models/qz_throne/qz_throne.fbx"},
    {"qz_thronerocks", "./Data/Models/qz_thronerocks/qz_thronerocks.fbx"},
});

/// Each load logs its own failure. The last line is `message` and the milliseconds that the group took.
template <class T>
std::unique_ptr<ResourceManager<T>> loadGroup(std::span<const Asset> assets, const char* message) {
  using namespace std::chrono;
  const auto start = steady_clock::now();
  auto manager = std::make_unique<ResourceManager<T>>();
  for (const auto& [name, path] : assets) manager->add(name)->load(path);
  Log::write(Log::kInfo, message, static_cast<float>(duration_cast<milliseconds>(steady_clock::now() - start).count()));
  return manager;
}

}  // namespace

void Application::loadResources() {
  textureManager = loadGroup<Texture>(kTextures, "Textures loaded: ");
  shaderManager = loadGroup<Shader>(kShaders, "Shaders loaded: ");
  meshManager = loadGroup<Mesh>(kMeshes, "Models loaded: ");
}

}  // namespace quarel
