#include "CalcEntry.h"

#include "AnalysisMethods.h"
#include "AppState.h"
#include "CalcRequest.h"
#include "Common.h"
#include "Links.h"
#include "OwnResult.h"
#include "WorkingFiles.h"
#include "platform/fs.h"
#include "platform/numtext.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace velatra {

namespace ui = velatra::platform::ui;
namespace fs = velatra::platform::fs;
namespace num = velatra::platform::num;
namespace text = velatra::platform::text;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

QString CalcSucceeded()
{
    return QStringLiteral("正常");
}

QString CalcFailed()
{
    return QStringLiteral("異常");
}

int16_t AreaLevelOfCode(const QString& code)
{
    switch (code.size()) {
    case 5: return 3;
    case 4: return 2;
    case 2: return 1;
    default: return 0;
    }
}

QString AreaLevelText(int16_t level)
{
    switch (level) {
    case 3: return QStringLiteral("市区町村");
    case 2: return QStringLiteral("医療圏");
    case 1: return QStringLiteral("都道府県");
    default: return QString();
    }
}

std::optional<int16_t> AreaLevelOfCountFile(const QString& path, QString* message)
{
    const text::LinesResult read = text::readLines(path);
    if (!read.ok()) {
        if (message) *message = ReadFailureMessage(read.status, path, read.error, QStringLiteral("Calc"));
        return std::nullopt;
    }
    for (QString line : read.lines) {
        if (!line.isEmpty() && !(line[0] >= QLatin1Char('0') && line[0] <= QLatin1Char('9'))) continue;
        line.replace(QLatin1Char('\t'), QLatin1Char(' '));
        return AreaLevelOfCode(GetItem(line, 1));
    }
    return int16_t{0};  // no data line at all: the level stays unset
}

void Calc(CalcWindowFields window, QString& result)
{
    AppState& main = *MainForm;
    ControlPanelRequests& panel = AppLinks().controlPanel.requests;
    CalcRequest request;
    // The window this calculation belongs to, taken once: the user may make
    // another window active while the engines run.
    const int32_t windowNumber = main.ActiveID;
    const QString n = QString::number(windowNumber);

    // 1-3
    result = CalcFailed();
    // Until a calculation of this analysis succeeds, the map shown is an
    // earlier one: this window's next OK in the panel counts the analysis as
    // changed, so that a legend edit alone cannot redraw the earlier result
    // under it (a refusal, No, a cancel or a failure leave it so).
    main.calculatedWindows.erase(windowNumber);
    panel.flgDraw = false;
    fs::ChDrive(window.DataPath);
    fs::ChDir(window.DataPath);
    window.FileMaster = AbsoluteName(window.FileMaster, main.FldVLT);

    // 4-5: the working control file of window ActiveID.
    const QString workingControl = WorkingControlPath(window.DataPath, windowNumber);
    const text::TextResult control = text::readAll(workingControl);
    if (control.ok())
        window.rtfText = control.text;
    else
        ShowCritical(ReadFailureMessage(control.status, workingControl, control.error, QStringLiteral("Calc")));
    const QString controlText = window.rtfText;

    // 6: method, files, settings and the area level.
    QString summary, dat, out;
    int16_t level = 0;
    if (controlText.contains(QStringLiteral("CalcData"))) {
        const QString v = GetTagValue(controlText, QStringLiteral("CalcData"));
        window.CalcMode = num::roundedVal16(GetItemComma(v, 1));
        summary = MethodLabel(window.CalcMode) + kCrLf;
        dat = AbsoluteName(GetItemComma(v, 2), main.FldDat);
        out = AbsoluteName(GetItemComma(v, 3), main.FldOut);
        request.dType = num::roundedVal16(GetItemComma(v, 4));
        request.init_val = num::roundedVal(GetItemComma(v, 5));
        request.nloop = num::roundedVal(GetItemComma(v, 6));

        QString message;
        if (const std::optional<int16_t> found = AreaLevelOfCountFile(dat, &message)) {
            level = *found;
            if (level != 0) summary += AreaLevelText(level) + kCrLf;
            if (level == 1) main.ObjKen = QStringLiteral("00");
        } else {
            ShowCritical(message);
            // A count file that is there but cannot be read ends the entry:
            // the calculation could only report the same fault again.
            if (fs::FileExists(dat)) return;
        }
    }

    // 7-8: coordinate and merger files.
    if (controlText.contains(QStringLiteral("GeoFile"))) {
        request.fGEO = GetTagValue(controlText, QStringLiteral("GeoFile"));
        if (!request.fGEO.contains(QLatin1Char(':'))) request.fGEO = main.FldGeo + request.fGEO;
    } else {
        request.fGEO = window.DataPath + QStringLiteral("\\geo.dat");
    }
    request.fGEOtmp = window.DataPath + QStringLiteral("\\geo.dattmp");
    if (controlText.contains(QStringLiteral("MergerFile"))) {
        request.fMER = GetItemComma(GetTagValue(controlText, QStringLiteral("MergerFile")), 2);
        if (!request.fMER.contains(QLatin1Char(':'))) request.fMER = main.FldMgr + request.fMER;
    } else {
        request.fMER = window.DataPath + QStringLiteral("\\merger.dat");
    }
    request.fMERtmp = window.DataPath + QStringLiteral("\\merger.dattmp");
    window.MergerTmp = request.fMERtmp;

    // 9-10: the summary and the refusals.
    summary += QStringLiteral("地域:") + main.ObjKen + kCrLf;
    if (main.ObjKen == QStringLiteral("00") && level != 1) {
        ShowCritical(QStringLiteral("地域コードが市区町村または医療圏の場合、全国の計算はできません") + kCrLf +
                     QStringLiteral("全国となっている対象地域を、県単位で再指定して下さい"));
        return;
    }
    if (window.CalcMode >= 3 && level == 2) {
        ShowCritical(
            QStringLiteral("地域コードが医療圏の場合、緯度経度データが未整備のため、集積性の計算はできません") + kCrLf);
        return;
    }

    // 11-13: the caption of the result, the question and the calculation.
    const QString caption = n + QStringLiteral(":") + GetFileName(window.FileMaster) + QStringLiteral("(") +
                            GetFileName(dat) + QStringLiteral(")");
    if (out.isEmpty() || dat.isEmpty()) {
        ui::msgBox(window.FileMaster + QStringLiteral("がありません"), ui::Buttons::Ok, ui::Icon::None);
    } else if (ui::msgBox(summary + kCrLf + QStringLiteral("計算しますか？"), ui::Buttons::YesNo, ui::Icon::Question) ==
               ui::Answer::Yes) {
        request.fDAT = dat;
        request.fOUT = out;
        // The analysis's own files, which its result must never overwrite.
        if (!GetFileName(window.FileMaster).isEmpty()) request.fVLT = window.FileMaster;
        const QString legend = GetTagValue(controlText, QStringLiteral("RangeFile"));
        if (!legend.isEmpty()) request.fRNG = AbsoluteName(legend, main.FldRng);
        request.fDMP = window.DataPath + QStringLiteral("\\meridexk.dmp");
        request.cSEL = window.CalcMode;
        request.AreaMode = level;
        request.CalcCaption = summary;
        CallLink(AppLinks().calculation.run, request);
        main.ActiveID = windowNumber;
        if (!CallLink(AppLinks().resultText.resultFile).isEmpty()) {
            if (window.resultCaption) window.resultCaption(caption + main.ActiveCalcMsg);
            CallLink(AppLinks().resultText.showResult, windowNumber);
            result = CalcSucceeded();
            panel.flgDraw = true;
            main.calculatedWindows.insert(windowNumber);
            // What this calculation wrote: a later drawing without a
            // calculation draws the result file only while it still holds it.
            main.ownResults[windowNumber] = StampOf(out);
        }
    }

    // 14
    main.flgNewWindow = false;
    panel.flgReCalc = false;
}

}  // namespace velatra
