#pragma once

// What the reader delivers: the content of one file as plain data. Lengths are in the file's own unit, angles in
// degrees. The nodes form a tree of bounded depth, and every index is valid unless its comment says otherwise.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/fbx/Curve.h"

namespace quarel::fbx {

/// A position in Document::nodes.
using NodeIndex = std::size_t;
constexpr NodeIndex kRootNode = 0;

/// One vertex attribute of a mesh.
struct LayerElement {
  /// By polygon vertex, or else by control point. Elements with any other mapping are not delivered.
  bool byPolygonVertex = false;
  bool indexed = false;
  std::vector<float> values{};
  /// Not checked: exporters write -1 for a vertex without a value.
  std::vector<std::int32_t> indices{};

  /// The N floats at a polygon's corner. Whatever lies outside an array reads as zeros.
  template <std::size_t N>
  const float* at(std::size_t polygonVertex, std::size_t controlPoint) const {
    static constexpr std::array<float, N> kZeros{};
    std::uint64_t index = byPolygonVertex ? polygonVertex : controlPoint;
    if (indexed) index = index < indices.size() ? static_cast<std::uint32_t>(indices[index]) : 0;
    return (index + 1) * N <= values.size() ? &values[index * N] : kZeros.data();
  }
};

/// The influence of one bone on a mesh.
struct Cluster {
  std::optional<NodeIndex> link;
  /// Not checked, since a cluster does not know its mesh. There are as many weights.
  std::vector<std::int32_t> controlPoints;
  std::vector<float> weights;
};

struct Skin {
  std::vector<std::shared_ptr<const Cluster>> clusters;
};

struct Mesh {
  /// x, y and z of each control point.
  std::vector<float> positions;
  /// The control point of each corner, polygon after polygon.
  std::vector<std::int32_t> polygonVertices;
  /// Where each polygon ends in `polygonVertices`.
  std::vector<std::uint32_t> polygonEnds;
  /// Not checked, and there may be too few: what is valid depends on the node that shows the mesh.
  std::vector<std::int32_t> polygonMaterials;
  std::optional<LayerElement> colours, normals, tangents, binormals;
  std::array<std::optional<LayerElement>, 2> uvSets;
  std::shared_ptr<const Skin> skin;

  std::size_t controlPointCount() const { return positions.size() / 3; }
};

struct Texture {
  std::string fileName;
  glm::dvec3 translation, rotation, scaling;
};

struct HardwareShader {
  std::string file, technique;
};

struct Material {
  /// The properties that `textures` follows.
  static constexpr std::array kTextureChannels = {"DiffuseColor",     "AmbientColor",      "EmissiveColor",
                                                  "SpecularColor",    "ShininessExponent", "NormalMap",
                                                  "TransparentColor", "DisplacementColor"};

  std::string name;
  /// In lower case.
  std::string shadingModel;
  std::shared_ptr<const HardwareShader> hardwareShader{};
  glm::dvec3 ambient, diffuse, specular, emissive;
  double ambientFactor, transparencyFactor, shininessExponent, emissiveFactor;
  /// The first texture on each channel, unless that one is layered.
  std::array<std::shared_ptr<const Texture>, kTextureChannels.size()> textures{};
};

struct Light {
  int type;
  bool castsLight;
  glm::dvec3 colour;
  double intensity, innerAngle, outerAngle;
  bool decays;
};

struct Camera {
  bool orthographic;
  double fieldOfView;
  bool aspectFollowsWindow;
  double aspectWidth, aspectHeight, nearPlane, farPlane;
};

struct Bone {};

/// The properties that make up a node's transform. Animation can drive any of them.
enum TransformProperty : std::size_t {
  kTranslation,
  kRotation,
  kScaling,
  kPreRotation,
  kPostRotation,
  kRotationOffset,
  kRotationPivot,
  kScalingOffset,
  kScalingPivot,
  kTransformPropertyCount,
};

using TransformValues = std::array<glm::dvec3, kTransformPropertyCount>;

/// The axes of an Euler rotation, in the order in which they are applied.
using RotationOrder = std::array<int, 3>;
constexpr RotationOrder kOrderXYZ = {0, 1, 2};

/// What a node does with its parent's scale.
enum class InheritType {
  /// Applies it along its own, rotated axes.
  OwnAxes,
  /// Applies it along the parent's axes, as a plain product of matrices does.
  ParentAxes,
  /// As OwnAxes, but without the parent's own share of it.
  SkipParent,
};

struct Node {
  std::string name;
  NodeIndex parent = kRootNode;
  std::vector<NodeIndex> children;
  std::variant<std::monostate, Bone, std::shared_ptr<const Mesh>, Light, Camera> attribute;
  std::vector<std::shared_ptr<const Material>> materials;

  TransformValues rest{};
  /// Unless this is set the order is XYZ, and pre- and post-rotation do not count.
  bool rotationActive = false;
  RotationOrder rotationOrder = kOrderXYZ;
  InheritType inheritType = InheritType::OwnAxes;

  bool isBone() const { return std::holds_alternative<Bone>(attribute); }
};

struct PoseEntry {
  NodeIndex node;
  /// The node's world matrix, before Document::conversion.
  glm::dmat4 matrix;
};

/// One component of an animated property: its curve if that has keys, or else a constant.
struct Channel {
  double constant = 0;
  std::shared_ptr<const Curve> curve;

  double at(double seconds) const { return curve && !curve->keys.empty() ? curve->at(seconds) : constant; }
};

using CurveNode = std::array<Channel, 3>;
using NodeAnimation = std::map<TransformProperty, CurveNode>;

struct AnimationLayer {
  /// In percent.
  Channel weight;
  bool additive = true;
  bool multipliesScales = true;
  bool composesRotations = true;
  std::map<NodeIndex, NodeAnimation> nodes;
};

struct AnimationStack {
  std::string name;
  std::vector<std::shared_ptr<const AnimationLayer>> layers;
};

struct Document {
  std::size_t fileSize = 0;
  /// Centimetres per unit.
  double unitScale = 1;
  /// From the file's axes to OpenGL's: a permutation with signs.
  glm::dmat3 axes{1};
  glm::dvec3 ambient{0};
  double framesPerSecond = 30;

  /// In depth-first pre-order, from the root.
  std::vector<Node> nodes;
  /// Poses and stacks are read only from files with bones. These are the entries of all poses, in file order.
  std::vector<PoseEntry> poses;
  std::vector<AnimationStack> stacks;
  /// The keys of all their curves. A curve counts once however often it is used, and so do its keys of one time.
  std::uint64_t keyCount = 0;

  /// From the file's axes and unit to OpenGL's axes and centimetres.
  glm::dmat4 conversion() const { return {axes * unitScale}; }
};

}  // namespace quarel::fbx
