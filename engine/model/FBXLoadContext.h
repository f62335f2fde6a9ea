#pragma once

#include <set>

#include "engine/fbx/Evaluator.h"
#include "engine/model/FBXNode.h"
#include "engine/model/LoadBudget.h"

namespace quarel {

/// The state of one FBXScene::load.
struct FBXLoadContext {
  static constexpr std::int32_t kNoBone = -1;

  const fbx::Document& document;
  fbx::Evaluator evaluator;
  /// In the order in which they are built, which is that of their indices.
  std::vector<FBXNode*> bones;
  bool loadTextures = true;
  bool collectBones = true;
  /// Makes plain nodes of meshes, lights and cameras.
  bool skipAttributeNodes = false;
  /// Centimetres per unit of the file.
  float unitScale;
  /// By node and not by name, since names repeat.
  std::vector<std::int32_t> boneIndexByNode;
  std::int32_t boneCount = 0;
  LoadBudget budget;
  /// The paths of the images that did not load, so that each is tried once.
  std::set<std::string> failedImages;

  explicit FBXLoadContext(const fbx::Document& source)
      : document(source),
        evaluator(source),
        unitScale(static_cast<float>(source.unitScale)),
        boneIndexByNode(source.nodes.size(), kNoBone),
        budget(source.fileSize) {}
};

inline std::string cutName(const std::string& name) { return name.substr(0, kMaxNameLength); }

/// Where the last part of a path begins. Files come from every system, so either kind of slash counts.
inline std::size_t baseNameStart(const std::string& path) { return path.find_last_of("/\\") + 1; }

}  // namespace quarel
