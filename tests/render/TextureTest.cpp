#include "engine/render/Texture.h"

#include <optional>

#include "tests/support/GLTest.h"
#include "tests/support/Images.h"

namespace quarel::test {
namespace {

using testing::ElementsAre;
using TextureTest = GLTest;

GLint parameterOf(const Texture& texture, GLenum parameter) {
  GLint value = 0;
  glGetTextureParameteriv(texture.id, parameter, &value);
  return value;
}

void createSmall(Texture& texture) { texture.create(2, 2, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE); }

TEST_F(TextureTest, LoadsEachFormatTopRowFirst) {
  // An odd width has rows that need no padding in memory, but would get it under GL's default alignment.
  const std::pair<const char*, const char*> formats[] = {{"png24", ""},
                                                         {"png", "-colors 2"},
                                                         {"jpg", "-quality 100"},
                                                         {"tga", "-orient TopLeft"},
                                                         {"tga", "-orient TopLeft -compress RLE"},
                                                         {"bmp3", ""},
                                                         {"dds", "-define dds:compression=none"},
                                                         {"dds", "-define dds:compression=dxt5"}};
  for (const auto& [format, options] : formats) {
    SCOPED_TRACE(std::string(format) + ' ' + options);
    Texture texture;
    texture.load(writeFile("image", redOverBlue(15, 32, format, options)));
    EXPECT_THAT(texelsOf(texture.id).front(), Near(kRed, 4));
    EXPECT_THAT(texelsOf(texture.id).back(), Near(kBlue, 4));
    EXPECT_EQ(parameterOf(texture, GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_THAT(takeLog(), ElementsAre());
  }
}

TEST_F(TextureTest, ADdsOfAnySizeKeepsItsMipmaps) {
  for (const glm::uvec2 size : {glm::uvec2(16, 16), glm::uvec2(16, 2), glm::uvec2(20, 12), glm::uvec2(17, 1)}) {
    SCOPED_TRACE(testing::PrintToString(size));
    Texture texture;
    texture.load(writeFile("image", greenDds(size.x, size.y)));
    EXPECT_EQ(texelsOf(texture.id, 0).front(), kGreen);
    EXPECT_EQ(texelsOf(texture.id, 4).front(), kGreen);
    EXPECT_EQ(parameterOf(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
  }
}

TEST_F(TextureTest, ADamagedImageIsAnOrdinaryFailure) {
  const std::string dds = greenDds(16, 16), bmp = redOverBlue(16, 16, "bmp3"), png = redOverBlue(16, 16, "png24");
  const std::string tga = redOverBlue(16, 16, "tga");
  std::filesystem::create_directory("folder");
  const std::string paths[] = {
      "missing",
      "folder",
      writeFile("empty", ""),
      writeFile("text", "not an image at all"),
      writeFile("dds without its last byte", dds.substr(0, dds.size() - 1)),
      writeFile("dds cut in its header", dds.substr(0, 100)),
      writeFile("dds too high", patched(dds, 12, 0x7FFFFFFF)),
      writeFile("dds of no width", patched(dds, 16, 0)),
      writeFile("dds with too many levels", patched(dds, 28, 1000)),
      writeFile("dds of another format", std::string(dds).replace(84, 4, "DX10")),
      writeFile("dds cube", patched(dds, 112, 0xFE00)),
      writeFile("dds wider than GL allows", greenDds(1 << 17, 4)),
      writeFile("bmp cut short", bmp.substr(0, bmp.size() / 2)),
      writeFile("bmp too wide", patched(bmp, 18, 16000)),
      writeFile("bmp with its data far away", patched(bmp, 10, 0x7FFFFFFF)),
      writeFile("tga too large", patched(tga, 12, 0x20002000)),
      writeFile("png too large", patched(patched(png, 16, 0x00200000), 20, 0x00200000)),
      writeFile("png with an impossible Huffman code", patched(png, png.find("IDAT") + 6, 0x04920005)),
      writeFile("hdr cut short", redOverBlue(16, 16, "hdr").substr(0, 200)),
      writeFile("png cut short", png.substr(0, png.find("IDAT") + 8)),
  };
  for (const std::string& path : paths) {
    Texture texture;
    const GLuint name = texture.id;
    texture.bind(GL_TEXTURE3);
    texture.load(path);
    EXPECT_THAT(takeLog(), ElementsAre("Failed to load texture: " + path));
    EXPECT_EQ(texture.id, 0u) << path;
    EXPECT_FALSE(glIsTexture(name)) << path;
  }
}

TEST_F(TextureTest, ACreatedTextureIsReadyToBeDrawnIntoAndSampled) {
  Texture texture;
  createSmall(texture);
  EXPECT_EQ(parameterOf(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
  EXPECT_EQ(parameterOf(texture, GL_TEXTURE_WRAP_S), GL_CLAMP);
  EXPECT_EQ(textureOnUnit(GL_TEXTURE0), 0u);
}

TEST_F(TextureTest, ATextureAtADeadOnesAddressIsReallyBound) {
  std::optional<Texture> texture(std::in_place);
  texture->bind(GL_TEXTURE2);
  texture->bind(GL_TEXTURE5);
  texture.emplace();
  for (const GLenum unit : {GL_TEXTURE2, GL_TEXTURE5}) {
    texture->bind(unit);
    EXPECT_EQ(textureOnUnit(unit), texture->id);
  }
  texture->unbind();
  EXPECT_EQ(textureOnUnit(GL_TEXTURE2), texture->id);
  EXPECT_EQ(textureOnUnit(GL_TEXTURE5), 0u);
}

TEST_F(TextureTest, LoadingAfterADrawDisturbsNoOtherTexture) {
  Texture first, second, late;
  second.load(writeFile("green", greenDds(4, 4)));
  first.bind(GL_TEXTURE0);
  second.bind(GL_TEXTURE1);

  late.load(writeFile("red", redOverBlue(4, 4, "png24")));
  first.bind(GL_TEXTURE0);
  second.bind(GL_TEXTURE1);
  EXPECT_EQ(textureOnUnit(GL_TEXTURE0), first.id);
  EXPECT_EQ(textureOnUnit(GL_TEXTURE1), second.id);

  // Unit 0 holds it already, but unit 1 is the active one.
  glActiveTexture(GL_TEXTURE1);
  createSmall(first);
  EXPECT_EQ(texelsOf(second.id).front(), kGreen);
  EXPECT_EQ(texelsOf(late.id).front(), kRed);
}

}  // namespace
}  // namespace quarel::test
