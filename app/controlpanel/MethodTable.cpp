#include "MethodTable.h"

#include "AnalysisMethods.h"

namespace velatra {

namespace {

// The panel's columns beside the code and letters of the common table.
constexpr Method row(int index, const char* caption, const char* drawCol2, const char* legendSuffix, bool randomFrame,
                     const char* resultFilter)
{
    const AnalysisMethod& m = kAnalysisMethods[index];
    return {m.code, caption, drawCol2, m.letters, legendSuffix, randomFrame, resultFilter};
}

constexpr Method kMethods[] = {
    row(0, "SMR", "5", "_SMR.rng", false, "結果の出力 SMR(*.SMR)|*.SMR|すべて(*.*)|*.*"),
    row(1, "OSTREL", "6", "_EBR.rng", false, "結果の出力 OSTREL(*.EBR)|*.EBR|すべて(*.*)|*.*"),
    row(2, "Wexleyの集積性", "5", "_WXL.rng", true, "結果の出力 Wexley(*.WXL)|*.WXL|すべて(*.*)|*.*"),
    row(3, "Brannockの集積性", "3", "_BRK.rng", true, "結果の出力 Brannock(*.BRK)|*.BRK|すべて(*.*)|*.*"),
};

QString beforeFirstPoint(const QString& name)
{
    const qsizetype point = name.indexOf('.');
    return point < 0 ? name : name.left(point);
}

}  // namespace

const Method* MethodOfCode(int32_t code)
{
    return code >= 1 && code <= 4 ? &kMethods[code - 1] : nullptr;
}

QString ResultNameForMethod(const QString& resultName, const QString& extension)
{
    const QString name = resultName.trimmed();
    if (name.isEmpty()) return name;
    return name.left(std::max<qsizetype>(0, name.size() - 3)) + extension;
}

QString LegendNameForMethod(const QString& dataName, const QString& suffix)
{
    return beforeFirstPoint(dataName) + suffix;
}

// The base name of a new data file: empty for a name without a point.
QString dataBaseName(const QString& dataName)
{
    const qsizetype point = dataName.indexOf('.');
    return point < 0 ? QString() : dataName.left(point);
}

QString ResultNameForData(const QString& dataName, const QString& resultName)
{
    // A result name without a point keeps its name.
    const qsizetype point = resultName.indexOf('.');
    return point < 0 ? resultName : dataBaseName(dataName) + resultName.mid(point);
}

QString LegendNameForData(const QString& dataName, const QString& legendName)
{
    return dataBaseName(dataName) + legendName.right(8);
}

}  // namespace velatra
