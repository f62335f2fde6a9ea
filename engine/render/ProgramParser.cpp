#include "engine/render/ProgramParser.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <optional>

#include "engine/core/Log.h"

namespace quarel {
namespace {

using namespace std::string_view_literals;
using Tokens = std::vector<std::string_view>;
using Keywords = std::initializer_list<std::string_view>;

// Each list is in the order of its enumeration.
const Keywords kSections = {"VERTEX", "FRAGMENT", "CONTROL", "EVALUATION", "GEOMETRY"};
const Keywords kAttributeSemantics = {"POSITION", "NORMAL",    "TANGENT",   "COLOUR",    "WEIGHTS",
                                      "INDICES",  "TEXCOORD0", "TEXCOORD1", "TEXCOORD2", "TEXCOORD3"};
const Keywords kUniformTypes = {"float", "vec2",      "vec3",      "vec4",      "mat2",       "mat3",
                                "mat4",  "sampler1D", "sampler2D", "sampler3D", "samplerCUBE"};
// clang-format off
const Keywords kUniformSemantics = {
    "MANUAL0", "MANUAL1", "MANUAL2", "MANUAL3", "TIME",
    "NORMAL_MATRIX", "PROJ_MATRIX", "VIEW_MATRIX", "MODEL_MATRIX",
    "PROJ_VIEW_MATRIX", "VIEW_MODEL_MATRIX", "PROJ_VIEW_MODEL_MATRIX",
    "DIFFUSE", "EMISSIVE", "SPECULAR", "AMBIENT", "LIGHT_POSITION", "LIGHT_DIRECTION", "LIGHT_COLOR",
    "TEXTURE_UNIT0", "TEXTURE_UNIT1", "TEXTURE_UNIT2", "TEXTURE_UNIT3",
    "TEXTURE_UNIT4", "TEXTURE_UNIT5", "TEXTURE_UNIT6", "TEXTURE_UNIT7"};
// clang-format on

template <class Number>
std::optional<Number> lookUp(Keywords keywords, std::string_view token) {
  const auto found = std::find(keywords.begin(), keywords.end(), token);
  if (found == keywords.end()) return std::nullopt;
  return static_cast<Number>(found - keywords.begin());
}

Tokens tokenise(std::string_view line) {
  constexpr auto kSeparators = " \t\0"sv;
  Tokens tokens;
  for (std::size_t start = line.find_first_not_of(kSeparators); start != line.npos;) {
    const std::size_t end = line.find_first_of(kSeparators, start);
    tokens.push_back(line.substr(start, end - start));
    start = line.find_first_not_of(kSeparators, end);
  }
  return tokens;
}

/// As atoi, except that a number out of range saturates.
int toInt(std::string_view token) {
  using Limits = std::numeric_limits<int>;
  const long long value = std::strtoll(std::string(token).c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long long>(value, Limits::min(), Limits::max()));
}

/// What is wrong with a directive, or nothing.
using Complaint = std::optional<std::string>;

constexpr const char* kWrongArgumentCount = "Invalid number of arguments";
constexpr const char* kUnknownSemantic = "Unknown or unsupported semantic ";

std::string quoting(const char* lead, std::string_view token) { return lead + ('"' + std::string(token) + '"'); }

Complaint parseInput(const Tokens& tokens, ProgramSource& program) {
  if (tokens.size() != 4) return kWrongArgumentCount;
  const auto location = lookUp<int>(kAttributeSemantics, tokens[3] == "COLOR" ? "COLOUR" : tokens[3]);
  if (!location) return quoting(kUnknownSemantic, tokens[3]);
  program.inputs.push_back({std::string(tokens[2]), *location});
  return std::nullopt;
}

Complaint parseOutput(const Tokens& tokens, ProgramSource& program) {
  if (tokens.size() != 4) return kWrongArgumentCount;
  program.outputs.push_back({std::string(tokens[2]), toInt(tokens[3])});
  return std::nullopt;
}

Complaint parseUniform(const Tokens& tokens, ProgramSource& program) {
  if (tokens.size() < 5) return kWrongArgumentCount;
  const auto type = lookUp<UniformType>(kUniformTypes, tokens[2]);
  if (!type) return quoting("Unknown or unsupported data type ", tokens[2]);
  const auto semantic = lookUp<UniformSemantic>(kUniformSemantics, tokens[4]);
  if (!semantic) return quoting(kUnknownSemantic, tokens[4]);
  program.uniforms.push_back({.type = *type, .name = std::string(tokens[3]), .semantic = *semantic});
  return std::nullopt;
}

Complaint parseDirective(const Tokens& tokens, ProgramSource& program, std::size_t& section) {
  if (tokens.size() < 2) return "Unexpected syntax";
  const std::string_view action = tokens[1];
  if (action == "IN") return parseInput(tokens, program);
  if (action == "OUT") return parseOutput(tokens, program);
  if (action == "UNIFORM") return parseUniform(tokens, program);

  const auto named = lookUp<std::size_t>(kSections, action);
  if (!named) return quoting("Invalid action specifier ", action);
  section = *named;
  return std::nullopt;
}

}  // namespace

bool parseProgram(ProgramSource& program, std::string_view text) {
  if (text.empty()) {
    Log::write(Log::kInfo, kNoProgramData);
    return false;
  }

  program = {};
  auto section = static_cast<std::size_t>(ProgramSection::VERTEX);
  for (std::size_t number = 1; !text.empty(); ++number) {
    const std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(line.size() + 1, text.size()));

    if (!line.starts_with("##")) {
      program.sections[section].append(line) += '\n';
    } else if (const Complaint complaint = parseDirective(tokenise(line), program, section)) {
      Log::write(Log::kInfo, *complaint + " on line ", static_cast<float>(number));
    }
  }
  return true;
}

}  // namespace quarel
