#include <SOIL/SOIL.h>

#include <cstdio>

#include "engine/model/FBXLoadContext.h"
#include "engine/model/FBXScene.h"
#include "engine/render/ImageLoader.h"

namespace quarel {
namespace {

static_assert(FBXMaterial::kSlotCount == fbx::Material::kTextureChannels.size());

void readColours(FBXMaterial& material, const fbx::Material& source) {
  const bool phong = source.shadingModel == "phong";
  if (source.hardwareShader) {
    std::printf("Unsupported hardware shader material!\n\tFile: %s\n\tTechnique: %s\n\n",
                source.hardwareShader->file.c_str(), source.hardwareShader->technique.c_str());
  } else if (phong || source.shadingModel == "lambert") {
    material.ambient = glm::vec4(source.ambient, source.ambientFactor);
    material.diffuse = glm::vec4(source.diffuse, source.transparencyFactor);
    material.specular = phong ? glm::vec4(source.specular, source.shininessExponent) : glm::vec4(0);
    material.emissive = glm::vec4(source.emissive, source.emissiveFactor);
  } else {
    std::printf("Unknown type of Material: %s\n", source.shadingModel.c_str());
  }
}

}  // namespace

FBXMaterial& FBXScene::loadMaterial(const fbx::Node& fbxNode, std::size_t index) {
  if (fbxNode.materials.empty()) return defaultMaterial;
  const fbx::Material& source = *fbxNode.materials[index];
  const auto [entry, isNew] = materials.try_emplace(cutName(source.name));
  FBXMaterial& material = entry->second;
  if (!isNew) return material;

  material.name = entry->first;
  readColours(material, source);
  for (std::size_t slot = 0; slot < FBXMaterial::kSlotCount; ++slot) {
    if (context->loadTextures && source.textures[slot]) loadTexture(material, slot, *source.textures[slot]);
  }
  return material;
}

void FBXScene::loadTexture(FBXMaterial& material, std::size_t slot, const fbx::Texture& texture) {
  material.uvRotation[slot] = static_cast<float>(texture.rotation.z);
  material.uvScale[slot] = glm::vec2(texture.scaling);
  material.uvTranslation[slot] = glm::vec2(texture.translation);

  // The stored folder is one on the artist's machine. Dropping it also keeps a model from naming files elsewhere.
  const std::string baseName = texture.fileName.substr(baseNameStart(texture.fileName));
  if (baseName.size() > kMaxNameLength) {
    std::printf("Texture filename too long!: %s\n", baseName.c_str());
  } else {
    material.textureName[slot] = baseName;
  }

  const std::string path = directory + baseName;
  std::uint32_t& id = textures[path];
  if (!id && !context->failedImages.contains(path)) {
    id = loadImage(path, 0, SOIL_FLAG_MIPMAPS | SOIL_FLAG_TEXTURE_REPEATS | SOIL_FLAG_INVERT_Y);
  }
  material.textureId[slot] = id;
  if (!id) {
    std::printf("Failed to load texture: %s\n", path.c_str());
    textures.erase(path);
    context->failedImages.insert(path);
  }
}

}  // namespace quarel
