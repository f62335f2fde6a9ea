#include "engine/model/Tangents.h"

#include <cmath>

namespace quarel {

// Lengyel, "Computing Tangent Space Basis Vectors for an Arbitrary Mesh", 2001.
void computeTangents(std::span<FBXVertex> vertices, std::span<const std::uint32_t> indices) {
  struct Sums {
    glm::vec3 alongU{0}, alongV{0};
  };
  std::vector<Sums> sums(vertices.size());

  for (std::size_t k = 0; k + 2 < indices.size(); k += 3) {
    const FBXVertex &a = vertices[indices[k]], &b = vertices[indices[k + 1]], &c = vertices[indices[k + 2]];
    const glm::vec3 edge1 = b.position - a.position, edge2 = c.position - a.position;
    const glm::vec2 uv1 = b.uv0 - a.uv0, uv2 = c.uv0 - a.uv0;
    const float determinant = uv1.s * uv2.t - uv2.s * uv1.t;
    if (determinant == 0) continue;

    const float reciprocal = 1 / determinant;
    const glm::vec3 alongU = (uv2.t * edge1 - uv1.t * edge2) * reciprocal;
    const glm::vec3 alongV = (uv1.s * edge2 - uv2.s * edge1) * reciprocal;
    for (const std::uint32_t index : indices.subspan(k, 3)) {
      sums[index].alongU += alongU;
      sums[index].alongV += alongV;
    }
  }

  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const auto& [alongU, alongV] = sums[i];
    const glm::vec3 normal = vertices[i].normal;
    const glm::vec3 projected = alongU - normal * glm::dot(normal, alongU);
    const float lengthSquared = glm::dot(projected, projected);
    if (lengthSquared == 0) continue;

    const glm::vec3 tangent = projected * (1 / std::sqrt(lengthSquared));
    const float handedness = glm::dot(glm::cross(normal, alongU), alongV) < 0 ? -1 : 1;
    vertices[i].tangent = glm::vec4(tangent, 0);
    vertices[i].binormal = glm::vec4(glm::cross(normal, tangent) * handedness, 0);
  }
}

}  // namespace quarel
