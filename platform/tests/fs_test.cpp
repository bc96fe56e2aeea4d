#include "platform/fs.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace stdfs = std::filesystem;
using namespace velatra::platform;

namespace {

// The file whose next close() fails (see close below), and whether it did.
std::atomic<bool> closeArmed{false};
dev_t armedDevice = 0;
ino_t armedInode = 0;
std::atomic<bool> closeFailed{false};

}  // namespace

// Every close() of this program passes through here to the C library's.
// While armed for one file, the first close() of a descriptor of that file
// closes it and then answers EIO, as a file system may that reports a failed
// write-back only when the file is closed.
extern "C" int close(int fd)
{
    using CloseFunction = int (*)(int);
    static std::atomic<CloseFunction> realClose{nullptr};
    CloseFunction real = realClose.load();
    if (!real) {
        real = reinterpret_cast<CloseFunction>(::dlsym(RTLD_NEXT, "close"));
        realClose.store(real);
    }
    struct stat st {};
    if (closeArmed.load() && ::fstat(fd, &st) == 0 && st.st_dev == armedDevice && st.st_ino == armedInode) {
        closeArmed = false;
        real(fd);
        closeFailed = true;
        errno = EIO;
        return -1;
    }
    return real(fd);
}

namespace {

stdfs::path driveC()
{
    return stdfs::path(qEnvironmentVariable("VELATRA_DRIVE_C").toStdString());
}

// A fresh folder C:\<test name> for each test.
class FsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        name_ = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        stdfs::remove_all(driveC() / name_.toStdString());
        ASSERT_TRUE(fs::MkDir(win()));
    }
    QString win(const QString& rest = QString()) const { return "C:\\" + name_ + (rest.isEmpty() ? "" : "\\" + rest); }
    stdfs::path host(const std::string& rest = {}) const
    {
        return rest.empty() ? driveC() / name_.toStdString() : driveC() / name_.toStdString() / rest;
    }
    void touch(const std::string& rest, const std::string& content = "x")
    {
        std::ofstream(host(rest), std::ios::binary) << content;
    }
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : stdfs::directory_iterator(host())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    QString name_;
};

}  // namespace

TEST_F(FsTest, DriveCRoundTrip)
{
    const stdfs::path expected = driveC() / "Velatra" / "Data" / "Source" / "x.dat";
    EXPECT_EQ(fs::toHost("C:\\Velatra\\Data\\Source\\x.dat"), expected);
    EXPECT_EQ(fs::fromHost(expected), "C:\\Velatra\\Data\\Source\\x.dat");
    EXPECT_EQ(fs::fromHost(driveC()), "C:\\");
}

TEST_F(FsTest, DriveZRoundTrip)
{
    EXPECT_EQ(fs::toHost("Z:\\home\\a\\x y.dat"), stdfs::path("/home/a/x y.dat"));
    EXPECT_EQ(fs::fromHost("/home/a/x y.dat"), "Z:\\home\\a\\x y.dat");
    EXPECT_EQ(fs::toHost(fs::fromHost("/usr/bin")), stdfs::path("/usr/bin"));
}

TEST_F(FsTest, FullPathResolvesDotsAndSeparators)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"C:\\a\\.\\b\\..\\c.dat", "C:\\a\\c.dat"},
        {"c:/a/b", "C:\\a\\b"},
        {"C:\\", "C:\\"},
        {"C:\\..\\..\\x", "C:\\x"},
        {"C:\\a\\\\b\\", "C:\\a\\b"},
        {"z:\\tmp", "Z:\\tmp"},
    };
    for (const auto& c : cases) EXPECT_EQ(fs::fullPath(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(FsTest, RelativePathsFollowCurrentDriveAndFolder)
{
    ASSERT_TRUE(fs::MkDir(win("sub")));
    ASSERT_TRUE(fs::ChDrive("Z"));
    ASSERT_TRUE(fs::ChDir(win("sub")));  // drive C's folder; current drive stays Z
    EXPECT_TRUE(fs::CurDir().startsWith("Z:\\"));
    ASSERT_TRUE(fs::ChDrive("C:"));
    EXPECT_EQ(fs::CurDir(), win("sub"));
    EXPECT_EQ(fs::fullPath("x.dat"), win("sub\\x.dat"));
    EXPECT_EQ(fs::fullPath("..\\y.dat"), win("y.dat"));
    EXPECT_EQ(fs::fullPath("\\z.dat"), "C:\\z.dat");
    EXPECT_EQ(fs::fullPath("C:w.dat"), win("sub\\w.dat"));
    EXPECT_FALSE(fs::ChDir(win("missing")));
    EXPECT_EQ(fs::CurDir(), win("sub"));
}

TEST_F(FsTest, FindsNamesInOtherCase)
{
    ASSERT_TRUE(fs::MkDir(win("SysData")));
    ASSERT_TRUE(fs::MkDir(win("SysData\\coord")));
    std::ofstream(host("SysData/coord/sorvin.dat")) << "1\r\n";
    EXPECT_TRUE(fs::FileExists(win("sysdata\\Coord\\Sorvin.DAT")));
    EXPECT_TRUE(fs::FolderExists(win("SYSDATA\\COORD")));
    EXPECT_EQ(fs::toHost(win("sysdata\\Coord\\Sorvin.DAT")), host("SysData/coord/sorvin.dat"));
    // A missing name keeps its spelling below the folded part.
    EXPECT_EQ(fs::toHost(win("sysdata\\New\\A.txt")), host("SysData/New/A.txt"));
}

TEST_F(FsTest, WritingNeverMakesACaseTwin)
{
    touch("Sorvin.DAT", "old");
    ASSERT_EQ(text::writeLines(win("sorvin.dat"), {"new"}), text::Status::Ok);
    touch("Meridex.RND", "old");
    touch("source.txt", "copied");
    ASSERT_TRUE(fs::CopyFile(win("source.txt"), win("MERIDEX.rnd")));
    ASSERT_TRUE(fs::MkDir(win("tmp")));
    EXPECT_TRUE(fs::MkDir(win("TMP")));
    EXPECT_EQ(entries(), (std::vector<std::string>{"Meridex.RND", "Sorvin.DAT", "source.txt", "tmp"}));
    EXPECT_EQ(text::readLines(win("SORVIN.DAT")).lines, QStringList{"new"});
    EXPECT_EQ(text::readLines(win("meridex.rnd")).lines, QStringList{"copied"});
}

TEST_F(FsTest, CopyOverwritesAndKeepsExecuteBit)
{
    touch("engine.exe", "#!/bin/sh\nexit 0\n");
    stdfs::permissions(host("engine.exe"), stdfs::perms::owner_all | stdfs::perms::group_read);
    touch("copy.exe", "older and longer content");
    QString error;
    ASSERT_TRUE(fs::CopyFile(win("engine.exe"), win("copy.exe"), &error)) << error.toStdString();
    std::ifstream in(host("copy.exe"));
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "#!/bin/sh\nexit 0\n");
    EXPECT_NE(stdfs::status(host("copy.exe")).permissions() & stdfs::perms::owner_exec, stdfs::perms::none);
    EXPECT_EQ(entries(), (std::vector<std::string>{"copy.exe", "engine.exe"}));  // no temporary left
}

// A program of the data root that is running is replaced whole: writing into
// it in place would fail ("Text file busy") or leave it half written.
TEST_F(FsTest, CopyReplacesAProgramThatIsRunning)
{
    stdfs::copy_file("/bin/sleep", host("running.exe"));
    stdfs::permissions(host("running.exe"), stdfs::perms::owner_all);
    touch("new.exe", "#!/bin/sh\nexit 0\n");
    stdfs::permissions(host("new.exe"), stdfs::perms::owner_all);
    const std::string program = host("running.exe").string();
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("600"), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);

    QString error;
    const bool copied = fs::CopyFile(win("new.exe"), win("running.exe"), &error);
    const bool stillRunning = ::kill(pid, 0) == 0;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);

    EXPECT_TRUE(copied) << error.toStdString();
    EXPECT_TRUE(stillRunning);
    std::ifstream in(host("running.exe"));
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "#!/bin/sh\nexit 0\n");
    EXPECT_NE(stdfs::status(host("running.exe")).permissions() & stdfs::perms::owner_exec, stdfs::perms::none);
    EXPECT_EQ(entries(), (std::vector<std::string>{"new.exe", "running.exe"}));
}

TEST_F(FsTest, CopyReportsAMissingSource)
{
    QString error;
    EXPECT_FALSE(fs::CopyFile(win("none.dat"), win("to.dat"), &error));
    EXPECT_TRUE(error.contains("none.dat"));
    EXPECT_FALSE(fs::FileExists(win("to.dat")));
}

// Writing onto a user's file keeps it the user's: one the user may not write
// is refused and stays as it was (also for root, who may write anything), a
// link is written through, the permission bits stay, and a new file gets the
// mode of a new file. Both writers (a copy and bytes) follow the same rules;
// the name is matched in any case.
TEST_F(FsTest, WritingOntoAUserFileKeepsItTheUsers)
{
    using perms = stdfs::perms;
    const perms r = perms::owner_read;
    const perms rrr = r | perms::group_read | perms::others_read;
    const perms rw = r | perms::owner_write;
    const perms rwrwr = rw | perms::group_read | perms::group_write | perms::others_read;
    auto put = [](const stdfs::path& file, perms mode) {
        std::ofstream(file, std::ios::binary) << "old";
        stdfs::permissions(file, mode);
    };
    auto file = [put](const char* name, perms mode) { return [=](const stdfs::path& dir) { put(dir / name, mode); }; };
    auto linkToShared = [put](perms mode) {
        return [=](const stdfs::path& dir) {
            stdfs::create_directory(dir / "shared");
            put(dir / "shared" / "legend.rng", mode);
            stdfs::create_symlink(stdfs::path("shared") / "legend.rng", dir / "mine.rng");
        };
    };
    struct Case {
        const char* what;
        std::function<void(const stdfs::path&)> make;  // in the case's folder
        const char* written;                           // the name written, in another case than on disk
        std::string file;                              // the file that holds the content afterwards
        bool refused;
        perms mode;
        std::vector<std::string> others = {};  // the other entries of the folder, which stay what they are
    };
    const Case cases[] = {
        {"a control file its owner may only read", file("control.vlt", r), "CONTROL.VLT", "control.vlt", true, r},
        {"a control file all may only read", file("control.vlt", rrr), "Control.vlt", "control.vlt", true, rrr},
        {"a link to a shared legend",
         linkToShared(rwrwr),
         "MINE.rng",
         "shared/legend.rng",
         false,
         rwrwr,
         {"mine.rng", "shared"}},
        {"a link to a read-only shared legend",
         linkToShared(r),
         "Mine.RNG",
         "shared/legend.rng",
         true,
         r,
         {"mine.rng", "shared"}},
        {"a file the group writes too", file("result.out", rwrwr), "RESULT.out", "result.out", false, rwrwr},
        {"a file of its owner alone", file("result.out", rw), "Result.OUT", "result.out", false, rw},
        {"a file with another hard link",
         [put](const stdfs::path& dir) {
             put(dir / "result.out", rw);
             stdfs::create_hard_link(dir / "result.out", dir / "other.out");
         },
         "RESULT.OUT",
         "result.out",
         false,
         rw,
         {"other.out"}},
        // 0666 less the umask set below.
        {"a new file", [](const stdfs::path&) {}, "new.out", "new.out", false, rw | perms::group_read},
    };
    touch("source.txt", "new");
    stdfs::permissions(host("source.txt"), perms::owner_all | perms::group_read | perms::others_read);
    const std::function<bool(const QString&, QString*)> writers[] = {
        [this](const QString& to, QString* error) { return fs::CopyOntoUserFile(win("source.txt"), to, error); },
        [](const QString& to, QString* error) { return fs::WriteOntoUserFile(to, "new", error); },
    };
    const mode_t umaskBefore = ::umask(027);
    int n = 0;
    for (const Case& c : cases) {
        for (const auto& write : writers) {
            SCOPED_TRACE(c.what);
            const std::string folder = "case" + std::to_string(++n);
            const stdfs::path dir = host(folder);
            stdfs::create_directory(dir);
            c.make(dir);
            // What the other entries are: a link stays a link, a hard link the same file.
            auto kinds = [&] {
                std::vector<std::pair<bool, bool>> k;
                for (const std::string& other : c.others)
                    k.emplace_back(stdfs::is_symlink(dir / other), stdfs::equivalent(dir / other, dir / c.file));
                return k;
            };
            const auto kindsBefore = kinds();
            const QString target = win(QString::fromStdString(folder) + "\\" + c.written);
            QString error;
            EXPECT_EQ(write(target, &error), !c.refused) << error.toStdString();
            if (c.refused) {
                EXPECT_EQ(error.toStdString(), ("ファイル：" + target + "は書き込みが禁止されています").toStdString());
            }
            std::ifstream in(dir / c.file);
            const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(content, c.refused ? "old" : "new");
            EXPECT_EQ(stdfs::status(dir / c.file).permissions(), c.mode);
            EXPECT_EQ(kinds(), kindsBefore);
            // The folder holds what it held: no temporary and no case twin.
            std::vector<std::string> names;
            for (const auto& e : stdfs::directory_iterator(dir)) names.push_back(e.path().filename().string());
            std::vector<std::string> expected = c.others;
            if (c.file.find('/') == std::string::npos) expected.push_back(c.file);
            std::sort(names.begin(), names.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(names, expected);
        }
    }
    ::umask(umaskBefore);
}

namespace {

std::string contentOf(const stdfs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A group other than the one a new file of this process gets, or nullopt
// when this user has none to give away.
std::optional<gid_t> anotherGroup()
{
    if (::geteuid() == 0) return ::getegid() + 4242;
    std::vector<gid_t> groups(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(static_cast<size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    for (gid_t g : groups)
        if (g != ::getegid()) return g;
    return std::nullopt;
}

// Lets writes beyond `bytes` fail as on a full disk, for the life of one test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        signalBefore_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        ::signal(SIGXFSZ, signalBefore_);
    }

private:
    rlimit before_{};
    sighandler_t signalBefore_{};
};

// Makes the next close() of a descriptor of `file` fail, for the life of one
// test; failed() tells whether it did.
class CloseFailsFor {
public:
    explicit CloseFailsFor(const stdfs::path& file)
    {
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0) return;
        armedDevice = st.st_dev;
        armedInode = st.st_ino;
        closeFailed = false;
        closeArmed = true;
    }
    ~CloseFailsFor() { closeArmed = false; }
    bool failed() const { return closeFailed; }
};

// A folder of its own under /tmp that every user may write in and reach,
// removed at the end. It is not sticky: any user may rename over or remove
// another's file in it.
class SharedFolder {
public:
    SharedFolder()
    {
        std::string name = "/tmp/velatra-shared-XXXXXX";
        if (!::mkdtemp(name.data())) return;
        path_ = name;
        ok_ = ::chmod(name.c_str(), 0777) == 0;
    }
    ~SharedFolder()
    {
        std::error_code ec;
        if (!path_.empty()) stdfs::remove_all(path_, ec);
    }
    bool ok() const { return ok_; }
    stdfs::path host(const std::string& name) const { return path_ / name; }
    QString win(const std::string& name) const { return fs::fromHost(host(name)); }  // "Z:\tmp\..."
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : stdfs::directory_iterator(path_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    stdfs::path path_;
    bool ok_ = false;
};

// What a write onto a user's file reported.
struct WriteReport {
    bool written = false;
    std::string error;  // UTF-8
};

// The ordinary user and group the writes of an ordinary user run as.
constexpr uid_t nobodyUser = 65534;
constexpr gid_t nobodyGroup = 65534;

// Runs `write` as an ordinary user and returns what it reported: in a child
// process that gives up root's rights for the user and group 65534 when this
// process is root, here otherwise. nullopt when the child could not become
// that user or did not report.
std::optional<WriteReport> asOrdinaryUser(const std::function<WriteReport()>& write)
{
    if (::geteuid() != 0) return write();
    int channel[2];
    if (::pipe(channel) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        // The child never returns into the test: it reports and ends.
        ::close(channel[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobodyGroup) != 0 || ::setuid(nobodyUser) != 0) ::_exit(2);
        try {
            const WriteReport report = write();
            const std::string message = (report.written ? "1" : "0") + report.error;
            const ssize_t sent = ::write(channel[1], message.data(), message.size());
            ::_exit(sent == static_cast<ssize_t>(message.size()) ? 0 : 3);
        } catch (...) {
            ::_exit(4);
        }
    }
    ::close(channel[1]);
    std::string got;
    std::array<char, 4096> buffer;
    for (;;) {
        const ssize_t n = ::read(channel[0], buffer.data(), buffer.size());
        if (n > 0) {
            got.append(buffer.data(), static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got.empty()) return std::nullopt;
    return WriteReport{got[0] == '1', got.substr(1)};
}

}  // namespace

// A user's file that is there gets the new content whole, none of the old
// bytes after it: a file of one name is replaced by a new file with its
// owner, group and mode, a hard-linked file is rewritten where it stands, so
// that its other name sees the new content.
TEST_F(FsTest, AnExistingUserFileGetsTheNewContentAndNothingElse)
{
    const struct {
        const char* what;
        bool hardLinked;
        std::string content;
    } cases[] = {
        {"one name, shorter content", false, "new"},
        {"one name, longer content", false, std::string(5000, 'n')},
        {"hard-linked, shorter content", true, "new"},
        {"hard-linked, longer content", true, std::string(5000, 'n')},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "file" + std::to_string(++n) + ".rng";
        touch(name, std::string(2000, 'o'));
        stdfs::permissions(host(name), stdfs::perms::owner_read | stdfs::perms::owner_write | stdfs::perms::group_read |
                                           stdfs::perms::group_write);
        if (c.hardLinked) stdfs::create_hard_link(host(name), host(name + ".link"));
        struct stat before {};
        ASSERT_EQ(::stat(host(name).c_str(), &before), 0);

        QString error;
        ASSERT_TRUE(
            fs::WriteOntoUserFile(win(QString::fromStdString(name)), QByteArray::fromStdString(c.content), &error))
            << error.toStdString();
        struct stat after {};
        ASSERT_EQ(::stat(host(name).c_str(), &after), 0);
        EXPECT_EQ(contentOf(host(name)), c.content);
        EXPECT_EQ(after.st_ino != before.st_ino, !c.hardLinked);
        if (c.hardLinked) {
            EXPECT_EQ(contentOf(host(name + ".link")), c.content);
        }
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
}

// A write that fails part-way, as on a full disk, leaves the user's file
// byte for byte as it was, on every road (rewritten in place or replaced),
// removes its temporary file and says so; a new file is not left behind.
TEST_F(FsTest, AWriteThatFailsPartWayLeavesTheUserFileAsItWas)
{
    const std::string oldContent = [] {
        std::string s;
        for (int i = 0; s.size() < 20000; ++i) s += "old line " + std::to_string(i) + "\r\n";
        return s.substr(0, 20000);
    }();
    const std::string newContent(40000, 'n');
    touch("source.rng", newContent);
    const struct {
        const char* what;
        std::function<void(const stdfs::path&)> make;
        bool existed;
    } cases[] = {
        {"a hard-linked file",
         [&](const stdfs::path& file) {
             std::ofstream(file, std::ios::binary) << oldContent;
             stdfs::create_hard_link(file, file.parent_path() / "other.rng");
         },
         true},
        {"a file of one name", [&](const stdfs::path& file) { std::ofstream(file, std::ios::binary) << oldContent; },
         true},
        {"no file yet", [](const stdfs::path&) {}, false},
    };
    const std::function<bool(const QString&, QString*)> writers[] = {
        [this](const QString& to, QString* error) { return fs::CopyOntoUserFile(win("source.rng"), to, error); },
        [&](const QString& to, QString* error) {
            return fs::WriteOntoUserFile(to, QByteArray::fromStdString(newContent), error);
        },
    };
    int n = 0;
    for (const auto& c : cases) {
        for (const auto& write : writers) {
            SCOPED_TRACE(c.what);
            const std::string folder = "case" + std::to_string(++n);
            stdfs::create_directory(host(folder));
            const stdfs::path file = host(folder) / "legend.rng";
            c.make(file);
            const auto entriesBefore = [&] {
                std::vector<std::string> names;
                for (const auto& e : stdfs::directory_iterator(host(folder)))
                    names.push_back(e.path().filename().string());
                std::sort(names.begin(), names.end());
                return names;
            };
            const std::vector<std::string> before = entriesBefore();
            QString error;
            bool written = true;
            {
                const FileSizeLimit fullDisk(24576);
                written = write(win(QString::fromStdString(folder) + "\\legend.rng"), &error);
            }
            EXPECT_FALSE(written);
            EXPECT_TRUE(error.contains(QStringLiteral("ファイルが大きすぎます"))) << error.toStdString();
            EXPECT_EQ(error.endsWith(fs::FileLeftText(fs::FileLeft::AsItWas)), c.existed) << error.toStdString();
            EXPECT_EQ(entriesBefore(), before);
            if (c.existed) {
                EXPECT_EQ(contentOf(file), oldContent);
            }
        }
    }
}

// The group of a user's file stays whether a new file replaces it (a new
// file gets the writer's group) or it is rewritten where it stands.
TEST_F(FsTest, AnExistingUserFileKeepsItsGroup)
{
    const std::optional<gid_t> group = anotherGroup();
    if (!group) GTEST_SKIP() << "no second group to give the file";
    for (const bool hardLinked : {false, true}) {
        SCOPED_TRACE(hardLinked ? "hard-linked" : "one name");
        const std::string name = hardLinked ? "linked.rng" : "single.rng";
        touch(name, std::string(2000, 'o'));
        ASSERT_EQ(::chown(host(name).c_str(), static_cast<uid_t>(-1), *group), 0);
        if (hardLinked) stdfs::create_hard_link(host(name), host(name + ".link"));

        QString error;
        ASSERT_TRUE(fs::WriteOntoUserFile(win(QString::fromStdString(name)), "new", &error)) << error.toStdString();
        struct stat after {};
        ASSERT_EQ(::stat(host(name).c_str(), &after), 0);
        EXPECT_EQ(contentOf(host(name)), "new");
        EXPECT_EQ(after.st_gid, *group);
    }
}

// A file rewritten in place that fails part-way gets back every old byte,
// however many reads it took to keep them; when even putting them back
// fails, the message says so and never that the file is unchanged.
TEST_F(FsTest, AFailedRewriteInPlacePutsBackEveryOldByteOrSaysItCouldNot)
{
    const auto numberedLines = [](size_t size) {
        std::string s;
        for (int i = 0; s.size() < size; ++i) s += "old line " + std::to_string(i) + "\r\n";
        return s.substr(0, size);
    };
    const struct {
        const char* what;
        size_t oldSize;
        rlim_t limit;  // the room the full disk leaves the file
        size_t newSize;
        bool restored;
    } cases[] = {
        {"old content of several read buffers", 200000, 300000, 400000, true},
        {"old content larger than the room left", 30000, 24576, 40000, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "legend" + std::to_string(++n) + ".rng";
        const std::string oldContent = numberedLines(c.oldSize);
        touch(name, oldContent);
        stdfs::create_hard_link(host(name), host(name + ".link"));

        QString error;
        bool written = true;
        {
            const FileSizeLimit fullDisk(c.limit);
            written = fs::WriteOntoUserFile(win(QString::fromStdString(name)),
                                            QByteArray(static_cast<qsizetype>(c.newSize), 'n'), &error);
        }
        EXPECT_FALSE(written);
        if (c.restored) {
            const std::string content = contentOf(host(name));
            EXPECT_EQ(content.size(), oldContent.size());
            EXPECT_TRUE(content == oldContent) << "the file is not its old content";
            EXPECT_TRUE(error.endsWith(QStringLiteral("\r\n元のファイルは変更されていません"))) << error.toStdString();
        } else {
            EXPECT_TRUE(error.endsWith(QStringLiteral("\r\n元のファイルを元に戻せませんでした")))
                << error.toStdString();
            EXPECT_FALSE(error.contains(QStringLiteral("変更されていません"))) << error.toStdString();
        }
    }
}

// A rewrite whose new content is written whole and synced but whose file
// then fails to close counts as failed, and says that the file holds the new
// content, not that it is as it was.
TEST_F(FsTest, ARewriteThatFailsOnlyToCloseSaysTheFileHoldsTheNewContent)
{
    touch("legend.rng", std::string(2000, 'o'));
    stdfs::create_hard_link(host("legend.rng"), host("other.rng"));
    const std::string newContent = "new legend\r\n";

    QString error;
    bool written = true;
    bool closeFailedOnce = false;
    {
        const CloseFailsFor failing(host("legend.rng"));
        written = fs::WriteOntoUserFile(win("legend.rng"), QByteArray::fromStdString(newContent), &error);
        closeFailedOnce = failing.failed();
    }
    ASSERT_TRUE(closeFailedOnce) << "the file's close() was not made to fail";
    EXPECT_FALSE(written);
    EXPECT_EQ(contentOf(host("legend.rng")), newContent);
    EXPECT_EQ(error.toStdString(), ("ファイル：" + win("legend.rng") +
                                    "に書き込めません（入出力エラーです）\r\n"
                                    "新しい内容は書き込まれましたが、ファイルを正しく閉じられませんでした")
                                       .toStdString());
}

// Another owner's file in a folder the user may write is written where it
// stands: a new file of the user's renamed over it would change its owner.
// It keeps its owner, its mode and its inode, and no temporary is left.
TEST_F(FsTest, AnotherOwnersFileIsRewrittenInPlaceAndStaysTheirs)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make another owner's file";
    const SharedFolder folder;
    ASSERT_TRUE(folder.ok());
    const stdfs::path file = folder.host("legend.rng");
    std::ofstream(file, std::ios::binary) << std::string(2000, 'o');
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const std::string newContent = "new legend\r\n";
    const QString target = folder.win("legend.rng");

    const std::optional<WriteReport> report = asOrdinaryUser([&] {
        QString error;
        const bool written = fs::WriteOntoUserFile(target, QByteArray::fromStdString(newContent), &error);
        return WriteReport{written, error.toStdString()};
    });
    ASSERT_TRUE(report) << "the child did not become an ordinary user and report";
    EXPECT_TRUE(report->written) << report->error;
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(contentOf(file), newContent);
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0666u);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"legend.rng"});
}

// A file its user may write but not read: rewritten in place, its old bytes
// could not be kept to put back, so there it is refused untouched and the
// message says it may not be read; replacing it whole reads nothing, so a
// file of one name in a folder the user may write gets the new content and
// keeps its mode.
TEST_F(FsTest, AFileThatMayNotBeReadIsRefusedOnlyWhereItWouldBeRewrittenInPlace)
{
    const SharedFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string oldContent = "old legend\r\n";
    const struct {
        const char* what;
        bool hardLinked;
    } cases[] = {
        {"hard-linked: rewritten in place", true},
        {"one name: replaced whole", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "legend" + std::to_string(++n) + ".rng";
        const stdfs::path file = folder.host(name);
        const QString target = folder.win(name);

        const std::optional<WriteReport> report = asOrdinaryUser([&]() -> WriteReport {
            // The user's own file, which the user may only write.
            std::ofstream(file, std::ios::binary) << oldContent;
            std::error_code ec;
            if (c.hardLinked) stdfs::create_hard_link(file, folder.host(name + ".link"), ec);
            if (ec || ::chmod(file.c_str(), 0200) != 0) return {false, "the file could not be made"};
            QString error;
            const bool written = fs::WriteOntoUserFile(target, "new", &error);
            return {written, error.toStdString()};
        });
        ASSERT_TRUE(report) << "the child did not become an ordinary user and report";
        if (c.hardLinked) {
            EXPECT_FALSE(report->written);
            EXPECT_EQ(report->error, ("ファイル：" + target +
                                      "に書き込めません（読み取りが禁止されています）\r\n"
                                      "元のファイルは変更されていません")
                                         .toStdString());
        } else {
            EXPECT_TRUE(report->written) << report->error;
        }
        EXPECT_EQ(stdfs::status(file).permissions(), stdfs::perms::owner_write);
        stdfs::permissions(file, stdfs::perms::owner_read, stdfs::perm_options::add);  // to read it back
        EXPECT_EQ(contentOf(file), c.hardLinked ? oldContent : "new");
    }
}

TEST_F(FsTest, DeleteByWildcardIsCaseInsensitiveAndSparesFolders)
{
    for (const char* f : {"tmp.vlt$1", "TMP.RNG$U2", "tmp.out$12", "keep.dat", "tmp.vlt"}) touch(f);
    ASSERT_TRUE(fs::MkDir(win("dir.abc$1")));
    EXPECT_EQ(fs::ListFiles(win("*.???$*")), (QStringList{"TMP.RNG$U2", "tmp.out$12", "tmp.vlt$1"}));
    EXPECT_EQ(fs::DeleteFiles(win("*.???$*")), 3);
    EXPECT_EQ(entries(), (std::vector<std::string>{"dir.abc$1", "keep.dat", "tmp.vlt"}));
    EXPECT_EQ(fs::DeleteFiles(win("KEEP.*")), 1);
    EXPECT_EQ(fs::DeleteFiles(win("*.*")), 1);
    EXPECT_EQ(entries(), (std::vector<std::string>{"dir.abc$1"}));
    EXPECT_EQ(fs::DeleteFiles(win("nothing\\*.*")), 0);
    // A working file and its folder written in another case than the pattern.
    ASSERT_TRUE(fs::MkDir(win("Work")));
    for (const char* f : {"Work/TMP.VLT$2", "Work/tmp.vlt$20", "Work/tmp.vlt"}) touch(f);
    EXPECT_EQ(fs::DeleteFiles(win("WORK\\tmp.vlt$2")), 1);
    EXPECT_FALSE(stdfs::exists(host("Work/TMP.VLT$2")));
    EXPECT_TRUE(stdfs::exists(host("Work/tmp.vlt$20")));
}

TEST(Wildcard, MatchesLikeTheCommandShell)
{
    const struct {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.???$*", "tmp.vlt$1", true},   {"*.???$*", "tmp.vlt", false},
        {"*.???$*", "a.b$1", false},      {"*.*", "noextension", true},
        {"?ctv.tmp", "1ctv.tmp", true},   {"??ctv.tmp", "1ctv.tmp", false},
        {"*.DAT", "geo.dat", true},       {"*", "", true},
        {"a*b*c", "aXbYc", true},         {"a*b*c", "aXbY", false},
        {"tmp.vlt$*", "TMP.VLT$2", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fs::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
    }
}

TEST_F(FsTest, ExistenceTestsNeverThrow)
{
    touch("file.dat");
    EXPECT_TRUE(fs::FileExists(win("file.dat")));
    EXPECT_FALSE(fs::FolderExists(win("file.dat")));
    EXPECT_FALSE(fs::FileExists(win("file.dat\\below")));
    EXPECT_FALSE(fs::FileExists(win()));
    EXPECT_FALSE(fs::FileExists("D:\\anything"));
    EXPECT_FALSE(fs::FolderExists("D:\\"));
    EXPECT_FALSE(fs::FileExists(""));
    EXPECT_FALSE(fs::MkDir("D:\\new"));
    EXPECT_TRUE(fs::toHost("D:\\x").empty());
}

TEST_F(FsTest, FoldersAreMadeAndRemovedOneLevelAtATime)
{
    EXPECT_FALSE(fs::MkDir(win("a\\b")));  // parent missing
    ASSERT_TRUE(fs::MkDir(win("a")));
    ASSERT_TRUE(fs::MkDir(win("a\\b")));
    touch("a/b/f.txt");
    EXPECT_FALSE(fs::RmDir(win("a\\b")));  // not empty
    ASSERT_TRUE(fs::DeleteFile(win("A\\B\\F.TXT")));
    EXPECT_TRUE(fs::RmDir(win("A\\B")));
    EXPECT_FALSE(fs::FolderExists(win("a\\b")));
}

TEST_F(FsTest, JapaneseNamesHoldingByte5CStayWhole)
{
    // 表 and ソ end in byte 0x5C in code page 932; paths are text, never bytes.
    ASSERT_TRUE(fs::MkDir(win("表")));
    ASSERT_EQ(text::writeLines(win("表\\ソ.txt"), {"表ソ"}), text::Status::Ok);
    EXPECT_TRUE(stdfs::exists(host("表/ソ.txt")));
    EXPECT_EQ(fs::fromHost(host("表/ソ.txt")), win("表\\ソ.txt"));
}
