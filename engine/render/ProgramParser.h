#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Semantics.h"

namespace quarel {

enum class ProgramSection { VERTEX, FRAGMENT, CONTROL, EVALUATION, GEOMETRY };

/// A vertex input or a fragment output, and the location that it is bound to before linking.
struct ShaderBinding {
  std::string name;
  int location = 0;

  bool operator==(const ShaderBinding&) const = default;
};

struct Uniform {
  UniformType type{};
  std::string name;
  UniformSemantic semantic{};
  /// Known once a Shader has found the uniform in its linked program.
  int location = -1;
  /// Keeps a mistake that is made on every frame from being logged on every frame.
  bool shortDataLogged = false;

  bool operator==(const Uniform&) const = default;
};

/// What a .program file holds. The declarations are in file order.
struct ProgramSource {
  std::vector<ShaderBinding> inputs;
  std::vector<ShaderBinding> outputs;
  std::vector<Uniform> uniforms;
  /// The GLSL of each ProgramSection.
  std::array<std::string, 5> sections;

  const std::string& text(ProgramSection section) const { return sections[static_cast<std::size_t>(section)]; }
};

constexpr const char* kNoProgramData = "Failed to parse program, no file data";

/// Replaces `program` with the content of a .program file. A line that starts with "##" is one of these directives:
///
///     ## IN name AttributeSemantic
///     ## OUT name location
///     ## UNIFORM UniformType name UniformSemantic
///     ## VERTEX, FRAGMENT, CONTROL, EVALUATION or GEOMETRY
///
/// Any other line is GLSL of the section named last, at first VERTEX. A faulty directive is logged and skipped. Only
/// an empty text gives false, and leaves `program` as it was.
bool parseProgram(ProgramSource& program, std::string_view text);

}  // namespace quarel
