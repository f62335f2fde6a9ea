#include "engine/fbx/Objects.h"

#include <algorithm>
#include <iterator>

namespace quarel::fbx {
namespace {

/// A property's values follow its name, type, label and flags.
constexpr std::size_t kFirstValue = 4;

/// Every exporter writes these sections, if only empty, so a file without one has lost its end.
const Record& section(const Record& file, std::string_view name) {
  if (const Record* found = file.find(name)) return *found;
  throw Damage("the " + std::string(name) + " section is missing; the file may have been cut short",
               file.children.empty() ? file.location : file.children.back().location);
}

/// Binary files write "name\0\1Class", which Record::text has cut already; text files write "Class::name".
std::string_view objectName(const Record& record, bool binary) {
  const std::string_view name = record.text(1);
  const std::size_t separator = binary ? name.npos : name.find("::");
  return separator == name.npos ? name : name.substr(separator + 2);
}

}  // namespace

Properties::Properties(const Record& owner, const Properties* propertyTemplate) : inherited(propertyTemplate) {
  for (const Record& property : owner["Properties70"].children) records[property.text(0)] = &property;
}

const Record& Properties::find(std::string_view name) const {
  static const Record missing;
  if (const auto own = records.find(name); own != records.end()) return *own->second;
  return inherited ? inherited->find(name) : missing;
}

double Properties::number(std::string_view name, double fallback) const {
  return find(name).number(kFirstValue, fallback);
}

int Properties::integer(std::string_view name, int fallback) const {
  return static_cast<int>(find(name).integer(kFirstValue, fallback));
}

glm::dvec3 Properties::vector(std::string_view name, const glm::dvec3& fallback) const {
  const Record& property = find(name);
  return {property.number(kFirstValue, fallback.x), property.number(kFirstValue + 1, fallback.y),
          property.number(kFirstValue + 2, fallback.z)};
}

std::string_view Properties::text(std::string_view name) const { return find(name).text(kFirstValue); }

std::vector<const Object*> Object::childrenOfType(std::string_view childType, std::string_view property) const {
  std::vector<const Object*> result;
  for (const Link& link : children) {
    if (link.object->type == childType && link.property == property) result.push_back(link.object);
  }
  return result;
}

ObjectGraph::ObjectGraph(const Record& file, bool binary) {
  for (const Record& definition : file["Definitions"].children) {
    if (const Record* found = definition.find("PropertyTemplate")) {
      templates.emplace(definition.text(0), Template{found->text(0), Properties(*found)});
    }
  }
  byId[0] = {.record = &file, .type = "Model"};
  for (const Record& record : section(file, "Objects").children) addObject(record, binary);
  for (const Record& record : section(file, "Connections").children) addConnection(record);
}

void ObjectGraph::addObject(const Record& record, bool binary) {
  const auto [entry, isNew] = byId.try_emplace(record.integer(0));
  if (!isNew) return;
  Object& object = entry->second;
  object = {.record = &record, .type = record.name, .subclass = record.text(2), .name = objectName(record, binary)};
  object.properties = Properties(record, templateOf(object));
  inFileOrder.push_back(&object);
}

const Properties* ObjectGraph::templateOf(const Object& object) const {
  const auto found = templates.find(object.type);
  if (found == templates.end()) return nullptr;
  // Lights, cameras and bones share one object type, whose one template fits only one of them.
  if (object.type == "NodeAttribute" && found->second.name != "Fbx" + std::string(object.subclass)) return nullptr;
  return &found->second.properties;
}

void ObjectGraph::addConnection(const Record& record) {
  const std::string_view kind = record.text(0);
  if (kind != "OO" && kind != "OP") return;
  // Real files connect objects that they did not export.
  const auto child = byId.find(record.integer(1)), parent = byId.find(record.integer(2));
  if (child == byId.end() || parent == byId.end()) return;

  const std::string_view property = kind == "OP" ? record.text(3) : std::string_view();
  parent->second.children.push_back({&child->second, property});
  child->second.parents.push_back({&parent->second, property});
}

const Object* ObjectGraph::find(std::int64_t id) const {
  const auto found = byId.find(id);
  return found == byId.end() ? nullptr : &found->second;
}

std::vector<const Object*> ObjectGraph::ofType(std::string_view type) const {
  std::vector<const Object*> result;
  std::ranges::copy_if(inFileOrder, std::back_inserter(result), [&](const Object* o) { return o->type == type; });
  return result;
}

}  // namespace quarel::fbx
