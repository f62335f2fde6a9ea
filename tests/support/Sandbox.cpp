#include "tests/support/Sandbox.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace quarel::test {

namespace fs = std::filesystem;

Sandbox::Sandbox() : previous(fs::current_path()) {
  std::string pattern = fs::temp_directory_path() / "quarel-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
  folder = pattern;
  fs::current_path(folder);
  Log::minLevel = 0;
  Log::firstWrite = true;
}

Sandbox::~Sandbox() {
  fs::current_path(previous);
  fs::remove_all(folder);
}

std::vector<std::string> Sandbox::takeLog() {
  std::vector<std::string> lines;
  std::ifstream file("Quarel_Log.txt");
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  fs::remove("Quarel_Log.txt");
  return lines;
}

std::string writeFile(const std::string& path, std::string_view bytes) {
  fs::create_directories(fs::absolute(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string readBytes(const std::string& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

void shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

}  // namespace quarel::test
