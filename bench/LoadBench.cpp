// quarel_bench [--benchmark_...] [FILE...]: FBXScene::load beside Assimp, on one thread.
//
// There is no GL context here, so an image that a file names is not loaded, just as Assimp loads none.

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/model/FBXScene.h"

namespace {

namespace fs = std::filesystem;

/// What a loader has built. It is shown beside the time, as proof that both did the same work.
struct Built {
  std::size_t triangles = 0, vertices = 0;
};

void count(const quarel::FBXNode& node, Built& built) {
  if (const auto* mesh = dynamic_cast<const quarel::FBXMeshNode*>(&node)) {
    built.triangles += mesh->indices.size() / 3;
    built.vertices += mesh->vertices.size();
  }
  for (const auto& child : node.children) count(*child, built);
}

std::optional<Built> loadWithQuarel(const fs::path& path) {
  quarel::FBXScene scene;
  if (!scene.load(path)) return std::nullopt;
  Built built;
  count(*scene.root, built);
  return built;
}

std::optional<Built> loadWithAssimp(const fs::path& path) {
  // Quarel computes tangents too, but Assimp's step for that splits vertices, which would flatter us.
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile(path, aiProcess_Triangulate | aiProcess_JoinIdenticalVertices);
  if (!scene) return std::nullopt;
  Built built;
  for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
    built.triangles += scene->mMeshes[i]->mNumFaces;
    built.vertices += scene->mMeshes[i]->mNumVertices;
  }
  return built;
}

/// Keeps what a load prints, such as the images that it could not load, from being printed a thousand times.
class Silence : quarel::NonCopyable {
 public:
  Silence() { redirectTo(open("/dev/null", O_WRONLY)); }
  ~Silence() { redirectTo(original); }

 private:
  static void redirectTo(int descriptor) {
    std::fflush(stdout);
    dup2(descriptor, STDOUT_FILENO);
    close(descriptor);
  }

  int original = dup(STDOUT_FILENO);
};

void measure(benchmark::State& state, std::optional<Built> (*load)(const fs::path&), const fs::path& path) {
  const Silence silence;
  while (state.KeepRunning()) {
    const std::optional<Built> built = load(path);
    if (!built) return state.SkipWithError("the file does not load");
    state.counters["triangles"] = static_cast<double>(built->triangles);
    state.counters["vertices"] = static_cast<double>(built->vertices);
  }
}

std::vector<fs::path> demoModels() {
  std::vector<fs::path> paths;
  for (const fs::path& path : fs::recursive_directory_iterator(MODELS_DIR)) {
    if (path.extension() == ".fbx") paths.push_back(path);
  }
  std::ranges::sort(paths);
  return paths;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const fs::path& path : argc > 1 ? std::vector<fs::path>(argv + 1, argv + argc) : demoModels()) {
    for (const auto& [name, load] : {std::pair("/Quarel", &loadWithQuarel), std::pair("/Assimp", &loadWithAssimp)}) {
      benchmark::RegisterBenchmark((path.stem().string() + name).c_str(), measure, load, path)
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
