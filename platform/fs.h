// Paths and files: the one piece of the application that touches the disk.
// It lists, copies, deletes and creates files and folders, keeps a current
// drive and folder (ChDrive, ChDir) and tests whether files exist, so that
// the rest of the application can work with its own path strings alone.
//
// The application keeps every path as a Windows path string, exactly as it
// builds and splits them ("C:\Velatra\tmp\01ctv.tmp", "tmp\x.dat",
// "..\x.dat"). Only this layer touches the disk and maps such a path to a
// host path:
//   C:  the folder $VELATRA_DRIVE_C, by default ~/.velatra/drive_c
//       (created on first use, as a C: drive always exists);
//   Z:  the host root "/"  ("/home/a/x.dat" <-> "Z:\home\a\x.dat");
//   any other drive letter is not mapped: nothing exists there.
// "\" separates ("/" is accepted too); a path without a drive, or "C:x"
// without a root, is taken against the emulated current drive and folder
// (ChDrive/ChDir), which start as the process's working folder.
// Each component is matched exactly first and, when that name is missing,
// without regard to letter case, so "Sorvin.DAT" finds "sorvin.dat"; a file
// written where a name differing only in case exists overwrites that file
// and never makes a twin.
//
// Nothing here throws. Functions that can fail return false (or 0) and, when
// asked, an error text that names the path.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <system_error>

namespace velatra::platform::fs {

// Host folder of a drive letter; empty for an unmapped drive.
std::filesystem::path driveRoot(QChar drive);

// The full Windows form of a path: drive, "\" and the components, with
// "." and ".." resolved and relative parts taken against the current folder.
// "C:\a\.\b\..\c.dat" -> "C:\a\c.dat"; a root gives "C:\".
QString fullPath(const QString& winPath);

// The host path a Windows path names, existing components matched without
// regard to case. Empty when the drive is not mapped.
std::filesystem::path toHost(const QString& winPath);

// The Windows path of a host path: "C:\..." under drive C:'s folder,
// otherwise "Z:\...". A relative host path is taken against the process's
// working folder.
QString fromHost(const std::filesystem::path& hostPath);

// Emulated current drive and folder (one current folder per drive).
bool ChDrive(const QString& drive);  // "C", "c:", "C:\x" all mean drive C
bool ChDir(const QString& folder);   // does not change the current drive
QString CurDir();                    // e.g. "C:\Velatra"

// Existence tests; false for anything unreadable or unmapped.
bool FileExists(const QString& winPath);    // a file (or a link to one)
bool FolderExists(const QString& winPath);  // a folder

// Creates one folder; true when it exists afterwards (also when it was
// there before under another case). Its parent must exist.
bool MkDir(const QString& winPath, QString* error = nullptr);

// Removes an empty folder.
bool RmDir(const QString& winPath, QString* error = nullptr);

// Copies a file over the target (replacing it whatever its case), keeping
// the source's permissions, so a copied program stays executable.
bool CopyFile(const QString& fromWinPath, const QString& toWinPath, QString* error = nullptr);

// Writes a file over the target in a user's folder and keeps the target the
// user's, for writing where the user asked (a control, legend or result
// file), where CopyFile is for the program's own copies:
// - a target that exists but that the user may not write (no write
//   permission, or no write bit at all, which counts for root too) is
//   refused with WriteProtectedText and stays as it was;
// - a symbolic link is written through: the file it names gets the content
//   and the link stays a link;
// - an existing file keeps its permission bits (and its owner where it can);
//   a new file gets the mode a new file gets (0666 less the umask);
// - the content goes to a temporary file beside the file written and is
//   renamed over it, so a failure leaves the old file whole and the
//   temporary removed. Only where that cannot be done (a folder the user may
//   not write, an owner that cannot be kept, a file with other hard links) is
//   the file rewritten in place, its old bytes kept and put back when the
//   write fails part-way (a full disk). A file the user may write but not
//   read cannot have its old bytes kept, so on that road it is refused,
//   untouched, the cause saying it may not be read;
// - a failed write says so in `error`, and for a file that was there adds
//   the FileLeftText of what it left: as a rule the file byte for byte as it
//   was; the old content not put back when even that failed; or, when only
//   closing the rewritten file failed, the new content whole. The write
//   counts as failed in each case.
// The target's name is matched without regard to case as everywhere here.
bool CopyOntoUserFile(const QString& fromWinPath, const QString& toWinPath, QString* error = nullptr);
// Writes `bytes` as the whole content of the target, by the same rules.
bool WriteOntoUserFile(const QString& toWinPath, const QByteArray& bytes, QString* error = nullptr);

// Deletes one file.
bool DeleteFile(const QString& winPath, QString* error = nullptr);

// Deletes every file of a folder whose name matches the wildcard pattern of
// the last component ("C:\Velatra\*.???$*": "*" any run, "?" one character,
// "*.*" everything), without regard to case; folders are never deleted.
// Returns the number of files deleted.
int DeleteFiles(const QString& winPattern);

// Names (without folder) of the files that match a wildcard pattern as
// DeleteFiles matches them, sorted.
QStringList ListFiles(const QString& winPattern);

// Whether a file name matches a wildcard pattern as above.
bool WildcardMatch(const QString& pattern, const QString& name);

// The message texts of this layer's failures are Japanese, as the user reads
// them. A missing file: "ファイル：" + path + "がありません".
QString MissingFileText(const QString& winPath);
// A file that could not be written: "ファイル：" + path + "に書き込めません".
QString WriteFailureText(const QString& winPath);
// A file the user may not write: "ファイル：" + path + "は書き込みが禁止されています".
QString WriteProtectedText(const QString& winPath);
// What a failed write onto a user's file left of it.
enum class FileLeft {
    AsItWas,      // byte for byte the old content
    NotRestored,  // the old content could not be put back
    NewContent,   // the new content whole, but the file was not closed cleanly
};
// In words: "元のファイルは変更されていません", "元のファイルを元に戻せませんでした",
// "新しい内容は書き込まれましたが、ファイルを正しく閉じられませんでした".
QString FileLeftText(FileLeft left);
// The cause of a failed operation in words, e.g. "アクセスが拒否されました", or
// "読み取りが禁止されています" for a file refused because it may not be read.
QString FailureCauseText(const std::error_code& ec);

}  // namespace velatra::platform::fs
