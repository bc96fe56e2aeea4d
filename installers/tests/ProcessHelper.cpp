/*
 * Runs a program as a POSIX child process. Start forks; the child sends its stdout and stderr to
 * the output file, changes into the working folder and execs the program with no arguments, while
 * the parent gets back the pid. Wait reaps that pid and returns its exit code. ReadFile returns a
 * file's raw bytes, and FreshFolder gives a new empty folder on each call.
 */
#include "ProcessHelper.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>

namespace velatra::installers_test {
namespace fs = std::filesystem;

Started Start(const fs::path& program, const fs::path& folder, const fs::path& outputFile)
{
    Started started;
    started.output = outputFile;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        // Exit code 126 marks a failed change of folder and 127 a failed exec. The output file is
        // opened before chdir, so a relative output path is taken from the parent's folder.
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    started.pid = pid;
    return started;
}

int Wait(const Started& started)
{
    int status = 0;
    if (started.pid <= 0 || ::waitpid(started.pid, &status, 0) != started.pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

fs::path FreshFolder(const std::string& stem)
{
    static std::atomic<int> counter{0};
    const fs::path folder =
        fs::temp_directory_path() / (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

}  // namespace velatra::installers_test
