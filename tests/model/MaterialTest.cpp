#include <sys/inotify.h>
#include <unistd.h>

#include "tests/support/GLTest.h"
#include "tests/support/Images.h"
#include "tests/support/WithScene.h"

namespace quarel::test {
namespace {

using testing::ElementsAre;
using testing::Key;

class MaterialTest : public WithScene<GLTest> {
 protected:
  int addMaterial(const std::string& name, const std::string& properties = "", const std::string& model = "lambert") {
    return file.material(file.meshNode(name), name, properties, model);
  }
};

TEST_F(MaterialTest, ColoursDependOnTheKindOfMaterial) {
  const std::string colours = property("AmbientColor", "1,2,3") + property("AmbientFactor", "4") +
                              property("DiffuseColor", "5,6,7") + property("TransparencyFactor", "8") +
                              property("SpecularColor", "9,10,11") + property("ShininessExponent", "12") +
                              property("EmissiveColor", "13,14,15") + property("EmissiveFactor", "16");
  addMaterial("phong", colours, "Phong");
  addMaterial("lambert", colours);
  addMaterial("unknown", colours, "toon");
  const int shader = file.add("Implementation", "", "", FbxText::kNowhere, property("ShaderLanguage", "\"CGFX\""));
  file.connect(addMaterial("hardware", colours), shader);
  file.add("BindingTable", "", "", shader, property("DescAbsoluteURL", "\"%s.fx\"") + property("DescTAG", "\"Main\""));
  load();

  const auto coloursOf = [](const FBXMaterial& m) { return glm::mat4(m.ambient, m.diffuse, m.specular, m.emissive); };
  EXPECT_EQ(coloursOf(scene.materials.at("phong")), glm::mat4(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16));
  EXPECT_EQ(coloursOf(scene.materials.at("lambert")), glm::mat4(1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 13, 14, 15, 16));
  EXPECT_EQ(coloursOf(scene.materials.at("unknown")), coloursOf({}));
  EXPECT_EQ(coloursOf(scene.materials.at("hardware")), coloursOf({}));
  EXPECT_EQ(printed,
            "Unknown type of Material: toon\n"
            "Unsupported hardware shader material!\n\tFile: %s.fx\n\tTechnique: Main\n\n");
}

TEST_F(MaterialTest, EachInstanceHasItsOwnMaterialAndNamesakesShareOne) {
  const int geometry = file.geometry(FbxText::kNowhere, kTriangle);
  for (const auto& [node, material, red] : {std::array{"a", "moss", "1"}, {"b", "stone", "2"}, {"c", "moss", "3"}}) {
    const int id = file.node(node);
    file.connect(geometry, id);
    file.material(id, material, property("DiffuseColor", red));
  }
  load();
  EXPECT_EQ(scene.meshes.at("b")->material->diffuse.r, 2);
  EXPECT_EQ(scene.meshes.at("c")->material->diffuse.r, 1);
  EXPECT_EQ(scene.meshes.at("c")->material, scene.meshes.at("a")->material);
}

TEST_F(MaterialTest, ImagesComeFromTheModelsFolderOnceEach) {
  writeFile("models/rock.png", redOverBlue(4, 4, "png24"));
  const int material = addMaterial("rock");
  file.texture(material, "DiffuseColor", "C:\\art/maps\\rock.png",
               property("Translation", "1,2,0") + property("Rotation", "0,0,30") + property("Scaling", "3,4,1"));
  file.texture(material, "DiffuseColor", "second.png");
  file.texture(material, "NormalMap", "../../rock.png");
  file.connect(file.add("LayeredTexture", "", "", FbxText::kNowhere), material, "AmbientColor");
  file.texture(material, "AmbientColor", "behind the layered one.png");

  Texture inUse;
  inUse.bind(GL_TEXTURE1);
  load("models/scene.fbx");
  EXPECT_EQ(textureOnUnit(GL_TEXTURE1), inUse.id);
  EXPECT_EQ(printed, "");

  ASSERT_THAT(scene.textures, ElementsAre(Key("models/rock.png")));
  const GLuint id = scene.textures.begin()->second;
  const FBXMaterial& rock = scene.materials.at("rock");
  EXPECT_THAT(rock.textureId, ElementsAre(id, 0, 0, 0, 0, id, 0, 0));
  EXPECT_EQ(rock.textureName[0], "rock.png");
  EXPECT_EQ(glm::vec4(rock.uvTranslation[0], rock.uvScale[0]), glm::vec4(1, 2, 3, 4));
  EXPECT_EQ(rock.uvRotation[0], 30);
  EXPECT_EQ(texelsOf(id).front(), kBlue);
}

TEST_F(MaterialTest, ImagesOfOddSizesGetMipmaps) {
  file.texture(addMaterial("material"), "DiffuseColor", "image");
  for (const std::string& image : {redOverBlue(1, 12, "png24"), redOverBlue(5, 12, "png24"), greenDds(20, 12)}) {
    writeFile("image", image);
    load();
    EXPECT_EQ(texelsOf(scene.textures.at("image"), 1).front(), image.starts_with("DDS") ? kGreen : kBlue);
  }
}

TEST_F(MaterialTest, ABadImageIsReportedEachTimeAndFailsNoLoad) {
  const std::string longName(300, 'n');
  const int material = addMaterial("material");
  file.texture(material, "DiffuseColor", writeFile("cut.dds", greenDds(64, 64).substr(0, 200)));
  file.texture(material, "AmbientColor", "cut.dds");
  file.texture(material, "EmissiveColor", longName);
  load();
  EXPECT_EQ(printed, "Failed to load texture: cut.dds\nFailed to load texture: cut.dds\nTexture filename too long!: " +
                         longName + "\nFailed to load texture: " + longName + '\n');
  EXPECT_THAT(scene.textures, ElementsAre());
  EXPECT_EQ(scene.materials.at("material").textureName[2], "");
}

TEST_F(MaterialTest, ABadImageIsReadOnceInEachLoad) {
  for (const char* name : {"a", "b", "c"}) {
    file.texture(addMaterial(name), "DiffuseColor", writeFile("bad", "no image"));
  }
  // Closes are watched too, since the kernel merges equal events that follow each other.
  const int watcher = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(inotify_add_watch(watcher, "bad", IN_OPEN | IN_CLOSE), 0);
  load();
  load();
  std::array<char, 1024> events;
  EXPECT_EQ(read(watcher, events.data(), events.size()), ssize_t{4 * sizeof(inotify_event)});
  close(watcher);
}

}  // namespace
}  // namespace quarel::test
