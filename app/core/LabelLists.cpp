/*
 * Builds one label list file per number from 1 to 47. BuildLabelLists reads each coordinate file,
 * LabelListLines keeps its marked lines, and the result goes to a tmp list file. A missing or
 * unreadable coordinate file comes back as one message.
 */
#include "LabelLists.h"

#include "Common.h"

#include "platform/fs.h"
#include "platform/text.h"

namespace velatra {

QStringList LabelListLines(const QStringList& coordinateLines)
{
    static const QString marker = QStringLiteral("99999999");
    QStringList list;
    for (const QString& line : coordinateLines) {
        // mid(6, 8) is characters 7 to 14, so "ABCDEF99999999XY" becomes "ABCDEFXY"; a line
        // shorter than 14 characters cannot match.
        if (line.mid(6, 8) == marker) list.append(line.left(6) + line.mid(14));
    }
    return list;
}

QStringList BuildLabelLists(const QString& dataPath)
{
    QStringList messages;
    for (int i = 1; i <= 47; ++i) {
        // Zero-padded to two digits, so i = 5 gives "05ctv.tmp" and "05.dat".
        const QString pp = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        const QString listPath = dataPath + QStringLiteral("\\tmp\\") + pp + QStringLiteral("ctv.tmp");
        const QString coordPath = dataPath + QStringLiteral("\\SysData\\coord\\") + pp + QStringLiteral(".dat");
        QStringList list;
        if (velatra::platform::fs::FileExists(coordPath)) {
            const auto read = velatra::platform::text::readLines(coordPath);
            if (read.ok()) {
                list = LabelListLines(read.lines);
            } else {
                messages.append(read.error + ErrorSuffix(QStringLiteral("MDIForm_Load")));
            }
        } else {
            messages.append(QStringLiteral("ファイル：") + coordPath + QStringLiteral("がありません") +
                            ErrorSuffix(QStringLiteral("MDIForm_Load")));
        }
        // The list file is written on every pass, with an empty list when the coordinate file is
        // missing or could not be read.
        velatra::platform::text::writeLines(listPath, list);
    }
    return messages;
}

}  // namespace velatra
