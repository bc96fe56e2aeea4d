#include "platform/fs.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stdfs = std::filesystem;

namespace velatra::platform::fs {
namespace {

struct WinPath {
    QChar drive;             // upper-case letter
    QStringList components;  // no empty, "." or ".." entries
};

// Emulated current drive and current folder of each drive.
struct CurrentFolders {
    bool initialised = false;
    QChar drive;
    std::map<QChar, QStringList> folders;
};

std::mutex& currentMutex()
{
    static std::mutex mutex;
    return mutex;
}

CurrentFolders& currentState()
{
    static CurrentFolders state;
    return state;
}

QStringList split(const QString& text)
{
    QString s = text;
    s.replace('/', '\\');
    return s.split('\\', Qt::SkipEmptyParts);
}

void appendComponents(QStringList& into, const QStringList& parts)
{
    for (const QString& part : parts) {
        if (part == ".") continue;
        if (part == "..") {
            if (!into.isEmpty()) into.removeLast();
            continue;
        }
        into.append(part);
    }
}

std::string hostName(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

QString fromHostName(const std::string& name)
{
    return QFile::decodeName(QByteArray::fromStdString(name));
}

WinPath parseHost(const stdfs::path& hostPath);

// Lazily starts the current folder at the process's working folder.
void ensureCurrent(CurrentFolders& state)
{
    if (state.initialised) return;
    state.initialised = true;
    std::error_code ec;
    stdfs::path cwd = stdfs::current_path(ec);
    WinPath here = ec ? WinPath{QChar('C'), {}} : parseHost(cwd);
    state.drive = here.drive;
    state.folders[here.drive] = here.components;
}

bool hasDrive(const QString& s)
{
    return s.size() >= 2 && s[1] == ':' && s[0].isLetter() && s[0].unicode() < 128;
}

WinPath parse(const QString& winPath)
{
    std::lock_guard lock(currentMutex());
    CurrentFolders& state = currentState();
    ensureCurrent(state);
    WinPath result;
    QString rest = winPath;
    if (hasDrive(rest)) {
        result.drive = rest[0].toUpper();
        rest = rest.mid(2);
    } else {
        result.drive = state.drive;
    }
    const bool rooted = rest.startsWith('\\') || rest.startsWith('/');
    if (!rooted) result.components = state.folders[result.drive];
    appendComponents(result.components, split(rest));
    return result;
}

QString format(const WinPath& p)
{
    return QString(p.drive) + ":\\" + p.components.join('\\');
}

bool isUnder(const stdfs::path& path, const stdfs::path& root, stdfs::path* relative)
{
    auto rootIt = root.begin();
    auto pathIt = path.begin();
    for (; rootIt != root.end(); ++rootIt, ++pathIt) {
        if (rootIt->empty()) continue;  // trailing separator of the root
        if (pathIt == path.end() || *pathIt != *rootIt) return false;
    }
    stdfs::path rel;
    for (; pathIt != path.end(); ++pathIt) rel /= *pathIt;
    *relative = rel;
    return true;
}

WinPath parseHost(const stdfs::path& hostPath)
{
    std::error_code ec;
    stdfs::path absolute = hostPath.is_absolute() ? hostPath : stdfs::absolute(hostPath, ec);
    absolute = absolute.lexically_normal();
    stdfs::path cRoot = driveRoot('C').lexically_normal();
    stdfs::path relative;
    WinPath result;
    if (!cRoot.empty() && isUnder(absolute, cRoot, &relative)) {
        result.drive = 'C';
    } else {
        result.drive = 'Z';
        relative = absolute.relative_path();
    }
    for (const stdfs::path& part : relative) {
        const QString name = fromHostName(part.string());
        if (!name.isEmpty() && name != ".") result.components.append(name);
    }
    return result;
}

// Finds the entry of a folder whose name equals `name` without regard to
// case; the smallest such name when several differ only in case.
bool findFolded(const stdfs::path& folder, const QString& name, stdfs::path* found)
{
    std::error_code ec;
    stdfs::directory_iterator it(folder, ec);
    if (ec) return false;
    bool any = false;
    std::string best;
    for (; it != stdfs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string candidate = it->path().filename().string();
        if (name.compare(fromHostName(candidate), Qt::CaseInsensitive) == 0 && (!any || candidate < best)) {
            best = candidate;
            any = true;
        }
    }
    if (any) *found = folder / best;
    return any;
}

bool entryExists(const stdfs::path& p)
{
    std::error_code ec;
    return stdfs::exists(stdfs::symlink_status(p, ec));
}

stdfs::path resolve(const WinPath& p)
{
    stdfs::path current = driveRoot(p.drive);
    if (current.empty()) return {};
    bool searching = true;
    for (const QString& component : p.components) {
        stdfs::path exact = current / hostName(component);
        if (searching && !entryExists(exact)) {
            stdfs::path folded;
            if (findFolded(current, component, &folded)) {
                current = folded;
                continue;
            }
            searching = false;  // nothing below a missing folder can exist
        }
        current = exact;
    }
    return current;
}

void setError(QString* error, const QString& text)
{
    if (error) *error = text;
}

QString describe(const std::error_code& ec)
{
    return QStringLiteral("（") + FailureCauseText(ec) + QStringLiteral("）");
}

std::error_code lastError()
{
    return std::error_code(errno, std::generic_category());
}

// Failures of this layer's own, which no errno names.
enum class OwnError { readForbidden = 1 };

class OwnErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "velatra.fs"; }
    std::string message(int value) const override
    {
        return value == static_cast<int>(OwnError::readForbidden) ? "the file may not be read" : "unknown";
    }
};

const std::error_category& ownErrorCategory()
{
    static const OwnErrorCategory category;
    return category;
}

std::error_code ownError(OwnError e)
{
    return std::error_code(static_cast<int>(e), ownErrorCategory());
}

// Splits a pattern path into its folder and the wildcard of its last part.
bool splitPattern(const QString& winPattern, stdfs::path* folder, QString* wildcard)
{
    WinPath p = parse(winPattern);
    if (p.components.isEmpty()) return false;
    *wildcard = p.components.takeLast();
    *folder = resolve(p);
    return !folder->empty();
}

bool matchFrom(const QString& pattern, qsizetype pi, const QString& name, qsizetype ni)
{
    while (pi < pattern.size()) {
        const QChar pc = pattern[pi];
        if (pc == '*') {
            for (qsizetype k = ni; k <= name.size(); ++k) {
                if (matchFrom(pattern, pi + 1, name, k)) return true;
            }
            return false;
        }
        if (ni >= name.size()) return false;
        if (pc != '?' && pc != name[ni]) return false;
        ++pi;
        ++ni;
    }
    return ni == name.size();
}

template <typename Visit>
int forEachMatchingFile(const QString& winPattern, Visit visit)
{
    stdfs::path folder;
    QString wildcard;
    if (!splitPattern(winPattern, &folder, &wildcard)) return 0;
    std::error_code ec;
    stdfs::directory_iterator it(folder, ec);
    if (ec) return 0;
    std::vector<stdfs::path> matches;
    for (; it != stdfs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code sec;
        if (!stdfs::is_regular_file(it->path(), sec)) continue;
        if (WildcardMatch(wildcard, fromHostName(it->path().filename().string()))) matches.push_back(it->path());
    }
    std::sort(matches.begin(), matches.end());
    int count = 0;
    for (const stdfs::path& m : matches) {
        if (visit(m)) ++count;
    }
    return count;
}

// Follows a chain of symbolic links to the entry the last one names, which
// need not exist; the path itself when it is no link.
stdfs::path followLinks(stdfs::path p)
{
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!stdfs::is_symlink(stdfs::symlink_status(p, ec))) break;
        const stdfs::path target = stdfs::read_symlink(p, ec);
        if (ec) break;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return p;
}

// Writes the content of a file to an open descriptor; an error when it fails.
using Fill = std::function<std::error_code(int fd)>;

std::error_code writeBytes(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return lastError();
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return {};
}

std::error_code copyContent(const stdfs::path& from, int fd)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return lastError();
    std::error_code ec;
    std::array<char, 65536> buffer;
    while (!ec) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got == 0) break;
        if (got > 0) {
            ec = writeBytes(fd, buffer.data(), static_cast<size_t>(got));
        } else if (errno != EINTR) {
            ec = lastError();
        }
    }
    ::close(in);
    return ec;
}

// Fills a descriptor and closes it; the first error of the two.
std::error_code fillAndClose(int fd, const Fill& fill)
{
    std::error_code ec = fill(fd);
    if (::close(fd) != 0 && !ec) ec = lastError();
    return ec;
}

// Reads what is left of an open file.
std::error_code readRest(int fd, std::string* into)
{
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got == 0) return {};
        if (got > 0) {
            into->append(buffer.data(), static_cast<size_t>(got));
        } else if (errno != EINTR) {
            return lastError();
        }
    }
}

// Puts bytes back as the whole content of an open file.
bool restoreContent(int fd, const std::string& bytes)
{
    return ::lseek(fd, 0, SEEK_SET) == 0 && !writeBytes(fd, bytes.data(), bytes.size()) &&
           ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

// Rewrites an existing file where it stands, keeping its old bytes in
// memory: the new content goes over them from the start and only then is the
// file cut to its new length, so the room of the old content stays the
// file's throughout. A write that fails part-way (a full disk) puts the old
// bytes back into that room, and the file is as it was. *left tells what a
// failure left: the file as it was, not put back (even that failed), or the
// new content whole when only closing the file failed.
std::error_code writeInPlace(const stdfs::path& file, const Fill& fill, FileLeft* left)
{
    *left = FileLeft::AsItWas;
    // Without its old bytes the file could not be put back: one the user may
    // write but not read is refused before it is touched.
    if (::faccessat(AT_FDCWD, file.c_str(), R_OK, AT_EACCESS) != 0)
        return errno == EACCES ? ownError(OwnError::readForbidden) : lastError();
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return lastError();
    std::string old;
    std::error_code ec = readRest(fd, &old);
    if (!ec && ::lseek(fd, 0, SEEK_SET) != 0) ec = lastError();
    if (ec) {
        ::close(fd);
        return ec;
    }
    ec = fill(fd);
    if (!ec) {
        const off_t end = ::lseek(fd, 0, SEEK_CUR);
        if (end < 0 || ::ftruncate(fd, end) != 0 || ::fsync(fd) != 0) ec = lastError();
    }
    if (ec && !restoreContent(fd, old)) *left = FileLeft::NotRestored;
    if (::close(fd) != 0 && !ec) {
        // The new content is written whole and synced; only the close failed.
        ec = lastError();
        *left = FileLeft::NewContent;
    }
    return ec;
}

// Creates a file that is not there, with the mode of a new file.
std::error_code writeNew(const stdfs::path& file, const Fill& fill)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return lastError();
    const std::error_code ec = fillAndClose(fd, fill);
    if (ec) ::unlink(file.c_str());
    return ec;
}

// Writes a temporary file beside an existing file with its owner and mode
// and renames it over the file. *inPlace is set (and nothing changed) when
// the file must be rewritten where it stands instead.
std::error_code replaceWhole(const stdfs::path& file, const struct stat& old, const Fill& fill, bool* inPlace)
{
    *inPlace = false;
    std::string tmpl = (file.parent_path() / ".velatra-write-XXXXXX").string();
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        // A folder the user may not write; any other failure (a full disk)
        // would fail the rewrite as well, after the file was cut short.
        *inPlace = errno == EACCES || errno == EPERM;
        return *inPlace ? std::error_code() : lastError();
    }
    struct stat made {};
    const bool sameOwner = ::fstat(fd, &made) == 0 && made.st_uid == old.st_uid && made.st_gid == old.st_gid;
    const bool ownerKept = sameOwner || ::fchown(fd, old.st_uid, old.st_gid) == 0;
    if (!ownerKept || ::fchmod(fd, old.st_mode & 07777) != 0) {
        ::close(fd);
        ::unlink(tmpl.c_str());
        *inPlace = true;
        return {};
    }
    std::error_code ec = fill(fd);
    if (!ec && ::fsync(fd) != 0) ec = lastError();
    if (::close(fd) != 0 && !ec) ec = lastError();
    if (!ec && ::rename(tmpl.c_str(), file.c_str()) != 0) ec = lastError();
    if (ec) ::unlink(tmpl.c_str());
    return ec;
}

// The core of CopyOntoUserFile and WriteOntoUserFile; `failure` begins the
// message of a failed write.
bool writeOntoUserFile(const QString& toWinPath, const Fill& fill, const QString& failure, QString* error)
{
    const stdfs::path to = toHost(toWinPath);
    std::error_code ec;
    if (to.empty() || stdfs::is_directory(to, ec)) {
        setError(error, WriteFailureText(toWinPath));
        return false;
    }
    const stdfs::path file = followLinks(to);
    FileLeft left = FileLeft::AsItWas;
    struct stat old {};
    const bool existed = ::stat(file.c_str(), &old) == 0;
    if (!existed) {
        ec = errno == ENOENT ? writeNew(file, fill) : lastError();
    } else if (!S_ISREG(old.st_mode)) {
        setError(error, WriteFailureText(toWinPath));
        return false;
    } else if ((old.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
        // No write permission; a file without any write bit counts so for
        // root too, whom the permission test lets write anything.
        setError(error, WriteProtectedText(toWinPath));
        return false;
    } else {
        // Other names of a hard-linked file would keep the old content.
        bool inPlace = old.st_nlink > 1;
        if (!inPlace) ec = replaceWhole(file, old, fill, &inPlace);
        if (inPlace) ec = writeInPlace(file, fill, &left);
    }
    if (ec) {
        // A failed write onto a file that was there says what became of it.
        const QString what = existed ? QStringLiteral("\r\n") + FileLeftText(left) : QString();
        setError(error, failure + describe(ec) + what);
    }
    return !ec;
}

}  // namespace

stdfs::path driveRoot(QChar drive)
{
    const QChar letter = drive.toUpper();
    if (letter == 'Z') return "/";
    if (letter != 'C') return {};
    stdfs::path root;
    const char* configured = std::getenv("VELATRA_DRIVE_C");
    if (configured && *configured) {
        root = configured;
    } else {
        const char* home = std::getenv("HOME");
        root = stdfs::path(home && *home ? home : "/tmp") / ".velatra" / "drive_c";
    }
    std::error_code ec;
    if (!stdfs::is_directory(root, ec)) stdfs::create_directories(root, ec);
    return root;
}

QString fullPath(const QString& winPath)
{
    return format(parse(winPath));
}

stdfs::path toHost(const QString& winPath)
{
    return resolve(parse(winPath));
}

QString fromHost(const stdfs::path& hostPath)
{
    return format(parseHost(hostPath));
}

bool ChDrive(const QString& drive)
{
    if (drive.isEmpty() || !drive[0].isLetter() || drive[0].unicode() >= 128) return false;
    const QChar letter = drive[0].toUpper();
    if (driveRoot(letter).empty()) return false;
    std::lock_guard lock(currentMutex());
    CurrentFolders& state = currentState();
    ensureCurrent(state);
    state.drive = letter;
    return true;
}

bool ChDir(const QString& folder)
{
    WinPath p = parse(folder);
    std::error_code ec;
    if (!stdfs::is_directory(resolve(p), ec)) return false;
    std::lock_guard lock(currentMutex());
    currentState().folders[p.drive] = p.components;
    return true;
}

QString CurDir()
{
    std::lock_guard lock(currentMutex());
    CurrentFolders& state = currentState();
    ensureCurrent(state);
    return format(WinPath{state.drive, state.folders[state.drive]});
}

bool FileExists(const QString& winPath)
{
    const stdfs::path host = toHost(winPath);
    std::error_code ec;
    return !host.empty() && stdfs::is_regular_file(host, ec);
}

bool FolderExists(const QString& winPath)
{
    const stdfs::path host = toHost(winPath);
    std::error_code ec;
    return !host.empty() && stdfs::is_directory(host, ec);
}

bool MkDir(const QString& winPath, QString* error)
{
    const stdfs::path host = toHost(winPath);
    if (host.empty()) {
        setError(error, "フォルダ：" + winPath + "を作成できません（ドライブがありません）");
        return false;
    }
    std::error_code ec;
    if (stdfs::is_directory(host, ec)) return true;
    if (::mkdir(host.c_str(), 0777) != 0) {
        setError(error, "フォルダ：" + winPath + "を作成できません" + describe(lastError()));
        return false;
    }
    return true;
}

bool RmDir(const QString& winPath, QString* error)
{
    const stdfs::path host = toHost(winPath);
    std::error_code ec;
    if (host.empty() || !stdfs::is_directory(host, ec)) {
        setError(error, "フォルダ：" + winPath + "がありません");
        return false;
    }
    if (::rmdir(host.c_str()) != 0) {
        setError(error, "フォルダ：" + winPath + "を削除できません" + describe(lastError()));
        return false;
    }
    return true;
}

bool CopyFile(const QString& fromWinPath, const QString& toWinPath, QString* error)
{
    const stdfs::path from = toHost(fromWinPath);
    const stdfs::path to = toHost(toWinPath);
    std::error_code ec;
    if (from.empty() || !stdfs::is_regular_file(from, ec)) {
        setError(error, MissingFileText(fromWinPath));
        return false;
    }
    if (to.empty() || stdfs::is_directory(to, ec)) {
        setError(error, WriteFailureText(toWinPath));
        return false;
    }
    if (stdfs::exists(to, ec) && stdfs::equivalent(from, to, ec)) return true;
    // Copy beside the target, then rename over it: the target is replaced
    // whole (also a program that is running) or not at all.
    std::string tmpl = (to.parent_path() / ".velatra-copy-XXXXXX").string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        setError(error, WriteFailureText(toWinPath) + describe(lastError()));
        return false;
    }
    ::close(fd);
    const stdfs::path temp = tmpl;
    bool ok = stdfs::copy_file(from, temp, stdfs::copy_options::overwrite_existing, ec);
    if (ok) {
        stdfs::permissions(temp, stdfs::status(from, ec).permissions(), stdfs::perm_options::replace, ec);
        ec.clear();
        stdfs::rename(temp, to, ec);
        ok = !ec;
    }
    if (!ok) {
        std::error_code ignored;
        stdfs::remove(temp, ignored);
        setError(error, "ファイル：" + fromWinPath + "を" + toWinPath + "にコピーできません" + describe(ec));
    }
    return ok;
}

bool CopyOntoUserFile(const QString& fromWinPath, const QString& toWinPath, QString* error)
{
    const stdfs::path from = toHost(fromWinPath);
    std::error_code ec;
    if (from.empty() || !stdfs::is_regular_file(from, ec)) {
        setError(error, MissingFileText(fromWinPath));
        return false;
    }
    const stdfs::path to = toHost(toWinPath);
    if (!to.empty() && stdfs::exists(to, ec) && stdfs::equivalent(from, to, ec)) return true;
    return writeOntoUserFile(
        toWinPath, [&from](int fd) { return copyContent(from, fd); },
        "ファイル：" + fromWinPath + "を" + toWinPath + "にコピーできません", error);
}

bool WriteOntoUserFile(const QString& toWinPath, const QByteArray& bytes, QString* error)
{
    return writeOntoUserFile(
        toWinPath, [&bytes](int fd) { return writeBytes(fd, bytes.constData(), static_cast<size_t>(bytes.size())); },
        WriteFailureText(toWinPath), error);
}

bool DeleteFile(const QString& winPath, QString* error)
{
    const stdfs::path host = toHost(winPath);
    std::error_code ec;
    if (host.empty() || stdfs::is_directory(host, ec) || !entryExists(host)) {
        setError(error, MissingFileText(winPath));
        return false;
    }
    if (!stdfs::remove(host, ec)) {
        setError(error, "ファイル：" + winPath + "を削除できません" + describe(ec));
        return false;
    }
    return true;
}

int DeleteFiles(const QString& winPattern)
{
    return forEachMatchingFile(winPattern, [](const stdfs::path& p) {
        std::error_code ec;
        return stdfs::remove(p, ec);
    });
}

QStringList ListFiles(const QString& winPattern)
{
    QStringList names;
    forEachMatchingFile(winPattern, [&names](const stdfs::path& p) {
        names.append(fromHostName(p.filename().string()));
        return true;
    });
    return names;
}

bool WildcardMatch(const QString& pattern, const QString& name)
{
    const QString p = pattern == "*.*" ? QString("*") : pattern.toCaseFolded();
    return matchFrom(p, 0, name.toCaseFolded(), 0);
}

QString MissingFileText(const QString& winPath)
{
    return "ファイル：" + winPath + "がありません";
}

QString WriteFailureText(const QString& winPath)
{
    return "ファイル：" + winPath + "に書き込めません";
}

QString WriteProtectedText(const QString& winPath)
{
    return "ファイル：" + winPath + "は書き込みが禁止されています";
}

QString FileLeftText(FileLeft left)
{
    switch (left) {
    case FileLeft::AsItWas: return QStringLiteral("元のファイルは変更されていません");
    case FileLeft::NotRestored: return QStringLiteral("元のファイルを元に戻せませんでした");
    case FileLeft::NewContent:
        return QStringLiteral("新しい内容は書き込まれましたが、ファイルを正しく閉じられませんでした");
    }
    return {};
}

QString FailureCauseText(const std::error_code& ec)
{
    if (ec == ownError(OwnError::readForbidden)) return QStringLiteral("読み取りが禁止されています");
    static const std::map<std::errc, const char*> causes = {
        {std::errc::permission_denied, "アクセスが拒否されました"},
        {std::errc::operation_not_permitted, "操作が許可されていません"},
        {std::errc::no_such_file_or_directory, "ファイルまたはフォルダがありません"},
        {std::errc::no_space_on_device, "ディスクの空き領域が足りません"},
        {std::errc::file_too_large, "ファイルが大きすぎます"},
        {std::errc::read_only_file_system, "読み取り専用の場所です"},
        {std::errc::file_exists, "同じ名前のものがあります"},
        {std::errc::directory_not_empty, "フォルダが空ではありません"},
        {std::errc::not_a_directory, "フォルダではありません"},
        {std::errc::is_a_directory, "フォルダです"},
        {std::errc::filename_too_long, "名前が長すぎます"},
        {std::errc::device_or_resource_busy, "使用中です"},
        {std::errc::text_file_busy, "使用中です"},
        {std::errc::too_many_files_open, "開いているファイルが多すぎます"},
        {std::errc::io_error, "入出力エラーです"},
    };
    for (const auto& [code, text] : causes)
        if (ec == code) return QString::fromUtf8(text);
    return QStringLiteral("エラー番号 ") + QString::number(ec.value());
}

}  // namespace velatra::platform::fs
