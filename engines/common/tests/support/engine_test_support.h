// Test helpers for programs run in a folder (the engines, the installers): a
// scratch folder that disappears after the test, whole-file reads and
// writes, and running a program without arguments as a process in a folder,
// waited for at once or started beside others and waited for later.
//
// Usage:
//   ScratchFolder folder;
//   folder.write("Meridex.RND", "1 0 0 1 0.05 1\r\n");
//   ProgramRun run = runProgram(std::string(VELATRA_BIN_DIR) + "/Quillon.exe", folder.path());
//   EXPECT_EQ(run.status, 0);
//   EXPECT_EQ(folder.read("MeridexK.OUT"), readFile(fixture / "MeridexK.OUT"));
//
//   StartedProgram a = startProgram(root / "SysData.exe", root, logs.path() / "a.log");
//   StartedProgram b = startProgram(root / "Data.exe", root, logs.path() / "b.log");
//   EXPECT_EQ(waitProgram(a), 0) << readFile(a.output);
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace velatra::engines::testing {

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeFile(const std::filesystem::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

class ScratchFolder {
public:
    // A fresh empty folder <temp>/<stem>_<pid>_<n>.
    explicit ScratchFolder(const std::string& stem = "velatra_engine")
    {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                (stem + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::string& content) const { writeFile(path_ / name, content); }
    std::string read(const std::string& name) const { return readFile(path_ / name); }
    bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }
    // Copies every file of a fixture folder in.
    void copyFrom(const std::filesystem::path& fixture) const
    {
        for (const auto& entry : std::filesystem::directory_iterator(fixture)) {
            std::filesystem::copy_file(entry.path(), path_ / entry.path().filename());
        }
    }

private:
    std::filesystem::path path_;
};

struct ProgramRun {
    int status = -1;     // exit status, or -1 when the program did not end normally
    std::string output;  // standard output and standard error together
};

// Runs the program with no arguments in `folder` and waits for its end.
inline ProgramRun runProgram(const std::filesystem::path& program, const std::filesystem::path& folder)
{
    ProgramRun run;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, std::size_t(got));
    ::close(pipeEnds[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

struct StartedProgram {
    pid_t pid = -1;
    std::filesystem::path output;  // standard output and standard error together
};

// Starts the program with no arguments in `folder`, its output going to
// `outputFile`, and returns without waiting.
inline StartedProgram startProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
                                   const std::filesystem::path& outputFile)
{
    StartedProgram started;
    started.output = outputFile;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
            ::close(fd);
        }
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    started.pid = pid;
    return started;
}

// Waits for a started program: its exit status, or -1 when it did not end normally.
inline int waitProgram(const StartedProgram& started)
{
    int status = 0;
    if (started.pid <= 0 || ::waitpid(started.pid, &status, 0) != started.pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace velatra::engines::testing
