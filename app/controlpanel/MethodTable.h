// The four methods of an analysis and the names derived from them: method
// code, the result file's extension, the legend file's suffix, the result
// fields the map draws from and whether the random-number settings apply.
// Also the name rules of the data-file browse button and the repetition
// spin cycle, as plain functions.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace velatra {

struct Method {
    int32_t code;          // 1 SMR, 2 empirical Bayes SMR, 3 clustering test, 4 scan statistic
    const char* caption;   // option caption
    const char* drawCol2;  // field of the mapped value in the result (DrawCol1 is always "2")
    const char* extension;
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

// The initial folder of the data, coordinate and merger dialogs: a setting
// that begins with "." names a folder below the data root
// (".\Data\x\" -> "<root>\Data\x\").
QString DialogFolder(const QString& setting, const QString& dataRoot);

// The repetition box after a spin step: 10 -> 99, 100 -> 999, 1000 -> 9999,
// 10000 -> 9, 8 -> 9999, 98 -> 9, 998 -> 99, 9998 -> 999, tested in that
// order each on the value the previous test left; other values stay.
QString RepetitionCycle(const QString& shown);

// What OK does once the files are written.
enum class OkOutcome {
    NoPrefecture,  // "処理する都道府県を指定してください": stay open, no flag changes
    RedrawOnly,    // "再度、作図します", then close
    AskUnchanged,  // "制御情報が変更されていませんが、処理しますか" (OK raises flgReCalcSet)
    Proceed,       // close
};
OkOutcome DecideOk(bool anySlotTicked, bool flgDraw, bool flgReCalcSet);

}  // namespace velatra
