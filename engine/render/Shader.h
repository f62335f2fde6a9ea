#pragma once

#include <GL/glew.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/NonCopyable.h"
#include "engine/render/ProgramParser.h"
#include "engine/render/UniformData.h"

namespace quarel {

enum class ShaderStage { Vertex, Fragment, TessellationEvaluation, TessellationControl, Geometry };

/// A GLSL program whose uniforms are set by what they mean, not by what they are called.
class Shader : NonCopyable {
 public:
  static constexpr const char* kTypeName = "Shader";

  GLuint program;
  /// The shader object of each ShaderStage, until the program has been linked; otherwise 0.
  std::array<GLuint, 5> stages{};
  std::vector<Uniform> uniforms;

  Shader();
  ~Shader();

  /// Builds the program from a .program file, logging whatever is wrong with it. Returns false when the file cannot
  /// be read or holds no GLSL, a stage does not compile or the link fails.
  bool load(const std::string& path);

  /// Compiles a stage and attaches it to the program.
  bool compileStage(ShaderStage stage, const std::string& source);

  /// Records a uniform of the linked program. A TEXTURE_UNITn sampler is tied to its unit here, which leaves no
  /// program in use.
  bool addUniform(UniformType type, UniformSemantic semantic, const std::string& name);

  /// Sets `count` elements of the first uniform with this semantic; `program` must be in use. Returns false when there
  /// is no such uniform, or when the data is too short for its type, which is logged once.
  bool setUniformBySemantic(UniformSemantic semantic, UniformData data, int count = 1);

  /// The same for `uniforms[index]`.
  bool setUniform(std::size_t index, UniformData data, int count);

  std::size_t uniformCount() const { return uniforms.size(); }

 private:
  bool link(const ProgramSource& source);
  void deleteStages();
};

void logCompileError(GLuint shader);
void logLinkError(GLuint program);

}  // namespace quarel
