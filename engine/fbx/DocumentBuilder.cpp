#include "engine/fbx/DocumentBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

namespace quarel::fbx {
namespace {

/// The entry that an enumerated property selects; the first for a value that is out of range.
template <class T, std::size_t N>
T choose(const std::array<T, N>& table, int index) {
  return table[static_cast<std::size_t>(index) < N ? index : 0];
}

double positiveOr(double value, double fallback) { return std::isfinite(value) && value > 0 ? value : fallback; }

double readFrameRate(const Properties& settings) {
  constexpr double kNtsc = 1000.0 / 1001;
  const double custom = positiveOr(settings.number("CustomFrameRate", 0), 30);
  const std::array<double, 19> byTimeMode = {30,     120,        100,        60,         50,         48,   30,
                                             30,     30 * kNtsc, 30 * kNtsc, 25,         24,         1000, 24 * kNtsc,
                                             custom, 96,         72,         60 * kNtsc, 120 * kNtsc};
  return choose(byTimeMode, settings.integer("TimeMode", 0));
}

double readTicksPerSecond(const Record& header) {
  constexpr std::int64_t kOldDefinition = 127;
  const bool redefined = header["FBXHeaderVersion"].integer(0) >= 1004 &&
                         header["OtherFlags"]["TCDefinition"].integer(0, kOldDefinition) != kOldDefinition;
  return redefined ? 141'120'000.0 : 46'186'158'000.0;
}

glm::dmat3 readAxes(const Properties& settings) {
  constexpr std::array<const char*, 3> kBecomes = {"CoordAxis", "UpAxis", "FrontAxis"};
  glm::dmat3 axes(0);
  for (int axis = 0; axis < 3; ++axis) {
    const int source = settings.integer(kBecomes[axis], axis);
    const int sign = settings.integer(kBecomes[axis] + std::string("Sign"), 1);
    if (source >= 0 && source < 3) axes[source][axis] = sign < 0 ? -1 : 1;
  }
  // Settings that name an axis twice, or none, would flatten the scene.
  return glm::determinant(axes) == 0 ? glm::dmat3(1) : axes;
}

void readTransform(const Properties& properties, Node& node) {
  constexpr std::array<RotationOrder, 6> kOrders = {{{0, 1, 2}, {0, 2, 1}, {1, 2, 0}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}}};
  constexpr std::array kInheritTypes = {InheritType::OwnAxes, InheritType::ParentAxes, InheritType::SkipParent};

  for (std::size_t i = 0; i < kTransformPropertyCount; ++i) {
    node.rest[i] = properties.vector(kTransformPropertyNames[i], glm::dvec3(i == kScaling ? 1 : 0));
  }
  node.rotationActive = properties.integer("RotationActive", 0) != 0;
  if (node.rotationActive) node.rotationOrder = choose(kOrders, properties.integer("RotationOrder", 0));
  node.inheritType = choose(kInheritTypes, properties.integer("InheritType", 0));
}

Light readLight(const Properties& properties) {
  return {.type = properties.integer("LightType", 0),
          .castsLight = properties.integer("CastLightOnObject", 1) != 0,
          .colour = properties.vector("Color", glm::dvec3(1)),
          .intensity = properties.number("Intensity", 100),
          .innerAngle = properties.number("InnerAngle", 0),
          .outerAngle = properties.number("OuterAngle", 45),
          .decays = properties.integer("DecayType", 0) != 0};
}

Camera readCamera(const Properties& properties) {
  return {.orthographic = properties.integer("CameraProjectionType", 0) == 1,
          .fieldOfView = properties.number("FieldOfView", 25.115),
          .aspectFollowsWindow = properties.integer("AspectRatioMode", 0) == 0,
          .aspectWidth = properties.number("AspectWidth", 320),
          .aspectHeight = properties.number("AspectHeight", 200),
          .nearPlane = properties.number("NearPlane", 10),
          .farPlane = properties.number("FarPlane", 4000)};
}

}  // namespace

DocumentBuilder::DocumentBuilder(const Record& root, const FileInfo& info)
    : file(root), objects(root, info.binary), arrays(info) {
  document.fileSize = info.size;
}

Document DocumentBuilder::build() && {
  readSettings();
  addNode(objects.root(), kRootNode, 0);

  // These refer to nodes, so they wait until the tree is whole.
  for (const auto& [model, index] : nodeIndices) readAttribute(*model, document.nodes[index]);
  if (std::ranges::any_of(document.nodes, &Node::isBone)) {
    readPoses();
    readStacks();
  }
  return std::move(document);
}

void DocumentBuilder::readSettings() {
  const Properties settings(file["GlobalSettings"]);
  const double unitScale = positiveOr(settings.number("UnitScaleFactor", 1), 1);
  document.unitScale = std::abs(unitScale - 1) > 1e-6 ? unitScale : 1;
  document.axes = readAxes(settings);
  document.ambient = settings.vector("AmbientColor", glm::dvec3(0));
  document.framesPerSecond = readFrameRate(settings);
  ticksPerSecond = readTicksPerSecond(file["FBXHeaderExtension"]);
}

void DocumentBuilder::addNode(const Object& model, NodeIndex parent, int depth) {
  // A model belongs to the first parent that reaches it, which makes a tree of shared children and cycles.
  const NodeIndex index = document.nodes.size();
  if (!nodeIndices.emplace(&model, index).second) return;
  if (depth > kMaxNodeDepth) model.record->fail("has more than " + std::to_string(kMaxNodeDepth) + " ancestors");

  Node& node = document.nodes.emplace_back();
  node.name = model.name;
  node.parent = parent;
  readTransform(model.properties, node);
  if (index != kRootNode) document.nodes[parent].children.push_back(index);
  for (const Object* child : model.childrenOfType("Model")) addNode(*child, index, depth + 1);
}

void DocumentBuilder::readAttribute(const Object& model, Node& node) {
  const auto link = std::ranges::find_if(model.children, [](const Link& child) {
    return child.property.empty() && (child.object->type == "Geometry" || child.object->type == "NodeAttribute");
  });
  if (link == model.children.end() || &model == &objects.root()) return;

  const Object& attribute = *link->object;
  const std::string_view kind = attribute.subclass;
  if (kind == "Mesh") {
    node.attribute = shared(attribute, &DocumentBuilder::readMesh);
    for (const Object* material : model.childrenOfType("Material")) {
      node.materials.push_back(shared(*material, &DocumentBuilder::readMaterial));
    }
  } else if (kind == "Light") {
    node.attribute = readLight(attribute.properties);
  } else if (kind == "Camera") {
    node.attribute = readCamera(attribute.properties);
  } else if (kind == "LimbNode" || kind == "Limb" || kind == "Root") {
    node.attribute = Bone{};
  }
}

void DocumentBuilder::readPoses() {
  for (const Object* pose : objects.ofType("Pose")) {
    for (const Record& entry : pose->record->children) {
      const std::optional<NodeIndex> node = nodeOf(objects.find(entry["Node"].integer(0)));
      if (entry.name != "PoseNode" || !node) continue;
      const std::vector<double> matrix = arrays.read<double>(entry["Matrix"]);
      if (matrix.size() != 16) entry.fail("has a matrix of " + std::to_string(matrix.size()) + " numbers");
      document.poses.push_back({*node, glm::make_mat4(matrix.data())});
    }
  }
}

std::optional<NodeIndex> DocumentBuilder::nodeOf(const Object* model) const {
  const auto found = nodeIndices.find(model);
  return found == nodeIndices.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace quarel::fbx
