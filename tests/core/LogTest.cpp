#include "engine/core/Log.h"

#include "tests/support/Sandbox.h"

namespace quarel::test {
namespace {

using LogTest = Sandbox;

TEST_F(LogTest, ReplacesTheLastRunsFileAndEchoesEachLine) {
  writeFile("Quarel_Log.txt", "from the last run\n");
  const std::string printed = outputOf([] {
    Log::write(Log::kInfo, "plain");
    Log::write(Log::kInfo, "whole: ", 12);
    Log::write(Log::kInfo, "fraction", 0.1234567f);
  });
  EXPECT_EQ(printed, "plain\nwhole: 12\nfraction0.123457\n");
  EXPECT_EQ(readBytes("Quarel_Log.txt"), printed);
}

TEST_F(LogTest, ADroppedMessageLeavesTheFileAlone) {
  writeFile("Quarel_Log.txt", "from the last run\n");
  Log::minLevel = 3;
  EXPECT_EQ(outputOf([] { Log::write(2, "dropped"); }), "");
  EXPECT_EQ(readBytes("Quarel_Log.txt"), "from the last run\n");
  Log::write(3, "kept");
  EXPECT_EQ(readBytes("Quarel_Log.txt"), "kept\n");
}

}  // namespace
}  // namespace quarel::test
