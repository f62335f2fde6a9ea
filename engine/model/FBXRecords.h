#pragma once

// The plain records of a loaded FBX scene.

#include <array>
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace quarel {

class FBXNode;

/// Names taken from a file are cut to this length.
constexpr std::size_t kMaxNameLength = 259;

/// The vertex format of every mesh, on the GPU too.
struct FBXVertex {
  glm::vec4 position{0, 0, 0, 1};
  glm::vec4 colour{1};
  glm::vec4 normal{0};
  glm::vec4 tangent{0};
  glm::vec4 binormal{0};
  glm::vec4 boneIndices{0};
  /// As in the file: not normalised.
  glm::vec4 boneWeights{0};
  glm::vec2 uv0{0};
  glm::vec2 uv1{0};

  // Vertices compare by their bytes: 0 and -0 differ, and a NaN equals itself.
  // NOLINTBEGIN(bugprone-suspicious-memory-comparison)
  bool operator==(const FBXVertex& other) const { return std::memcmp(this, &other, sizeof other) == 0; }
  bool operator<(const FBXVertex& other) const { return std::memcmp(this, &other, sizeof other) < 0; }
  // NOLINTEND(bugprone-suspicious-memory-comparison)
};
static_assert(sizeof(FBXVertex) == 128);

/// Which fields of a mesh's vertices hold data.
enum FBXVertexFlags : std::uint32_t {
  kHasPosition = 0x01,
  kHasColour = 0x02,
  kHasNormal = 0x04,
  kHasTangent = 0x08,
  kHasBinormal = 0x10,
  kHasUV0 = 0x80,
  kHasUV1 = 0x100,
};

struct FBXMaterial {
  /// Diffuse, ambient, emissive, specular, shininess, normal, transparency and displacement.
  static constexpr std::size_t kSlotCount = 8;

  std::string name;
  /// The fourth values are the ambient factor, the transparency factor, the shininess and the emissive factor.
  glm::vec4 ambient{0};
  glm::vec4 diffuse{1};
  glm::vec4 specular{1};
  glm::vec4 emissive{0};

  /// The image's file name, without its folder.
  std::array<std::string, kSlotCount> textureName;
  /// The GL texture, which the scene owns; 0 where there is none or its image failed to load.
  std::array<std::uint32_t, kSlotCount> textureId{};
  std::array<glm::vec2, kSlotCount> uvTranslation{};
  std::array<glm::vec2, kSlotCount> uvScale{};
  std::array<float, kSlotCount> uvRotation{};
};

/// Each array has one entry per bone, in depth-first pre-order. Skin weights and tracks use the same indices.
struct FBXSkeleton {
  std::vector<FBXNode*> bones;
  /// -1 where the parent node is no bone.
  std::vector<std::int32_t> parentIndex;
  std::vector<glm::mat4> boneLocal;
  /// The identity for a bone that is in no pose.
  std::vector<glm::mat4> inverseBind;

  std::size_t count() const { return bones.size(); }
};

/// A bone's local transform at one frame.
struct FBXKeyFrame {
  std::int32_t frame;
  glm::quat rotation;
  glm::vec3 translation;
  glm::vec3 scale;
};

struct FBXAnimationTrack {
  std::int32_t boneIndex = 0;
  /// One for each frame of the clip.
  std::vector<FBXKeyFrame> keys;

  std::size_t keyCount() const { return keys.size(); }
};

struct FBXAnimation {
  std::string name;
  /// Frames before 0 are stored as their two's complement. A clip without keys keeps these values.
  std::uint32_t firstFrame = 0xFFFFFFFF;
  std::uint32_t lastFrame = 0;
  /// One for each animated bone of each layer.
  std::vector<FBXAnimationTrack> tracks;

  std::size_t trackCount() const { return tracks.size(); }
};

}  // namespace quarel
