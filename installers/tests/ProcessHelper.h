// Starts a program with a working folder and no arguments, as start-up starts
// the installers, and collects its exit status and console output.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace velatra::installers_test {

struct Started {
    pid_t pid = -1;
    std::filesystem::path output;  // stdout and stderr of the program
};

Started Start(const std::filesystem::path& program, const std::filesystem::path& folder,
              const std::filesystem::path& outputFile);

// Waits for the program and returns its exit status (-1 when it did not exit normally).
int Wait(const Started& started);

std::string ReadFile(const std::filesystem::path& file);

// A fresh empty folder under the system's temporary folder.
std::filesystem::path FreshFolder(const std::string& stem);

}  // namespace velatra::installers_test
