// Text files: reading and writing the application's text files as lines or
// as a whole, and the length of a text in the bytes of its file form.
//
// Every text file of the system is code page 932 (Shift_JIS with the NEC and
// IBM extensions) with CR LF line ends. This service converts with glibc's
// iconv "CP932" only (0x5C stays a backslash, "①髙～" round-trip). Reading
// accepts CR LF and bare LF; writing always ends every line with CR LF.
// Paths are Windows paths (platform/fs.h).
//
// A file that is not valid CP932 is not turned into mojibake: the read
// reports Status::Undecodable with a message naming the file and the byte
// offset, and the caller shows it. Text that has no CP932 form is not
// written (Status::Unencodable), so the old file stays as it was.
//
//   auto r = velatra::platform::text::readLines("C:\\Velatra\\vlt.ini");
//   if (!r.ok()) { showError(r.error); return; }
//   for (const QString& line : r.lines) ...
//   velatra::platform::text::writeLines("C:\\Velatra\\tmp.vlt$1", {"CalcData<1,...>"});
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace velatra::platform::text {

enum class Status {
    Ok,
    Missing,      // no such file (or the drive is not mapped)
    Undecodable,  // the bytes are not CP932
    Unencodable,  // the text holds a character CP932 does not have
    IoError,      // the file could not be opened, read or written
};

struct LinesResult {
    Status status = Status::Ok;
    QStringList lines;  // without line ends; a final line end adds no empty line
    QString error;      // for a message box; names the file
    bool ok() const { return status == Status::Ok; }
};

struct BytesResult {
    Status status = Status::Ok;
    QByteArray bytes;  // the file as it stands, undecoded
    QString error;     // for a message box; names the file
    bool ok() const { return status == Status::Ok; }
};

struct TextResult {
    Status status = Status::Ok;
    QString text;   // the whole file, line ends kept as they are in the file
    QString error;  // for a message box; names the file
    bool ok() const { return status == Status::Ok; }
};

// CP932 bytes to text; nullopt when the bytes are not CP932, with the
// offset of the first bad byte in *badOffset.
std::optional<QString> decode(const QByteArray& bytes, qsizetype* badOffset = nullptr);

// Text to CP932 bytes; nullopt when a character has no CP932 form.
std::optional<QByteArray> encode(const QString& text);

// Text to CP932 bytes with "?" for every character that has none, for
// byte-wise comparison and measuring, where a text must always have a form.
QByteArray encodeLossy(const QString& text);

// Length of the text in CP932 bytes ("abc" 3, "計算" 4, half-width kana 1,
// a character without a CP932 form counts 1 as its "?").
int ansiLength(const QString& text);

// Splits decoded text at CR LF or bare LF.
QStringList splitLines(const QString& text);

LinesResult readLines(const QString& winPath);
// The bytes of a file, for telling whether it still holds what it held.
BytesResult readBytes(const QString& winPath);
TextResult readAll(const QString& winPath);

// Writes (replaces) the file: every line followed by CR LF.
Status writeLines(const QString& winPath, const QStringList& lines, QString* error = nullptr);
// Writes lines as writeLines does onto a file in a user's folder, keeping it
// the user's as fs::CopyOntoUserFile does (a file the user may not write is
// refused, a link is written through, permissions stay).
Status writeLinesOntoUserFile(const QString& winPath, const QStringList& lines, QString* error = nullptr);
// Appends lines, each followed by CR LF; creates the file when missing.
Status appendLines(const QString& winPath, const QStringList& lines, QString* error = nullptr);
// Writes (replaces) the file with the text exactly as given (no line ends added).
Status writeAll(const QString& winPath, const QString& text, QString* error = nullptr);

}  // namespace velatra::platform::text
