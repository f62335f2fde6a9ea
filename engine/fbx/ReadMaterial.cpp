#include <algorithm>

#include "engine/fbx/DocumentBuilder.h"

namespace quarel::fbx {
namespace {

std::string lowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return result;
}

const Object* findImplementation(const Object& material) {
  for (const std::string_view language : {"HLSL", "CGFX"}) {
    for (const Link& parent : material.parents) {
      const Object* object = parent.object;
      if (object->type == "Implementation" && object->properties.text("ShaderLanguage") == language) return object;
    }
  }
  return nullptr;
}

const Object* findFileTexture(const Object& material, std::string_view channel) {
  const auto first = std::ranges::find_if(material.children, [&](const Link& child) {
    return child.property == channel && (child.object->type == "Texture" || child.object->type == "LayeredTexture");
  });
  return first != material.children.end() && first->object->type == "Texture" ? first->object : nullptr;
}

}  // namespace

Material DocumentBuilder::readMaterial(const Object& material) {
  const Properties& properties = material.properties;
  Material result{.name = std::string(material.name),
                  .shadingModel = lowerCase((*material.record)["ShadingModel"].text(0)),
                  .ambient = properties.vector("AmbientColor", glm::dvec3(0.2)),
                  .diffuse = properties.vector("DiffuseColor", glm::dvec3(0.8)),
                  .specular = properties.vector("SpecularColor", glm::dvec3(0.2)),
                  .emissive = properties.vector("EmissiveColor", glm::dvec3(0)),
                  .ambientFactor = properties.number("AmbientFactor", 1),
                  .transparencyFactor = properties.number("TransparencyFactor", 0),
                  .shininessExponent = properties.number("ShininessExponent", 20),
                  .emissiveFactor = properties.number("EmissiveFactor", 1)};

  if (const Object* implementation = findImplementation(material)) {
    result.hardwareShader = shared(*implementation, &DocumentBuilder::readHardwareShader);
  }
  for (std::size_t i = 0; i < result.textures.size(); ++i) {
    if (const Object* texture = findFileTexture(material, Material::kTextureChannels[i])) {
      result.textures[i] = shared(*texture, &DocumentBuilder::readTexture);
    }
  }
  return result;
}

Texture DocumentBuilder::readTexture(const Object& texture) {
  const std::string_view fileName = (*texture.record)["FileName"].text(0);
  return {.fileName = std::string(fileName.empty() ? (*texture.record)["RelativeFilename"].text(0) : fileName),
          .translation = texture.properties.vector("Translation", glm::dvec3(0)),
          .rotation = texture.properties.vector("Rotation", glm::dvec3(0)),
          .scaling = texture.properties.vector("Scaling", glm::dvec3(1))};
}

HardwareShader DocumentBuilder::readHardwareShader(const Object& implementation) {
  const std::vector<const Object*> tables = implementation.childrenOfType("BindingTable");
  if (tables.empty()) return {};
  const Properties& root = tables.front()->properties;
  return {.file = std::string(root.text("DescAbsoluteURL")), .technique = std::string(root.text("DescTAG"))};
}

}  // namespace quarel::fbx
