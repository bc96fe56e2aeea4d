/*
 * Small text rules of the calculation: comma-list membership, the compressed range text of code
 * lists, recognising and splitting count and coordinate lines, padding codes to their level's
 * length and decoding packed coordinates. Each function works only on its arguments and keeps no
 * state.
 */
#include "CalcText.h"

#include "platform/numtext.h"

#include <algorithm>

namespace velatra {

namespace num = platform::num;

namespace {

// Comma items up to (not including) the first empty one.
QStringList ItemsBeforeEmpty(const QString& list)
{
    QStringList items;
    for (const QString& item : list.split(',')) {
        // Stopping here means "01,,02" finds 01 but not 02.
        if (item.isEmpty()) break;
        items << item;
    }
    return items;
}

}  // namespace

bool ObjKenChk(const QString& prefecture, const QString& objKen)
{
    // Only the first item is tested for "00": "13,00" targets 13 and code 00, not every
    // prefecture.
    if (objKen.isEmpty() || objKen.split(',').front() == QLatin1String("00")) return true;
    return ItemsBeforeEmpty(objKen).contains(prefecture);
}

bool ListChk(const QString& code, const QString& list)
{
    return ItemsBeforeEmpty(list).contains(code);
}

QString MakeAreaText(const QString& codes)
{
    const QStringList items = codes.split(',');
    QString result = items.front();
    QString previous = items.front();
    QString pending;
    for (qsizetype i = 1; i < items.size(); ++i) {
        const QString& item = items[i];
        // For "01,02,03,05": 02 and 03 each follow their previous, so pending becomes "-03". Then
        // 05 breaks the run and appends "-03,05", giving "01-03,05".
        if (num::Val(previous) + 1 == num::Val(item)) {
            pending = "-" + item;
        } else {
            result += pending + "," + item;
            pending.clear();
        }
        previous = item;
    }
    return result + pending;
}

bool IsAreaLine(const QString& line)
{
    // Blanks or tabs before a code do not make the line a comment: the area
    // would be lost without a word.
    for (const QChar c : line) {
        if (c == ' ' || c == '\t') continue;
        return c >= '0' && c <= '9';
    }
    return false;
}

QStringList DataFields(const QString& line)
{
    if (line.contains(',')) return line.split(',');
    QString blanks = line;
    blanks.replace('\t', ' ');
    return blanks.split(' ', Qt::SkipEmptyParts);
}

int CodeLength(int areaMode)
{
    switch (areaMode) {
    case 1: return 2;
    case 2: return 4;
    case 3: return 5;
    default: return 0;
    }
}

QString AreaCodeKind(int areaMode)
{
    switch (areaMode) {
    case 1: return QStringLiteral("都道府県コード");
    case 2: return QStringLiteral("医療圏コード");
    default: return QStringLiteral("市区町村コード");
    }
}

QString PaddedCode(const QString& field1, int areaMode)
{
    // The added zero lets a code one digit short reach full length: "1101" at level 3 becomes
    // "01101". A full-length code loses only the added zero, and level 0 yields an empty code.
    return ("0" + field1.trimmed()).right(CodeLength(areaMode));
}

double DecodeCoordinate(const QString& value, bool longitude)
{
    if (value.contains('.')) return num::Val(value);
    const int d = longitude ? 3 : 2;
    // Longitude "1394530" reads 139 + 45/60 + 30/3600, about 139.7583; a latitude takes two degree
    // digits.
    return num::Val(value.mid(0, d)) + num::Val(value.mid(d, 2)) / 60.0 + num::Val(value.mid(d + 2, 2)) / 3600.0;
}

QStringList GeoWords(const QString& line)
{
    QString blanks = line;
    blanks.replace('\t', ' ');
    QStringList words = blanks.split(' ', Qt::SkipEmptyParts);
    while (words.size() < 3) words << QString();
    return words;
}

void SortByText(QStringList& lines)
{
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
}

}  // namespace velatra
