#include "LegendFile.h"

#include "Common.h"
#include "platform/numtext.h"
#include "platform/picture_surface.h"
#include "platform/text.h"

#include <algorithm>

namespace velatra {

namespace {

int32_t component(const QString& field)
{
    return std::clamp(velatra::platform::num::roundedVal(field), 0, 255);
}

int32_t boxState(const QString& field)
{
    // A box is ticked only by 1, as the drawing reads the class's field.
    return velatra::platform::num::roundedVal(field) == 1 ? 1 : 0;
}

// A legend value reads back as written unless it holds a comma (the title
// line excepted), a line break or a character code page 932 lacks; "<" and
// ">" mean nothing in this format.
bool legendValueOk(const QString& value, bool commaAllowed)
{
    for (QChar c : value)
        if (c == '\r' || c == '\n' || (c == ',' && !commaAllowed)) return false;
    return velatra::platform::text::encode(value).has_value();
}

QString rgbFields(uint32_t bgr)
{
    return QString::number(bgr & 0xFF) + ',' + QString::number((bgr >> 8) & 0xFF) + ',' +
           QString::number((bgr >> 16) & 0xFF);
}

}  // namespace

LegendRow ParseLegendRow(const QString& line)
{
    auto field = [&line](int n) { return GetItemComma(line, n); };
    LegendRow row;
    row.enabled = boxState(field(1));
    row.name = field(2);
    row.lower = field(3);
    row.upper = field(4);
    row.fill = velatra::platform::packBgr(component(field(5)), component(field(6)), component(field(7)));
    row.pattern = field(8);
    row.line = velatra::platform::packBgr(component(field(9)), component(field(10)), component(field(11)));
    row.showNames = boxState(field(12));
    return row;
}

LegendRead ParseLegend(const QStringList& lines)
{
    LegendRead read;
    if (lines.isEmpty()) return read;
    read.title = lines.first();
    for (qsizetype i = 1; i < lines.size() && read.rows.size() < kLegendRows; ++i)
        read.rows.append(ParseLegendRow(lines[i]));
    return read;
}

QString LegendRowLine(const LegendRow& row)
{
    QString name = row.name;
    while (!name.isEmpty() && name.back() == ' ') name.chop(1);
    return QString::number(row.enabled == 1 ? 1 : 0) + ',' + name + ',' + row.lower.trimmed() + ',' +
           row.upper.trimmed() + ',' + rgbFields(row.fill) + ',' + row.pattern.trimmed() + ',' + rgbFields(row.line) +
           ',' + QString::number(row.showNames == 1 ? 1 : 0);
}

QStringList LegendLines(const QString& title, const QList<LegendRow>& rows)
{
    QStringList lines{title.trimmed()};
    for (int i = 0; i < kLegendRows; ++i) lines << LegendRowLine(i < rows.size() ? rows[i] : LegendRow{});
    return lines;
}

std::optional<QString> CheckLegendFields(const QString& title, const QList<LegendRow>& rows)
{
    const QString bad = QStringLiteral("に使えない文字（「,」、またはShift_JISにない文字）があります");
    // The title line is read whole: commas are fine there.
    if (!legendValueOk(title, true)) return QStringLiteral("凡例の題名") + bad;
    for (int i = 0; i < rows.size() && i < kLegendRows; ++i) {
        const QString row = QStringLiteral("凡例 %1行目の").arg(i + 1);
        if (!legendValueOk(rows[i].name, false)) return row + QStringLiteral("項目名") + bad;
        if (!legendValueOk(rows[i].lower, false)) return row + QStringLiteral("下限（以上）") + bad;
        if (!legendValueOk(rows[i].upper, false)) return row + QStringLiteral("上限（未満）") + bad;
        if (!legendValueOk(rows[i].pattern, false)) return row + QStringLiteral("パターン番号") + bad;
    }
    return std::nullopt;
}

QString DefaultLegendPath(const QString& dataPath, const QString& legendPath)
{
    // A suffix that holds a separator names no default (and no other folder).
    const QString suffix = legendPath.right(8);
    if (suffix.contains('\\') || suffix.contains('/')) return QString();
    return dataPath + QStringLiteral("\\default") + suffix;
}

}  // namespace velatra
