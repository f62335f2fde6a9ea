#pragma once

#include <span>

#include "engine/model/FBXLoadContext.h"
#include "engine/model/VertexTable.h"

namespace quarel {

/// Turns the polygons of one mesh into de-duplicated vertices and triangles, one material at a time.
class SubMeshBuilder {
 public:
  /// A polygon whose material is missing or out of range gets material 0. Points and lines are left out.
  SubMeshBuilder(const fbx::Mesh& source, std::size_t materialCount, FBXLoadContext& context);

  /// Fills the vertices, indices and flags of an empty node. Vertices are in the order of their first use.
  void build(std::size_t material, FBXMeshNode& subMesh);

 private:
  /// A run of the mesh's corners.
  struct Polygon {
    std::uint32_t first, size;
  };

  /// The bones that move one control point.
  struct Influences {
    glm::vec4 bones{0}, weights{0};
  };

  /// Most corners only repeat the last one at their control point, and that is far cheaper to see than to build and
  /// look up a vertex. Those that do not are the candidates, numbered from 1 across all sub-meshes.
  struct LastCandidate {
    std::uint32_t number = 0, corner = 0;
  };

  void sortPolygons();
  void gatherInfluences(const fbx::Skin& skin, std::span<const std::int32_t> boneIndexByNode);
  void reserve(std::span<const Polygon> polygons, FBXMeshNode& subMesh) const;
  void addPolygons(std::span<const Polygon> polygons, FBXMeshNode& subMesh);
  void addBatch(std::span<const Polygon> batch, VertexTable& table, FBXMeshNode& subMesh);
  std::uint32_t candidateAt(std::uint32_t corner);
  bool haveSameAttributes(std::size_t cornerA, std::size_t cornerB, std::size_t point) const;
  void readVertex(std::size_t corner, std::size_t point, FBXVertex& vertex) const;

  const fbx::Mesh& mesh;
  LoadBudget& budget;
  std::vector<std::vector<Polygon>> polygonsByMaterial;
  std::uint32_t vertexFlags = 0;
  /// Both by control point. There are no influences without a skin.
  std::vector<Influences> influences;
  std::vector<LastCandidate> lastCandidates;

  /// The index that each candidate has in its sub-mesh, and where those of the current sub-mesh begin.
  std::vector<std::uint32_t> indexOfCandidate{0};
  std::size_t firstCandidate = 1;

  /// Of the current batch.
  std::vector<FBXVertex> newCandidates;
  std::vector<std::uint32_t> cornerIndices;
};

}  // namespace quarel
