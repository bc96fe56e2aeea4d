// The four analysis methods as every room names them: the code (first field
// of the control file's CalcData), the three letters of the result file's
// extension and of the legend file's name ("default_EBR.RNG"), and the label
// the calculation summary and the map legend show.
//
//   MethodLabel(2)                              == "ＯＳＴＲＥＬ"
//   AnalysisMethodOfLetters(u"WXL")->code       == 3
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

namespace velatra {

struct AnalysisMethod {
    int32_t code;         // 1 SMR, 2 empirical Bayes SMR, 3 clustering test, 4 scan statistic
    const char* letters;  // "SMR", "EBR", "WXL", "BRK"
    const char* label;    // UTF-8
};

inline constexpr AnalysisMethod kAnalysisMethods[] = {
    {1, "SMR", "ＳＭＲ"},
    {2, "EBR", "ＯＳＴＲＥＬ"},
    {3, "WXL", "Wexleyの集積性"},
    {4, "BRK", "Brannockの集積性"},
};

// The method of a code 1..4; nullptr otherwise.
const AnalysisMethod* AnalysisMethodOfCode(int32_t code);
// The method of its three letters, in capitals as above; nullptr otherwise.
const AnalysisMethod* AnalysisMethodOfLetters(QStringView letters);
// The label of a code; the empty text for any other code.
QString MethodLabel(int32_t code);

}  // namespace velatra
