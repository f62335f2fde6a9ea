#include "engine/render/Shader.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <new>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Utilities.h"

namespace quarel {
namespace {

/// By ShaderStage.
constexpr std::array<GLenum, 5> kShaderTypes = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER, GL_TESS_EVALUATION_SHADER,
                                                GL_TESS_CONTROL_SHADER, GL_GEOMETRY_SHADER};

constexpr std::array<std::pair<ProgramSection, ShaderStage>, 5> kCompileOrder = {{
    {ProgramSection::VERTEX, ShaderStage::Vertex},
    {ProgramSection::FRAGMENT, ShaderStage::Fragment},
    {ProgramSection::CONTROL, ShaderStage::TessellationControl},
    {ProgramSection::EVALUATION, ShaderStage::TessellationEvaluation},
    {ProgramSection::GEOMETRY, ShaderStage::Geometry},
}};

/// How many 32-bit values GL reads for `count` elements of a type.
std::size_t valuesRead(UniformType type, std::size_t count) {
  switch (type) {
    case UniformType::Float: return count;
    case UniformType::Vec2: return count * 2;
    case UniformType::Vec3: return count * 3;
    case UniformType::Vec4:
    case UniformType::Mat2: return count * 4;
    case UniformType::Mat3: return count * 9;
    case UniformType::Mat4: return count * 16;
    default: return 1;
  }
}

void upload(const Uniform& uniform, const void* values, int count) {
  const auto* floats = static_cast<const float*>(values);
  switch (uniform.type) {
    case UniformType::Float: return glUniform1fv(uniform.location, count, floats);
    case UniformType::Vec2: return glUniform2fv(uniform.location, count, floats);
    case UniformType::Vec3: return glUniform3fv(uniform.location, count, floats);
    case UniformType::Vec4: return glUniform4fv(uniform.location, count, floats);
    case UniformType::Mat2: return glUniformMatrix2fv(uniform.location, count, GL_FALSE, floats);
    case UniformType::Mat3: return glUniformMatrix3fv(uniform.location, count, GL_FALSE, floats);
    case UniformType::Mat4: return glUniformMatrix4fv(uniform.location, count, GL_FALSE, floats);
    case UniformType::Sampler1D:
    case UniformType::Sampler2D:
    case UniformType::Sampler3D:
    case UniformType::SamplerCube: return glUniform1iv(uniform.location, 1, static_cast<const GLint*>(values));
  }
  Log::write(Log::kInfo, "Attempting to use an unsupported UniformType");
}

void logInfoLog(GLuint object, PFNGLGETSHADERIVPROC getParameter, PFNGLGETSHADERINFOLOGPROC getInfoLog,
                const char* outOfMemory) {
  GLint length = 0;
  getParameter(object, GL_INFO_LOG_LENGTH, &length);
  const std::unique_ptr<char[]> text(new (std::nothrow) char[length + 1]());  // NOLINT(modernize-avoid-c-arrays)
  if (text) getInfoLog(object, length + 1, nullptr, text.get());
  Log::write(Log::kInfo, text ? text.get() : outOfMemory);
}

}  // namespace

Shader::Shader() : program(glCreateProgram()) {}

Shader::~Shader() {
  deleteStages();
  glDeleteProgram(program);
}

bool Shader::load(const std::string& path) {
  // Every step runs even after a failure, so that one load logs everything that is wrong with the file.
  const std::string text = readFile(path).value_or("");
  ProgramSource source;
  bool sound = parseProgram(source, std::string_view(text).substr(0, text.find('\0')));
  // Directives alone are no more of a program than an empty file is, though GL would link them.
  if (sound && std::ranges::all_of(source.sections, &std::string::empty)) {
    Log::write(Log::kInfo, kNoProgramData);
    sound = false;
  }

  for (const auto& [section, stage] : kCompileOrder) {
    if (!source.text(section).empty()) sound &= compileStage(stage, source.text(section));
  }
  sound &= link(source);

  for (const ShaderBinding& output : source.outputs) {
    if (glGetFragDataLocation(program, output.name.c_str()) == -1) {
      Log::write(Log::kInfo, "Failed trying to locate output: " + output.name);
    }
  }
  for (const Uniform& uniform : source.uniforms) addUniform(uniform.type, uniform.semantic, uniform.name);
  return sound;
}

bool Shader::compileStage(ShaderStage stage, const std::string& source) {
  const auto index = static_cast<std::size_t>(stage);
  GLuint& shader = stages[index];
  if (shader) glDeleteShader(shader);
  shader = glCreateShader(kShaderTypes[index]);

  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);

  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    logCompileError(shader);
    glDeleteShader(std::exchange(shader, 0));
    return false;
  }
  glAttachShader(program, shader);
  return true;
}

bool Shader::link(const ProgramSource& source) {
  for (const auto& [name, location] : source.inputs) glBindAttribLocation(program, location, name.c_str());
  for (const auto& [name, location] : source.outputs) glBindFragDataLocation(program, location, name.c_str());
  glLinkProgram(program);

  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    logLinkError(program);
    return false;
  }
  deleteStages();
  return true;
}

void Shader::deleteStages() {
  for (GLuint& shader : stages) {
    if (shader) glDeleteShader(std::exchange(shader, 0));
  }
}

bool Shader::addUniform(UniformType type, UniformSemantic semantic, const std::string& name) {
  const GLint location = glGetUniformLocation(program, name.c_str());
  if (location == -1) {
    Log::write(Log::kInfo, "Failed trying to add uniform: " + name);
    return false;
  }
  uniforms.push_back({.type = type, .name = name, .semantic = semantic, .location = location});

  if (semantic >= UniformSemantic::TEXTURE_UNIT0 && semantic <= UniformSemantic::TEXTURE_UNIT7) {
    glUseProgram(program);
    setUniformBySemantic(semantic, static_cast<int>(semantic) - static_cast<int>(UniformSemantic::TEXTURE_UNIT0));
    glUseProgram(0);
  }
  return true;
}

bool Shader::setUniformBySemantic(UniformSemantic semantic, UniformData data, int count) {
  for (std::size_t i = 0; i < uniformCount(); ++i) {
    if (uniforms[i].semantic == semantic) return setUniform(i, data, count);
  }
  return false;
}

bool Shader::setUniform(std::size_t index, UniformData data, int count) {
  assert(index < uniformCount() && count >= 0);
  if (!data.values) return true;

  Uniform& uniform = uniforms[index];
  if (data.length < valuesRead(uniform.type, count)) {
    if (!std::exchange(uniform.shortDataLogged, true)) {
      Log::write(Log::kInfo, "Too little data for the declared type of uniform: " + uniform.name);
    }
    return false;
  }
  upload(uniform, data.values, count);
  return true;
}

void logCompileError(GLuint shader) {
  Log::write(Log::kInfo, "Unable to compile shader");
  logInfoLog(shader, glGetShaderiv, glGetShaderInfoLog, "Failed to log shader compile error");
}

void logLinkError(GLuint program) {
  logInfoLog(program, glGetProgramiv, glGetProgramInfoLog, "Failed to log linker error");
}

}  // namespace quarel
