#include "engine/model/Mesh.h"

#include <cstddef>

#include "engine/core/Log.h"

namespace quarel {
namespace {

struct Attribute {
  AttributeSemantic semantic;
  GLint components;
  std::size_t offset;
};

constexpr auto kAttributes = std::to_array<Attribute>({
    {AttributeSemantic::POSITION, 4, offsetof(FBXVertex, position)},
    {AttributeSemantic::NORMAL, 3, offsetof(FBXVertex, normal)},
    {AttributeSemantic::TANGENT, 3, offsetof(FBXVertex, tangent)},
    {AttributeSemantic::COLOUR, 4, offsetof(FBXVertex, colour)},
    {AttributeSemantic::TEXCOORD0, 2, offsetof(FBXVertex, uv0)},
});

}  // namespace

void Mesh::load(const std::string& path) {
  if (loaded) return;
  loaded = scene.load(path);
  if (loaded) {
    upload();
  } else {
    Log::write(Log::kInfo, "Unable to load FBX model: " + path);
  }
}

void Mesh::upload() {
  for (const auto& [name, node] : scene.meshes) uploadNode(*node);
  uploadDisplaced(*scene.root);
}

void Mesh::uploadDisplaced(FBXNode& node) {
  if (node.type == FBXNodeType::Mesh && !node.gpuMesh) uploadNode(static_cast<FBXMeshNode&>(node));
  for (const auto& child : node.children) uploadDisplaced(*child);
}

void Mesh::uploadNode(FBXMeshNode& node) {
  node.gpuMesh = gpuMeshes.emplace_back(std::make_unique<GPUMesh>()).get();
  Geometry& geometry = node.gpuMesh->geometry;
  geometry.uploadIndices(node.indices.size() * sizeof(std::uint32_t), node.indices.data());
  geometry.uploadVertices(node.vertices.size() * sizeof(FBXVertex), node.vertices.data());
  for (const auto& [semantic, components, offset] : kAttributes) {
    geometry.setAttribute(semantic, components, sizeof(FBXVertex), offset);
  }
}

void Mesh::draw() const {
  if (gpuMeshes.empty()) return;
  for (const auto& gpuMesh : gpuMeshes) gpuMesh->geometry.draw(GL_TRIANGLES);
  Geometry::unbind();
}

void Mesh::release() { gpuMeshes.clear(); }

}  // namespace quarel
