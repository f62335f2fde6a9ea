#include "engine/model/Model.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

namespace quarel {
namespace {

glm::mat4 matrixOf(const ModelInstance& instance) {
  glm::mat4 matrix = glm::scale(glm::mat4_cast(instance.orientation), instance.scale);
  matrix[3] = glm::vec4(instance.position, 1);
  return matrix;
}

glm::mat3 normalMatrix(const glm::mat4& matrix) { return glm::transpose(glm::inverse(glm::mat3(matrix))); }

}  // namespace

Model::Model(std::shared_ptr<Mesh> modelMesh, std::shared_ptr<Shader> modelShader)
    : mesh(std::move(modelMesh)), shader(std::move(modelShader)) {
  assert(mesh && shader);
}

void Model::setTexture(GLenum unit, std::shared_ptr<Texture> texture) {
  const GLenum slot = unit - GL_TEXTURE0;
  if (slot < textures.size() && texture) textures[slot] = std::move(texture);
}

void Model::render(const RenderParams& params) const {
  using enum UniformSemantic;
  const glm::mat4 projectionView = params.projection * params.view;
  const glm::mat3 viewNormals = normalMatrix(params.view);

  glUseProgram(shader->program);
  shader->setUniformBySemantic(DIFFUSE, diffuse);
  shader->setUniformBySemantic(SPECULAR, specular);
  shader->setUniformBySemantic(AMBIENT, ambient);
  shader->setUniformBySemantic(MANUAL0, params.cameraPosition);
  setLights(params.lights);
  for (GLenum slot = 0; slot < textures.size(); ++slot) {
    if (textureUsed(slot)) textures[slot]->bind(GL_TEXTURE0 + slot);
  }

  for (const ModelInstance& instance : instances) {
    const glm::mat4 model = matrixOf(instance);
    shader->setUniformBySemantic(PROJ_VIEW_MODEL_MATRIX, projectionView * model);
    shader->setUniformBySemantic(MODEL_MATRIX, model);
    shader->setUniformBySemantic(NORMAL_MATRIX, normalMatrix(model));
    shader->setUniformBySemantic(VIEW_MATRIX, viewNormals);
    mesh->draw();
  }

  for (const auto& texture : textures) {
    if (texture) texture->unbind();
  }
  glUseProgram(0);
}

void Model::setLights(std::span<const PointLight> lights) const {
  std::array<glm::vec4, kMaxLights> positions{};
  std::array<glm::vec3, kMaxLights> colours{};
  for (std::size_t i = 0; i < std::min(lights.size(), positions.size()); ++i) {
    positions[i] = glm::vec4(lights[i].position, kLightRadius);
    colours[i] = lights[i].colour;
  }
  shader->setUniformBySemantic(UniformSemantic::LIGHT_POSITION, positions, kMaxLights);
  shader->setUniformBySemantic(UniformSemantic::LIGHT_COLOR, colours, kMaxLights);
}

}  // namespace quarel
