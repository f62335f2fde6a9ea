#include "engine/fbx/Reader.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "tests/support/FbxText.h"
#include "tests/support/Near.h"
#include "tests/support/Sandbox.h"

namespace quarel::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using Kind = fbx::Error::Kind;

const fbx::Mesh& meshOf(const fbx::Node& node) { return *std::get<std::shared_ptr<const fbx::Mesh>>(node.attribute); }

void expectError(const fbx::Result& result, Kind kind, const std::string& reason) {
  const auto* error = std::get_if<fbx::Error>(&result);
  ASSERT_TRUE(error) << "not refused: " << reason;
  EXPECT_EQ(error->kind, kind) << error->reason;
  EXPECT_THAT(error->reason, testing::ContainsRegex(reason));
}

/// Writes a binary file whose one node has a mesh with the given value as its control points.
struct BinaryFile {
  std::uint32_t version = 7400;
  bool bigEndian = false;

  struct Record {
    std::string name;
    std::vector<std::string> values{};
    std::vector<Record> children{};
  };

  template <class T>
  std::string bytesOf(T value) const {
    std::string bytes(reinterpret_cast<const char*>(&value), sizeof value);
    if (bigEndian != (std::endian::native == std::endian::big)) std::ranges::reverse(bytes);
    return bytes;
  }

  std::string arrayValue(char type, std::uint32_t count, std::string data, bool deflate) const {
    if (deflate) {
      uLongf size = compressBound(data.size());
      std::string packed(size, '\0');
      compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<Bytef*>(data.data()), data.size());
      data = packed.substr(0, size);
    }
    return type + bytesOf(count) + bytesOf<std::uint32_t>(deflate) + bytesOf<std::uint32_t>(data.size()) + data;
  }

  std::string offset(std::uint64_t value) const {
    return version >= 7500 ? bytesOf(value) : bytesOf<std::uint32_t>(value);
  }

  void append(std::string& file, const Record& record) const {
    const std::size_t start = file.size();
    std::string values;
    for (const std::string& value : record.values) values += value;
    file += offset(0) + offset(record.values.size()) + offset(values.size());
    file += static_cast<char>(record.name.size()) + record.name + values;
    for (const Record& child : record.children) append(file, child);
    if (!record.children.empty()) append(file, {});
    if (!record.name.empty()) file.replace(start, offset(0).size(), offset(file.size()));
  }

  std::string with(const std::string& controlPoints) const {
    const auto id = [this](std::int64_t value) { return 'L' + bytesOf(value); };
    const auto text = [this](const std::string& value) { return 'S' + bytesOf<std::uint32_t>(value.size()) + value; };
    std::string file = "Kaydara FBX Binary  \0\x1a"s + static_cast<char>(bigEndian) + bytesOf(version);
    append(file, {"Objects",
                  {},
                  {{"Model", {id(1), text("a::b\0\1Model"s)}},
                   {"Geometry", {id(2), text(""), text("Mesh")}, {{"Vertices", {controlPoints}}}}}});
    append(file, {"Connections", {}, {{"C", {text("OO"), id(1), id(0)}}, {"C", {text("OO"), id(2), id(1)}}}});
    append(file, {});
    return file;
  }
};

TEST(ReaderTest, ReadsEveryBinaryLayout) {
  for (const BinaryFile binary : {BinaryFile{7100}, BinaryFile{7400, true}, BinaryFile{7500}, BinaryFile{7700, true}}) {
    const std::string doubles = binary.bytesOf(1.0) + binary.bytesOf(-2.0) + binary.bytesOf(300.0);
    const std::string integers = binary.bytesOf(1) + binary.bytesOf(-2) + binary.bytesOf(300);
    for (const std::string& value :
         {binary.arrayValue('d', 3, doubles, false), binary.arrayValue('d', 3, doubles, true),
          binary.arrayValue('i', 3, integers, true)}) {
      const auto document = std::get<fbx::Document>(fbx::read(binary.with(value)));
      EXPECT_EQ(document.nodes.at(1).name, "a::b");
      EXPECT_THAT(meshOf(document.nodes[1]).positions, ElementsAre(1, -2, 300));
    }
  }
}

TEST(ReaderTest, BelievesNoBinaryArrayBeforeItsBytes) {
  const BinaryFile binary;
  const std::string point(24, '\1');
  std::string badChecksum = binary.arrayValue('d', 3, point, true);
  badChecksum.back() ^= 1;
  const std::pair<std::string, std::string> cases[] = {
      {binary.arrayValue('d', 6, point, false), "Vertices claims more elements"},
      {binary.arrayValue('d', 0xFFFFFFFF, point, true), "Vertices claims more elements"},
      {binary.arrayValue('d', 6, point, true), "Vertices has a compressed array that is corrupt"},
      {binary.arrayValue('d', 3, point + point, true), "Vertices has a compressed array that is corrupt"},
      {badChecksum, "Vertices has a compressed array that is corrupt"},
      {binary.arrayValue('d', 3 << 23, std::string(1 << 18, '\0'), false).replace(5, 1, "\1"),
       "Vertices inflates out of"},
      {binary.arrayValue('b', 3 << 24, std::string(1 << 18, '\0'), false).replace(5, 1, "\1"),
       "Vertices inflates out of"},
      {binary.arrayValue('d', 3, point, false).substr(0, 20), "data runs past the end of its record"},
      {"S" + binary.bytesOf(0xFFFFFFFF), "data runs past the end of its record"},
      {"I" + binary.bytesOf(3), "Vertices should hold an array"},
      {"?", "a value has an unknown type"},
  };
  for (const auto& [value, reason] : cases) {
    expectError(fbx::read(binary.with(value)), Kind::Damaged, reason + R"(.* \(at byte [0-9]+\)$)");
  }
}

TEST(ReaderTest, AFileCutAnywhereIsDamaged) {
  FbxText text;
  text.meshNode("mesh");
  const BinaryFile binary;
  for (const std::string& whole : {text.text(), binary.with(binary.arrayValue('d', 0, "", false))}) {
    // A shorter start does not say that it is FBX 7, and a text may lack its last line end.
    for (std::size_t size = 40; size < whole.size() - 1; ++size) {
      SCOPED_TRACE(size);
      expectError(fbx::read(whole.substr(0, size)), Kind::Damaged, R"(\(at (byte|line) [0-9]+\)$)");
    }
  }
}

TEST(ReaderTest, ZerosDoNotPassForTheEndOfAListOrForBlanks) {
  for (const BinaryFile binary : {BinaryFile{7400}, BinaryFile{7500}}) {
    const std::string whole = binary.with(binary.arrayValue('d', 0, "", false));
    const std::size_t offsetSize = binary.offset(0).size(), headerSize = 3 * offsetSize + 1;
    const auto wiped = [&](const char* record, std::size_t size) {
      return std::string(whole).replace(whole.find(record) - headerSize, size, size, '\0');
    };
    expectError(fbx::read(wiped("Geometry", 64)), Kind::Damaged, "Objects closes before its end");
    // With its name left, a record only lacks its end.
    EXPECT_NO_THROW(meshOf(std::get<fbx::Document>(fbx::read(wiped("Model", offsetSize))).nodes.at(1)));
  }

  FbxText file;
  for (int i = 0; i < 10; ++i) file.node("node");
  std::string text = file.text();
  EXPECT_TRUE(std::holds_alternative<fbx::Document>(fbx::read(text + std::string(100, '\0'))));
  const std::size_t from = text.find("C:"), to = text.rfind("C:");
  expectError(fbx::read(text.replace(from, to - from, to - from, '\0')), Kind::Damaged, "run of zeros.*at line");
}

TEST(ReaderTest, SaysWhyItCannotOpenAFile) {
  expectError(fbx::readFile("/nowhere/a.fbx"), Kind::CannotOpen, "/nowhere/a.fbx: No such file");
  expectError(fbx::readFile("/"), Kind::CannotOpen, "Is a directory");
  expectError(fbx::read(""), Kind::CannotOpen, "not an FBX file");
  expectError(fbx::read("v 0 0 0\nf 1 1 1\n"), Kind::CannotOpen, "not an FBX file");
  expectError(fbx::read(BinaryFile{6100}.with("")), Kind::CannotOpen, "FBX 6.1.*Export it again as FBX 7");
  expectError(fbx::read("Header: {\nFBXVersion: 5800\n}{ other grammar"), Kind::CannotOpen, "FBX 5.8");
}

TEST(ReaderTest, ReadsTheOdditiesOfText) {
  const auto document =
      std::get<fbx::Document>(fbx::read("\xEF\xBB\xBF; FBX 7.4.0 project file\r\n"
                                        R"(
    FBXHeaderExtension: { FBXVersion: 7400 }
    Objects: {  ; a comment with a } and a "
      Model: 9007199254740993, "Model::say &quot;a;b&quot;&lf;&", "" { Shading: Y Content: , "x" }
      Model: 9007199254740992, "Model::not connected", "" {}
      Geometry: 2, "Geometry::", "Mesh" { Vertices: *99999999999 { a: -0,1.#INF,
          -1.#IND, ; a comment }
          +2.5e1
          ,-1e999,1e-999 } }
    }
    Connections: { C: "OO",9007199254740993,0 C: "OO",2,9007199254740993 C: "OO",77,0 })"));
  ASSERT_EQ(document.nodes.size(), 2u);
  EXPECT_EQ(document.nodes[1].name, "say \"a;b\"\n&");
  const std::vector<float>& numbers = meshOf(document.nodes[1]).positions;
  ASSERT_THAT(numbers, ElementsAre(0, INFINITY, testing::IsNan(), 25, -INFINITY, 0));
  EXPECT_TRUE(std::signbit(numbers[0]));
}

TEST(ReaderTest, SaysWhatIsWrongInATextAndOnWhichLine) {
  std::string nested;
  for (int i = 0; i < 100'000; ++i) nested += "A: {";
  const std::pair<std::string, std::string> cases[] = {
      {shape("0,0,0", "0,0,-2"), "PolygonVertexIndex names control point 1 of a mesh that has 1 .at line 17"},
      {shape("0,0", ""), "Vertices does not hold three numbers for each point .at line 14"},
      {shape("0,zero,0", ""), "Vertices has something other than a number in its array .at line 14"},
      {"\n\n{", "a record should start here.* .at line 16"},
      {nested, "records are nested too deeply .at line 14"},
  };
  for (const auto& [records, reason] : cases) {
    FbxText file;
    file.meshNode("mesh", records);
    expectError(fbx::read(file.text()), Kind::Damaged, reason);
  }
}

TEST(ReaderTest, APropertyComesFromTheObjectThenItsTemplateThenTheDefault) {
  FbxText file;
  file.definitions = "ObjectType: \"NodeAttribute\" { PropertyTemplate: \"FbxLight\" { Properties70: {" +
                     property("Intensity", "7") + property("InnerAngle", "8") + property("NearPlane", "9") + "} } }";
  file.nodeWith("Light", "light", FbxText::kRoot, property("Intensity", "6"));
  file.nodeWith("Camera", "camera");
  const fbx::Document document = file.read();
  const auto& light = std::get<fbx::Light>(document.nodes[1].attribute);
  EXPECT_EQ(glm::dvec3(light.intensity, light.innerAngle, light.outerAngle), glm::dvec3(6, 8, 45));
  EXPECT_EQ(std::get<fbx::Camera>(document.nodes[2].attribute).nearPlane, 10);
}

TEST(ReaderTest, CyclesAndSharedChildrenBecomeATree) {
  // Every path through this ladder would make 2^50 nodes.
  FbxText file;
  const int top = file.node("top");
  int left = top, right = top;
  for (int rung = 0; rung < 50; ++rung) {
    const int nextLeft = file.node("left", left), nextRight = file.node("right", left);
    file.connect(nextLeft, right);
    file.connect(nextRight, right);
    left = nextLeft;
    right = nextRight;
  }
  file.connect(top, left);
  file.connect(top, top);
  file.connect(FbxText::kRoot, right);
  EXPECT_EQ(file.read().nodes.size(), 102u);
}

TEST(ReaderTest, RefusesAHierarchyThatWouldOverflowTheStack) {
  FbxText file;
  for (int depth = 0, parent = FbxText::kRoot; depth < 2000; ++depth) parent = file.node("link", parent);
  expectError(fbx::read(file.text()), Kind::Damaged, "more than 1000 ancestors");
}

}  // namespace
}  // namespace quarel::test
