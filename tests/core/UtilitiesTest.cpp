#include "engine/core/Utilities.h"

#include "tests/support/Near.h"
#include "tests/support/Sandbox.h"

namespace quarel::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using UtilitiesTest = Sandbox;

TEST_F(UtilitiesTest, HashIsTheElfHashOverSignedBytes) {
  EXPECT_EQ(hashName(""), 0u);
  EXPECT_EQ(hashName("printf"), 0x077905A6u);
  EXPECT_EQ(hashName("flapenguin.me"), 0x03987915u);
  EXPECT_EQ(hashName("\xFF"), 0x0FFFFF0Fu);
}

TEST_F(UtilitiesTest, ReadFileFoldsLineEndsAndNothingElse) {
  EXPECT_EQ(readFile(writeFile("text", "a\r\nb\rc\0d\n"s)), "a\nb\rc\0d\n"s);
  EXPECT_EQ(readFile(writeFile("empty", "")), "");
  EXPECT_THAT(takeLog(), ElementsAre());
}

TEST_F(UtilitiesTest, ReadFileReportsWhatItCannotRead) {
  std::filesystem::create_directory("folder");
  for (const std::string path : {"missing", "folder"}) {
    EXPECT_EQ(readFile(path), std::nullopt);
    EXPECT_THAT(takeLog(), ElementsAre("Unable to open file:" + path));
  }
}

TEST_F(UtilitiesTest, HexColourIsWrittenWholeOrNotAtAll) {
  glm::vec3 colour(-1);
  for (const char* bad : {"", "12345", "1234567", "zz0000", "ff80zz"}) {
    EXPECT_FALSE(parseHexColour(bad, colour.r, colour.g, colour.b)) << bad;
    EXPECT_EQ(colour, glm::vec3(-1)) << bad;
  }
  EXPECT_TRUE(parseHexColour("Ff3300", colour.r, colour.g, colour.b));
  EXPECT_THAT(colour, Near(glm::vec3(1, 0.2f, 0)));
}

}  // namespace
}  // namespace quarel::test
