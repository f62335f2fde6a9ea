#include "tests/support/FbxText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/fbx/Reader.h"

namespace quarel::test {
namespace {

std::string quoted(const std::string& text) { return '"' + text + '"'; }

std::string block(const std::string& head, const std::string& body) { return head + " {\n" + body + "}\n"; }

}  // namespace

std::string property(const std::string& name, const std::string& values) {
  return "P: " + quoted(name) + R"(, "", "", "", )" + values + '\n';
}

std::string array(const std::string& name, const std::string& values) {
  const auto count = values.empty() ? 0 : std::ranges::count(values, ',') + 1;
  return block(name + ": *" + std::to_string(count), "a: " + values + '\n');
}

std::string element(const std::string& kind, const std::string& mapping, const std::string& reference,
                    const std::string& arrays, int number) {
  return block("LayerElement" + kind + ": " + std::to_string(number),
               "MappingInformationType: " + quoted(mapping) + "\nReferenceInformationType: " + quoted(reference) +
                   '\n' + arrays);
}

std::string shape(const std::string& controlPoints, const std::string& polygons) {
  return array("Vertices", controlPoints) + array("PolygonVertexIndex", polygons);
}

std::string keys(const std::vector<double>& frames, const std::string& values, int flags, const std::string& words) {
  constexpr double kTicksPerFrame = 46'186'158'000.0 / 30;
  std::string times;
  for (const double frame : frames)
    times += (times.empty() ? "" : ",") + std::to_string(std::llround(frame * kTicksPerFrame));
  return array("KeyTime", times) + array("KeyValueFloat", values) + array("KeyAttrFlags", std::to_string(flags)) +
         array("KeyAttrDataFloat", words) + array("KeyAttrRefCount", std::to_string(frames.size()));
}

int FbxText::add(const std::string& type, const std::string& name, const std::string& subclass, int parent,
                 const std::string& properties, const std::string& records) {
  const int id = ++lastId;
  objects += block(type + ": " + std::to_string(id) + ", " + quoted(type + "::" + name) + ", " + quoted(subclass),
                   (properties.empty() ? "" : block("Properties70:", properties)) + records);
  if (parent != kNowhere) connect(id, parent);
  return id;
}

void FbxText::connect(int child, int parent, const std::string& parentProperty) {
  const std::string ids = std::to_string(child) + ',' + std::to_string(parent);
  connections += parentProperty.empty() ? "C: \"OO\"," + ids : "C: \"OP\"," + ids + ',' + quoted(parentProperty);
  connections += '\n';
}

int FbxText::node(const std::string& name, int parent, const std::string& properties) {
  return add("Model", name, "", parent, properties);
}

int FbxText::nodeWith(const std::string& attribute, const std::string& name, int parent,
                      const std::string& attributeProperties) {
  const int id = node(name, parent);
  add("NodeAttribute", "", attribute, id, attributeProperties);
  return id;
}

int FbxText::bone(const std::string& name, int parent, const std::string& properties) {
  const int id = node(name, parent, properties);
  add("NodeAttribute", "", "LimbNode", id);
  return id;
}

int FbxText::meshNode(const std::string& name, const std::string& records, int parent) {
  const int id = node(name, parent);
  geometry(id, records);
  return id;
}

int FbxText::geometry(int node, const std::string& records) { return add("Geometry", "", "Mesh", node, "", records); }

int FbxText::material(int node, const std::string& name, const std::string& properties,
                      const std::string& shadingModel) {
  return add("Material", name, "", node, properties, "ShadingModel: " + quoted(shadingModel) + '\n');
}

int FbxText::texture(int material, const std::string& channel, const std::string& fileName,
                     const std::string& properties) {
  const int id = add("Texture", "", "", kNowhere, properties, "FileName: " + quoted(fileName) + '\n');
  connect(id, material, channel);
  return id;
}

int FbxText::stack(const std::string& name) { return add("AnimationStack", name, "", kNowhere); }

int FbxText::layer(int stack, const std::string& properties) {
  return add("AnimationLayer", "", "", stack, properties);
}

void FbxText::animate(int layer, int target, const std::string& targetProperty, const std::string& component,
                      const std::string& curve) {
  const int curveNode = add("AnimationCurveNode", "", "", layer);
  connect(curveNode, target, targetProperty);
  connect(add("AnimationCurve", "", "", kNowhere, "", curve), curveNode, component);
}

std::string FbxText::text() const {
  return block("FBXHeaderExtension:", "FBXVersion: " + std::to_string(version) + '\n' + header) +
         block("GlobalSettings:", block("Properties70:", settings)) + block("Definitions:", definitions) +
         block("Objects:", objects) + block("Connections:", connections);
}

fbx::Document FbxText::read() const {
  fbx::Result result = fbx::read(text());
  if (const auto* error = std::get_if<fbx::Error>(&result)) throw std::runtime_error(error->reason);
  return std::get<fbx::Document>(std::move(result));
}

}  // namespace quarel::test
