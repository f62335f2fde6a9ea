#include "demo/Application.h"

#include <GLFW/glfw3.h>

#include <algorithm>

#include "tests/support/GLTest.h"
#include "tests/support/SceneInvariants.h"

namespace quarel::test {
namespace {

/// A picture reduced to the mean colours of 80 by 45 cells, top row first, which evens out how drivers differ.
struct Picture {
  static constexpr int kColumns = 80, kRows = 45;
  /// The most by which a cell may differ from its reference, of 255.
  static constexpr float kTolerance = 8;

  std::vector<glm::vec3> cells = std::vector<glm::vec3>(std::size_t{kColumns} * kRows);

  static Picture ofFile(const std::string& name) {
    shell("convert '" SOURCE_DIR "/tests/demo/" + name + "' -depth 8 rgb:reference");
    const std::string bytes = readBytes("reference");
    Picture picture;
    for (std::size_t i = 0; i < bytes.size(); ++i) picture.cells.at(i / 3)[i % 3] = static_cast<std::uint8_t>(bytes[i]);
    return picture;
  }

  static Picture ofWindow(const GLWindow& window) {
    glm::ivec2 size;
    glfwGetFramebufferSize(window.handle, &size.x, &size.y);
    std::vector<glm::u8vec4> pixels(std::size_t{1} * size.x * size.y);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    Picture picture;
    const int side = size.x / kColumns;
    for (int i = 0; i < std::ssize(pixels); ++i) {
      const int column = i % size.x / side, row = kRows - 1 - i / size.x / side;
      picture.cells.at(row * kColumns + column) += glm::vec3(pixels[i]) / static_cast<float>(side * side);
    }
    return picture;
  }

  float distanceTo(const Picture& other) const {
    glm::vec3 worst(0);
    for (std::size_t i = 0; i < cells.size(); ++i) worst = glm::max(worst, glm::abs(cells[i] - other.cells[i]));
    return std::max({worst.r, worst.g, worst.b});
  }
};

class ApplicationTest : public Sandbox {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.glWindow.isOpen());
    std::filesystem::create_directory_symlink(SOURCE_DIR "/Data", "Data");
    app.onStart({});
  }

  void TearDown() override {
    if (!app.glWindow.isOpen()) return;
    app.onStop({});
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
    EXPECT_EQ(countGLObjects(), 0);
  }

  Picture frame(float seconds = 0) {
    outputOf([&] { app.onFrame({.deltaTime = seconds}); });
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
    return Picture::ofWindow(app.glWindow);
  }

  /// The drag with which tools/make-pictures takes the reference.
  void turnToTheSun() {
    app.onMouseDown({.button = GLFW_MOUSE_BUTTON_RIGHT});
    app.onMouseMove({.dx = 225, .dy = -315});
    app.onMouseUp({.button = GLFW_MOUSE_BUTTON_RIGHT});
  }

  /// A frame in which the passes of one shader only copy their first input.
  Picture frameWithout(const char* name) {
    Shader copy, &shader = *app.shaderManager->get(name);
    copy.load("Data/Shaders/PlainTexture.program");
    const auto exchange = [&] {
      std::swap(shader.program, copy.program);
      std::swap(shader.uniforms, copy.uniforms);
    };
    exchange();
    Picture picture = frame();
    exchange();
    return picture;
  }

  Application app;
};

TEST_F(ApplicationTest, TheFirstFrameMatchesItsReferenceOnlyWithEveryModelAndTheGlow) {
  const Picture reference = Picture::ofFile("first-view.png");
  EXPECT_LT(frame().distanceTo(reference), Picture::kTolerance) << "if that is meant, run tools/make-pictures";

  EXPECT_GT(frameWithout("BlurVector").distanceTo(reference), Picture::kTolerance);
  EXPECT_GT(frameWithout("CombinePass").distanceTo(reference), Picture::kTolerance);
  for (Model* model : {app.wallModel.get(), app.throneModel.get(), app.throneRocksModel.get()}) {
    checkInvariants(model->mesh->scene);
    const std::vector<ModelInstance> instances = model->instances;
    model->instances.pop_back();
    EXPECT_GT(frame().distanceTo(reference), Picture::kTolerance);
    model->instances = instances;
  }
}

TEST_F(ApplicationTest, TheViewOfTheSunMatchesItsReferenceOnlyWithTheShafts) {
  const Picture reference = Picture::ofFile("sun.png");
  turnToTheSun();
  EXPECT_LT(frame().distanceTo(reference), Picture::kTolerance) << "if that is meant, run tools/make-pictures";
  EXPECT_GT(frameWithout("BlurRadial").distanceTo(reference), Picture::kTolerance);
}

TEST_F(ApplicationTest, TheVeryFirstFrameAfterAResizeFillsTheWindow) {
  const Picture before = frame();
  for (const std::string size : {"1600 900", "640 360"}) {
    xdotool("search --name 'Quarel Window' windowsize --sync " + size);
    glfwSwapBuffers(app.glWindow.handle);
    glfwPollEvents();
    EXPECT_LT(frame().distanceTo(before), Picture::kTolerance) << size;
  }
}

TEST_F(ApplicationTest, TheBlursKeepAnEvenPictureEvenUpToItsBordersWhereverTheLightIs) {
  constexpr int kSide = Canvas::kSide;
  const Canvas source;
  glClearColor(0.2f, 0.4f, 0.6f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0, 0, 0, 0);

  const struct {
    const char* shader;
    glm::vec2 blur, light{};
  } cases[] = {{"BlurVector", {-0.7, 0.7}},
               {"BlurRadial", {-0.05, 1}, {-0.2, 0.5}},  // Near enough for its taps to run over the border.
               {"BlurRadial", {-0.05, 1}, {-3, 0.5}},
               {"BlurRadial", {-0.05, 1}, {1e30, -1e30}},
               {"BlurRadial", {-0.05, 1}, {INFINITY, NAN}}};
  for (const auto& [name, blur, light] : cases) {
    const Canvas canvas;
    Shader& shader = *app.shaderManager->get(name);
    glUseProgram(shader.program);
    shader.setUniformBySemantic(UniformSemantic::MANUAL0, glm::vec4(kSide, kSide, blur));
    shader.setUniformBySemantic(UniformSemantic::MANUAL1, glm::vec4(light, 1, 1));
    source.target.attachments[0].texture->bind(GL_TEXTURE0);
    app.screenQuad->draw(GL_TRIANGLES);
    glUseProgram(0);
    for (const glm::ivec2 at : {glm::ivec2(0, 0), {0, kSide - 1}, {kSide - 1, 0}, {kSide / 2, kSide / 2}}) {
      EXPECT_THAT(canvas.at(at.x, at.y), Near(Colour(51, 102, 153), 2)) << name << ' ' << light.x;
    }
  }
}

TEST_F(ApplicationTest, EitherKeyOfAPairMovesThirtyUnitsASecondAndEitherStops) {
  const struct {
    int letter, arrow;
    glm::vec3 direction;
  } cases[] = {{GLFW_KEY_W, GLFW_KEY_UP, glm::vec3(-1, -1, -1)},
               {GLFW_KEY_S, GLFW_KEY_DOWN, glm::vec3(1, 1, 1)},
               {GLFW_KEY_A, GLFW_KEY_LEFT, glm::vec3(-1, 0, 1)},
               {GLFW_KEY_D, GLFW_KEY_RIGHT, glm::vec3(1, 0, -1)}};
  for (const auto& [letter, arrow, direction] : cases) {
    const glm::vec3 start = app.camera->position;
    app.onKeyDown({.key = letter});
    frame(0.1f);
    app.onKeyUp({.key = arrow});
    frame(0.1f);
    EXPECT_THAT(app.camera->position - start, Near(3.0f * glm::normalize(direction)));
  }
}

TEST_F(ApplicationTest, ADigitBringsItsLightToTheCamera) {
  app.camera->position = {6, 3, 4};
  const Picture before = frame();
  for (const int key : {GLFW_KEY_0, GLFW_KEY_3, GLFW_KEY_9}) app.onKeyDown({.key = key});
  for (std::size_t i = 0; i < app.lights.size(); ++i) EXPECT_EQ(app.lights[i].position == app.camera->position, i == 2);
  EXPECT_GT(frame().distanceTo(before), Picture::kTolerance);
}

}  // namespace
}  // namespace quarel::test
