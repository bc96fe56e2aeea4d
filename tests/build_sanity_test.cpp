#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// The test environment names the program folder every program is built into.
TEST(BuildSanity, ProgramFolderIsKnown) {
  const char* bin = std::getenv("VELATRA_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  EXPECT_TRUE(std::filesystem::is_directory(bin));
}
