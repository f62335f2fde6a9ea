// The real executables, with real input.

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>
#include <utility>

#include "tests/support/GLTest.h"

namespace quarel::test {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::ElementsAre;
using testing::MatchesRegex;
using testing::StartsWith;

void waitUntil(auto condition) {
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the program has stopped responding");
    std::this_thread::sleep_for(10ms);
  }
}

class ProgramTest : public Sandbox {
 protected:
  ~ProgramTest() override {
    if (process) pclose(process);
  }

  static void link(const std::string& folder) {
    std::filesystem::create_directory_symlink(SOURCE_DIR "/" + folder, folder);
  }

  void start(const std::string& command) { process = popen(("timeout 120 " + command + " >output").c_str(), "w"); }

  int exitStatus() {
    const int status = pclose(std::exchange(process, nullptr));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  int escape() {
    xdotool("keydown Escape");
    const int status = exitStatus();
    xdotool("keyup Escape");
    return status;
  }

  /// The sun's place on the screen in each frame so far.
  static std::vector<glm::vec2> frames() {
    std::vector<glm::vec2> positions;
    std::istringstream lines(readBytes("output"));
    glm::vec2 position;
    for (std::string line; std::getline(lines, line) && !lines.eof();) {
      if (std::sscanf(line.c_str(), "%f, %f", &position.x, &position.y) == 2) positions.push_back(position);
    }
    return positions;
  }

  /// Sends input, and gives it time to take effect.
  static glm::vec2 after(const std::string& input) {
    xdotool(input);
    const std::size_t enough = frames().size() + 3;
    waitUntil([&] { return frames().size() >= enough; });
    return frames().back();
  }

 private:
  FILE* process = nullptr;
};

TEST_F(ProgramTest, TheDemoStartsCleanlyTurnsMovesAndEnds) {
  link("Data");
  start("'" DEMO_PROGRAM "'");
  const glm::vec2 atStart = after("mousemove 800 700");
  EXPECT_THAT(frames()[0], Near(glm::vec2(0.0142, -0.8968)));

  after("mousedown 1");
  EXPECT_EQ(after("mousemove 900 800"), atStart);
  after("mouseup 1 mousedown 3");
  const glm::vec2 turned = after("mousemove 1125 485");
  EXPECT_THAT(turned, Near(glm::vec2(0.5), 0.005));
  after("mouseup 3");
  EXPECT_EQ(after("mousemove 900 800"), turned);

  // Stepping right moves the sun left, and the other way round.
  after("keydown Right");
  const glm::vec2 moved = after("keyup Right");
  EXPECT_LT(moved.x, turned.x - 0.01f);
  EXPECT_EQ(after("sleep 0"), moved);
  after("keydown a");
  EXPECT_GT(after("keyup a").x, moved.x + 0.01f);

  EXPECT_EQ(escape(), 0);
  EXPECT_THAT(takeLog(), ElementsAre(StartsWith("OpenGL version: "), MatchesRegex("Textures loaded: [0-9]+"),
                                     MatchesRegex("Shaders loaded: [0-9]+"), MatchesRegex("Models loaded: [0-9]+")));
  EXPECT_EQ(std::ranges::count(readBytes("output"), '\n'), 4 + std::ssize(frames()));
}

TEST_F(ProgramTest, WithoutDataTheDemoNamesEveryFileAndRunsOn) {
  start("'" DEMO_PROGRAM "'");
  after("mousemove 800 700");
  EXPECT_EQ(escape(), 0);

  const std::vector<std::string> log = takeLog();
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SOURCE_DIR "/Data")) {
    if (entry.is_directory()) continue;
    EXPECT_THAT(log, Contains(testing::EndsWith("./" + entry.path().lexically_relative(SOURCE_DIR).string())));
    ++files;
  }
  EXPECT_EQ(files, 23);
}

TEST_F(ProgramTest, WithoutADisplayTheDemoSaysSoAndFails) {
  start("env -u DISPLAY '" DEMO_PROGRAM "'");
  EXPECT_EQ(exitStatus(), 1);
  EXPECT_EQ(readBytes("output"), "Failed to initialize GLFW.\n");
}

TEST_F(ProgramTest, TheExampleDrawsItsModel) {
  link("Data");
  link("examples");
  xdotool("mousemove 800 700");
  start("'" EXAMPLE_PROGRAM "'");
  waitUntil([] {
    shell("import -window root -format %k info:colours");
    return std::stoi(readBytes("colours")) > 1000;
  });
  EXPECT_EQ(escape(), 0);
  EXPECT_THAT(takeLog(), ElementsAre(StartsWith("OpenGL version: ")));
}

TEST_F(ProgramTest, TheReadmeQuotesTheExampleAsItIs) {
  for (const std::string file : {"/examples/Spin.cpp", "/examples/Normals.program"}) {
    EXPECT_THAT(readBytes(SOURCE_DIR "/README.md"), testing::HasSubstr('\n' + readBytes(SOURCE_DIR + file) + "```\n"));
  }
}

}  // namespace
}  // namespace quarel::test
