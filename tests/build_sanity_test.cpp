#include <gtest/gtest.h>

#include <filesystem>

// Every program and default file is built into one program folder.
TEST(BuildSanity, ProgramFolderExists)
{
    EXPECT_TRUE(std::filesystem::is_directory(VELATRA_BIN_DIR));
}
