#include "engine/model/SubMeshBuilder.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "engine/model/Tangents.h"
#include "engine/model/Triangulate.h"

namespace quarel {
namespace {

/// What the load's budget is charged for a corner, control point or skin weight, beside the bytes of each vertex.
constexpr std::uint64_t kElementCost = 16;
/// What a corner may take while its batch is worked on: a candidate, and a place in the ear clipper.
constexpr std::uint64_t kScratchPerCorner = 256;

template <std::size_t N>
constexpr std::integral_constant<std::size_t, N> kFloats;

/// Calls `visit(element, floats per value, vertex field, flag)` for each layer element that the mesh has.
void forEachElement(const fbx::Mesh& mesh, auto visit) {
  if (mesh.colours) visit(*mesh.colours, kFloats<4>, &FBXVertex::colour, kHasColour);
  if (mesh.uvSets[0]) visit(*mesh.uvSets[0], kFloats<2>, &FBXVertex::uv0, kHasUV0);
  if (mesh.uvSets[1]) visit(*mesh.uvSets[1], kFloats<2>, &FBXVertex::uv1, kHasUV1);
  if (mesh.normals) visit(*mesh.normals, kFloats<3>, &FBXVertex::normal, kHasNormal);
  if (mesh.tangents) visit(*mesh.tangents, kFloats<3>, &FBXVertex::tangent, kHasTangent);
  if (mesh.binormals) visit(*mesh.binormals, kFloats<3>, &FBXVertex::binormal, kHasBinormal);
}

std::uint32_t vertexFlagsOf(const fbx::Mesh& mesh) {
  std::uint32_t flags = kHasPosition;
  forEachElement(mesh, [&](const fbx::LayerElement&, auto, auto, FBXVertexFlags flag) { flags |= flag; });
  return flags & kHasUV0 ? flags | kHasTangent | kHasBinormal : flags;
}

}  // namespace

SubMeshBuilder::SubMeshBuilder(const fbx::Mesh& source, std::size_t materialCount, FBXLoadContext& context)
    : mesh(source), budget(context.budget), polygonsByMaterial(materialCount) {
  budget.spend((mesh.polygonVertices.size() + mesh.controlPointCount()) * kElementCost);
  sortPolygons();
  const auto hasPolygons = [](const auto& polygons) { return !polygons.empty(); };
  if (std::ranges::any_of(polygonsByMaterial, hasPolygons)) vertexFlags = vertexFlagsOf(mesh);
  if (mesh.skin) gatherInfluences(*mesh.skin, context.boneIndexByNode);
  lastCandidates.resize(mesh.controlPointCount());
  indexOfCandidate.reserve(mesh.polygonVertices.size() + 1);
}

void SubMeshBuilder::sortPolygons() {
  polygonsByMaterial[0].reserve(mesh.polygonEnds.size() / polygonsByMaterial.size());
  std::uint32_t first = 0;
  for (std::size_t i = 0; i < mesh.polygonEnds.size(); first = mesh.polygonEnds[i++]) {
    const Polygon polygon{first, mesh.polygonEnds[i] - first};
    const std::size_t material = i < mesh.polygonMaterials.size() ? mesh.polygonMaterials[i] : 0;
    if (polygon.size >= 3) polygonsByMaterial[material < polygonsByMaterial.size() ? material : 0].push_back(polygon);
  }
}

void SubMeshBuilder::gatherInfluences(const fbx::Skin& skin, std::span<const std::int32_t> boneIndexByNode) {
  influences.resize(mesh.controlPointCount());
  for (const auto& cluster : skin.clusters) {
    budget.spend((cluster->weights.size() + 1) * kElementCost);
    if (!cluster->link) continue;
    const auto bone = static_cast<float>(std::max(boneIndexByNode[*cluster->link], 0));  // A link may be no bone.

    for (std::size_t i = 0; i < cluster->weights.size(); ++i) {
      const auto point = static_cast<std::size_t>(cluster->controlPoints[i]);
      if (point >= influences.size()) continue;
      // The first free slot, or else the last.
      auto& [bones, weights] = influences[point];
      int slot = 0;
      while (slot < 3 && weights[slot] != 0) ++slot;
      bones[slot] = bone;
      weights[slot] = cluster->weights[i];
    }
  }
}

void SubMeshBuilder::build(std::size_t material, FBXMeshNode& subMesh) {
  const std::span<const Polygon> polygons = polygonsByMaterial[material];
  subMesh.vertexFlags = vertexFlags;
  if (polygons.empty()) return;

  reserve(polygons, subMesh);
  addPolygons(polygons, subMesh);
  if (vertexFlags & (kHasTangent | kHasBinormal)) computeTangents(subMesh.vertices, subMesh.indices);
}

/// Growing the arrays would cost about as much as filling them.
void SubMeshBuilder::reserve(std::span<const Polygon> polygons, FBXMeshNode& subMesh) const {
  std::uint64_t corners = 0;
  for (const Polygon& polygon : polygons) corners += polygon.size;
  subMesh.indices.reserve(3 * (corners - 2 * polygons.size()));
  // A smooth mesh has a vertex for each control point, and some more along its seams.
  const std::uint64_t points = corners * mesh.controlPointCount() / mesh.polygonVertices.size();
  subMesh.vertices.reserve(std::min(corners, points + points / 4));
}

void SubMeshBuilder::addPolygons(std::span<const Polygon> polygons, FBXMeshNode& subMesh) {
  constexpr std::size_t kPolygonsPerBatch = 64;
  VertexTable table(subMesh.vertices);
  firstCandidate = indexOfCandidate.size();
  for (std::size_t i = 0; i < polygons.size(); i += kPolygonsPerBatch) {
    addBatch(polygons.subspan(i, std::min(kPolygonsPerBatch, polygons.size() - i)), table, subMesh);
  }
}

void SubMeshBuilder::addBatch(std::span<const Polygon> batch, VertexTable& table, FBXMeshNode& subMesh) {
  newCandidates.clear();
  cornerIndices.clear();
  for (const auto& [first, size] : batch) {
    budget.require((cornerIndices.size() + size) * kScratchPerCorner);
    for (std::uint32_t corner = first; corner < first + size; ++corner) cornerIndices.push_back(candidateAt(corner));
  }

  const std::size_t countBefore = subMesh.vertices.size();
  table.insert(newCandidates, indexOfCandidate);
  budget.spend((subMesh.vertices.size() - countBefore) * sizeof(FBXVertex));
  for (std::uint32_t& index : cornerIndices) index = indexOfCandidate[index];

  std::span<const std::uint32_t> rest = cornerIndices;
  for (const Polygon& polygon : batch) {
    triangulate(subMesh.vertices, rest.first(polygon.size), subMesh.indices, budget);
    rest = rest.subspan(polygon.size);
  }
}

std::uint32_t SubMeshBuilder::candidateAt(std::uint32_t corner) {
  const auto point = static_cast<std::size_t>(mesh.polygonVertices[corner]);
  LastCandidate& last = lastCandidates[point];
  if (last.number < firstCandidate || !haveSameAttributes(last.corner, corner, point)) {
    last = {static_cast<std::uint32_t>(indexOfCandidate.size() + newCandidates.size()), corner};
    readVertex(corner, point, newCandidates.emplace_back());
  }
  return last.number;
}

bool SubMeshBuilder::haveSameAttributes(std::size_t cornerA, std::size_t cornerB, std::size_t point) const {
  bool same = true;
  forEachElement(mesh, [&](const fbx::LayerElement& element, auto floats, auto, auto) {
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): by their bytes, as whole vertices compare.
    same &= std::memcmp(element.at<floats>(cornerA, point), element.at<floats>(cornerB, point),
                        floats * sizeof(float)) == 0;
  });
  return same;
}

void SubMeshBuilder::readVertex(std::size_t corner, std::size_t point, FBXVertex& vertex) const {
  vertex.position = glm::vec4(glm::make_vec3(&mesh.positions[3 * point]), 1);
  forEachElement(mesh, [&](const fbx::LayerElement& element, auto floats, auto field, auto) {
    std::memcpy(glm::value_ptr(vertex.*field), element.at<floats>(corner, point), floats * sizeof(float));
  });
  if (!influences.empty()) {
    vertex.boneIndices = influences[point].bones;
    vertex.boneWeights = influences[point].weights;
  }
}

}  // namespace quarel
