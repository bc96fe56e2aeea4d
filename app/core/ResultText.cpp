/*
 * Names a map window's result text file and caption, and cuts cluster reports down to their
 * comment block.
 */
#include "ResultText.h"

namespace velatra {

QString ResultTextPath(const QString& dataPath, int windowNumber)
{
    return dataPath + QStringLiteral("\\tmp.out$") + QString::number(windowNumber);
}

QString ResultTextCaption(int windowNumber)
{
    return QString::number(windowNumber) + QStringLiteral(":計算結果");
}

QString ShownResultText(const QString& report)
{
    const bool clusterReport =
        report.contains(QLatin1String("Brannock's")) || report.contains(QLatin1String("Wexley's"));
    const qsizetype blockEnd = report.indexOf(QLatin1String("*/"));
    if (!clusterReport || blockEnd < 0) return report;
    return report.left(blockEnd + 2);
}

}  // namespace velatra
