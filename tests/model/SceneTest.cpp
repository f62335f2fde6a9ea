#include "tests/support/GLTest.h"
#include "tests/support/WithScene.h"

namespace quarel::test {
namespace {

using testing::ElementsAre;
using testing::Key;
using testing::MatchesRegex;
using SceneTest = WithScene<Sandbox>;
using RealFileTest = WithScene<GLTest>;

TEST_F(SceneTest, BuildsTheTreeAndFindsNodesByName) {
  file.settings = property("AmbientColor", "0.25,0.5,0.75");
  const int group = file.nodeWith("Null", std::string(300, 'n'));
  const int arm = file.node("arm", group, property("Lcl Translation", "1,0,0") + property("Lcl Rotation", "0,90,0"));
  file.nodeWith("Camera", "eye", file.node("hand", arm, property("Lcl Translation", "0,0,2")));
  for (const char* name : {"b", "a", "B"}) file.meshNode(name);
  load("some/folder\\scene.fbx");

  EXPECT_EQ(scene.root->name, "root");
  EXPECT_EQ(scene.root->children.at(0)->name, std::string(259, 'n'));
  EXPECT_EQ(scene.directory, "some/folder\\");
  EXPECT_EQ(scene.ambient, glm::vec4(0.25, 0.5, 0.75, 1));
  EXPECT_THAT(scene.cameras.at("eye")->world[3], Near(glm::vec4(3, 0, 0, 1)));
  EXPECT_THAT(scene.cameras.at("eye")->view * glm::vec4(0, 0, 0, 1), Near(glm::vec4(0, 0, -3, 1)));
  EXPECT_EQ(scene.meshNodeAt(0)->name + scene.meshNodeAt(1)->name + scene.meshNodeAt(2)->name, "Bab");
  EXPECT_EQ(scene.meshNodeAt(3), nullptr);
  EXPECT_EQ(printed, "");
}

TEST_F(SceneTest, LightsAndCamerasComeInRadiansAndCentimetres) {
  file.settings = property("UnitScaleFactor", "10");
  file.nodeWith("Light", "plain");
  file.nodeWith("Light", "spot", FbxText::kRoot,
                property("LightType", "2") + property("CastLightOnObject", "0") + property("Color", "1,0.5,0") +
                    property("Intensity", "7") + property("InnerAngle", "30") + property("DecayType", "2"));
  file.nodeWith("Camera", "flat", FbxText::kRoot, property("CameraProjectionType", "1"));
  file.nodeWith("Camera", "wide", FbxText::kRoot,
                property("FieldOfView", "90") + property("AspectRatioMode", "1") + property("AspectWidth", "16") +
                    property("AspectHeight", "9") + property("NearPlane", "2"));
  load();

  const FBXLightNode &plain = *scene.lights.at("plain"), &spot = *scene.lights.at("spot");
  EXPECT_TRUE(plain.castLight && plain.lightType == 0 && !spot.castLight && spot.lightType == 2);
  EXPECT_EQ(plain.attenuation, glm::vec4(1, 0, 0, 0));
  EXPECT_EQ(spot.attenuation, glm::vec4(0));
  EXPECT_EQ(glm::vec4(spot.colour, spot.intensity), glm::vec4(1, 0.5, 0, 70));
  EXPECT_THAT(glm::vec2(spot.innerAngle, spot.outerAngle), Near(glm::vec2(0.5236, 0.7854)));

  const auto lens = [](const FBXCameraNode* c) {
    return glm::vec4(c->fieldOfView, c->aspect, c->nearPlane, c->farPlane);
  };
  EXPECT_THAT(lens(scene.cameras.at("flat")), Near(glm::vec4(0, 0, 100, 40'000)));
  EXPECT_THAT(lens(scene.cameras.at("wide")), Near(glm::vec4(1.5708, 1.7778, 20, 40'000)));
}

TEST_F(SceneTest, ALoadedSceneTakesNoOtherFileUntilItIsUnloaded) {
  file.meshNode("first");
  load();
  file.meshNode("second");
  EXPECT_FALSE(tryLoad(writeFile("other/scene.fbx", file.text())));
  EXPECT_EQ(printed, "Scene already loaded!\n");
  EXPECT_THAT(scene.meshes, ElementsAre(Key("first")));
  scene.unload();
  EXPECT_TRUE(tryLoad("other/scene.fbx"));
  EXPECT_THAT(scene.meshes, ElementsAre(Key("first"), Key("second")));
}

TEST_F(SceneTest, AFailedLoadSaysWhyAndChangesNothing) {
  load("before/scene.fbx");
  scene.unload();

  // Small as a file, but it asks for a billion skin weights, and gets as far as building some of its meshes.
  file.settings = property("AmbientColor", "1,1,1");
  const int geometry = file.geometry(FbxText::kNowhere, kTriangle);
  const int skin = file.add("Deformer", "", "Skin", geometry);
  std::string zeros = "0";
  for (int i = 1; i < 10'000; ++i) zeros += ",0";
  const int cluster = file.add("Deformer", "", "Cluster", skin, "", array("Indexes", zeros) + array("Weights", zeros));
  for (int i = 0; i < 1000; ++i) file.connect(cluster, skin);
  for (int i = 0; i < 100; ++i) file.connect(geometry, file.node("copy"));

  const std::pair<std::string, std::string> cases[] = {
      {"else/missing.fbx", "Call to FbxImporter::Initialize\\(\\) failed:\n\t.*else/missing.fbx.*\n"},
      {REAL_MODELS_DIR "/transparentTest.fbx", "Unable to open FBX file!\n\t.*copied as text \\(at byte 0\\)\n"},
      {writeFile("else/bomb.fbx", file.text()), "Unable to open FBX file!\n\t.*exhaust the memory \\(at \"copy\"\\)\n"},
  };
  for (const auto& [path, message] : cases) {
    EXPECT_FALSE(tryLoad(path));
    EXPECT_THAT(printed, MatchesRegex(message));
    EXPECT_EQ(scene.root, nullptr);
    EXPECT_EQ(scene.directory, "before/");
    EXPECT_EQ(scene.ambient, glm::vec4(0, 0, 0, 1));
  }
}

struct Survey {
  std::size_t triangles = 0;
  glm::vec3 low{INFINITY}, high{-INFINITY};

  void include(const FBXNode& node) {
    if (const auto* mesh = dynamic_cast<const FBXMeshNode*>(&node)) {
      triangles += mesh->indices.size() / 3;
      for (const FBXVertex& vertex : mesh->vertices) {
        low = glm::min(low, glm::vec3(node.world * vertex.position));
        high = glm::max(high, glm::vec3(node.world * vertex.position));
      }
    }
    for (const auto& child : node.children) include(*child);
  }
};

TEST_F(RealFileTest, ExportsLoadAsAnotherReaderSeesThem) {
  // The figures are Assimp's, with its sizes taken to centimetres. Only box.fbx differs: it has a geometric
  // transform, which is no part of a node's and which Assimp applies.
  const struct {
    std::string name;
    std::size_t triangles, lights, clips;
    glm::vec3 size;
  } cases[] = {
      {"animation_with_skeleton.fbx", 2112, 1, 1, {7121.15, 183.333, 183.333}},
      {"box.fbx", 12, 0, 0, {20000, 20000, 20000}},
      {"boxWithCompressedCTypeArray.FBX", 12, 0, 0, {1, 1, 1}},
      {"boxWithUncompressedCTypeArray.FBX", 12, 0, 0, {1, 1, 1}},
      {"box_orphant_embedded_texture.fbx", 12, 0, 0, {100, 100, 100}},
      {"close_to_identity_transforms.fbx", 420, 0, 0, {22.5758, 22.1051, 22.5806}},
      {"cubes_nonames.fbx", 420, 0, 0, {20.9328, 20.5133, 32.7711}},
      {"cubes_with_mirroring_and_pivot.fbx", 420, 0, 0, {20.9328, 30.4961, 32.7711}},
      {"cubes_with_outofrange_float.fbx", 420, 0, 0, {20.9328, 20.5133, 32.7711}},
      {"global_settings.fbx", 1352, 2, 0, {5706.55, 5706.55, 5706.55}},
      {"huesitos.fbx", 120, 1, 1, {535.772, 543.837, 321.535}},
      {"maxPbrMaterial_metalRough.fbx", 12, 0, 0, {1782.27, 1678.76, 2196.44}},
      {"phong_cube.fbx", 12, 0, 0, {1, 1, 1}},
      {"spider.fbx", 1368, 1, 0, {15059.1, 7973.78, 19338.2}},
  };
  for (const auto& [name, triangles, lights, clips, size] : cases) {
    SCOPED_TRACE(name);
    scene.unload();
    ASSERT_TRUE(tryLoad(REAL_MODELS_DIR "/" + name)) << printed;
    Survey survey;
    survey.include(*scene.root);
    EXPECT_EQ(survey.triangles, triangles);
    EXPECT_EQ(scene.lights.size(), lights);
    EXPECT_EQ(scene.animations.size(), clips);
    EXPECT_THAT(survey.high - survey.low, Near(size, 1e-4 * size.x));
  }
}

}  // namespace
}  // namespace quarel::test
