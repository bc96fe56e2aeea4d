/*
 * Reads and writes the application's text files as code page 932 bytes, converting through two
 * per-thread iconv converters, one for each direction. Decoding copies bytes below 0x80 straight
 * into the text and sends only the runs of higher bytes through iconv. Encoding converts the whole
 * UTF-8 form of the text at once. Reads run readFileBytes, then decodeFile, then splitLines;
 * writes run joinCrLf, then encodeForFile, then writeBytes or fs::WriteOntoUserFile, so text that
 * cannot be encoded never opens the file. Each failure comes back as a Status, with a message in
 * the error string.
 */
#include "platform/text.h"

#include "platform/fs.h"

#include <cerrno>
#include <fstream>
#include <iterator>

#include <iconv.h>

namespace velatra::platform::text {
namespace {

// One converter per direction and thread, reset before each use.
class Converter {
public:
    // iconv_open reports failure as (iconv_t)-1, which valid() tests and the destructor skips.
    Converter(const char* to, const char* from)
        : cd_(iconv_open(to, from))
    {
    }
    ~Converter()
    {
        if (valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as far as possible; returns false at the first input that
    // cannot be converted, leaving *consumed at its offset.
    bool convert(const char* in, size_t size, QByteArray& out, size_t* consumed)
    {
        // Resets the conversion state, so a conversion that stopped part-way leaves nothing behind
        // for the next call.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in);
        size_t inLeft = size;
        // A half-width kana byte grows to 3 UTF-8 bytes, so three times the input plus 16 usually
        // fits (2 bytes in, 22 out); the E2BIG branch doubles the buffer when it does not.
        out.resize(static_cast<qsizetype>(size * 3 + 16));
        char* outPtr = out.data();
        size_t outLeft = static_cast<size_t>(out.size());
        bool ok = true;
        while (inLeft > 0) {
            // A successful call has used all of the input, so inLeft is 0 and the loop ends.
            if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) continue;
            if (errno == E2BIG) {
                // Kept as an offset because resize may move the buffer, which would leave outPtr
                // pointing into the old one.
                const qsizetype used = outPtr - out.data();
                out.resize(out.size() * 2);
                outPtr = out.data() + used;
                outLeft = static_cast<size_t>(out.size() - used);
                continue;
            }
            ok = false;  // EILSEQ or EINVAL (a sequence cut short at the end)
            break;
        }
        // Trims the buffer to the bytes actually written; *consumed is where the input stopped,
        // which is all of it on success.
        out.resize(outPtr - out.data());
        *consumed = size - inLeft;
        return ok;
    }

private:
    iconv_t cd_;
};

Converter& fromCp932()
{
    // Each thread gets its own converter, and that converter lives until the thread ends.
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

Converter& toCp932()
{
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

// Byte length of the UTF-8 sequence that starts with `lead`.
size_t utf8Length(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    // A continuation or invalid lead byte counts as 1, so a caller skipping by this length still
    // moves forward; 0xE8 & 0xF0 is 0xE0, giving 3.
    return 1;
}

bool readFileBytes(const QString& winPath, QByteArray* bytes, Status* status, QString* error)
{
    const auto host = fs::toHost(winPath);
    // An empty host path means the Windows path has no host form, which is reported as Missing
    // like an absent file.
    if (host.empty() || !fs::FileExists(winPath)) {
        *status = Status::Missing;
        *error = fs::MissingFileText(winPath);
        return false;
    }
    std::ifstream in(host, std::ios::binary);
    if (!in) {
        *status = Status::IoError;
        *error = "ファイル：" + winPath + "を開けません";
        return false;
    }
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only badbit marks a read error; reaching the end of the file is not one.
    if (in.bad()) {
        *status = Status::IoError;
        *error = "ファイル：" + winPath + "を読み込めません";
        return false;
    }
    *bytes = QByteArray::fromStdString(data);
    return true;
}

bool decodeFile(const QString& winPath, QString* text, Status* status, QString* error)
{
    QByteArray bytes;
    if (!readFileBytes(winPath, &bytes, status, error)) return false;
    qsizetype bad = 0;
    std::optional<QString> decoded = decode(bytes, &bad);
    if (!decoded) {
        *status = Status::Undecodable;
        *error = "ファイル：" + winPath + "の文字コードが正しくありません（" + QString::number(bad + 1) + "バイト目）";
        return false;
    }
    *text = *decoded;
    return true;
}

Status writeBytes(const QString& winPath, const QByteArray& bytes, bool append, QString* error)
{
    const auto host = fs::toHost(winPath);
    if (host.empty()) {
        if (error) *error = fs::WriteFailureText(winPath);
        return Status::IoError;
    }
    // trunc replaces the file; app appends, creating the file when missing.
    std::ofstream out(host, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (out) out.write(bytes.constData(), bytes.size());
    // close() flushes, so a failing flush is caught by the check below.
    if (out) out.close();
    if (!out) {
        if (error) *error = fs::WriteFailureText(winPath);
        return Status::IoError;
    }
    return Status::Ok;
}

// The CP932 form of a text to be written, or Unencodable with its message.
std::optional<QByteArray> encodeForFile(const QString& winPath, const QString& text, QString* error)
{
    std::optional<QByteArray> bytes = encode(text);
    if (!bytes && error) *error = "ファイル：" + winPath + "に書き込めない文字があります";
    return bytes;
}

Status writeText(const QString& winPath, const QString& text, bool append, QString* error)
{
    const std::optional<QByteArray> bytes = encodeForFile(winPath, text, error);
    // On Unencodable the file is never opened, so its old contents stay.
    return bytes ? writeBytes(winPath, *bytes, append, error) : Status::Unencodable;
}

QString joinCrLf(const QStringList& lines)
{
    QString text;
    // Every line, including the last, gets CR LF: {"a","b"} gives "a\r\nb\r\n"; an empty list
    // gives empty text.
    for (const QString& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace

std::optional<QString> decode(const QByteArray& bytes, qsizetype* badOffset)
{
    // Bytes below 0x80 are ASCII in code page 932 and are taken as they are;
    // only the runs of double-byte and kana characters go through iconv.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    QString result;
    result.reserve(size);
    qsizetype pos = 0;
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && data[end] < 0x80) ++end;
        if (end > pos) {
            result += QLatin1StringView(bytes.constData() + pos, end - pos);
            pos = end;
            continue;
        }
        // A lead byte takes its trail byte with it even when the trail is below 0x80, so 0x82 0x40
        // is not split into a high byte and an ASCII "@". For 0x82 0xA0 0x41 the run ends at 2. A
        // lead byte that is last in the input takes only itself, and iconv then rejects it as cut
        // short.
        while (end < size && data[end] >= 0x80) {
            const bool lead = (data[end] >= 0x81 && data[end] <= 0x9F) || (data[end] >= 0xE0 && data[end] <= 0xFC);
            end += (lead && end + 1 < size) ? 2 : 1;
        }
        QByteArray utf8;
        size_t consumed = 0;
        if (!fromCp932().valid() ||
            !fromCp932().convert(bytes.constData() + pos, static_cast<size_t>(end - pos), utf8, &consumed)) {
            // consumed is relative to the run, so pos is added to give the offset within the whole
            // array.
            if (badOffset) *badOffset = pos + static_cast<qsizetype>(consumed);
            return std::nullopt;
        }
        result += QString::fromUtf8(utf8);
        pos = end;
    }
    return result;
}

std::optional<QByteArray> encode(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    size_t consumed = 0;
    if (!toCp932().valid() || !toCp932().convert(utf8.constData(), static_cast<size_t>(utf8.size()), out, &consumed)) {
        return std::nullopt;
    }
    return out;
}

QByteArray encodeLossy(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray result;
    size_t pos = 0;
    const size_t size = static_cast<size_t>(utf8.size());
    while (pos < size) {
        QByteArray part;
        size_t consumed = 0;
        // Converts as far as it can. On failure, '?' stands in for the UTF-8 sequence that stopped
        // it, and the loop resumes after that sequence. For "a😀" (61 F0 9F 98 80), 1 byte is
        // consumed, '?' is added, utf8Length(0xF0) skips 4, and the result is "a?".
        const bool ok = toCp932().convert(utf8.constData() + pos, size - pos, part, &consumed);
        result += part;
        pos += consumed;
        if (!ok) {
            if (pos >= size) break;
            result += '?';
            pos += utf8Length(static_cast<unsigned char>(utf8[static_cast<qsizetype>(pos)]));
        }
    }
    return result;
}

int ansiLength(const QString& text)
{
    return static_cast<int>(encodeLossy(text).size());
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    // Empty text gives no lines. Because the loop stops once start reaches the end, a final LF
    // adds no empty line: "a\r\nb\n" gives "a","b", while "a\n\n" gives "a","".
    while (start < text.size()) {
        qsizetype lf = text.indexOf('\n', start);
        if (lf < 0) {
            lines.append(text.mid(start));
            break;
        }
        qsizetype end = lf;
        // Only a CR directly before the LF and inside this line is dropped.
        if (end > start && text[end - 1] == '\r') --end;
        lines.append(text.mid(start, end - start));
        start = lf + 1;
    }
    return lines;
}

LinesResult readLines(const QString& winPath)
{
    LinesResult r;
    QString text;
    // On failure lines stays empty, and status and error carry the reason.
    if (decodeFile(winPath, &text, &r.status, &r.error)) r.lines = splitLines(text);
    return r;
}

BytesResult readBytes(const QString& winPath)
{
    BytesResult r;
    readFileBytes(winPath, &r.bytes, &r.status, &r.error);
    return r;
}

TextResult readAll(const QString& winPath)
{
    TextResult r;
    decodeFile(winPath, &r.text, &r.status, &r.error);
    return r;
}

Status writeLines(const QString& winPath, const QStringList& lines, QString* error)
{
    return writeText(winPath, joinCrLf(lines), false, error);
}

Status writeLinesOntoUserFile(const QString& winPath, const QStringList& lines, QString* error)
{
    const std::optional<QByteArray> bytes = encodeForFile(winPath, joinCrLf(lines), error);
    if (!bytes) return Status::Unencodable;
    // The error text comes from fs::WriteOntoUserFile when it fails.
    return fs::WriteOntoUserFile(winPath, *bytes, error) ? Status::Ok : Status::IoError;
}

Status appendLines(const QString& winPath, const QStringList& lines, QString* error)
{
    return writeText(winPath, joinCrLf(lines), true, error);
}

Status writeAll(const QString& winPath, const QString& text, QString* error)
{
    return writeText(winPath, text, false, error);
}

}  // namespace velatra::platform::text
