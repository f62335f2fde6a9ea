#include "engine/model/FBXNode.h"

namespace quarel {

void FBXNode::updateTransform() {
  world = parent ? parent->world * local : local;
  for (const auto& child : children) child->updateTransform();
}

FBXNode& FBXNode::addChild(std::unique_ptr<FBXNode> child) {
  child->parent = this;
  return *children.emplace_back(std::move(child));
}

void FBXCameraNode::updateTransform() {
  FBXNode::updateTransform();
  view = glm::inverse(world);
}

}  // namespace quarel
