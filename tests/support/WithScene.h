#pragma once

#include "engine/model/FBXScene.h"
#include "tests/support/FbxText.h"
#include "tests/support/Near.h"
#include "tests/support/Sandbox.h"
#include "tests/support/SceneInvariants.h"

namespace quarel::test {

/// Adds a scene to a fixture. Every load has its invariants checked.
template <class Fixture>
class WithScene : public Fixture {
 protected:
  FbxText file;
  FBXScene scene;
  /// What the last load printed.
  std::string printed;

  bool tryLoad(const std::string& path) {
    bool loaded = false;
    printed = outputOf([&] { loaded = scene.load(path); });
    checkInvariants(scene);
    return loaded;
  }

  /// Loads `file` in place of what the scene holds.
  void load(const std::string& path = "scene.fbx") {
    scene.unload();
    if (!tryLoad(writeFile(path, file.text()))) throw std::runtime_error(printed);
  }

  void TearDown() override {
    scene.unload();
    Fixture::TearDown();
  }
};

}  // namespace quarel::test
