#include <glm/gtc/matrix_transform.hpp>

#include "engine/fbx/Evaluator.h"
#include "tests/support/FbxText.h"
#include "tests/support/Near.h"

namespace quarel::test {
namespace {

using glm::dmat4;
using glm::dvec3;

dmat4 move(const dvec3& offset) { return glm::translate(dmat4(1), offset); }
dmat4 scale(const dvec3& factors) { return glm::scale(dmat4(1), factors); }

/// The letters are in the order of application.
dmat4 rotate(const dvec3& degrees, std::string_view order = "XYZ") {
  dmat4 result(1);
  for (const char letter : order) {
    const int axis = letter - 'X';
    result = glm::rotate(dmat4(1), glm::radians(degrees[axis]), glm::dmat3(1)[axis]) * result;
  }
  return result;
}

/// Of the last node.
dmat4 worldOf(const FbxText& file) {
  const fbx::Document document = file.read();
  fbx::Evaluator evaluator(document);
  dmat4 world(1);
  for (fbx::NodeIndex i = document.nodes.size() - 1; i != fbx::kRootNode; i = document.nodes[i].parent) {
    world = evaluator.localTransform(i).matrix() * world;
  }
  return world;
}

dmat4 worldOf(const std::string& properties) {
  FbxText file;
  file.node("node", FbxText::kRoot, properties);
  return worldOf(file);
}

TEST(TransformTest, PivotsOffsetsAndFixedRotations) {
  const std::string properties = property("Lcl Translation", "1,2,3") + property("Lcl Rotation", "10,20,30") +
                                 property("Lcl Scaling", "2,-3,4") + property("PreRotation", "40,50,60") +
                                 property("PostRotation", "70,80,15") + property("RotationOffset", "4,5,6") +
                                 property("RotationPivot", "7,8,9") + property("ScalingOffset", "-1,0,2") +
                                 property("ScalingPivot", "3,1,-2") + property("RotationOrder", "5");
  const auto expected = [](const dmat4& rotation) {
    return move({1, 2, 3}) * move({4, 5, 6}) * move({7, 8, 9}) * rotation * move({-7, -8, -9}) * move({-1, 0, 2}) *
           move({3, 1, -2}) * scale({2, -3, 4}) * move({-3, -1, 2});
  };
  EXPECT_THAT(worldOf(properties + property("RotationActive", "1")),
              Near(expected(rotate({40, 50, 60}) * rotate({10, 20, 30}, "ZYX") * glm::inverse(rotate({70, 80, 15})))));
  EXPECT_THAT(worldOf(properties), Near(expected(rotate({10, 20, 30}))));
}

TEST(TransformTest, EveryRotationOrder) {
  int number = 0;
  for (const char* order : {"XYZ", "XZY", "YZX", "YXZ", "ZXY", "ZYX", "XYZ"}) {
    EXPECT_THAT(worldOf(property("RotationActive", "1") + property("RotationOrder", std::to_string(number++)) +
                        property("Lcl Rotation", "10,50,100")),
                Near(rotate({10, 50, 100}, order)))
        << order;
  }
}

TEST(TransformTest, EveryInheritType) {
  const dmat4 turn = rotate({0, 0, 30}), parentScale = scale({2, 3, 4}), ownScale = scale({5, 6, 7});
  const dmat4 expected[] = {turn * parentScale * ownScale, parentScale * turn * ownScale, turn * ownScale};
  for (int type = 0; type < 3; ++type) {
    FbxText file;
    const int parent = file.node("parent", FbxText::kRoot, property("Lcl Scaling", "2,3,4"));
    file.node("child", parent,
              property("InheritType", std::to_string(type)) + property("Lcl Translation", "1,1,1") +
                  property("Lcl Rotation", "0,0,30") + property("Lcl Scaling", "5,6,7"));
    EXPECT_THAT(worldOf(file), Near(move({2, 3, 4}) * expected[type])) << type;
  }
}

TEST(TransformTest, UnitAndAxesAreConvertedOnceAtTheRoot) {
  FbxText file;
  file.node("child", file.node("parent", FbxText::kRoot, property("Lcl Translation", "1,0,0")),
            property("Lcl Translation", "0,2,3"));
  const std::string zUpInMetres =
      property("UnitScaleFactor", "100") + property("UpAxis", "2") + property("FrontAxis", "1");

  file.settings = zUpInMetres + property("FrontAxisSign", "-1");
  EXPECT_THAT(worldOf(file) * glm::dvec4(0, 0, 1, 1), Near(glm::dvec4(100, 400, -200, 1)));
  file.settings = zUpInMetres;  // Left-handed.
  EXPECT_THAT(worldOf(file) * glm::dvec4(0, 0, 1, 1), Near(glm::dvec4(100, 400, 200, 1)));
  file.settings = property("UnitScaleFactor", "0") + property("UpAxis", "0");  // Would flatten the scene.
  EXPECT_THAT(worldOf(file), Near(move({1, 2, 3})));
}

}  // namespace
}  // namespace quarel::test
