#include "engine/fbx/Record.h"

#include <algorithm>
#include <cmath>

namespace quarel::fbx {
namespace {

template <class T>
const T* valueAs(const Record& record, std::size_t index) {
  return index < record.values.size() ? std::get_if<T>(&record.values[index]) : nullptr;
}

}  // namespace

const Record* Record::find(std::string_view childName) const {
  const auto child = std::ranges::find(children, childName, &Record::name);
  return child == children.end() ? nullptr : &*child;
}

const Record& Record::operator[](std::string_view childName) const {
  static const Record missing;
  const Record* child = find(childName);
  return child ? *child : missing;
}

double Record::number(std::size_t index, double fallback) const {
  if (const auto* real = valueAs<double>(*this, index)) return *real;
  if (const auto* whole = valueAs<std::int64_t>(*this, index)) return static_cast<double>(*whole);
  return fallback;
}

std::int64_t Record::integer(std::size_t index, std::int64_t fallback) const {
  if (const auto* whole = valueAs<std::int64_t>(*this, index)) return *whole;
  if (const auto* real = valueAs<double>(*this, index)) return toInteger(*real);
  return fallback;
}

std::string_view Record::text(std::size_t index) const {
  // One string can reach any number of objects, so its length must not be the file's to choose.
  constexpr std::size_t kMaxLength = 4096;
  const auto* string = valueAs<std::string>(*this, index);
  const std::string_view start = string ? std::string_view(*string).substr(0, kMaxLength) : std::string_view();
  return start.substr(0, start.find('\0'));
}

void Record::fail(const std::string& complaint) const { throw Damage(std::string(name) + ' ' + complaint, location); }

std::int64_t toInteger(double value) {
  constexpr double kLargest = 0x1p63 - 1024;  // The last double below 2^63.
  return std::isnan(value) ? 0 : static_cast<std::int64_t>(std::clamp(value, -kLargest, kLargest));
}

}  // namespace quarel::fbx
