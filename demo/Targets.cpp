#include <cstddef>
#include <numeric>

#include "demo/Application.h"

namespace quarel {
namespace {

struct PixelFormat {
  GLint internalFormat;
  GLenum format, type;
};

constexpr PixelFormat kColour{GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE};
constexpr PixelFormat kDepth{GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT};

struct TargetTexture {
  TargetField target;
  const char* name;
  glm::ivec2 size;
  PixelFormat pixels = kColour;
  GLenum attachment = GL_COLOR_ATTACHMENT0;
};

constexpr auto kTargetTextures = std::to_array<TargetTexture>({
    {&Application::sceneTarget, "RT_TargetLit", kFullSize},
    {&Application::sceneTarget, "RT_TargetVolumetric", kFullSize, kColour, GL_COLOR_ATTACHMENT1},
    {&Application::sceneTarget, "RT_TargetGlow", kFullSize, kColour, GL_COLOR_ATTACHMENT2},
    {&Application::sceneTarget, "RT_TargetDepth", kFullSize, kDepth, GL_DEPTH_ATTACHMENT},
    {&Application::target0, "RT_Target0", kHalfSize},
    {&Application::target1, "RT_Target1", kHalfSize},
    {&Application::target2, "RT_Target2", kHalfSize},
    {&Application::target3, "RT_Target3", kFullSize},
    {&Application::target4, "RT_Target4", kFullSize},
});

/// A position and one more attribute of N floats.
template <glm::length_t N>
struct Vertex {
  glm::vec3 position;
  glm::vec<N, float> attribute;
};

template <glm::length_t N>
std::unique_ptr<Geometry> makeGeometry(const std::vector<GLuint>& indices, const std::vector<Vertex<N>>& vertices,
                                       AttributeSemantic attribute) {
  auto geometry = std::make_unique<Geometry>();
  geometry->uploadIndices(indices.size() * sizeof(GLuint), indices.data());
  geometry->uploadVertices(vertices.size() * sizeof(Vertex<N>), vertices.data());
  geometry->setAttribute(AttributeSemantic::POSITION, 3, sizeof(Vertex<N>), offsetof(Vertex<N>, position));
  geometry->setAttribute(attribute, N, sizeof(Vertex<N>), offsetof(Vertex<N>, attribute));
  return geometry;
}

}  // namespace

void Application::buildGrid() {
  constexpr int kReach = 8;
  constexpr glm::vec3 kAxisX{1, 0, 0}, kAxisY{0, 1, 0}, kAxisZ{0, 0.5f, 1};
  glm::vec3 grey{};
  parseHexColour("555555", grey.r, grey.g, grey.b);

  std::vector<Vertex<3>> vertices;
  const auto addLine = [&](const glm::vec3& start, const glm::vec3& end, const glm::vec3& colour) {
    vertices.push_back({start, colour});
    vertices.push_back({end, colour});
  };
  for (int z = -kReach; z <= kReach; ++z) addLine({-kReach, 0, z}, {kReach, 0, z}, z == 0 ? kAxisX : grey);
  for (int x = -kReach; x <= kReach; ++x) addLine({x, 0, -kReach}, {x, 0, kReach}, x == 0 ? kAxisZ : grey);
  addLine({0, 0, 0}, {0, 1, 0}, kAxisY);

  std::vector<GLuint> indices(vertices.size());
  std::iota(indices.begin(), indices.end(), 0);
  grid = makeGeometry(indices, vertices, AttributeSemantic::COLOUR);
}

void Application::createRenderTargets() {
  for (const auto& [field, name, size, pixels, attachment] : kTargetTextures) {
    std::unique_ptr<RenderTarget>& target = this->*field;
    if (!target) target = std::make_unique<RenderTarget>();
    const std::shared_ptr<Texture> texture = textureManager->add(name);
    texture->create(size.x, size.y, pixels.internalFormat, pixels.format, pixels.type);
    target->attach(attachment, texture);
  }

  const std::vector<Vertex<2>> corners = {
      {{-1, -1, 0}, {0, 0}}, {{1, -1, 0}, {1, 0}}, {{-1, 1, 0}, {0, 1}}, {{1, 1, 0}, {1, 1}}};
  screenQuad = makeGeometry({0, 1, 2, 1, 2, 3}, corners, AttributeSemantic::TEXCOORD0);
}

}  // namespace quarel
