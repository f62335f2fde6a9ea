#include "engine/render/ResourceManager.h"

#include "tests/support/Sandbox.h"

namespace quarel::test {
namespace {

struct Thing {
  static constexpr const char* kTypeName = "Thing";
};

using ResourceManagerTest = Sandbox;

TEST_F(ResourceManagerTest, TheFirstResourceKeepsAName) {
  ResourceManager<Thing> manager;
  const auto first = manager.add("Aq"), other = manager.add("other");
  EXPECT_EQ(manager.get("other"), other);
  EXPECT_EQ(manager.get("missing"), nullptr);

  // These two names have one hash.
  EXPECT_NE(manager.add("Ba"), first);
  EXPECT_EQ(manager.get("Ba"), first);
  EXPECT_THAT(takeLog(),
              testing::ElementsAre("Resource of 'class ResourceManager<class Thing> *'name \"Ba\" already exists"));
}

TEST_F(ResourceManagerTest, OnlyResourcesInUseOutliveTheirManager) {
  auto manager = std::make_unique<ResourceManager<Thing>>();
  const std::shared_ptr<Thing> used = manager->add("used");
  const std::weak_ptr<Thing> unused = manager->add("unused");
  EXPECT_FALSE(unused.expired());
  manager.reset();
  EXPECT_TRUE(unused.expired());
  EXPECT_EQ(used.use_count(), 1);
}

}  // namespace
}  // namespace quarel::test
