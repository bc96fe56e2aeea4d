/*
 * Decision rules of the control panel kept apart from the widgets: each takes the text or flags
 * the panel holds and returns what to show or do, and the panel acts on the result.
 */
#include "PanelRules.h"

#include "platform/numtext.h"

namespace velatra {

QString DialogFolder(const QString& setting, const QString& dataRoot)
{
    // mid(2) drops the leading dot and the separator that follows it.
    if (setting.startsWith('.')) return dataRoot + QLatin1Char('\\') + setting.mid(2);
    return setting;
}

QString RepetitionCycle(const QString& shown)
{
    static constexpr struct {
        int from;
        const char* to;
    } kSteps[] = {{10, "99"},  {100, "999"}, {1000, "9999"}, {10000, "9"},
                  {8, "9999"}, {98, "9"},    {998, "99"},    {9998, "999"}};
    QString text = shown;
    for (const auto& step : kSteps)
        if (velatra::platform::num::Val(text) == step.from) text = QString::fromLatin1(step.to);
    return text;
}

OkOutcome DecideOk(bool anySlotTicked, bool flgDraw, bool flgReCalcSet)
{
    // An empty area selection wins over both flags.
    if (!anySlotTicked) return OkOutcome::NoPrefecture;
    if (flgDraw && !flgReCalcSet) return OkOutcome::RedrawOnly;
    if (!flgDraw && !flgReCalcSet) return OkOutcome::AskUnchanged;
    return OkOutcome::Proceed;
}

}  // namespace velatra
