#include "tests/support/SceneInvariants.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace quarel::test {
namespace {

void require(bool holds, const char* invariant) {
  if (!holds) throw std::logic_error(std::string("broken invariant: ") + invariant);
}

class Checker {
 public:
  explicit Checker(const FBXScene& checked)
      : scene(checked), boneCount(scene.skeletons.empty() ? 0 : scene.skeletons[0].count()) {}

  void run() {
    require(!scene.context, "no context outlives a load");
    require(scene.root || (scene.materials.empty() && scene.textures.empty()), "an empty scene holds nothing");
    require(scene.skeletons.size() <= 1, "there is at most one skeleton");
    require(boneCount > 0 || scene.animations.empty(), "there are no clips without bones");

    for (const auto& [name, material] : scene.materials) checkMaterial(name, material);
    if (scene.root) checkNode(*scene.root, nullptr);
    checkMap(scene.meshes, FBXNodeType::Mesh);
    checkMap(scene.lights, FBXNodeType::Light);
    checkMap(scene.cameras, FBXNodeType::Camera);
    for (const FBXSkeleton& skeleton : scene.skeletons) checkSkeleton(skeleton);
    for (const auto& [name, clip] : scene.animations) checkClip(name, clip);
  }

 private:
  void checkMaterial(const std::string& name, const FBXMaterial& material) {
    require(material.name == name, "a material is filed under its name");
    for (const std::uint32_t id : material.textureId) {
      const auto hasId = [id](const auto& entry) { return entry.second == id; };
      require(!id || std::ranges::any_of(scene.textures, hasId), "the scene owns a material's textures");
    }
    materials.insert(&material);
  }

  void checkNode(const FBXNode& node, const FBXNode* parent) {
    require(node.parent == parent, "a node knows its parent");
    require(node.name.size() <= kMaxNameLength, "names are cut");
    nodes.insert(&node);
    if (node.type == FBXNodeType::Mesh) checkMesh(dynamic_cast<const FBXMeshNode&>(node));
    for (const auto& child : node.children) checkNode(*child, &node);
  }

  void checkMesh(const FBXMeshNode& mesh) const {
    require(mesh.material == &scene.defaultMaterial || materials.contains(mesh.material), "a mesh has a material");
    require(mesh.indices.size() % 3 == 0, "indices come in threes");
    std::vector<bool> used(mesh.vertices.size());
    for (const std::uint32_t index : mesh.indices) {
      require(index < used.size(), "indices name vertices");
      used[index] = true;
    }
    require(std::find(used.begin(), used.end(), false) == used.end(), "every vertex is used");

    const auto boneLimit = static_cast<float>(std::max<std::size_t>(boneCount, 1));
    for (const FBXVertex& vertex : mesh.vertices) {
      for (int slot = 0; slot < 4; ++slot) {
        require(vertex.boneIndices[slot] >= 0 && vertex.boneIndices[slot] < boneLimit, "skin weights name bones");
      }
    }
  }

  void checkMap(const auto& map, FBXNodeType type) const {
    for (const auto& [name, node] : map) {
      require(nodes.contains(node) && node->type == type && node->name == name, "maps name nodes of the tree");
    }
  }

  void checkSkeleton(const FBXSkeleton& skeleton) const {
    require(skeleton.parentIndex.size() == boneCount && skeleton.boneLocal.size() == boneCount &&
                skeleton.inverseBind.size() == boneCount,
            "a skeleton's arrays have one length");
    for (std::size_t i = 0; i < boneCount; ++i) {
      require(nodes.contains(skeleton.bones[i]), "bones are nodes of the tree");
      const std::int32_t parent = skeleton.parentIndex[i];
      require(
          parent == -1 || (static_cast<std::size_t>(parent) < i && skeleton.bones[parent] == skeleton.bones[i]->parent),
          "a bone follows its parent");
    }
  }

  void checkClip(const std::string& name, const FBXAnimation& clip) const {
    require(clip.name == name, "a clip is filed under its name");
    for (const FBXAnimationTrack& track : clip.tracks) {
      require(static_cast<std::size_t>(track.boneIndex) < boneCount, "tracks name bones");
      require(track.keyCount() == std::size_t{clip.lastFrame - clip.firstFrame} + 1, "a track has a key per frame");
      std::uint32_t frame = clip.firstFrame;
      for (const FBXKeyFrame& key : track.keys)
        require(static_cast<std::uint32_t>(key.frame) == frame++, "keys count up");
    }
  }

  const FBXScene& scene;
  std::size_t boneCount;
  std::set<const FBXNode*> nodes;
  std::set<const FBXMaterial*> materials;
};

}  // namespace

void checkInvariants(const FBXScene& scene) { Checker(scene).run(); }

}  // namespace quarel::test
