#include <algorithm>
#include <bit>
#include <cmath>
#include <span>

#include "engine/fbx/DocumentBuilder.h"

namespace quarel::fbx {
namespace {

// The bits of KeyAttrFlags. 0x100 means one thing on a constant key and another on a cubic one.
constexpr std::int32_t kConstant = 0x2, kCubic = 0x8;
constexpr std::int32_t kHoldsNext = 0x100;
constexpr std::int32_t kAutomaticSlopes = 0x100, kClampedSlopes = 0x4000;
constexpr std::int32_t kWeightedRight = 0x1000000, kWeightedNextLeft = 0x2000000;

/// What a run of keys says about the segment after each of them.
struct KeyAttributes {
  std::int32_t flags;
  /// This key's right slope and the next key's left one, as the bits of floats; then both weights in one word.
  std::span<const std::int32_t> words;

  Curve::Interpolation interpolation() const {
    if (flags & kConstant) return flags & kHoldsNext ? Curve::Interpolation::HoldNext : Curve::Interpolation::Hold;
    return flags & kCubic ? Curve::Interpolation::Cubic : Curve::Interpolation::Linear;
  }

  Curve::Handle right() const { return handle(words[0], flags & kWeightedRight, words[2]); }
  Curve::Handle nextLeft() const { return handle(words[1], flags & kWeightedNextLeft, words[2] >> 16); }

  static Curve::Handle handle(std::int32_t slope, bool weighted, std::int32_t weight) {
    Curve::Handle result{.slope = std::bit_cast<float>(slope)};
    if (weighted) result.weight = std::min(static_cast<float>(weight & 0xFFFF) / 9999, 1.0f);
    return result;
  }
};

double slopeBetween(const Curve::Key& from, const Curve::Key& to) {
  return to.seconds > from.seconds ? (double{to.value} - from.value) / (to.seconds - from.seconds) : 0;
}

float automaticSlope(std::span<const Curve::Key> keys, std::size_t i, bool clamped) {
  if (i == 0 || i + 1 == keys.size()) return 0;
  const double slope = slopeBetween(keys[i - 1], keys[i + 1]);
  if (!clamped) return static_cast<float>(slope);

  // Fritsch and Carlson's limit, within which a cubic segment does not overshoot.
  const double before = slopeBetween(keys[i - 1], keys[i]), after = slopeBetween(keys[i], keys[i + 1]);
  if (before * after <= 0) return 0;
  return static_cast<float>(
      std::copysign(std::min({std::abs(slope), 3 * std::abs(before), 3 * std::abs(after)}), slope));
}

void shapeKey(std::span<Curve::Key> keys, std::size_t i, const KeyAttributes& attributes) {
  Curve::Key& key = keys[i];
  key.interpolation = attributes.interpolation();
  key.right = attributes.right();
  if (i + 1 < keys.size()) keys[i + 1].left = attributes.nextLeft();
  if (key.interpolation == Curve::Interpolation::Cubic && (attributes.flags & kAutomaticSlopes)) {
    key.left.slope = key.right.slope = automaticSlope(keys, i, attributes.flags & kClampedSlopes);
  }
}

void shapeKeys(ArrayReader& arrays, const Record& curve, std::span<Curve::Key> keys) {
  const auto flags = arrays.read<std::int32_t>(curve["KeyAttrFlags"]);
  const auto runLengths = arrays.read<std::int32_t>(curve["KeyAttrRefCount"]);
  const auto words = arrays.readWords(curve["KeyAttrDataFloat"]);
  const std::size_t runs = std::min({flags.size(), runLengths.size(), words.size() / 4});

  std::size_t key = 0;
  for (std::size_t run = 0; run < runs; ++run) {
    const KeyAttributes attributes{flags[run], std::span(words).subspan(4 * run, 4)};
    for (std::int32_t n = 0; n < runLengths[run] && key < keys.size(); ++n) shapeKey(keys, key++, attributes);
  }
  if (key < keys.size()) curve.fail("has keys without attributes");
}

}  // namespace

void DocumentBuilder::readStacks() {
  for (const Object* stack : objects.ofType("AnimationStack")) {
    AnimationStack& result = document.stacks.emplace_back();
    result.name = stack->name;
    for (const Object* layer : stack->childrenOfType("AnimationLayer")) {
      result.layers.push_back(shared(*layer, &DocumentBuilder::readLayer));
    }
  }
}

AnimationLayer DocumentBuilder::readLayer(const Object& layer) {
  AnimationLayer result;
  result.weight.constant = layer.properties.number("Weight", 100);
  result.additive = layer.properties.integer("BlendMode", 0) == 0;
  result.multipliesScales = layer.properties.integer("ScaleAccumulationMode", 0) == 0;
  result.composesRotations = layer.properties.integer("RotationAccumulationMode", 0) == 0;

  // A curve node serves one layer only, or a file could multiply its connections by its layers.
  const auto claim = [this](const Object* curveNode) { return claimedCurveNodes.insert(curveNode).second; };
  for (const Object* curveNode : layer.childrenOfType("AnimationCurveNode", "Weight")) {
    if (claim(curveNode)) result.weight = readChannel(*curveNode, "d|Weight", result.weight.constant);
  }
  for (const Object* curveNode : layer.childrenOfType("AnimationCurveNode")) {
    if (claim(curveNode)) addCurveNode(*curveNode, result);
  }
  return result;
}

void DocumentBuilder::addCurveNode(const Object& curveNode, AnimationLayer& layer) {
  std::optional<CurveNode> channels;
  for (const auto& [target, propertyName] : curveNode.parents) {
    const auto name = std::ranges::find(kTransformPropertyNames, propertyName);
    const std::optional<NodeIndex> node = nodeOf(target);
    if (name == kTransformPropertyNames.end() || !node) continue;

    const auto property = static_cast<TransformProperty>(name - kTransformPropertyNames.begin());
    if (!channels) {
      const glm::dvec3& rest = document.nodes[*node].rest[property];
      channels = {readChannel(curveNode, "d|X", rest.x), readChannel(curveNode, "d|Y", rest.y),
                  readChannel(curveNode, "d|Z", rest.z)};
    }
    layer.nodes[*node][property] = *channels;
  }
}

Channel DocumentBuilder::readChannel(const Object& curveNode, std::string_view component, double fallback) {
  const std::vector<const Object*> curves = curveNode.childrenOfType("AnimationCurve", component);
  return {.constant = curveNode.properties.number(component, fallback),
          .curve = curves.empty() ? nullptr : shared(*curves.front(), &DocumentBuilder::readCurve)};
}

Curve DocumentBuilder::readCurve(const Object& curve) {
  const Record& record = *curve.record;
  auto ticks = arrays.read<std::int64_t>(record["KeyTime"]);
  const auto values = arrays.read<float>(record["KeyValueFloat"]);
  if (ticks.size() != values.size()) record.fail("has not as many values as times");
  // A key that goes back in time is no reason to lose the whole model: it takes the time of the one before it.
  for (std::size_t i = 1; i < ticks.size(); ++i) ticks[i] = std::max(ticks[i], ticks[i - 1]);

  Curve result;
  result.keys.reserve(ticks.size());
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    result.keys.push_back({.seconds = static_cast<double>(ticks[i]) / ticksPerSecond, .value = values[i]});
  }
  shapeKeys(arrays, record, result.keys);
  document.keyCount += std::unique(ticks.begin(), ticks.end()) - ticks.begin();
  return result;
}

}  // namespace quarel::fbx
