#pragma once

// The vocabularies through which a .program file and the engine agree on what a variable means.

namespace quarel {

/// The number is the vertex attribute's location.
enum class AttributeSemantic {
  POSITION,
  NORMAL,
  TANGENT,
  COLOUR,
  WEIGHTS,
  INDICES,
  TEXCOORD0,
  TEXCOORD1,
  TEXCOORD2,
  TEXCOORD3,
};

enum class UniformType { Float, Vec2, Vec3, Vec4, Mat2, Mat3, Mat4, Sampler1D, Sampler2D, Sampler3D, SamplerCube };

/// What each semantic receives is up to the code that draws, such as Model::render.
enum class UniformSemantic {
  MANUAL0,
  MANUAL1,
  MANUAL2,
  MANUAL3,
  TIME,
  NORMAL_MATRIX,
  PROJ_MATRIX,
  VIEW_MATRIX,
  MODEL_MATRIX,
  PROJ_VIEW_MATRIX,
  VIEW_MODEL_MATRIX,
  PROJ_VIEW_MODEL_MATRIX,
  DIFFUSE,
  EMISSIVE,
  SPECULAR,
  AMBIENT,
  LIGHT_POSITION,
  LIGHT_DIRECTION,
  LIGHT_COLOR,
  TEXTURE_UNIT0,
  TEXTURE_UNIT1,
  TEXTURE_UNIT2,
  TEXTURE_UNIT3,
  TEXTURE_UNIT4,
  TEXTURE_UNIT5,
  TEXTURE_UNIT6,
  TEXTURE_UNIT7,
};

}  // namespace quarel
