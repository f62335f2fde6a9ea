#include "engine/render/Camera.h"

#include "tests/support/Near.h"

namespace quarel::test {
namespace {

glm::vec3 forward(const Camera& camera) { return camera.orientation * glm::vec3(0, 0, -1); }

TEST(CameraTest, ANewCameraFacesTheOriginWithALevelHorizon) {
  const Camera camera;
  EXPECT_THAT(camera.view() * glm::vec4(0, 0, 0, 1), Near(glm::vec4(0, 0, -std::sqrt(300.0f), 1)));
  EXPECT_THAT(camera.orientation * glm::vec3(1, 0, 0), Near(glm::normalize(glm::vec3(1, 0, -1))));
}

TEST(CameraTest, ThePerspectiveTakesAVerticalAngleInDegrees) {
  Camera camera;
  camera.setPerspective(90, 2, 1, 10);
  EXPECT_THAT(camera.projection * glm::vec4(2, 1, -1, 1), Near(glm::vec4(1, 1, -1, 1)));
  EXPECT_THAT(camera.projection * glm::vec4(0, 0, -10, 1), Near(glm::vec4(0, 0, 10, 10)));
}

TEST(CameraTest, YawIsAboutTheWorldsAxisAndPitchAboutItsOwn) {
  Camera camera;
  camera.orientation = {1, 0, 0, 0};
  camera.pitch(30);
  camera.yaw(90);
  EXPECT_THAT(forward(camera), Near(glm::vec3(-std::sqrt(0.75f), 0.5f, 0)));
  camera.pitch(60);
  EXPECT_THAT(forward(camera), Near(glm::vec3(0, 1, 0)));
}

TEST(CameraTest, HoursOfTurningDoNotScaleTheView) {
  Camera camera;
  for (int i = 0; i < 100'000; ++i) {
    camera.yaw(0.3f);
    camera.pitch(-0.9f);
  }
  EXPECT_NEAR(glm::length(camera.orientation), 1, 1e-6);
}

TEST(CameraTest, ADegenerateLookAtChangesNothing) {
  for (const glm::vec3& offset : {glm::vec3(0), glm::vec3(0, 5, 0), glm::vec3(0, -5, 0)}) {
    Camera camera;
    camera.lookAt(camera.position + offset, {0, 1, 0});
    EXPECT_EQ(camera.view(), Camera().view());
  }
}

}  // namespace
}  // namespace quarel::test
