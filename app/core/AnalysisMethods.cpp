/*
 * Linear scans of kAnalysisMethods that return a pointer into that static table, or nullptr when
 * nothing matches; MethodLabel converts the found label from UTF-8.
 */
#include "AnalysisMethods.h"

namespace velatra {

const AnalysisMethod* AnalysisMethodOfCode(int32_t code)
{
    for (const AnalysisMethod& m : kAnalysisMethods)
        if (m.code == code) return &m;
    return nullptr;
}

const AnalysisMethod* AnalysisMethodOfLetters(QStringView letters)
{
    // The comparison is exact and case-sensitive, so "ebr" finds nothing.
    for (const AnalysisMethod& m : kAnalysisMethods)
        if (letters == QLatin1String(m.letters)) return &m;
    return nullptr;
}

QString MethodLabel(int32_t code)
{
    const AnalysisMethod* m = AnalysisMethodOfCode(code);
    return m ? QString::fromUtf8(m->label) : QString();
}

}  // namespace velatra
