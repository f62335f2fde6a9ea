#pragma once

// The third stage of reading: objects become a Document. DocumentBuilder.cpp has the settings and the node tree;
// ReadMesh.cpp, ReadMaterial.cpp and ReadAnimation.cpp have the rest.

#include <set>

#include "engine/fbx/ArrayReader.h"
#include "engine/fbx/Document.h"
#include "engine/fbx/Objects.h"

namespace quarel::fbx {

/// The names of each TransformProperty in a file.
constexpr std::array<std::string_view, kTransformPropertyCount> kTransformPropertyNames = {
    "Lcl Translation", "Lcl Rotation",  "Lcl Scaling",   "PreRotation", "PostRotation",
    "RotationOffset",  "RotationPivot", "ScalingOffset", "ScalingPivot"};

/// Everything that walks the tree recurses. The longest bone chains of real rigs have a few hundred links.
constexpr int kMaxNodeDepth = 1000;

/// Every operation throws Damage.
class DocumentBuilder {
 public:
  DocumentBuilder(const Record& root, const FileInfo& info);

  Document build() &&;

 private:
  void readSettings();
  void addNode(const Object& model, NodeIndex parent, int depth);
  void readAttribute(const Object& model, Node& node);
  void readPoses();
  void readStacks();

  Mesh readMesh(const Object& geometry);
  Skin readSkin(const Object& skin);
  Cluster readCluster(const Object& cluster);

  Material readMaterial(const Object& material);
  Texture readTexture(const Object& texture);
  HardwareShader readHardwareShader(const Object& implementation);

  AnimationLayer readLayer(const Object& layer);
  void addCurveNode(const Object& curveNode, AnimationLayer& layer);
  Channel readChannel(const Object& curveNode, std::string_view component, double fallback);
  Curve readCurve(const Object& curve);

  std::optional<NodeIndex> nodeOf(const Object* model) const;

  /// Reads an object once, however many others use it. Each kind of object has one reader, and so one `T`.
  template <class T>
  std::shared_ptr<const T> shared(const Object& object, T (DocumentBuilder::*read)(const Object&)) {
    std::shared_ptr<const void>& result = alreadyRead[&object];
    if (!result) result = std::make_shared<const T>((this->*read)(object));
    return std::static_pointer_cast<const T>(result);
  }

  const Record& file;
  ObjectGraph objects;
  ArrayReader arrays;
  Document document;
  double ticksPerSecond = 0;
  std::map<const Object*, NodeIndex> nodeIndices;
  std::map<const Object*, std::shared_ptr<const void>> alreadyRead;
  std::set<const Object*> claimedCurveNodes;
};

}  // namespace quarel::fbx
