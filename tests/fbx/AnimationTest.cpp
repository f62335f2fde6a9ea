#include <bit>

#include "engine/fbx/Evaluator.h"
#include "tests/support/FbxText.h"
#include "tests/support/Near.h"

namespace quarel::test {
namespace {

std::string bits(float value) { return std::to_string(std::bit_cast<std::int32_t>(value)); }

/// One bone, and a stack with its first layer.
struct Rig {
  FbxText file;
  int bone = file.bone("bone", FbxText::kRoot, property("Lcl Translation", "1,2,3"));
  int stack = file.stack("clip");
  int layer = file.layer(stack);

  fbx::Transform at(double frame) const {
    const fbx::Document document = file.read();
    fbx::Evaluator evaluator(document);
    evaluator.setStack(document.stacks.at(0));
    evaluator.setTime(frame / 30);
    return evaluator.localTransform(1);
  }
};

TEST(AnimationTest, CurvesInterpolateAsTheirKeysSay) {
  const std::string slopes = bits(8) + ',' + bits(-8), longThenShort = std::to_string(9999);
  const struct {
    const char* name;
    std::string curve;
    double frame, expected;
    int version = 7400;
  } cases[] = {
      {"before the first key", keys({0, 30}, "4,8"), -9, 4},
      {"after the last key", keys({0, 30}, "4,8"), 99, 8},
      {"linear", keys({0, 30}, "4,8"), 7.5, 5},
      {"held", keys({0, 30}, "4,8", 0x2), 29, 4},
      {"held, on the next key", keys({0, 7, 30}, "4,8,0", 0x2), 7, 8},
      {"holding the next", keys({0, 30}, "4,8", 0x102), 1, 8},
      {"cubic", keys({0, 30}, "4,8", 0x8, slopes + ",0,0"), 15, 8},
      {"cubic, in the text of FBX 7.1", keys({0, 30}, "4,8", 0x8, "8,-8,0,0"), 15, 8, 7100},
      // Time runs 0, 1, 1, 1 and the value 4, 12, 8, 8, so the Bézier's middle is at 7/8 of the time.
      {"weighted", keys({0, 30}, "4,8", 0x3000008, slopes + ',' + longThenShort + ",0"), 26.25, 9},
      {"automatic slopes", keys({0, 30, 60}, "0,16,8", 0x108), 15, 7.5},
      {"automatic, flat at a peak", keys({0, 30, 60}, "0,16,8", 0x4108), 15, 8},
      {"automatic, limited", keys({0, 30, 60}, "0,1,100", 0x4108), 15, 0.125},
      {"going back in time", keys({0, 30, 10, 60}, "0,1,2,4"), 45, 3},
      {"no keys", keys({}, ""), 0, 1},
  };
  for (const auto& [name, curve, frame, expected, version] : cases) {
    Rig rig;
    rig.file.version = version;
    rig.file.animate(rig.layer, rig.bone, "Lcl Translation", "d|X", curve);
    EXPECT_THAT(rig.at(frame).translation, Near(glm::dvec3(expected, 2, 3))) << name;
  }
}

TEST(AnimationTest, NewerFilesMayDefineTheSecondAnew) {
  Rig rig;
  rig.file.header = "FBXHeaderVersion: 1004\nOtherFlags: { TCDefinition: 0 }\n";
  rig.file.animate(rig.layer, rig.bone, "Lcl Translation", "d|X",
                   array("KeyTime", "0,141120000") + keys({0, 0}, "0,30"));
  EXPECT_NEAR(rig.at(12).translation.x, 12, 1e-6);
}

/// A property whose x is `below` in the first layer and `above` in a second one with the given settings.
fbx::Transform layered(const std::string& name, const char* below, const char* above, const std::string& settings) {
  Rig rig;
  rig.file.animate(rig.layer, rig.bone, name, "d|X", keys({0}, below));
  rig.file.animate(rig.file.layer(rig.stack, property("Weight", "50") + settings), rig.bone, name, "d|X",
                   keys({0}, above));
  return rig.at(0);
}

TEST(AnimationTest, LaterLayersAddOrBlendByTheirWeight) {
  const std::string overriding = property("BlendMode", "1");
  EXPECT_NEAR(layered("Lcl Translation", "10", "4", "").translation.x, 12, 1e-9);
  EXPECT_NEAR(layered("Lcl Translation", "10", "4", overriding).translation.x, 7, 1e-9);
  EXPECT_NEAR(layered("Lcl Scaling", "9", "4", "").scale.x, 18, 1e-9);
  EXPECT_NEAR(layered("Lcl Scaling", "9", "4", overriding).scale.x, 6, 1e-9);
  EXPECT_NEAR(layered("Lcl Scaling", "9", "4", property("ScaleAccumulationMode", "1")).scale.x, 11, 1e-9);
  EXPECT_NEAR(glm::degrees(glm::pitch(layered("Lcl Rotation", "10", "70", overriding).rotation())), 40, 1e-6);
}

TEST(AnimationTest, RotationsComposeAcrossLayersByAnAnimatedWeight) {
  Rig rig;
  const int upper = rig.file.layer(rig.stack);
  rig.file.animate(rig.layer, rig.bone, "Lcl Rotation", "d|X", keys({0}, "90"));
  rig.file.animate(upper, rig.bone, "Lcl Rotation", "d|Y", keys({0}, "90"));
  rig.file.animate(upper, upper, "Weight", "d|Weight", keys({0, 30}, "0,100"));
  EXPECT_THAT(rig.at(0).basis[0], Near(glm::dvec3(1, 0, 0)));
  // Adding the angles instead would send X to -Z.
  EXPECT_THAT(rig.at(30).basis[0], Near(glm::dvec3(0, 1, 0)));
}

}  // namespace
}  // namespace quarel::test
