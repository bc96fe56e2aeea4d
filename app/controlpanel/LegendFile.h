// The legend file (*.rng): a title line, then one class line per legend row,
// twelve comma fields each: enabled, item name, lower bound, upper bound,
// fill red, green, blue, hatch pattern, hatch red, green, blue, show names.
// The working legend, its undo copy, the legend cache and the default
// legends share this format.
//
// The reader never fails: it takes at most twelve class lines, holds colour
// components to 0-255 and box states to 0 or 1, and reports which rows the
// file had (rows it lacks keep what they showed). The writer always writes
// all twelve rows.
//
//   LegendRead r = ParseLegend(lines);
//   if (r.title) title = *r.title;
//   for (int i = 0; i < r.rows.size(); ++i) show(i, r.rows[i]);
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velatra {

inline constexpr int kLegendRows = 12;

struct LegendRow {
    int32_t enabled = 0;       // 1 ticked, 0 not
    QString name;              // item name
    QString lower;             // lower bound, as typed (inclusive)
    QString upper;             // upper bound, as typed (exclusive)
    uint32_t fill = 0xFFFFFF;  // background colour 0x00BBGGRR
    QString pattern;           // hatch pattern number, as typed
    uint32_t line = 0;         // pattern line colour 0x00BBGGRR
    int32_t showNames = 0;     // 1 print the class's area names

    bool operator==(const LegendRow&) const = default;
};

struct LegendRead {
    std::optional<QString> title;  // nullopt for an empty file
    QList<LegendRow> rows;         // the class lines present, at most twelve
};

LegendRead ParseLegend(const QStringList& lines);
LegendRow ParseLegendRow(const QString& line);

// The title line (trimmed) and twelve class lines; missing rows are written
// as empty ones.
QStringList LegendLines(const QString& title, const QList<LegendRow>& rows);
QString LegendRowLine(const LegendRow& row);

// The first value that would not read back as written, as a message naming
// the field ("凡例 3行目の項目名 ..."); nullopt when all would.
std::optional<QString> CheckLegendFields(const QString& title, const QList<LegendRow>& rows);

// The default legend of a legend path: <dataPath>\default + its last eight
// characters ("x_SMR.rng" -> "<root>\default_SMR.rng"); empty when those
// characters hold a separator.
QString DefaultLegendPath(const QString& dataPath, const QString& legendPath);

}  // namespace velatra
