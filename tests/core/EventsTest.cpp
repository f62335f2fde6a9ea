#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <functional>
#include <utility>

#include "engine/core/EventLoop.h"
#include "tests/support/GLTest.h"

namespace quarel::test {
namespace {

using std::to_string;
using testing::ElementsAre;

/// Writes down every event that it gets.
struct Recorder final : EventLoop {
  std::vector<std::string> events;
  std::function<void(const FrameEvent&)> eachFrame = [](const FrameEvent&) {};
  MouseEvent lastMove;

  using EventLoop::EventLoop;

  void onStart(const FrameEvent&) override { events.emplace_back("start"); }
  void onStop(const FrameEvent&) override { events.emplace_back("stop"); }
  void onFrame(const FrameEvent& event) override {
    events.emplace_back("frame");
    eachFrame(event);
  }
  void onKeyDown(const KeyboardEvent& event) override { events.push_back("+key " + to_string(event.key)); }
  void onKeyUp(const KeyboardEvent& event) override { events.push_back("-key " + to_string(event.key)); }
  void onMouseDown(const MouseEvent& event) override { events.push_back("+button " + to_string(event.button)); }
  void onMouseUp(const MouseEvent& event) override { events.push_back("-button " + to_string(event.button)); }
  void onMouseMove(const MouseEvent& event) override {
    events.emplace_back("move");
    lastMove = event;
  }
};

class EventsTest : public GLTest {
 protected:
  /// Sends real input, and returns the events that one poll of each handler makes of it.
  std::vector<std::string> eventsOf(const std::string& input) {
    xdotool(input);
    // A round trip to the server, after which everything that it had to tell us has arrived.
    glfwGetWindowSize(window.handle, nullptr, nullptr);
    glfwPollEvents();
    recorder.mouseHandler->poll();
    recorder.keyboardHandler->poll();
    return std::exchange(recorder.events, {});
  }

  Recorder recorder{&window};
};

glm::ivec4 viewport() {
  glm::ivec4 box;
  glGetIntegerv(GL_VIEWPORT, &box.x);
  return box;
}

TEST_F(EventsTest, TheWindowIsCentredAndItsViewportFollowsItsPixels) {
  glm::ivec2 position;
  glfwGetWindowPos(window.handle, &position.x, &position.y);
  EXPECT_EQ(position, glm::ivec2(320, 180));
  EXPECT_THAT(window.getVersionString(), testing::MatchesRegex(R"(OpenGL version: [3-9]\.[0-9]\.[0-9]+)"));

  EXPECT_EQ(viewport(), glm::ivec4(0, 0, 1280, 720));
  eventsOf("search --name 'Quarel Window' windowsize --sync 640 400");
  EXPECT_EQ(viewport(), glm::ivec4(0, 0, 640, 400));

  // X11 knows no display scale, so this does what GLFW does on a scaled one: more pixels in a window of the same size.
  const GLFWframebuffersizefun onNewPixels = glfwSetFramebufferSizeCallback(window.handle, nullptr);
  ASSERT_TRUE(onNewPixels);
  onNewPixels(window.handle, 1280, 800);
  EXPECT_EQ(viewport(), glm::ivec4(0, 0, 1280, 800));
}

using WindowTest = Sandbox;

TEST_F(WindowTest, OpensAndDrawsWithAnEglContextAsOnWayland) {
  ASSERT_TRUE(glfwInit());
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  const GLWindow window;
  ASSERT_THAT(takeLog(), ElementsAre(testing::StartsWith("OpenGL version: ")));
  EXPECT_EQ(glfwGetWindowAttrib(window.handle, GLFW_CONTEXT_CREATION_API), GLFW_EGL_CONTEXT_API);

  glClearColor(0, 1, 0, 1);
  EXPECT_EQ(Canvas().at(0, 0), kGreen);
}

TEST_F(EventsTest, TheLoopTimesItsFramesAndEndsWhenTheWindowIsClosed) {
  std::vector<float> steps;
  recorder.eachFrame = [&](const FrameEvent& event) {
    steps.push_back(event.deltaTime);
    glfwSetTime(glfwGetTime() + 100);
    glfwSetWindowShouldClose(window.handle, steps.size() == 2);
  };
  glfwSetTime(500);
  recorder.frameHandler->run();
  EXPECT_THAT(recorder.events, ElementsAre("start", "frame", "frame", "stop"));
  EXPECT_THAT(steps, ElementsAre(testing::FloatNear(500, 30), testing::FloatNear(100, 30)));
}

TEST(EventLoopTest, AListenerAddedDuringAnEventGetsItAndTheRestOfTheLastFrame) {
  Recorder first(nullptr), second(nullptr);
  first.eachFrame = [&](const FrameEvent&) {
    first.frameHandler->running = false;
    first.frameHandler->addListener(&second);
  };
  first.frameHandler->run();
  EXPECT_THAT(first.events, ElementsAre("start", "frame", "stop"));
  EXPECT_THAT(second.events, ElementsAre("frame", "stop"));
}

TEST_F(EventsTest, KeysRaiseOneEventPerChangeInTheOrderOfTheirCodes) {
  eventsOf("mousemove 900 500");
  EXPECT_THAT(eventsOf("keydown End keydown w keydown space keydown Escape keydown grave"),
              ElementsAre("+key 32", "+key 87", "+key 96", "+key 256", "+key 269"));
  EXPECT_THAT(eventsOf("keyup w"), ElementsAre("-key 87"));
  EXPECT_THAT(eventsOf("keyup End keyup space keyup Escape keyup grave"), testing::SizeIs(4));
  // Outside the polled ranges.
  EXPECT_THAT(eventsOf("keydown F1 keydown Shift_L"), ElementsAre());
  EXPECT_THAT(eventsOf("keyup F1 keyup Shift_L"), ElementsAre());
}

TEST_F(EventsTest, TheMouseReportsItsMoveBeforeItsButtons) {
  eventsOf("mousemove 420 280");
  EXPECT_THAT(eventsOf("mousemove 960 360 mousedown 3 mousedown 1"), ElementsAre("move", "+button 0", "+button 1"));
  const MouseEvent& move = recorder.lastMove;
  EXPECT_EQ(glm::ivec4(move.x, move.y, move.dx, move.dy), glm::ivec4(640, 180, 540, 80));
  EXPECT_EQ(glm::vec2(move.normalizedX, move.normalizedY), glm::vec2(0.5f, 0.25f));

  EXPECT_THAT(eventsOf("mouseup 1"), ElementsAre("-button 0"));
  EXPECT_THAT(eventsOf("mouseup 3"), ElementsAre("-button 1"));
}

}  // namespace
}  // namespace quarel::test
