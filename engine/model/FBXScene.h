#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NonCopyable.h"
#include "engine/fbx/Document.h"
#include "engine/model/FBXNode.h"

namespace quarel {

struct FBXLoadContext;

/// One FBX file in memory. Node transforms lead to centimetres and OpenGL's axes; vertices stay as the file has them.
class FBXScene : NonCopyable {
 public:
  /// Null while nothing is loaded.
  std::unique_ptr<FBXNode> root;
  /// The file's folder with its separator, where material textures are looked for.
  std::string directory;
  glm::vec4 ambient{0};

  /// Nodes of the tree by name. Of several with one name, the last is the one found here.
  std::map<std::string, FBXMeshNode*> meshes;
  std::map<std::string, FBXLightNode*> lights;
  std::map<std::string, FBXCameraNode*> cameras;

  /// Of several materials with one name, the first serves them all.
  std::map<std::string, FBXMaterial> materials;
  /// For meshes that have none.
  FBXMaterial defaultMaterial;
  /// The GL textures of the materials, by path.
  std::map<std::string, std::uint32_t> textures;

  /// One skeleton if the file has bones. Only then does it have clips.
  std::vector<FBXSkeleton> skeletons;
  std::map<std::string, FBXAnimation> animations;

  /// Exists only during a load.
  std::unique_ptr<FBXLoadContext> context;

  FBXScene();
  ~FBXScene();

  /// Loads a file into an empty scene. On failure it prints why on standard output, leaves the scene as it was and
  /// returns false. It needs a GL context only if the file names an image.
  bool load(const std::string& path);

  /// Frees everything that a load has made; `directory` and `ambient` keep their values.
  void unload();

  /// The entry of `meshes` at that position, or null. It walks the map on every call.
  FBXMeshNode* meshNodeAt(std::uint32_t index) const;

 private:
  // FBXSceneLoad.cpp
  void build(const fbx::Document& document);
  void collectBones(fbx::NodeIndex fbxNode);
  void buildNode(FBXNode& parent, fbx::NodeIndex fbxNode);
  std::unique_ptr<FBXNode> createNode(const fbx::Node& fbxNode);
  std::unique_ptr<FBXNode> buildMesh(const fbx::Node& fbxNode, const fbx::Mesh& mesh);
  void readLight(FBXLightNode& lightNode, const fbx::Light& light) const;
  void readCamera(FBXCameraNode& cameraNode, const fbx::Camera& camera) const;

  // FBXSceneMaterial.cpp
  FBXMaterial& loadMaterial(const fbx::Node& fbxNode, std::size_t index);
  void loadTexture(FBXMaterial& material, std::size_t slot, const fbx::Texture& texture);

  // FBXSceneSkeleton.cpp
  void buildSkeleton();
  void readBindPoses(FBXSkeleton& skeleton) const;
  void loadAnimations();
};

}  // namespace quarel
