#pragma once

// The second stage of reading: records become objects with properties and connections.

#include <glm/glm.hpp>
#include <map>

#include "engine/fbx/Record.h"

namespace quarel::fbx {

/// The Properties70 of a record. What the record lacks comes from its template, and then from the caller's fallback.
class Properties {
 public:
  Properties() = default;
  explicit Properties(const Record& owner, const Properties* propertyTemplate = nullptr);

  double number(std::string_view name, double fallback) const;
  int integer(std::string_view name, int fallback) const;
  glm::dvec3 vector(std::string_view name, const glm::dvec3& fallback) const;
  std::string_view text(std::string_view name) const;

 private:
  const Record& find(std::string_view name) const;

  std::map<std::string_view, const Record*> records;
  const Properties* inherited = nullptr;
};

struct Object;

/// One end of a connection, seen from the other.
struct Link {
  const Object* object = nullptr;
  /// The parent's property that the child is connected to; empty when it is connected to the parent itself.
  std::string_view property;
};

struct Object {
  const Record* record = nullptr;
  /// Such as "NodeAttribute", and then "Light".
  std::string_view type{}, subclass{};
  std::string_view name{};
  Properties properties{};
  /// Both in the order of the file's connections. They may form any graph, cycles included.
  std::vector<Link> children{}, parents{};

  /// The objects of a type that are connected to this one itself, or else to one of its properties.
  std::vector<const Object*> childrenOfType(std::string_view childType, std::string_view property = {}) const;
};

/// Every object of a file. It refers to the file's records.
class ObjectGraph {
 public:
  /// Throws Damage.
  ObjectGraph(const Record& file, bool binary);
  ObjectGraph(const ObjectGraph&) = delete;
  ObjectGraph& operator=(const ObjectGraph&) = delete;

  /// The root node, which no record describes.
  const Object& root() const { return byId.at(0); }
  const Object* find(std::int64_t id) const;
  /// In file order.
  std::vector<const Object*> ofType(std::string_view type) const;

 private:
  struct Template {
    std::string_view name;
    Properties properties;
  };

  void addObject(const Record& record, bool binary);
  void addConnection(const Record& record);
  const Properties* templateOf(const Object& object) const;

  std::map<std::string_view, Template> templates;
  std::map<std::int64_t, Object> byId;
  std::vector<const Object*> inFileOrder;
};

}  // namespace quarel::fbx
