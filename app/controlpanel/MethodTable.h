// The control panel's table of the four methods of an analysis (code and
// letters from the common table, AnalysisMethods.h): option caption, result
// file extension, legend file suffix, the result field the map draws from
// and whether the random-number settings apply. Also the name rules of the
// data-file browse button.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace velatra {

struct Method {
    int32_t code;           // 1 SMR, 2 empirical Bayes SMR, 3 clustering test, 4 scan statistic
    const char* caption;    // option caption
    const char* drawCol2;   // field of the mapped value in the result (DrawCol1 is always "2")
    const char* extension;  // the method's three letters, from the common table (AnalysisMethods.h)
    const char* legendSuffix;
    bool randomFrame;  // the random-number frame applies
    const char* resultFilter;
};

// Method by code 1..4; nullptr otherwise.
const Method* MethodOfCode(int32_t code);

// The result name after a method selection: the last three characters
// replaced by the extension ("NoName.OUT" -> "NoName.SMR", "res" -> "SMR",
// "ab" -> "SMR"). An empty (trimmed) name stays empty.
QString ResultNameForMethod(const QString& resultName, const QString& extension);
// The legend name: the data name before its first "." and the suffix
// ("kenA.2010.dat" -> "kenA_EBR.rng"; a name without "." is taken whole).
QString LegendNameForMethod(const QString& dataName, const QString& suffix);

// Names after a new data file is chosen: the data name's part before its
// first "." (empty without a point) followed by the result name's part from
// its first "." on (a result name without a point stays as it is), and by the
// legend name's last eight characters.
QString ResultNameForData(const QString& dataName, const QString& resultName);
QString LegendNameForData(const QString& dataName, const QString& legendName);

}  // namespace velatra
