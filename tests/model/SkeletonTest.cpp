#include <numeric>

#include "tests/support/WithScene.h"

namespace quarel::test {
namespace {

using testing::ElementsAre;

class SkeletonTest : public WithScene<Sandbox> {
 protected:
  void slide(int layer, int node, const std::vector<double>& frames, const std::string& values) {
    file.animate(layer, node, "Lcl Translation", "d|X", keys(frames, values));
  }

  static glm::ivec2 rangeOf(const FBXAnimation& clip) { return {clip.firstFrame, clip.lastFrame}; }
};

TEST_F(SkeletonTest, BonesAreNumberedInPreOrderWhateverTheirNames) {
  file.settings = property("UnitScaleFactor", "100");
  const int hip = file.bone("bone", file.node("group"));
  file.bone("bone", file.node("no bone", hip));
  const int knee = file.bone("bone", hip, property("Lcl Translation", "0,-1,0"));
  for (const std::string x : {"9", "2"}) {
    const std::string matrix = array("Matrix", "2,0,0,0, 0,2,0,0, 0,0,2,0, " + x + ",0,0,1");
    file.add("Pose", "", "", FbxText::kNowhere, "", "PoseNode: { Node: " + std::to_string(knee) + '\n' + matrix + "}");
  }
  load();

  const FBXSkeleton& skeleton = scene.skeletons.at(0);
  EXPECT_THAT(skeleton.parentIndex, ElementsAre(-1, -1, 0));
  EXPECT_THAT(skeleton.boneLocal[2][3], Near(glm::vec4(0, -1, 0, 1)));
  EXPECT_EQ(skeleton.inverseBind[0], glm::mat4(1));
  // The later pose counts, and takes a vertex as the file has it into the bone's space.
  EXPECT_THAT(skeleton.inverseBind[2] * glm::vec4(4, 6, 0, 1), Near(glm::vec4(1, 3, 0, 1)));
}

TEST_F(SkeletonTest, EachClipIsSampledFromItsOwnStackOverTheRangeOfItsCurves) {
  const int first = file.bone("bone"), second = file.bone("bone", first, property("Lcl Scaling", "2,2,2"));
  const int walk = file.layer(file.stack("walk"));
  slide(walk, first, {-10, 10}, "0,20");
  file.animate(walk, second, "Lcl Rotation", "d|Z", keys({5, 30}, "0,90"));
  slide(walk, file.node("no bone"), {-99, 99}, "0,0");
  slide(file.layer(file.stack("jump")), first, {0, 99}, "0,0");
  const int jump = file.stack("jump");
  slide(file.layer(jump), first, {1, 3}, "100,300");
  slide(file.layer(jump), first, {}, "");
  file.layer(file.stack("rest"));
  load();

  const FBXAnimation& clip = scene.animations.at("walk");
  EXPECT_EQ(rangeOf(clip), glm::ivec2(-10, 30));
  ASSERT_EQ(clip.trackCount(), 2u);
  EXPECT_THAT(clip.tracks[0].keys[3].translation, Near(glm::vec3(3, 0, 0)));
  const FBXKeyFrame& last = clip.tracks[1].keys.back();
  EXPECT_EQ(clip.tracks[1].boneIndex, 1);
  EXPECT_THAT(last.rotation * glm::vec3(1, 0, 0), Near(glm::vec3(0, 1, 0)));
  EXPECT_THAT(last.scale, Near(glm::vec3(2)));

  EXPECT_EQ(rangeOf(scene.animations.at("jump")), glm::ivec2(1, 3));
  ASSERT_EQ(scene.animations.at("jump").trackCount(), 2u);
  EXPECT_NEAR(scene.animations.at("jump").tracks[1].keys[1].translation.x, 200, 1e-3);
  EXPECT_EQ(rangeOf(scene.animations.at("rest")), glm::ivec2(-1, 0));
  EXPECT_EQ(scene.animations.at("rest").trackCount(), 0u);
}

TEST_F(SkeletonTest, FramesAreCountedAtTheFilesRate) {
  slide(file.layer(file.stack("clip")), file.bone("bone"), {0, 300}, "0,10");
  const std::pair<const char*, int> cases[] = {{"11", 240}, {"8", 299}, {"14", 125}, {"99", 300}};
  for (const auto& [mode, lastFrame] : cases) {
    file.settings = property("TimeMode", mode) + property("CustomFrameRate", "12.5");
    load();
    EXPECT_EQ(rangeOf(scene.animations.at("clip")), glm::ivec2(0, lastFrame));
    EXPECT_NEAR(scene.animations.at("clip").tracks.at(0).keys.back().translation.x, 10, 0.03);
  }
}

TEST_F(SkeletonTest, AClipTooLongToSampleKeepsItsNameAndSparesTheOthers) {
  const int bone = file.bone("bone");
  slide(file.layer(file.stack("endless")), bone, {-5e9, 5e9}, "0,1");
  slide(file.layer(file.stack("short")), bone, {0, 1}, "0,1");
  load();
  EXPECT_EQ(printed, "Animation too long to sample, left without tracks: endless\n");
  EXPECT_EQ(scene.animations.at("endless").trackCount(), 0u);
  EXPECT_EQ(scene.animations.at("short").trackCount(), 1u);
}

TEST_F(SkeletonTest, TheBoundOnSampledKeysGrowsWithTheKeysOfTheFile) {
  // 3.61 million keys to sample: too many from two keys, or from any number at one time, but not from one a frame.
  constexpr int kFrames = 36'100;
  std::vector<double> frames(kFrames);
  std::iota(frames.begin(), frames.end(), 0);
  std::string values = "0";
  for (int i = 1; i < kFrames; ++i) values += ",0";

  const int layer = file.layer(file.stack("capture"));
  int bone = 0;
  for (int i = 0; i < 100; ++i) slide(layer, bone = file.bone("bone"), {0, kFrames - 1}, "0,1");
  file.animate(layer, bone, "Lcl Scaling", "d|X", keys(std::vector<double>(kFrames), values));
  load();
  EXPECT_EQ(scene.animations.at("capture").trackCount(), 0u);
  file.animate(layer, bone, "Lcl Rotation", "d|X", keys(frames, values));
  load();
  EXPECT_EQ(scene.animations.at("capture").trackCount(), 100u);
}

}  // namespace
}  // namespace quarel::test
