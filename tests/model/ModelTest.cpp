#include "engine/model/Model.h"

#include "tests/support/FbxText.h"
#include "tests/support/GLTest.h"
#include "tests/support/Images.h"
#include "tests/support/SceneInvariants.h"

namespace quarel::test {
namespace {

using testing::ElementsAre;

/// A strip of the screen's whole height, from x = `left` to its right edge, with one value for an attribute.
std::string strip(const std::string& left, const std::string& kind, const std::string& name, const std::string& value) {
  return shape(left + ",-1,0, 1,-1,0, 1,1,0, " + left + ",1,0", "0,1,2,-4") +
         element(kind, "ByVertice", "IndexToDirect", array(name, value));
}

class ModelTest : public GLTest {
 protected:
  /// A model of `file`, whose shader has one variable and computes `colour` from it.
  Model makeModel(const std::string& directive, const std::string& declaration, const std::string& colour) {
    const auto mesh = std::make_shared<Mesh>();
    mesh->load(writeFile("model.fbx", file.text()));
    checkInvariants(mesh->scene);
    const auto shader = std::make_shared<Shader>();
    shader->load(
        writeFile("model.program", "## IN position POSITION\n## UNIFORM mat4 toClip PROJ_VIEW_MODEL_MATRIX\n## " +
                                       directive + "\n#version 150\n" + declaration + R"(;
          uniform mat4 toClip; in vec4 position; out vec3 colour;
          void main() { gl_Position = toClip * position; colour = vec3()" +
                                       colour + R"(); }
## FRAGMENT
#version 150
          in vec3 colour; out vec4 result;
          void main() { result = vec4(colour, 1); })"));
    EXPECT_THAT(takeLog(), ElementsAre());
    Model model(mesh, shader);
    model.instances.emplace_back();
    return model;
  }

  Model colourModel() { return makeModel("IN value COLOUR", "in vec4 value", "value"); }

  FbxText file;
};

TEST_F(ModelTest, EachVertexAttributeReachesTheShader) {
  const struct {
    std::string semantic, kind, name, value;
  } cases[] = {{"COLOUR", "Color", "Colors", "1,0.2,0,1"},
               {"NORMAL", "Normal", "Normals", "1,0.2,0"},
               {"TANGENT", "Tangent", "Tangents", "1,0.2,0"},
               {"TEXCOORD0", "UV", "UV", "1,0.2"}};
  for (const auto& [semantic, kind, name, value] : cases) {
    file = {};
    file.meshNode("mesh", strip("-1", kind, name, value));
    const Canvas canvas;
    makeModel("IN value " + semantic, "in vec4 value", "value").render({});
    EXPECT_EQ(canvas.at(8, 8), Colour(255, 51, 0)) << semantic;
  }
}

TEST_F(ModelTest, SubMeshesWhoseNameIsTakenAreDrawnAfterTheOthers) {
  // Without a depth test, each strip leaves only the left end of those drawn before it.
  file.meshNode("b", strip("0", "Color", "Colors", "0,0,1,1"));
  file.meshNode("b", strip("0.5", "Color", "Colors", "1,1,1,1"));
  file.meshNode("b", strip("-0.5", "Color", "Colors", "0,1,0,1"));
  file.meshNode("a", strip("-1", "Color", "Colors", "1,0,0,1"),
                file.node("ignored", 0, property("Lcl Scaling", "0,0,0")));
  const Canvas canvas;
  colourModel().render({});
  EXPECT_THAT((std::array{canvas.at(2, 8), canvas.at(6, 8), canvas.at(10, 8), canvas.at(14, 8)}),
              ElementsAre(kRed, kGreen, kBlue, Colour(255)));
}

TEST_F(ModelTest, EachInstanceIsScaledThenTurnedThenMoved) {
  file.meshNode("mesh", strip("0", "Color", "Colors", "1,0,0,1"));
  Model model = colourModel();
  model.instances = {{.position = {-1, -0.75, 0}, .scale = glm::vec3(0.25)},
                     {.position = {0.5, 0, 0},
                      .orientation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)),
                      .scale = {1, 0.25, 1}}};
  const Canvas canvas;
  model.render({});
  for (int y = 0; y < Canvas::kSide; ++y) {
    for (int x = 0; x < Canvas::kSide; ++x) {
      const bool covered = (x < 2 && y < 4) || (x >= 10 && x < 14 && y >= 8);
      ASSERT_EQ(canvas.at(x, y), covered ? kRed : kBlack) << x << ", " << y;
    }
  }
}

TEST_F(ModelTest, EachSemanticGetsItsValue) {
  std::vector<PointLight> lights(17, {.position = {1, 2, 3}, .colour = {4, 5, 6}});
  const struct {
    std::string type, semantic, element;
    std::size_t lightCount;
    std::vector<float> expected;
  } cases[] = {
      {"vec4", "DIFFUSE", "", 0, {1, 0, 0, 1}},
      {"vec4", "SPECULAR", "", 0, {0, 1, 0, 1}},
      {"vec4", "AMBIENT", "", 0, {1, 1, 1, 1}},
      {"vec3", "MANUAL0", "", 0, {7, 8, 9}},
      {"vec4", "LIGHT_POSITION", "[15]", 17, {1, 2, 3, 32}},
      {"vec4", "LIGHT_POSITION", "[15]", 15, {0, 0, 0, 0}},
      {"vec3", "LIGHT_COLOR", "[15]", 16, {4, 5, 6}},
      {"vec3", "LIGHT_COLOR", "[0]", 0, {0, 0, 0}},
      {"mat4", "MODEL_MATRIX", "", 0, {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 1, 2, 3, 1}},
      {"mat3", "NORMAL_MATRIX", "", 0, {0.5, 0, 0, 0, 0.25, 0, 0, 0, 0.125}},
      {"mat3", "VIEW_MATRIX", "", 0, {1, 0, -5, 0, 1, 0, 0, 0, 1}},
  };
  for (const auto& [type, semantic, element, lightCount, expected] : cases) {
    const std::string name = "value" + element;
    Model model = makeModel("UNIFORM " + type + " value " + semantic,
                            "uniform " + type + (element.empty() ? " value" : " value[16]"), name + "[0]");
    model.instances = {{.position = {1, 2, 3}, .scale = {2, 4, 8}}};
    model.render({.lights = lights});  // Whose lights must not linger.
    model.render({.cameraPosition = {7, 8, 9},
                  .lights = std::span(lights).first(lightCount),
                  .view = glm::mat3(1, 0, 0, 0, 1, 0, 5, 0, 1)});

    std::vector<float> value(expected.size());
    glGetUniformfv(model.shader->program, glGetUniformLocation(model.shader->program, name.c_str()), value.data());
    EXPECT_EQ(value, expected) << semantic;
  }
}

TEST_F(ModelTest, TexturesAreBoundForTheDrawOnly) {
  file.meshNode("mesh");
  Model model =
      makeModel("UNIFORM sampler2D value TEXTURE_UNIT7", "uniform sampler2D value", "texture(value, vec2(0))");
  const auto texture = std::make_shared<Texture>();
  texture->load(writeFile("green", greenDds(4, 4)));
  model.setTexture(GL_TEXTURE7, texture);
  model.setTexture(GL_TEXTURE7, nullptr);
  model.setTexture(GL_TEXTURE8, texture);
  model.setTexture(0, texture);
  EXPECT_EQ(texture.use_count(), 2);

  const Canvas canvas;
  model.render({});
  EXPECT_EQ(canvas.at(9, 9), kGreen);
  EXPECT_EQ(textureOnUnit(GL_TEXTURE7), 0u);
  EXPECT_EQ(getInteger(GL_CURRENT_PROGRAM), 0);
  EXPECT_EQ(getInteger(GL_VERTEX_ARRAY_BINDING), 0);
}

TEST_F(ModelTest, AMeshTriesAgainAfterAFailureButNotAfterASuccess) {
  Mesh mesh;
  mesh.load("missing.fbx");
  mesh.draw();
  EXPECT_FALSE(mesh.loaded);
  file.meshNode("mesh");
  mesh.load(writeFile("model.fbx", file.text()));
  mesh.load("never opened.fbx");
  EXPECT_EQ(mesh.scene.meshes.at("mesh")->gpuMesh->indexCount(), 3);
  EXPECT_THAT(takeLog(), ElementsAre("Unable to load FBX model: missing.fbx"));
}

}  // namespace
}  // namespace quarel::test
