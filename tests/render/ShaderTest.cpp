#include "engine/render/Shader.h"

#include <span>

#include "tests/support/GLTest.h"

namespace quarel::test {
namespace {

using enum UniformSemantic;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

const std::string kVertex = "## VERTEX\n#version 150\nin vec4 p;\nvoid main() { gl_Position = p; }\n";

std::string fragment(const std::string& declarations, const std::string& colour) {
  return "## FRAGMENT\n#version 150\n" + declarations + "\nout vec4 colour;\nvoid main() { colour = " + colour + "; }";
}

class ShaderTest : public GLTest {
 protected:
  static bool load(Shader& shader, const std::string& text) { return shader.load(writeFile("a.program", text)); }

  template <class T>
  static T valueOf(const Shader& shader, const char* name) {
    T value{};
    glGetnUniformfv(shader.program, glGetUniformLocation(shader.program, name), sizeof value,
                    reinterpret_cast<float*>(&value));
    return value;
  }
};

TEST_F(ShaderTest, BindsLocationsAndSamplersAndReportsWhatIsNotThere) {
  Shader shader;
  EXPECT_TRUE(load(shader,
                   "## IN p TEXCOORD1\n## OUT colour 2\n## OUT nowhere 1\n"
                   "## UNIFORM float unused TIME\n## UNIFORM sampler2D image TEXTURE_UNIT5\n" +
                       kVertex + fragment("uniform sampler2D image;", "texture(image, vec2(0))")));
  EXPECT_EQ(glGetAttribLocation(shader.program, "p"), 7);
  EXPECT_EQ(glGetFragDataLocation(shader.program, "colour"), 2);
  EXPECT_EQ(valueOf<float>(shader, "image"), 5);
  EXPECT_EQ(shader.uniformCount(), 1u);
  EXPECT_EQ(getInteger(GL_CURRENT_PROGRAM), 0);
  EXPECT_THAT(takeLog(),
              ElementsAre("Failed trying to locate output: nowhere", "Failed trying to add uniform: unused"));
}

TEST_F(ShaderTest, EachSectionBecomesItsOwnStage) {
  Shader shader;
  EXPECT_TRUE(load(shader, kVertex + R"(## CONTROL
#version 400
layout(vertices = 3) out;
void main() { gl_out[gl_InvocationID].gl_Position = gl_in[gl_InvocationID].gl_Position; }
## EVALUATION
#version 400
layout(triangles) in;
void main() { gl_Position = gl_in[0].gl_Position * gl_TessCoord.x; }
## GEOMETRY
#version 150
layout(triangles) in;
layout(points, max_vertices = 1) out;
void main() { gl_Position = gl_in[0].gl_Position; EmitVertex(); }
)" + fragment("", "vec4(1)")));
  GLint attached = 0;
  glGetProgramiv(shader.program, GL_ATTACHED_SHADERS, &attached);
  EXPECT_EQ(attached, 5);
}

TEST_F(ShaderTest, EveryFailureIsLoggedAndReturned) {
  const std::pair<std::string, std::string> cases[] = {
      {"missing", "Unable to open file:missing"},
      {writeFile("empty", ""), "Failed to parse program, no file data"},
      {writeFile("directives", "## IN p POSITION\n## VERTEX\n## FRAGMENT\n"), "Failed to parse program, no file data"},
      {writeFile("blank", "## VERTEX\n\n## FRAGMENT\n// Nothing yet.\n"), "error"},
      // The vertex stage alone would link.
      {writeFile("typo", kVertex + fragment("", "undeclared")), "Unable to compile shader"},
      {writeFile("unlinkable", kVertex + fragment("vec4 bodiless();", "bodiless()")), "bodiless"},
  };
  for (const auto& [path, line] : cases) {
    EXPECT_FALSE(Shader().load(path)) << path;
    EXPECT_THAT(takeLog(), Contains(HasSubstr(line)));
  }
}

TEST_F(ShaderTest, SetsEachTypeByItsSemantic) {
  Shader shader;
  ASSERT_TRUE(
      load(shader, "## UNIFORM float f TIME\n## UNIFORM vec2 v MANUAL1\n## UNIFORM mat2 m MANUAL2\n" + kVertex +
                       fragment("uniform float f; uniform vec2 v[2]; uniform mat2 m;", "vec4(m * v[0] * f, v[1])")));
  glUseProgram(shader.program);
  EXPECT_TRUE(shader.setUniformBySemantic(TIME, 1.5f));
  EXPECT_TRUE(shader.setUniformBySemantic(MANUAL1, std::array{glm::vec2(1, 2), glm::vec2(3, 4)}, 2));
  EXPECT_TRUE(shader.setUniformBySemantic(MANUAL2, glm::mat2(1, 2, 3, 4)));
  EXPECT_FALSE(shader.setUniformBySemantic(MANUAL3, 1.0f));

  EXPECT_EQ(valueOf<float>(shader, "f"), 1.5f);
  EXPECT_EQ(valueOf<glm::vec2>(shader, "v[1]"), glm::vec2(3, 4));
  EXPECT_EQ(valueOf<glm::mat2>(shader, "m"), glm::mat2(1, 2, 3, 4));
  EXPECT_THAT(takeLog(), ElementsAre());
}

TEST_F(ShaderTest, TakesAnArrayThatIsSizedAtRunTime) {
  Shader shader;
  ASSERT_TRUE(
      load(shader, "## UNIFORM vec2 v MANUAL1\n" + kVertex + fragment("uniform vec2 v[2];", "vec4(v[0], v[1])")));
  glUseProgram(shader.program);
  const auto setsSecondTo = [&](const auto& range, glm::vec2 second) {
    EXPECT_TRUE(shader.setUniformBySemantic(MANUAL1, range, 2));
    EXPECT_EQ(valueOf<glm::vec2>(shader, "v[1]"), second);
  };
  std::vector<float> floats = {1, 2, 3, 4, 5};
  const std::vector<glm::vec2> vectors = {{6, 7}, {8, 9}};
  setsSecondTo(floats, {3, 4});
  setsSecondTo(std::span(floats).subspan(1), {4, 5});
  setsSecondTo(vectors, {8, 9});
  setsSecondTo(std::vector{glm::mat2(1, 2, 3, 4)}, {3, 4});
  EXPECT_FALSE(shader.setUniformBySemantic(MANUAL1, std::span(vectors).first(1), 2));
  static_assert(!std::is_convertible_v<std::vector<glm::dvec2>, UniformData>);
  static_assert(!std::is_convertible_v<std::vector<std::vector<float>>, UniformData>);
}

TEST_F(ShaderTest, DataTooShortForItsUniformSetsNothingAndIsLoggedOnce) {
  Shader shader;
  ASSERT_TRUE(load(shader, "## UNIFORM mat4 view VIEW_MATRIX\n## UNIFORM vec4 lights LIGHT_COLOR\n" + kVertex +
                               fragment("uniform mat4 view; uniform vec4 lights[2];", "view * lights[1]")));
  glUseProgram(shader.program);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_FALSE(shader.setUniformBySemantic(VIEW_MATRIX, glm::mat3(1)));
    EXPECT_FALSE(shader.setUniformBySemantic(LIGHT_COLOR, std::array{glm::vec3(1), glm::vec3(1)}, 2));
  }
  EXPECT_EQ(valueOf<glm::mat4>(shader, "view"), glm::mat4(0));
  EXPECT_EQ(valueOf<glm::vec4>(shader, "lights[0]"), glm::vec4(0));
  EXPECT_THAT(takeLog(), ElementsAre(testing::EndsWith(": view"), testing::EndsWith(": lights")));
}

}  // namespace
}  // namespace quarel::test
