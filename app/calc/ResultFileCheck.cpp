#include "ResultFileCheck.h"

#include "Common.h"
#include "DataCheck.h"
#include "platform/fs.h"
#include "platform/text.h"

#include <filesystem>
#include <system_error>

namespace velatra {

namespace fs = platform::fs;
namespace text = platform::text;

namespace {

bool SameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty()) return false;
    if (fs::fullPath(a).compare(fs::fullPath(b), Qt::CaseInsensitive) == 0) return true;
    std::error_code ec;
    return std::filesystem::equivalent(fs::toHost(a), fs::toHost(b), ec) && !ec;
}

// The names of the data root that the calculation and the program work with.
const char* const kRootPatterns[] = {
    "*.exe", "Meridex*", "Sorvin*", "Ostrel*",  "Quillon*", "tmp.*",      "*tmp",
    "geo.*", "Merger.*", "vlt.ini", "default*", "*.dmp",    "NoName.vlt",
};

}  // namespace

QString ResultFileConflict(const CalcRequest& request, const QString& dataRoot)
{
    const QString out = request.fOUT;
    if (out.trimmed().isEmpty()) return QStringLiteral("結果ファイルが指定されていません");
    QString what;
    if (SameFile(out, request.fDAT) || SameFile(out, DataWorkFilePath(dataRoot, request.fDAT))) {
        what = QStringLiteral("死亡数等データ");
    } else if (SameFile(out, request.fGEO) || SameFile(out, request.fGEOtmp)) {
        what = QStringLiteral("緯度経度データ");
    } else if (SameFile(out, request.fMER) || SameFile(out, request.fMERtmp)) {
        what = QStringLiteral("合併データ");
    } else {
        const QString full = fs::fullPath(out);
        const QString folder = GetFolderPath(full);
        const QString root = fs::fullPath(dataRoot) + "\\";
        if (folder.compare(root + "tmp\\", Qt::CaseInsensitive) == 0) {
            what = QStringLiteral("作業ファイル");
        } else if (folder.compare(root, Qt::CaseInsensitive) == 0) {
            const QString name = GetFileName(full);
            for (const char* pattern : kRootPatterns) {
                if (!fs::WildcardMatch(QLatin1String(pattern), name)) continue;
                what = name.endsWith(".exe", Qt::CaseInsensitive) ? QStringLiteral("計算プログラム")
                                                                  : QStringLiteral("作業ファイルまたは設定ファイル");
                break;
            }
        }
    }
    if (what.isEmpty()) return QString();
    return "結果ファイル：" + out + "は" + what + "と同じファイルのため、書き込めません\r\n" +
           "結果ファイルを変更してください";
}

QString ReportOverflow(const QString& reportPath)
{
    const text::LinesResult report = text::readLines(reportPath);
    if (!report.ok()) return report.error;
    // An engine fills a field that its value does not fit (or a value that is
    // not a number) with asterisks, the whole field, and no field of a report
    // is narrower than 3; the comment marks "/*" and "*/" hold a single one.
    for (const QString& line : report.lines) {
        if (line.contains(QLatin1String("**")))
            return "ファイル：" + reportPath + "に桁あふれした値があります\r\n" + line;
    }
    return QString();
}

}  // namespace velatra
