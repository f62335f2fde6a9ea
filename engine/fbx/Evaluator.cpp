#include "engine/fbx/Evaluator.h"

#include <cmath>

#include "engine/fbx/Rotation.h"

namespace quarel::fbx {
namespace {

glm::dvec3 signedPower(const glm::dvec3& base, double exponent) {
  if (exponent == 0) return glm::dvec3(1);
  return glm::sign(base) * glm::pow(glm::abs(base), glm::dvec3(exponent));
}

/// Puts one layer's `value` on top of the layers `below`.
glm::dvec3 blend(const AnimationLayer& layer, double weight, TransformProperty property, const RotationOrder& order,
                 const glm::dvec3& below, const glm::dvec3& value) {
  if (property == kScaling && layer.multipliesScales) {
    return (layer.additive ? below : signedPower(below, 1 - weight)) * signedPower(value, weight);
  }
  if (property == kRotation && layer.composesRotations) {
    const glm::dquat from = fromEuler(below, order), turn = fromEuler(value, order);
    return toEuler(glm::normalize(glm::slerp(from, layer.additive ? from * turn : turn, weight)), order);
  }
  return layer.additive ? below + weight * value : glm::mix(below, value, weight);
}

/// T(translation + rotation offset + rotation pivot) * R * T(scaling offset + scaling pivot - rotation pivot) * S
/// * T(-scaling pivot), where R = pre-rotation * rotation * inverse(post-rotation).
Transform compose(const Node& node, const TransformValues& v) {
  glm::dquat rotation = fromEuler(v[kRotation], node.rotationOrder);
  if (node.rotationActive) {
    rotation =
        fromEuler(v[kPreRotation], kOrderXYZ) * rotation * glm::conjugate(fromEuler(v[kPostRotation], kOrderXYZ));
  }
  const glm::dmat3 basis = glm::mat3_cast(rotation);
  const glm::dvec3 fromPivot =
      v[kScalingOffset] + v[kScalingPivot] - v[kRotationPivot] - v[kScaling] * v[kScalingPivot];
  return {basis, v[kScaling], v[kTranslation] + v[kRotationOffset] + v[kRotationPivot] + basis * fromPivot};
}

/// Takes the parent's scale off before the turn, and applies the node's total scale after it.
void rescale(Transform& local, const glm::dvec3& parentScale, const glm::dvec3& totalScale) {
  // A parent that is scaled to nothing cannot be undone.
  if (parentScale.x * parentScale.y * parentScale.z == 0) return;
  for (int axis = 0; axis < 3; ++axis) {
    const glm::dvec3 column = local.basis[axis] / parentScale;
    const double length = glm::length(column);
    local.basis[axis] = column / length;
    local.scale[axis] = totalScale[axis] * length;
  }
}

}  // namespace

glm::dmat4 Transform::matrix() const {
  return {glm::dvec4(basis[0] * scale.x, 0), glm::dvec4(basis[1] * scale.y, 0), glm::dvec4(basis[2] * scale.z, 0),
          glm::dvec4(translation, 1)};
}

glm::dquat Transform::rotation() const { return glm::normalize(glm::quat_cast(basis)); }

Evaluator::Evaluator(const Document& source) : document(source), states(source.nodes.size()) {}

void Evaluator::setStack(const AnimationStack& stack) {
  influences.clear();
  for (std::size_t i = 0; i < stack.layers.size(); ++i) {
    const AnimationLayer& layer = *stack.layers[i];
    for (const auto& [node, animation] : layer.nodes) influences[node].push_back({&layer, &animation, i == 0});
  }
  ++moment;
}

void Evaluator::setTime(double newSeconds) {
  seconds = newSeconds;
  ++moment;
}

Transform Evaluator::localTransform(NodeIndex index) {
  const Node& node = document.nodes[index];
  const State& state = stateOf(index);
  Transform local = compose(node, state.values);

  if (node.parent == kRootNode) {
    local = {document.axes * local.basis, local.scale * document.unitScale,
             document.axes * local.translation * document.unitScale};
  } else if (node.inheritType != InheritType::ParentAxes) {
    rescale(local, stateOf(node.parent).totalScale(), state.totalScale());
  }
  // A mirror cannot be a quaternion, so it moves into the scale.
  if (glm::determinant(local.basis) < 0) local = {-local.basis, -local.scale, local.translation};
  return local;
}

const Evaluator::State& Evaluator::stateOf(NodeIndex index) {
  State& state = states[index];
  if (state.moment == moment) return state;

  const Node& node = document.nodes[index];
  state = {.moment = moment, .values = node.rest};
  animate(index, state.values);
  if (node.parent != kRootNode && node.inheritType != InheritType::ParentAxes) {
    const State& parent = stateOf(node.parent);
    state.inheritedScale = node.inheritType == InheritType::OwnAxes ? parent.totalScale() : parent.inheritedScale;
  }
  return state;
}

void Evaluator::animate(NodeIndex index, TransformValues& values) {
  const auto found = influences.find(index);
  stepCount += found == influences.end() ? 1 : found->second.size();
  if (found == influences.end()) return;

  for (const auto& [layer, animation, replaces] : found->second) {
    const double weight = layer->weight.at(seconds) / 100;
    for (const auto& [property, channels] : *animation) {
      const glm::dvec3 value(channels[0].at(seconds), channels[1].at(seconds), channels[2].at(seconds));
      glm::dvec3& result = values[property];
      result = replaces ? value : blend(*layer, weight, property, document.nodes[index].rotationOrder, result, value);
    }
  }
}

}  // namespace quarel::fbx
