#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/NonCopyable.h"
#include "engine/model/FBXRecords.h"

namespace quarel {

struct GPUMesh;

enum class FBXNodeType { Plain, Mesh, Light, Camera };

/// A node of a scene's tree. `type` tells which class it is.
class FBXNode : NonCopyable {
 public:
  const FBXNodeType type;
  std::string name;
  /// Relative to the parent, and to the scene.
  glm::mat4 local{1}, world{1};
  FBXNode* parent = nullptr;
  std::vector<std::unique_ptr<FBXNode>> children;
  /// Set on mesh nodes by the Mesh that uploads them, which also owns it.
  GPUMesh* gpuMesh = nullptr;

  FBXNode() : FBXNode(FBXNodeType::Plain) {}
  virtual ~FBXNode() = default;

  /// Recomputes `world` here and below, from the parent's.
  virtual void updateTransform();

  FBXNode& addChild(std::unique_ptr<FBXNode> child);

 protected:
  explicit FBXNode(FBXNodeType kind) : type(kind) {}
};

/// The triangles of one mesh that have one material.
class FBXMeshNode final : public FBXNode {
 public:
  /// FBXVertexFlags.
  std::uint32_t vertexFlags = 0;
  /// Owned by the scene; never null in a loaded one.
  FBXMaterial* material = nullptr;
  std::vector<FBXVertex> vertices;
  std::vector<std::uint32_t> indices;

  FBXMeshNode() : FBXNode(FBXNodeType::Mesh) {}
};

class FBXLightNode final : public FBXNode {
 public:
  /// 0 point, 1 directional, 2 spot, 3 area, 4 volume.
  int lightType = 0;
  bool castLight = false;
  glm::vec3 colour{0};
  float intensity = 0;
  /// (1, 0, 0, 0) for a light that does not decay; zeros for any other.
  glm::vec4 attenuation{0};
  /// Of a spot light's cone, in radians.
  float innerAngle = 0, outerAngle = 0;

  FBXLightNode() : FBXNode(FBXNodeType::Light) {}
};

class FBXCameraNode final : public FBXNode {
 public:
  /// In radians; 0 for an orthographic camera.
  float fieldOfView = 0;
  /// Width over height; 0 when it follows the window.
  float aspect = 0;
  float nearPlane = 0, farPlane = 0;
  /// The inverse of `world`.
  glm::mat4 view{1};

  FBXCameraNode() : FBXNode(FBXNodeType::Camera) {}

  void updateTransform() override;
};

}  // namespace quarel
