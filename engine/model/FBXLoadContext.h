#pragma once

#include <stdexcept>

#include "engine/fbx/Evaluator.h"
#include "engine/model/FBXNode.h"

namespace quarel {

/// Bounds what one load may build. A file can show one mesh, skin or layer any number of times for a few bytes each,
/// so its own size bounds nothing.
class LoadBudget {
 public:
  /// The name of what is being built, for the error.
  std::string_view subject;

  /// The first gigabyte is for instances; the factor is several times what the best-packed meshes grow by.
  explicit LoadBudget(std::size_t fileSize) : left((std::uint64_t{1} << 30) + std::uint64_t{64} * fileSize) {}

  /// Throws std::length_error, which ends the load, when the budget is used up. Work that keeps no memory is charged
  /// as the bytes that could have been written in its time.
  void spend(std::uint64_t bytes) {
    if (bytes > left) {
      throw std::length_error("it repeats its data so often that building it would exhaust the memory (at \"" +
                              std::string(subject) + "\")");
    }
    left -= bytes;
  }

 private:
  std::uint64_t left;
};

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
