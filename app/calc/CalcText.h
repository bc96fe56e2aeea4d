// The calculation's small text rules: target-prefecture and list tests, the
// area text of the status line, the fields and padded code of a count data
// line, the coordinate values of a coordinate line. Pure functions.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velatra {

// Whether the two-character prefecture code is a target: true for an empty
// target list or one whose first item is "00"; otherwise when some comma
// item (untrimmed) equals the code, the search stopping at the first empty item.
bool ObjKenChk(const QString& prefecture, const QString& objKen);

// Whether some comma item of the list (untrimmed) equals the code; the
// search stops at the first empty item.
bool ListChk(const QString& code, const QString& list);

// "01,02,03,05,07" -> "01-03,05,07"; "13,14" -> "13-14"; "00" -> "00".
QString MakeAreaText(const QString& codes);

// Whether a line is an area line: it begins with a digit, after any blanks or tabs.
bool IsAreaLine(const QString& line);

// The fields of a count data or merger-weight line: the comma items
// (untrimmed) when the line has a comma, else the blank-separated words
// with a tab counting as a blank.
QStringList DataFields(const QString& line);

// Code length of an area level: 2, 4, 5 for levels 1, 2, 3; 0 otherwise.
int CodeLength(int areaMode);

// The kind of an area code of the level in messages: "都道府県コード",
// "医療圏コード" or "市区町村コード" for levels 1, 2, 3.
QString AreaCodeKind(int areaMode);

// "0" + the trimmed code, cut to its last 2, 4 or 5 characters for the level:
// "1101" -> "01101" at level 3.
QString PaddedCode(const QString& field1, int areaMode);

// A coordinate value in decimal degrees: decimal when it holds ".", else
// packed DDDMMSS (longitude) or DDMMSS (latitude).
double DecodeCoordinate(const QString& value, bool longitude);

// A coordinate line's first three blank-separated words (tabs are blanks).
QStringList GeoWords(const QString& line);

// Sorts lines by their whole text (character codes, no locale), stable.
void SortByText(QStringList& lines);

}  // namespace velatra
