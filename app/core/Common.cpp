/*
 * Shared helpers for paths under the fixed data root, user-facing error texts, splitting of comma-
 * or blank-separated lines, area-name trimming and platform checks. Error texts are built with
 * ErrorSuffix, so each one ends with the failing procedure's name, and ShowCritical shows such a
 * text in a critical message box. Path helpers treat the backslash as the only separator. Line
 * helpers count items from 1 and return empty text when an index is out of range. IsCtvCode reads
 * a list file under the data root's tmp folder on every call.
 */
#include "Common.h"

#include "platform/fs.h"
#include "platform/osversion.h"
#include "platform/text.h"
#include "platform/ui.h"

#include <QStringList>

#include <filesystem>
#include <system_error>

namespace velatra {

QString DataRoot()
{
    return QStringLiteral("C:\\Velatra");
}

QString ErrorSuffix(const QString& procedure)
{
    // For example, "Load" gives "\r\nerror:Load\r\n", with CRLF line breaks on both sides.
    return QStringLiteral("\r\nerror:") + procedure + QStringLiteral("\r\n");
}

void ShowCritical(const QString& message)
{
    platform::ui::msgBox(message, platform::ui::Buttons::Ok, platform::ui::Icon::Critical);
}

QString MissingFileMessage(const QString& path, const QString& procedure)
{
    return QStringLiteral("ファイル：") + path + QStringLiteral("がありません") + ErrorSuffix(procedure);
}

QString ReadFailureMessage(platform::text::Status status, const QString& path, const QString& error,
                           const QString& procedure)
{
    // Only a missing file gets the standard wording; every other failure keeps the reader's own
    // error text.
    if (status == platform::text::Status::Missing) return MissingFileMessage(path, procedure);
    return error + ErrorSuffix(procedure);
}

bool SameFile(const QString& a, const QString& b)
{
    namespace fs = velatra::platform::fs;
    // Empty paths never match, not even each other.
    if (a.isEmpty() || b.isEmpty()) return false;
    // Full paths that are equal ignoring case count as the same file. Otherwise the filesystem
    // decides, which also catches two spellings of one file, and any error there counts as
    // different.
    if (fs::fullPath(a).compare(fs::fullPath(b), Qt::CaseInsensitive) == 0) return true;
    std::error_code ec;
    return std::filesystem::equivalent(fs::toHost(a), fs::toHost(b), ec) && !ec;
}

QString DataRootFileKind(const QString& path, const QString& dataRoot)
{
    namespace fs = velatra::platform::fs;
    // The names of the data root that the calculation and the program work with.
    static const char* const kRootPatterns[] = {
        "*.exe", "Meridex*", "Sorvin*", "Ostrel*",  "Quillon*", "tmp.*",      "*tmp",
        "geo.*", "Merger.*", "vlt.ini", "default*", "*.dmp",    "NoName.vlt", kMergedOutlineFileName,
    };
    const QString full = fs::fullPath(path);
    const QString folder = GetFolderPath(full);
    const QString root = fs::fullPath(dataRoot) + "\\";
    // Anything directly in the root's tmp folder is a work file whatever its name. Other
    // subfolders, and folders outside the root, yield empty text.
    if (folder.compare(root + "tmp\\", Qt::CaseInsensitive) == 0) return QStringLiteral("作業ファイル");
    if (folder.compare(root, Qt::CaseInsensitive) != 0) return QString();
    const QString name = GetFileName(full);
    for (const char* pattern : kRootPatterns) {
        // The first matching pattern decides, and only the .exe suffix separates the program from
        // work or settings files.
        if (!fs::WildcardMatch(QLatin1String(pattern), name)) continue;
        return name.endsWith(".exe", Qt::CaseInsensitive) ? QStringLiteral("計算プログラム")
                                                          : QStringLiteral("作業ファイルまたは設定ファイル");
    }
    return QString();
}

int32_t FillStyleOfPattern(int32_t pattern)
{
    // Maps any integer into 0..7, negatives included, because C++ % keeps the dividend's sign: 10
    // gives 2, and -3 gives (-3 + 8) % 8 = 5.
    return ((pattern % 8) + 8) % 8;
}

namespace {

// The 47 prefecture names as the coordinate library's header names begin.
const QStringList& prefectureNames()
{
    static const QStringList names = {"北海道", "青森県", "岩手県", "宮城県", "秋田県", "山形県",   "福島県", "茨城県",
                                      "栃木県", "群馬県", "埼玉県", "千葉県", "東京都", "神奈川県", "新潟県", "富山県",
                                      "石川県", "福井県", "山梨県", "長野県", "岐阜県", "静岡県",   "愛知県", "三重県",
                                      "滋賀県", "京都府", "大阪府", "兵庫県", "奈良県", "和歌山県", "鳥取県", "島根県",
                                      "岡山県", "広島県", "山口県", "徳島県", "香川県", "愛媛県",   "高知県", "福岡県",
                                      "佐賀県", "長崎県", "熊本県", "大分県", "宮崎県", "鹿児島県", "沖縄県"};
    return names;
}

qsizetype prefecturePrefixLength(const QString& name)
{
    for (const QString& pref : prefectureNames()) {
        // The first listed name that the text starts with wins. A name not beginning with a
        // prefecture gives 0.
        if (name.startsWith(pref)) return pref.size();
    }
    return 0;
}

// Non-empty pieces of the line cut at every single blank.
QStringList blankPieces(const QString& line)
{
    return line.split(' ', Qt::SkipEmptyParts);
}

}  // namespace

QString GetFileName(const QString& path)
{
    const qsizetype last = path.lastIndexOf('\\');
    // For example, "C:\a\b.txt" gives "b.txt"; a path without a backslash is returned whole.
    return last < 0 ? path : path.mid(last + 1);
}

QString GetFolderPath(const QString& path)
{
    const qsizetype last = path.lastIndexOf('\\');
    // The folder keeps its trailing backslash, so GetFolderPath(p) + GetFileName(p) == p; a path
    // without a backslash gives empty text.
    return last < 0 ? QString() : path.left(last + 1);
}

QString AbsoluteName(const QString& name, const QString& folder)
{
    // A drive colon or a leading dot means the name is used as it stands. Otherwise the folder is
    // joined without a separator, so it must end with a backslash.
    if (name.contains(':') || name.startsWith('.')) return name;
    return folder + name;
}

QString GetTagValue(const QString& text, const QString& key)
{
    const qsizetype at = text.indexOf(key);
    if (at < 0) return QString();
    // Both brackets are searched from the key's position, so "Key<abc>" gives "abc". A missing
    // key, a missing bracket or a '>' before the '<' gives empty text.
    const qsizetype open = text.indexOf('<', at);
    const qsizetype close = text.indexOf('>', at);
    if (open < 0 || close < 0 || close < open) return QString();
    return text.mid(open + 1, close - open - 1);
}

int32_t CountItems(const QString& line)
{
    // Any comma switches to comma counting, where empty fields count: "a,,b" is 3. Otherwise runs
    // of blanks separate items, so "a  b" is 2, and a tab is not a separator here.
    if (line.contains(',')) return static_cast<int32_t>(line.count(',') + 1);
    return static_cast<int32_t>(blankPieces(line).size());
}

QString GetItemComma(const QString& line, int32_t n)
{
    // Fields are numbered from 1 and empty ones are kept, so GetItemComma("a,,b", 2) returns empty
    // text.
    const QStringList fields = line.split(',');
    if (n < 1 || n > fields.size()) return QString();
    return fields[n - 1];
}

QString GetItemSpace(QString& line, int32_t n)
{
    // Tabs are turned into blanks in the caller's own string, which is why the line is passed by
    // reference.
    line.replace('\t', ' ');
    const QStringList pieces = blankPieces(line);
    if (n < 1 || n > pieces.size()) return QString();
    return pieces[n - 1];
}

QString GetItem(QString& line, int32_t n)
{
    // This mirrors CountItems: one comma anywhere makes the whole line comma-separated.
    if (line.contains(',')) return GetItemComma(line, n);
    return GetItemSpace(line, n);
}

QString StripPrefName(const QString& name)
{
    const bool cityOrWard = name.endsWith(QStringLiteral("市")) || name.endsWith(QStringLiteral("区"));
    const qsizetype prefLength = prefecturePrefixLength(name);
    // A city or ward: the name after its prefecture. Searching for 都/府 etc.
    // would cut inside names such as 府中市 or 都城市.
    if (cityOrWard && prefLength > 0) return name.mid(prefLength);

    const QStringList markers = cityOrWard ? QStringList{"県", "道", "都", "府"} : QStringList{"郡", "庁"};
    // Markers of a county or subprefecture are looked for after the
    // prefecture; a county's 郡 is never the first character of that part
    // (郡上郡), while 庁 may stand right after it: the prefecture's own
    // header "滋賀県庁滋賀県" labels the map "滋賀県". A name without a
    // prefecture in front is searched from its start.
    QString result;
    // Each marker that is found overwrites the result, so the last marker in list order that
    // occurs decides; if no marker is found, the result is empty text.
    for (const QString& marker : markers) {
        qsizetype searchFrom = 0;
        if (!cityOrWard && prefLength > 0) searchFrom = marker == QStringLiteral("郡") ? prefLength + 1 : prefLength;
        const qsizetype at = name.indexOf(marker, searchFrom);
        if (at >= 0) result = name.mid(at + marker.size());
    }
    return result;
}

int32_t LenAnsi(const QString& text)
{
    return velatra::platform::text::ansiLength(text);
}

bool IsCtvCode(const QString& code)
{
    // The list is chosen by the code's first two characters, and a line matches when its first
    // five characters equal the whole code, so only a five-character code can be found. An
    // unreadable list gives false.
    const QString list = DataRoot() + "\\tmp\\" + code.left(2) + "ctv.tmp";
    const velatra::platform::text::LinesResult r = velatra::platform::text::readLines(list);
    if (!r.ok()) return false;
    for (const QString& line : r.lines) {
        if (line.left(5) == code) return true;
    }
    return false;
}

int32_t GetPlatformId()
{
    return velatra::platform::os::platformId();
}

bool IsWin9x()
{
    // IsWin9x and IsWinNT each test a single bit of the same platform value, so the two results
    // are independent of each other.
    return (GetPlatformId() & 1) != 0;
}

bool IsWinNT()
{
    return (GetPlatformId() & 2) != 0;
}

}  // namespace velatra
