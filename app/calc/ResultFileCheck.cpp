#include "ResultFileCheck.h"

#include "Common.h"
#include "DataCheck.h"
#include "platform/text.h"

namespace velatra {

namespace text = platform::text;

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
    } else if (SameFile(out, request.fVLT)) {
        what = QStringLiteral("制御ファイル");
    } else if (SameFile(out, request.fRNG)) {
        what = QStringLiteral("凡例ファイル");
    } else {
        what = DataRootFileKind(out, dataRoot);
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
