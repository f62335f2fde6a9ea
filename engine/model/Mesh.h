#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/NonCopyable.h"
#include "engine/model/FBXScene.h"
#include "engine/render/Geometry.h"

namespace quarel {

/// One mesh node on the GPU.
struct GPUMesh {
  Geometry geometry;

  GLsizei indexCount() const { return geometry.indexBuffer.count; }
};

/// An FBX file made drawable. It draws the triangles alone: no node transform, no material, no skinning.
class Mesh : NonCopyable {
 public:
  static constexpr const char* kTypeName = "Mesh";

  FBXScene scene;
  bool loaded = false;

  ~Mesh() { release(); }

  /// Reads the file and uploads it, unless one is loaded already. After a failure, which is logged, the mesh draws
  /// nothing and may be loaded again.
  void load(const std::string& path);

  /// Draws every mesh node with the current program and textures: those in `scene.meshes` in key order, then, in tree
  /// order, those that lost their entry to another of the same name.
  void draw() const;

 private:
  void upload();
  void uploadNode(FBXMeshNode& node);
  void uploadDisplaced(FBXNode& node);
  void release();

  /// In drawing order.
  std::vector<std::unique_ptr<GPUMesh>> gpuMeshes;
};

}  // namespace quarel
