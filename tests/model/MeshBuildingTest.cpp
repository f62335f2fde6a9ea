#include <map>
#include <random>

#include "engine/model/VertexTable.h"
#include "tests/support/WithScene.h"

namespace quarel::test {
namespace {

using testing::ElementsAre;
using testing::Key;

const std::string kSquare = "0,0,0, 1,0,0, 1,1,0, 0,1,0";
const std::string kTwoTriangles = shape(kSquare, "0,1,-3, 0,2,-4");

class MeshBuildingTest : public WithScene<Sandbox> {
 protected:
  const FBXMeshNode& build(const std::string& records) {
    file = {};
    file.meshNode("mesh", records);
    load();
    return *scene.meshes.at("mesh");
  }

  /// One number of the vertex at each index.
  static std::vector<float> atCorners(const FBXMeshNode& mesh, auto field, int component = 0) {
    std::vector<float> values;
    for (const std::uint32_t index : mesh.indices) values.push_back((mesh.vertices[index].*field)[component]);
    return values;
  }
};

TEST_F(MeshBuildingTest, EqualCornersShareAVertexInOrderOfFirstUse) {
  // Control point 4 repeats 0 exactly, and 5 but for the sign of a zero.
  const FBXMeshNode& mesh = build(shape(kSquare + ", 0,0,0, -0,0,0", "3,2,1,-1, 4,1,-6"));
  EXPECT_THAT(mesh.indices, ElementsAre(0, 1, 2, 0, 2, 3, 3, 2, 4));
  EXPECT_EQ(mesh.vertices[0].position, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(mesh.vertices[0].colour, glm::vec4(1));
  EXPECT_EQ(mesh.vertexFlags, kHasPosition);
  EXPECT_EQ(mesh.material->diffuse, FBXMaterial().diffuse);
}

TEST(VertexTableTest, AgreesWithAnOrderedMapAsItGrows) {
  std::mt19937 random(1);
  std::vector<FBXVertex> vertices, batch(100);
  std::vector<std::uint32_t> indices, expected;
  std::map<FBXVertex, std::uint32_t> reference;
  VertexTable table(vertices);
  for (int round = 0; round < 200; ++round) {
    for (FBXVertex& vertex : batch) {
      vertex.position.x = static_cast<float>(random() % 100);
      vertex.uv1.y = static_cast<float>(random() % 100);
      expected.push_back(reference.emplace(vertex, reference.size()).first->second);
    }
    table.insert(batch, indices);
  }
  EXPECT_EQ(indices, expected);
  for (const auto& [vertex, index] : reference) ASSERT_TRUE(vertices.at(index) == vertex);
}

TEST_F(MeshBuildingTest, EachMappingAndReferenceMode) {
  const std::string values = array("Normals", "1,0,0, 2,0,0, 3,0,0, 4,0,0, 5,0,0");
  const std::string indices = array("NormalsIndex", "4,3,-1,99,0,1");
  const struct {
    const char *mapping, *reference;
    std::vector<float> expected;
    bool flagged = true;
  } cases[] = {
      {"ByVertice", "Direct", {1, 2, 3, 1, 3, 4}},        {"ByControlPoint", "IndexToDirect", {5, 4, 0, 5, 0, 0}},
      {"ByPolygonVertex", "Direct", {1, 2, 3, 4, 5, 0}},  {"ByPolygonVertex", "IndexToDirect", {5, 4, 0, 0, 1, 2}},
      {"ByPolygon", "Direct", {0, 0, 0, 0, 0, 0}, false}, {"ByPolygonVertex", "Index", {0, 0, 0, 0, 0, 0}, false},
  };
  for (const auto& [mapping, reference, expected, flagged] : cases) {
    SCOPED_TRACE(std::string(mapping) + ' ' + reference);
    const FBXMeshNode& mesh = build(kTwoTriangles + element("Normal", mapping, reference, values + indices));
    EXPECT_EQ(atCorners(mesh, &FBXVertex::normal), expected);
    EXPECT_EQ((mesh.vertexFlags & kHasNormal) != 0, flagged);
  }
}

TEST_F(MeshBuildingTest, EachUVSetIsReadThroughItsOwnIndices) {
  const FBXMeshNode& mesh =
      build(kTriangle +
            element("UV", "ByPolygonVertex", "IndexToDirect", array("UV", "7,0,8,0") + array("UVIndex", "1,1,0"), 1) +
            element("UV", "ByPolygonVertex", "Direct", array("UV", "1,0,2,0,3,0"), 0) +
            element("Color", "ByVertex", "Direct", array("Colors", "0,0,0,0.5, 0,0,0,0.25")));
  EXPECT_THAT(atCorners(mesh, &FBXVertex::uv0), ElementsAre(1, 2, 3));
  EXPECT_THAT(atCorners(mesh, &FBXVertex::uv1), ElementsAre(8, 8, 7));
  EXPECT_THAT(atCorners(mesh, &FBXVertex::colour, 3), ElementsAre(0.5, 0.25, 0));
  EXPECT_EQ(mesh.vertexFlags, 0x19Bu);
}

TEST_F(MeshBuildingTest, PolygonsAfterALineOrAPentagonKeepTheirOwnAttributes) {
  const FBXMeshNode& mesh =
      build(shape(kSquare + ", -1,0.5,0", "-1, 0,-2, 0,1,2,3,-5, 0,1,-3") +
            element("UV", "ByPolygonVertex", "Direct", array("UV", "1,0, 2,0,2,0, 5,0,5,0,5,0,5,0,5,0, 6,0,7,0,8,0")));
  EXPECT_THAT(atCorners(mesh, &FBXVertex::uv0), ElementsAre(5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 7, 8));
}

TEST_F(MeshBuildingTest, TangentsFollowUAndTheBinormalCarriesTheHandedness) {
  const std::string frame = element("Normal", "ByVertice", "Direct", array("Normals", "0.6,0,0.8")) +
                            element("Tangent", "ByVertice", "Direct", array("Tangents", "7,7,7"));
  const struct {
    std::string uvs;
    glm::vec4 tangent, binormal;
  } cases[] = {
      {"0,0, 5,0, 0,5", {0.8, 0, -0.6, 0}, {0, 1, 0, 0}},
      {"5,0, 0,0, 5,5", {-0.8, 0, 0.6, 0}, {0, 1, 0, 0}},
      {"0,0, 0,1, 1,0", {0, 1, 0, 0}, {0.8, 0, -0.6, 0}},
      {"1,1, 1,1, 1,1", {7, 7, 7, 0}, {0, 0, 0, 0}},
  };
  for (const auto& [uvs, tangent, binormal] : cases) {
    const FBXVertex vertex =
        build(kTriangle + frame + element("UV", "ByVertice", "Direct", array("UV", uvs))).vertices[0];
    EXPECT_THAT(vertex.tangent, Near(tangent)) << uvs;
    EXPECT_THAT(vertex.binormal, Near(binormal)) << uvs;
  }
}

TEST_F(MeshBuildingTest, EachMaterialGetsASubMeshOfItsPolygons) {
  const struct {
    const char *mapping, *materials;
    std::size_t moss, stone;
  } cases[] = {
      {"ByPolygon", "1,0", 3, 3}, {"ByPolygon", "1", 3, 3}, {"ByPolygon", "-1,2", 6, 0}, {"AllSame", "1", 0, 6}};
  for (const auto& [mapping, materials, moss, stone] : cases) {
    SCOPED_TRACE(std::string(mapping) + ' ' + materials);
    file = {};
    const int rock = file.meshNode(
        "Rock", kTwoTriangles + element("Material", mapping, "IndexToDirect", array("Materials", materials)));
    file.material(rock, "Moss");
    file.material(rock, "Stone");
    load();
    ASSERT_THAT(scene.meshes, ElementsAre(Key("RockMoss"), Key("RockStone")));
    EXPECT_EQ(scene.meshes["RockMoss"]->indices.size(), moss);
    EXPECT_EQ(scene.meshes["RockStone"]->indices.size(), stone);
    EXPECT_EQ(scene.meshes["RockStone"]->material->name, "Stone");
    EXPECT_EQ(scene.meshes["RockStone"]->parent->name, "Rock");
  }
}

TEST_F(MeshBuildingTest, SkinWeightsFillFourSlotsInClusterOrder) {
  const int mesh = file.node("mesh");
  const int skin = file.add("Deformer", "", "Skin", file.geometry(mesh, kTriangle));
  const auto cluster = [&](int link, const std::string& points, const std::string& weights) {
    const int id = file.add("Deformer", "", "Cluster", skin, "", array("Indexes", points) + array("Weights", weights));
    if (link != FbxText::kNowhere) file.connect(link, id);
  };
  // The bones come after the mesh, and all have one name.
  for (const std::string weight : {"1", "2", "3", "4", "5"}) cluster(file.bone("bone"), "0,-1,3", weight + ",9,9");
  cluster(file.bone("bone"), "1,1", "0,6");
  cluster(FbxText::kNowhere, "1", "7");
  cluster(file.node("no bone"), "1", "8");
  load();

  const std::vector<FBXVertex>& vertices = scene.meshes.at("mesh")->vertices;
  EXPECT_EQ(vertices[0].boneIndices, glm::vec4(0, 1, 2, 4));
  EXPECT_EQ(vertices[0].boneWeights, glm::vec4(1, 2, 3, 5));
  EXPECT_EQ(vertices[1].boneIndices, glm::vec4(5, 0, 0, 0));
  EXPECT_EQ(vertices[1].boneWeights, glm::vec4(6, 8, 0, 0));
  EXPECT_EQ(vertices[2].boneWeights, glm::vec4(0));
}

}  // namespace
}  // namespace quarel::test
