#include <algorithm>

#include "engine/fbx/DocumentBuilder.h"

namespace quarel::fbx {
namespace {

/// The names of one kind of layer element and of its two arrays.
struct ElementKind {
  std::string_view element, values, indices;
};

constexpr ElementKind kColours{"LayerElementColor", "Colors", "ColorIndex"};
constexpr ElementKind kNormals{"LayerElementNormal", "Normals", "NormalsIndex"};
constexpr ElementKind kTangents{"LayerElementTangent", "Tangents", "TangentsIndex"};
constexpr ElementKind kBinormals{"LayerElementBinormal", "Binormals", "BinormalsIndex"};
constexpr ElementKind kUVs{"LayerElementUV", "UV", "UVIndex"};

/// The n-th element of that name, by the numbers that the file gives them and not by their order in it.
const Record* findElement(const Record& geometry, std::string_view name, std::size_t n) {
  std::vector<const Record*> elements;
  for (const Record& child : geometry.children) {
    if (child.name == name) elements.push_back(&child);
  }
  std::ranges::sort(elements, {}, [](const Record* element) { return std::pair(element->integer(0), element); });
  return n < elements.size() ? elements[n] : nullptr;
}

std::optional<LayerElement> readElement(ArrayReader& arrays, const Record& geometry, const ElementKind& kind,
                                        std::size_t n = 0) {
  const Record* record = findElement(geometry, kind.element, n);
  if (!record) return std::nullopt;

  const std::string_view mapping = (*record)["MappingInformationType"].text(0);
  const std::string_view reference = (*record)["ReferenceInformationType"].text(0);
  LayerElement element{.byPolygonVertex = mapping == "ByPolygonVertex", .indexed = reference == "IndexToDirect"};
  const bool byControlPoint = mapping == "ByVertice" || mapping == "ByVertex" || mapping == "ByControlPoint";
  if (!(element.byPolygonVertex || byControlPoint) || !(element.indexed || reference == "Direct")) return std::nullopt;

  element.values = arrays.read<float>((*record)[kind.values]);
  if (element.indexed) element.indices = arrays.read<std::int32_t>((*record)[kind.indices]);
  return element;
}

void readPolygons(ArrayReader& arrays, const Record& record, Mesh& mesh) {
  mesh.polygonVertices = arrays.read<std::int32_t>(record);
  mesh.polygonEnds.reserve(mesh.polygonVertices.size() / 3);
  std::uint32_t end = 0;
  for (std::int32_t& controlPoint : mesh.polygonVertices) {
    // A polygon's last corner is stored with its bits inverted.
    if (++end == mesh.polygonVertices.size() || controlPoint < 0) mesh.polygonEnds.push_back(end);
    if (controlPoint < 0) controlPoint = ~controlPoint;
    if (static_cast<std::size_t>(controlPoint) >= mesh.controlPointCount()) {
      record.fail("names control point " + std::to_string(controlPoint) + " of a mesh that has " +
                  std::to_string(mesh.controlPointCount()));
    }
  }
}

void readPolygonMaterials(ArrayReader& arrays, const Record& element, Mesh& mesh) {
  mesh.polygonMaterials = arrays.read<std::int32_t>(element["Materials"]);
  if (element["MappingInformationType"].text(0) == "AllSame" && !mesh.polygonMaterials.empty()) {
    const std::int32_t material = mesh.polygonMaterials[0];
    mesh.polygonMaterials.assign(mesh.polygonEnds.size(), material);
  }
}

}  // namespace

Mesh DocumentBuilder::readMesh(const Object& geometry) {
  const Record& record = *geometry.record;
  Mesh mesh;
  mesh.positions = arrays.read<float>(record["Vertices"]);
  if (mesh.positions.size() % 3 != 0) record["Vertices"].fail("does not hold three numbers for each point");
  readPolygons(arrays, record["PolygonVertexIndex"], mesh);
  if (const Record* element = findElement(record, "LayerElementMaterial", 0)) {
    readPolygonMaterials(arrays, *element, mesh);
  }

  mesh.colours = readElement(arrays, record, kColours);
  mesh.normals = readElement(arrays, record, kNormals);
  mesh.tangents = readElement(arrays, record, kTangents);
  mesh.binormals = readElement(arrays, record, kBinormals);
  mesh.uvSets = {readElement(arrays, record, kUVs, 0), readElement(arrays, record, kUVs, 1)};

  for (const Object* deformer : geometry.childrenOfType("Deformer")) {
    if (deformer->subclass == "Skin" && !mesh.skin) mesh.skin = shared(*deformer, &DocumentBuilder::readSkin);
  }
  return mesh;
}

Skin DocumentBuilder::readSkin(const Object& skin) {
  Skin result;
  for (const Object* deformer : skin.childrenOfType("Deformer")) {
    if (deformer->subclass == "Cluster") result.clusters.push_back(shared(*deformer, &DocumentBuilder::readCluster));
  }
  return result;
}

Cluster DocumentBuilder::readCluster(const Object& cluster) {
  const std::vector<const Object*> links = cluster.childrenOfType("Model");
  Cluster result{.link = links.empty() ? std::nullopt : nodeOf(links.front()),
                 .controlPoints = arrays.read<std::int32_t>((*cluster.record)["Indexes"]),
                 .weights = arrays.read<float>((*cluster.record)["Weights"])};
  if (result.controlPoints.size() != result.weights.size()) cluster.record->fail("has not as many weights as indexes");
  return result;
}

}  // namespace quarel::fbx
