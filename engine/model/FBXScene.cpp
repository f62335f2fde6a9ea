#include "engine/model/FBXScene.h"

#include <GL/glew.h>

#include <iterator>

#include "engine/model/FBXLoadContext.h"

namespace quarel {

FBXScene::FBXScene() = default;

FBXScene::~FBXScene() { unload(); }

void FBXScene::unload() {
  root.reset();
  for (const auto& [path, id] : textures) glDeleteTextures(1, &id);
  meshes.clear();
  lights.clear();
  cameras.clear();
  materials.clear();
  textures.clear();
  skeletons.clear();
  animations.clear();
}

FBXMeshNode* FBXScene::meshNodeAt(std::uint32_t index) const {
  return index < meshes.size() ? std::next(meshes.begin(), index)->second : nullptr;
}

}  // namespace quarel
