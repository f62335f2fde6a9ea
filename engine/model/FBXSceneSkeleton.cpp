#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/model/FBXLoadContext.h"
#include "engine/model/FBXScene.h"

namespace quarel {
namespace {

/// How many more keys the clips may hold than the file does: twenty minutes of a hundred bones at 30 frames a second.
/// Two keys far apart cost a file nothing, and would otherwise ask for billions.
constexpr std::uint64_t kMaxAddedKeys = 3'600'000;

/// What looking at one animated node is charged to the load's budget.
constexpr std::uint64_t kNodeVisitCost = 1024;

/// The bones that a stack animates, once for each layer that does, and the frames that their curves cover.
struct AnimatedBones {
  std::vector<fbx::NodeIndex> nodes;
  std::int32_t firstFrame = std::numeric_limits<std::int32_t>::max();
  std::int32_t lastFrame = std::numeric_limits<std::int32_t>::min();
};

std::int32_t frameAt(double seconds, double framesPerSecond) {
  using Limits = std::numeric_limits<std::int32_t>;
  // Times are whole ticks, so a key on a frame can fall just short of it.
  const double frame = std::floor(seconds * framesPerSecond + 1e-4);
  return static_cast<std::int32_t>(std::clamp<double>(frame, Limits::min(), Limits::max()));
}

void findAnimatedBones(const fbx::Document& document, const fbx::AnimationLayer& layer, AnimatedBones& found) {
  for (const auto& [node, animation] : layer.nodes) {
    if (!document.nodes[node].isBone()) continue;
    bool animated = false;
    for (const auto& [property, channels] : animation) {
      for (const fbx::Channel& channel : channels) {
        if (property > fbx::kScaling || !channel.curve) continue;
        animated = true;
        const std::vector<fbx::Curve::Key>& keys = channel.curve->keys;
        if (keys.empty()) continue;
        found.firstFrame = std::min(found.firstFrame, frameAt(keys.front().seconds, document.framesPerSecond));
        found.lastFrame = std::max(found.lastFrame, frameAt(keys.back().seconds, document.framesPerSecond));
      }
    }
    if (animated) found.nodes.push_back(node);
  }
}

/// What one frame counts against the bound on keys: its keys, or the work behind them if that is more.
std::uint64_t costOfFrame(fbx::Evaluator& evaluator, const std::vector<fbx::NodeIndex>& nodes) {
  const std::uint64_t before = evaluator.steps();
  for (const fbx::NodeIndex node : nodes) evaluator.localTransform(node);
  return std::max<std::uint64_t>(evaluator.steps() - before, nodes.size());
}

void sample(FBXLoadContext& context, const std::vector<fbx::NodeIndex>& nodes, std::uint64_t frames,
            FBXAnimation& clip) {
  for (const fbx::NodeIndex node : nodes) {
    clip.tracks.push_back({.boneIndex = context.boneIndexByNode[node], .keys = {}});
    clip.tracks.back().keys.reserve(frames);
  }
  for (std::uint64_t k = 0; k < frames; ++k) {
    const auto frame = static_cast<std::int32_t>(clip.firstFrame + k);
    context.evaluator.setTime(frame / context.document.framesPerSecond);
    for (std::size_t t = 0; t < nodes.size(); ++t) {
      const fbx::Transform local = context.evaluator.localTransform(nodes[t]);
      clip.tracks[t].keys.push_back({frame, glm::quat(local.rotation()), local.translation, local.scale});
    }
  }
}

FBXAnimation loadClip(FBXLoadContext& context, const fbx::AnimationStack& stack, std::uint64_t& keysLeft) {
  FBXAnimation clip;
  clip.name = cutName(stack.name);
  context.budget.subject = stack.name;

  AnimatedBones found;
  for (const auto& layer : stack.layers) {
    context.budget.spend(layer->nodes.size() * kNodeVisitCost);
    findAnimatedBones(context.document, *layer, found);
  }
  if (found.nodes.empty()) return clip;
  if (found.firstFrame <= found.lastFrame) {
    clip.firstFrame = static_cast<std::uint32_t>(found.firstFrame);
    clip.lastFrame = static_cast<std::uint32_t>(found.lastFrame);
  }

  context.evaluator.setStack(stack);
  const std::uint64_t frames = std::uint64_t{clip.lastFrame - clip.firstFrame} + 1;
  const std::uint64_t cost = costOfFrame(context.evaluator, found.nodes);
  context.budget.spend(cost * kNodeVisitCost);
  if (frames > keysLeft / cost) {
    std::printf("Animation too long to sample, left without tracks: %s\n", clip.name.c_str());
    return clip;
  }
  keysLeft -= frames * cost;
  sample(context, found.nodes, frames, clip);
  return clip;
}

}  // namespace

void FBXScene::buildSkeleton() {
  FBXSkeleton& skeleton = skeletons.emplace_back();
  skeleton.bones = context->bones;
  for (const fbx::Node& node : context->document.nodes) {
    if (node.isBone()) skeleton.parentIndex.push_back(context->boneIndexByNode[node.parent]);
  }
  for (const FBXNode* bone : skeleton.bones) skeleton.boneLocal.push_back(bone->local);
  skeleton.inverseBind.assign(skeleton.count(), glm::mat4(1));
  readBindPoses(skeleton);
}

void FBXScene::readBindPoses(FBXSkeleton& skeleton) const {
  // Vertices stay in the file's unit, so they are taken to centimetres before they enter a bone's space.
  const glm::dmat4 toCentimetres = glm::scale(glm::dmat4(1), glm::dvec3(context->unitScale));
  for (const auto& [node, matrix] : context->document.poses) {
    const std::int32_t bone = context->boneIndexByNode[node];
    if (bone == FBXLoadContext::kNoBone) continue;
    skeleton.inverseBind[bone] = glm::inverse(context->document.conversion() * matrix) * toCentimetres;
  }
}

void FBXScene::loadAnimations() {
  std::uint64_t keysLeft = context->document.keyCount + kMaxAddedKeys;
  for (const fbx::AnimationStack& stack : context->document.stacks) {
    animations[cutName(stack.name)] = loadClip(*context, stack, keysLeft);
  }
}

}  // namespace quarel
