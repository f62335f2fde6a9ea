#pragma once

#include <string>
#include <vector>

#include "engine/fbx/Document.h"

namespace quarel::test {

/// One entry of a Properties70 record, and an array record. The values are as a file has them: "1,2,3".
std::string property(const std::string& name, const std::string& values);
std::string array(const std::string& name, const std::string& values);

/// A layer element such as "Normal", with its arrays.
std::string element(const std::string& kind, const std::string& mapping, const std::string& reference,
                    const std::string& arrays, int number = 0);
std::string shape(const std::string& controlPoints, const std::string& polygons);
inline const std::string kTriangle = shape("0,0,0, 1,0,0, 0,1,0", "0,1,-3");

/// A curve's arrays, with times in frames at 30 a second. All its keys share one set of attributes.
std::string keys(const std::vector<double>& frames, const std::string& values, int flags = 0x4,
                 const std::string& words = "0,0,0,0");

/// Writes a small text FBX file. Each call adds an object, connects it, and returns its id.
class FbxText {
 public:
  static constexpr int kRoot = 0, kNowhere = -1;

  int version = 7400;
  /// Further records of FBXHeaderExtension, properties of GlobalSettings, and records of Definitions.
  std::string header, settings, definitions;

  int add(const std::string& type, const std::string& name, const std::string& subclass, int parent,
          const std::string& properties = "", const std::string& records = "");
  void connect(int child, int parent, const std::string& parentProperty = "");

  int node(const std::string& name, int parent = kRoot, const std::string& properties = "");
  /// These return the id of the new node.
  int nodeWith(const std::string& attribute, const std::string& name, int parent = kRoot,
               const std::string& attributeProperties = "");
  int bone(const std::string& name, int parent = kRoot, const std::string& properties = "");
  int meshNode(const std::string& name, const std::string& records = kTriangle, int parent = kRoot);

  int geometry(int node, const std::string& records);
  int material(int node, const std::string& name, const std::string& properties = "",
               const std::string& shadingModel = "lambert");
  int texture(int material, const std::string& channel, const std::string& fileName,
              const std::string& properties = "");

  int stack(const std::string& name);
  int layer(int stack, const std::string& properties = "");
  /// Drives one component, such as "d|X", of a property with a curve.
  void animate(int layer, int target, const std::string& targetProperty, const std::string& component,
               const std::string& curve);

  std::string text() const;
  /// Throws if the reader refuses the file.
  fbx::Document read() const;

 private:
  std::string objects, connections;
  int lastId = kRoot;
};

}  // namespace quarel::test
