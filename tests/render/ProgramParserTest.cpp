#include "engine/render/ProgramParser.h"

#include <climits>

#include "tests/support/Sandbox.h"

namespace quarel::test {
namespace {

using testing::ElementsAre;

class ProgramParserTest : public Sandbox {
 protected:
  ProgramSource program;
};

TEST_F(ProgramParserTest, ReadsDeclarationsInOrder) {
  ASSERT_TRUE(parseProgram(program,
                           "## IN uv TEXCOORD3\n"
                           "##\tIN  tint\tCOLOR\n"
                           "## OUT glow 2\n"
                           "## OUT word none\n"
                           "## OUT huge 99999999999999999999\n"
                           "## OUT low -3000000000\n"
                           "## UNIFORM samplerCUBE sky TEXTURE_UNIT7 and more words\n"
                           "## UNIFORM mat3 normals NORMAL_MATRIX"));
  using Binding = ShaderBinding;
  EXPECT_THAT(program.inputs, ElementsAre(Binding{"uv", 9}, Binding{"tint", 3}));
  EXPECT_THAT(program.outputs,
              ElementsAre(Binding{"glow", 2}, Binding{"word", 0}, Binding{"huge", INT_MAX}, Binding{"low", INT_MIN}));
  EXPECT_THAT(program.uniforms, ElementsAre(Uniform{UniformType::SamplerCube, "sky", UniformSemantic::TEXTURE_UNIT7},
                                            Uniform{UniformType::Mat3, "normals", UniformSemantic::NORMAL_MATRIX}));
  EXPECT_THAT(takeLog(), ElementsAre());
}

TEST_F(ProgramParserTest, SortsLinesIntoSectionsUpToAnUnterminatedLastOne) {
  program.outputs.push_back({"from an earlier file"});
  ASSERT_TRUE(parseProgram(
      program, "v1\n## GEOMETRY\ng\n## CONTROL\nc\n## EVALUATION\ne\n## VERTEX\n\n ## v2\n## FRAGMENT\n#f"));
  EXPECT_THAT(program.sections, ElementsAre("v1\n\n ## v2\n", "#f\n", "c\n", "e\n", "g\n"));
  EXPECT_THAT(program.outputs, ElementsAre());
}

TEST_F(ProgramParserTest, LogsAndSkipsAFaultyDirective) {
  const std::pair<std::string, std::string> cases[] = {
      {"##", "Unexpected syntax"},
      {"##VERTEX", "Unexpected syntax"},
      {"## fragment", "Invalid action specifier \"fragment\""},
      {"## IN a", "Invalid number of arguments"},
      {"## IN a POSITION b", "Invalid number of arguments"},
      {"## IN a BINORMAL", "Unknown or unsupported semantic \"BINORMAL\""},
      {"## OUT a", "Invalid number of arguments"},
      {"## UNIFORM vec4 a", "Invalid number of arguments"},
      {"## UNIFORM int a TIME", "Unknown or unsupported data type \"int\""},
      {"## UNIFORM float a DATE", "Unknown or unsupported semantic \"DATE\""},
  };
  for (const auto& [line, complaint] : cases) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(parseProgram(program, "before\n" + line + "\nafter\n"));
    EXPECT_THAT(takeLog(), ElementsAre(complaint + " on line 2"));
    EXPECT_EQ(program.text(ProgramSection::VERTEX), "before\nafter\n");
    EXPECT_EQ(program.inputs.size() + program.outputs.size() + program.uniforms.size(), 0u);
  }
}

TEST_F(ProgramParserTest, RefusesAnEmptyText) {
  EXPECT_FALSE(parseProgram(program, ""));
  EXPECT_THAT(takeLog(), ElementsAre("Failed to parse program, no file data"));
}

}  // namespace
}  // namespace quarel::test
