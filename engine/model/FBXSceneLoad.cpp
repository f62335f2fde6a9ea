#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/fbx/Reader.h"
#include "engine/model/FBXLoadContext.h"
#include "engine/model/FBXScene.h"
#include "engine/model/SubMeshBuilder.h"

namespace quarel {
namespace {

void report(fbx::Error::Kind kind, const char* reason) {
  const bool damaged = kind == fbx::Error::Kind::Damaged;
  std::printf("%s\n\t%s\n", damaged ? "Unable to open FBX file!" : "Call to FbxImporter::Initialize() failed:", reason);
}

float toRadians(double degrees) { return glm::radians(static_cast<float>(degrees)); }

}  // namespace

bool FBXScene::load(const std::string& path) {
  if (root) {
    std::printf("Scene already loaded!\n");
    return false;
  }

  std::string previousDirectory = std::exchange(directory, path.substr(0, baseNameStart(path)));
  try {
    const fbx::Result result = fbx::readFile(path);
    if (const auto* document = std::get_if<fbx::Document>(&result)) {
      build(*document);
      return true;
    }
    const auto& error = std::get<fbx::Error>(result);
    report(error.kind, error.reason.c_str());
  } catch (const std::length_error& overBudget) {
    report(fbx::Error::Kind::Damaged, overBudget.what());
  } catch (const std::bad_alloc&) {
    report(fbx::Error::Kind::Damaged, "there is not enough memory for it");
  }
  context.reset();
  unload();
  directory = std::move(previousDirectory);
  return false;
}

void FBXScene::build(const fbx::Document& document) {
  context = std::make_unique<FBXLoadContext>(document);
  root = std::make_unique<FBXNode>();
  root->name = "root";

  // A skin may name bones that come later in the tree, so they are numbered first.
  collectBones(fbx::kRootNode);
  for (const fbx::NodeIndex child : document.nodes[fbx::kRootNode].children) buildNode(*root, child);
  if (!context->bones.empty()) {
    buildSkeleton();
    loadAnimations();
  }

  root->updateTransform();
  ambient = glm::vec4(document.ambient, 1);
  context.reset();
}

void FBXScene::collectBones(fbx::NodeIndex fbxNode) {
  const fbx::Node& source = context->document.nodes[fbxNode];
  if (source.isBone()) context->boneIndexByNode[fbxNode] = context->boneCount++;
  for (const fbx::NodeIndex child : source.children) collectBones(child);
}

void FBXScene::buildNode(FBXNode& parent, fbx::NodeIndex fbxNode) {
  const fbx::Node& source = context->document.nodes[fbxNode];
  FBXNode& node = parent.addChild(createNode(source));
  node.name = cutName(source.name);
  node.local = context->evaluator.localTransform(fbxNode).matrix();
  if (source.isBone() && context->collectBones) context->bones.push_back(&node);
  for (const fbx::NodeIndex child : source.children) buildNode(node, child);
}

std::unique_ptr<FBXNode> FBXScene::createNode(const fbx::Node& fbxNode) {
  if (context->skipAttributeNodes) return std::make_unique<FBXNode>();
  if (const auto* mesh = std::get_if<std::shared_ptr<const fbx::Mesh>>(&fbxNode.attribute)) {
    return buildMesh(fbxNode, **mesh);
  }
  if (const auto* camera = std::get_if<fbx::Camera>(&fbxNode.attribute)) {
    auto node = std::make_unique<FBXCameraNode>();
    readCamera(*node, *camera);
    cameras[cutName(fbxNode.name)] = node.get();
    return node;
  }
  if (const auto* light = std::get_if<fbx::Light>(&fbxNode.attribute)) {
    auto node = std::make_unique<FBXLightNode>();
    readLight(*node, *light);
    lights[cutName(fbxNode.name)] = node.get();
    return node;
  }
  return std::make_unique<FBXNode>();
}

std::unique_ptr<FBXNode> FBXScene::buildMesh(const fbx::Node& fbxNode, const fbx::Mesh& mesh) {
  const std::size_t materialCount = std::max<std::size_t>(fbxNode.materials.size(), 1);
  context->budget.subject = fbxNode.name;
  SubMeshBuilder builder(mesh, materialCount, *context);
  const auto buildSubMesh = [&](std::size_t material, const std::string& nameSuffix) {
    auto subMesh = std::make_unique<FBXMeshNode>();
    builder.build(material, *subMesh);
    if (!fbxNode.name.empty()) subMesh->name = cutName(fbxNode.name + nameSuffix);
    subMesh->material = &loadMaterial(fbxNode, material);
    meshes[subMesh->name] = subMesh.get();
    return subMesh;
  };
  if (materialCount == 1) return buildSubMesh(0, "");

  auto group = std::make_unique<FBXNode>();
  for (std::size_t i = 0; i < materialCount; ++i) group->addChild(buildSubMesh(i, fbxNode.materials[i]->name));
  return group;
}

void FBXScene::readLight(FBXLightNode& lightNode, const fbx::Light& light) const {
  lightNode.lightType = light.type;
  lightNode.castLight = light.castsLight;
  lightNode.colour = light.colour;
  lightNode.intensity = static_cast<float>(light.intensity * context->unitScale);
  lightNode.innerAngle = toRadians(light.innerAngle);
  lightNode.outerAngle = toRadians(light.outerAngle);
  if (!light.decays) lightNode.attenuation = {1, 0, 0, 0};
}

void FBXScene::readCamera(FBXCameraNode& cameraNode, const fbx::Camera& camera) const {
  cameraNode.fieldOfView = camera.orthographic ? 0 : toRadians(camera.fieldOfView);
  if (!camera.aspectFollowsWindow) {
    cameraNode.aspect = static_cast<float>(camera.aspectWidth) / static_cast<float>(camera.aspectHeight);
  }
  cameraNode.nearPlane = static_cast<float>(camera.nearPlane * context->unitScale);
  cameraNode.farPlane = static_cast<float>(camera.farPlane * context->unitScale);
}

}  // namespace quarel
