#include "engine/render/Texture.h"

#include <optional>

#include "tests/support/GLTest.h"
#include "tests/support/Images.h"

namespace quarel::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using TextureTest = GLTest;

GLint parameterOf(const Texture& texture, GLenum parameter) {
  GLint value = 0;
  glGetTextureParameteriv(texture.id, parameter, &value);
  return value;
}

void createSmall(Texture& texture) { texture.create(2, 2, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE); }

/// A grey JPEG of 8 by 8, progressive, with so many scans in all. Each is one zero bit: nothing to add to the block.
std::string jpegOfScans(int scans) {
  const auto oneCode = [](char slot) { return "\xFF\xC4\0\x14"s + slot + '\1' + std::string(16, '\0'); };
  std::string file = "\xFF\xD8\xFF\xDB\0\x43\0"s + std::string(64, '\1') + "\xFF\xC2\0\x0B\x08\0\x08\0\x08\1\1\x11\0"s +
                     oneCode(0x00) + oneCode(0x10);
  for (int scan = 0; scan < scans; ++scan) file += "\xFF\xDA\0\x08\1\1\0\0\0\0\x7F"s;
  return file + "\xFF\xD9";
}

/// An RGB PSD of one texel.
std::string psdOf(char channels, bool runLength, const std::string& data) {
  return "8BPS\0\1\0\0\0\0\0\0\0"s + channels + "\0\0\0\1\0\0\0\1\0\x08\0\3"s + std::string(13, '\0') +
         static_cast<char>(runLength) + data;
}

TEST_F(TextureTest, LoadsEachFormatTopRowFirstWithItsOwnChannelsAndNotWhenCutShort) {
  const struct {
    const char *format, *options;
    bool alpha = false;
  } cases[] = {{"png24", ""},
               {"png32", "", true},
               {"png", "-colors 2"},
               {"jpg", "-quality 100"},
               {"jpg", "-quality 100 -interlace JPEG"},
               {"tga", "-orient TopLeft"},
               {"tga", "-orient TopLeft -compress RLE"},
               {"tga", "-orient TopLeft -depth 5"},
               {"bmp", "-type TrueColorAlpha", true},
               {"bmp2", "-type Palette"},
               {"bmp3", ""},
               {"bmp3", "-type Palette -compress none"},
               {"psd", ""},
               {"psd", "-type TrueColorAlpha -compress RLE", true},
               {"psd", "-depth 16 -compress RLE"},
               {"dds", "-define dds:compression=none"},
               {"dds", "-type TrueColorAlpha -define dds:compression=dxt5", true}};
  for (const auto& [format, options, alpha] : cases) {
    SCOPED_TRACE(std::string(format) + ' ' + options);
    // An odd width has rows that need no padding in memory, but would get it under GL's default alignment.
    const std::string file = redOverBlue(15, 32, format, options);
    Texture texture;
    texture.load(writeFile("image", file));
    ASSERT_THAT(takeLog(), ElementsAre());
    EXPECT_THAT(texelsOf(texture.id).front(), Near(kRed, 4));
    EXPECT_THAT(texelsOf(texture.id).back(), Near(kBlue, 4));
    EXPECT_EQ(parameterOf(texture, GL_TEXTURE_WRAP_T), GL_REPEAT);
    GLint alphaBits = 0;
    glGetTextureLevelParameteriv(texture.id, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
    EXPECT_EQ(alphaBits > 0, alpha);

    // A BMP can do without the three bytes that pad its last row.
    for (const std::size_t size : {file.size() / 2, file.size() - 4}) {
      texture.load(writeFile("cut", file.substr(0, size)));
      EXPECT_THAT(takeLog(), ElementsAre("Failed to load texture: cut")) << size;
    }
  }
}

TEST_F(TextureTest, LoadsSoundImagesOfRarerKinds) {
  const std::string jpg = redOverBlue(8, 32, "jpg", "-quality 100"), bmp = redOverBlue(2, 2, "bmp3");
  const std::string paletted = redOverBlue(2, 2, "bmp3", "-type Palette -compress none");
  const std::pair<std::string, Colour> cases[] = {
      {writeFile("flat png", redOverBlue(1024, 1024, "png", "-fill black -colorize 100 -type Bilevel -strip")), kBlack},
      {writeFile("jpg of ten scans", jpegOfScans(10)), {128, 0, 0}},  // GL reads grey back as red.
      {writeFile("jpg with a padded header", std::string(jpg).insert(jpg.find("\xFF\xDB"), 3, '\0')), kRed},
      {writeFile("bmp with a gap", patched(bmp, 10, 60).insert(54, "a gap.")), kRed},
      {writeFile("bmp with an index past its palette",
                 patched(paletted, paletted.size() - 4, ~0u).replace(28, 1, "\x08")),
       kBlack},
      {writeFile("psd with six channels", psdOf(6, false, "\1\2\3\xFF\xFF\xFF")), {1, 2, 3}},
      {writeFile("psd blended over white", psdOf(4, false, "\xFF\xAA\xAA\x55")), kRed},
      {writeFile("psd with an alpha of its own", psdOf(4, false, "\xFF\x20\xAA\x55")), {0xFF, 0x20, 0xAA}},
  };
  for (const auto& [path, colour] : cases) {
    Texture texture;
    texture.load(path);
    ASSERT_THAT(takeLog(), ElementsAre());
    EXPECT_THAT(texelsOf(texture.id).front(), Near(colour, 2)) << path;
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

TEST_F(TextureTest, ADdsWhoseMipmapsStopEarlyIsDrawnWithThoseThatItHas) {
  for (const std::uint32_t side : {16, 20}) {
    Texture texture;
    texture.load(writeFile("image", patched(greenDds(side, side), 28, 2)));
    const Canvas canvas;
    texture.bind(GL_TEXTURE0);
    // Without a shader, an incomplete texture leaves the rectangle white.
    glEnable(GL_TEXTURE_2D);
    glRecti(-1, -1, 1, 1);
    EXPECT_EQ(canvas.at(0, 0), kGreen) << side;
  }
}

TEST_F(TextureTest, ADamagedImageIsAnOrdinaryFailure) {
  const std::string dds = greenDds(16, 16), bmp = redOverBlue(16, 16, "bmp3"), png = redOverBlue(16, 16, "png24");
  const std::string tga = redOverBlue(16, 16, "tga"), jpg = jpegOfScans(1);
  const std::string hugeTable = "\xFF\xC4\x08\x0B\x13"s + std::string(8, '\0') + std::string(8 + 2040, '\xFF');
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
      writeFile("bmp cut in its header", bmp.substr(0, 31)),
      writeFile("bmp too wide", patched(bmp, 18, 16000)),
      writeFile("bmp with its data far away", patched(bmp, 10, 0x7FFFFFFF)),
      writeFile("tga too large", patched(tga, 12, 0x20002000)),
      writeFile("bmp without its palette", std::string(bmp).replace(28, 1, "\x08")),
      writeFile("tga with an empty palette",
                std::string(tga).replace(1, 7, "\1\1\0\0\0\0\x20"s).replace(16, 1, "\x08")),
      writeFile("tga stored right to left", std::string(tga).replace(17, 1, "\x10")),
      writeFile("psd with a run past its end", psdOf(3, true, std::string(6, '\0') + "\x81\1\x81\1\x81\1")),
      writeFile("psd too large", patched(patched(psdOf(3, false, "rgb"), 14, 0x00100000), 18, 0x00100000)),
      writeFile("jpg with a huge Huffman table", std::string(jpg).insert(2, hugeTable)),
      writeFile("jpg with one after its frame", std::string(jpg).insert(jpg.find("\xFF\xDA"), hugeTable)),
      writeFile("jpg without a scan", jpegOfScans(0)),
      writeFile("jpg of endless scans", jpegOfScans(200)),
      writeFile("jpg larger than its data", patched(jpg, jpg.find("\xFF\xC2") + 5, 0x00100010)),
      writeFile("jpg in cmyk", redOverBlue(16, 16, "jpg", "-colorspace CMYK -type ColorSeparation")),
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
