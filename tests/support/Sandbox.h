#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quarel::test {

/// Runs a test in an empty working directory, with an empty log.
class Sandbox : public testing::Test {
 protected:
  Sandbox();
  ~Sandbox() override;

  /// The lines that were logged since the last call.
  static std::vector<std::string> takeLog();

 private:
  std::filesystem::path previous, folder;
};

/// Returns the path, so that the call can be an argument.
std::string writeFile(const std::string& path, std::string_view bytes);
std::string readBytes(const std::string& path);

/// Runs a shell command, which must succeed.
void shell(const std::string& command);

std::string outputOf(auto action) {
  testing::internal::CaptureStdout();
  action();
  return testing::internal::GetCapturedStdout();
}

}  // namespace quarel::test
