#pragma once

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/model/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace quarel {

struct ModelInstance {
  glm::vec3 position{0};
  /// Used as it is, without normalising.
  glm::quat orientation{1, 0, 0, 0};
  glm::vec3 scale{1};
};

struct PointLight {
  glm::vec3 position{0};
  /// May be brighter than 1.
  glm::vec3 colour{1};
};

struct RenderParams {
  glm::vec3 cameraPosition{0};
  /// Only the first Model::kMaxLights count.
  std::span<const PointLight> lights{};
  glm::mat4 projection{1};
  glm::mat4 view{1};
};

/// A mesh with its shader, colours and textures, drawn once for each instance.
class Model {
 public:
  static constexpr int kMaxLights = 16;
  static constexpr float kLightRadius = 32;

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Shader> shader;
  std::vector<ModelInstance> instances;
  glm::vec4 diffuse{1, 0, 0, 1};
  glm::vec4 specular{0, 1, 0, 1};
  glm::vec4 ambient{1, 1, 1, 1};
  /// Slot i is bound on texture unit i.
  std::array<std::shared_ptr<Texture>, Texture::kUnitCount> textures;

  Model(std::shared_ptr<Mesh> modelMesh, std::shared_ptr<Shader> modelShader);

  /// `unit` is GL_TEXTURE0 to GL_TEXTURE7. Any other, or an empty pointer, changes nothing.
  void setTexture(GLenum unit, std::shared_ptr<Texture> texture);
  bool textureUsed(std::size_t slot) const { return textures[slot] != nullptr; }

  /// Draws every instance, then unbinds the textures and the program. The shader may declare any of:
  ///
  ///     vec4      DIFFUSE, SPECULAR, AMBIENT
  ///     vec3      MANUAL0                 the camera's position
  ///     vec4[16]  LIGHT_POSITION          with the light's radius as w, which is 0 where there is no light
  ///     vec3[16]  LIGHT_COLOR
  ///     mat4      PROJ_VIEW_MODEL_MATRIX, MODEL_MATRIX
  ///     mat3      NORMAL_MATRIX, VIEW_MATRIX    the inverse transposes of the model's and the view's 3 by 3
  void render(const RenderParams& params) const;

 private:
  void setLights(std::span<const PointLight> lights) const;
};

}  // namespace quarel
