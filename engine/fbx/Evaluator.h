#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/fbx/Document.h"

namespace quarel::fbx {

/// An affine transform that keeps its scale apart, so that a scale of zero or below loses nothing.
struct Transform {
  /// Right-handed columns of unit length. They are perpendicular unless an uneven scale is inherited across a turn.
  glm::dmat3 basis{1};
  glm::dvec3 scale{1};
  glm::dvec3 translation{0};

  glm::dmat4 matrix() const;
  glm::dquat rotation() const;
};

/// Gives each node's transform relative to its parent, such that world = parent's world * local for every inherit
/// type. The children of the root carry the conversion to OpenGL's axes and centimetres.
class Evaluator {
 public:
  /// Starts at rest. The document must outlive the evaluator.
  explicit Evaluator(const Document& source);

  /// One of the document's stacks, in place of the one before.
  void setStack(const AnimationStack& stack);
  void setTime(double newSeconds);

  Transform localTransform(NodeIndex index);

  /// Counts the nodes and layers evaluated so far. A node's transform can depend on all its ancestors and on any
  /// number of layers, so this is the only fair measure of what a frame costs.
  std::uint64_t steps() const { return stepCount; }

 private:
  struct Influence {
    const AnimationLayer* layer;
    const NodeAnimation* animation;
    /// The stack's first layer replaces a value; the others blend into it.
    bool replaces;
  };

  /// A node at one moment.
  struct State {
    std::uint64_t moment = 0;
    TransformValues values{};
    /// What its ancestors add to its scale, along its own axes.
    glm::dvec3 inheritedScale{1};

    glm::dvec3 totalScale() const { return inheritedScale * values[kScaling]; }
  };

  const State& stateOf(NodeIndex index);
  void animate(NodeIndex index, TransformValues& values);

  const Document& document;
  std::map<NodeIndex, std::vector<Influence>> influences;
  std::vector<State> states;
  double seconds = 0;
  /// Changes with the stack and the time, which makes every state stale at once.
  std::uint64_t moment = 1;
  std::uint64_t stepCount = 0;
};

}  // namespace quarel::fbx
