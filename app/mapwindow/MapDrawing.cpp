#include "MapDrawing.h"

#include "AppState.h"
#include "Common.h"
#include "DrawWorkFile.h"
#include "Links.h"
#include "MapPainter.h"
#include "MapView.h"
#include "MapWindow.h"
#include "OwnResult.h"
#include "WorkingFiles.h"
#include "platform/fs.h"
#include "platform/numtext.h"
#include "platform/text.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>
#include <tuple>

namespace velatra {

namespace fs = platform::fs;
namespace text = platform::text;
using platform::num::roundedVal;
using platform::num::roundedVal16;
using platform::num::Val;
using platform::ui::Icon;

namespace {

int16_t colourComponent(const QString& field)
{
    return std::clamp<int16_t>(roundedVal16(field), 0, 255);
}

bool hasKey(const QString& controlText, const char* key)
{
    return controlText.contains(QLatin1String(key));
}

// The work file stays in the data root: a name from the control text is
// taken without any folder part.
QString workFileNameOf(const QString& value)
{
    qsizetype cut = -1;
    for (QChar c : {QChar('\\'), QChar('/'), QChar(':')}) cut = std::max(cut, value.lastIndexOf(c));
    return value.mid(cut + 1);
}

}  // namespace

BusyPointer::BusyPointer()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        active_ = true;
    }
}

BusyPointer::~BusyPointer()
{
    if (active_) QApplication::restoreOverrideCursor();
}

MapDrawing::MapDrawing()
    : impl_(std::make_unique<Impl>())
{
}
MapDrawing::~MapDrawing() = default;

DrawInputs DrawInputs::ForWindow(const MapWindow& window, const QString& mergerTmp)
{
    DrawInputs in;
    in.controlText = window.rtfText;
    in.dataPath = window.DataPath;
    in.mergerTmp = mergerTmp;
    in.mergersOn = CallLink(AppLinks().controlPanel.mergersInUse);
    if (MainForm) {
        in.windowNumber = MainForm->ActiveID;
        in.fldDat = MainForm->FldDat;
        in.fldOut = MainForm->FldOut;
        in.fldGeo = MainForm->FldGeo;
        in.fldMgr = MainForm->FldMgr;
        in.objKen = MainForm->ObjKen;
    }
    return in;
}

PaintSettings PaintSettings::ForWindow(const AppState& app, const MapWindow& window, MapView& view)
{
    PaintSettings s;
    s.FlgDrawCtv = window.FlgDrawCtv;
    s.FlgDrawCtvCode = window.FlgDrawCtvCode;
    s.LegendX = view.LegendX;
    s.LegendY = view.LegendY;
    s.view = &view;
    s.DrawYohaku = app.DrawYohaku;
    s.mergersOn = CallLink(AppLinks().controlPanel.mergersInUse);
    s.BColLakeRed = app.BColLakeRed, s.BColLakeGre = app.BColLakeGre, s.BColLakeBlu = app.BColLakeBlu;
    s.BColMKenRed = app.BColMKenRed, s.BColMKenGre = app.BColMKenGre, s.BColMKenBlu = app.BColMKenBlu;
    s.BColAreaRed = app.BColAreaRed, s.BColAreaGre = app.BColAreaGre, s.BColAreaBlu = app.BColAreaBlu;
    s.BColSKenRed = app.BColSKenRed, s.BColSKenGre = app.BColSKenGre, s.BColSKenBlu = app.BColSKenBlu;
    return s;
}

void ShowDrawMessages(const std::vector<DrawMessage>& messages)
{
    for (const DrawMessage& m : messages) platform::ui::msgBox(m.text, platform::ui::Buttons::Ok, m.icon);
}

QString WorkFileConflict(const DrawInputs& in, const QString& drawObject)
{
    const QString workFileName = workFileNameOf(drawObject);
    if (workFileName.isEmpty()) return QString();
    const QString& control = in.controlText;
    const QString calcData = GetTagValue(control, QStringLiteral("CalcData"));
    const QString count = AbsoluteName(GetItemComma(calcData, 2), in.fldDat);
    // The coordinate and merger files as the calculation names them.
    QString geo = in.dataPath + QStringLiteral("\\geo.dat");
    if (hasKey(control, "GeoFile")) {
        geo = GetTagValue(control, QStringLiteral("GeoFile"));
        if (!geo.contains(':')) geo = in.fldGeo + geo;
    }
    QString merger = in.dataPath + QStringLiteral("\\merger.dat");
    if (hasKey(control, "MergerFile")) {
        merger = GetItemComma(GetTagValue(control, QStringLiteral("MergerFile")), 2);
        if (!merger.contains(':')) merger = in.fldMgr + merger;
    }
    const struct {
        QStringList files;
        const char* what;
    } inputs[] = {
        {{count, GetFileName(count).isEmpty() ? QString() : in.dataPath + "\\" + GetFileName(count) + "tmp"},
         "死亡数等データ"},
        {{geo, in.dataPath + QStringLiteral("\\geo.dattmp")}, "緯度経度データ"},
        {{merger, in.dataPath + QStringLiteral("\\merger.dattmp")}, "合併データ"},
        {{AbsoluteName(GetItemComma(calcData, 3), in.fldOut), DrawnResultFile(control, in.fldOut)}, "結果ファイル"},
    };
    auto inputKind = [&](const QString& path) -> QString {
        for (const auto& input : inputs)
            for (const QString& file : input.files)
                if (!GetFileName(file).isEmpty() && SameFile(path, file)) return QString::fromUtf8(input.what);
        return QString();
    };
    const QString work = in.dataPath + "\\" + workFileName;
    // The municipality writer's companion file, written whole and deleted again.
    const QString companion = work + QStringLiteral("tmp");
    QString what = inputKind(work);
    if (what.isEmpty()) what = DataRootFileKind(work, in.dataPath);
    if (what.isEmpty()) {
        what = inputKind(companion);
        if (what.isEmpty() && fs::FileExists(companion)) what = DataRootFileKind(companion, in.dataPath);
    }
    if (what.isEmpty()) return QString();
    // Named as the user wrote it: the file to change in the control file.
    return QStringLiteral("作図用作業ファイル：") + drawObject + QStringLiteral("は") + what +
           QStringLiteral("と同じファイルのため、書き込めません\r\n") +
           QStringLiteral("制御ファイルのDrawObjectを変更してください");
}

DrawOutcome MapDrawing::Draw(const DrawInputs& in)
{
    DrawOutcome outcome;
    std::vector<DrawMessage>& messages = outcome.messages;
    fs::ChDrive(in.dataPath);
    fs::ChDir(in.dataPath);
    const QString& control = in.controlText;
    const QString drawObject = GetTagValue(control, QStringLiteral("DrawObject"));
    const QString workFile = workFileNameOf(drawObject);
    // Refused before anything is read, written or changed: the drawing stays.
    if (!workFile.isEmpty()) {
        if (const QString conflict = WorkFileConflict(in, drawObject); !conflict.isEmpty()) {
            messages.push_back({conflict, Icon::Critical});
            return outcome;
        }
    }
    dataPath_ = in.dataPath;
    impl_->clear();
    // What the window shows now. The work file and the files around it are
    // shared by all windows, so a drawing that writes no new work file puts
    // all of it back: the map, its level and view, the legend.
    auto shown = std::make_tuple(AreaMode, KenDraw, RangeFile, RangeTitle, classes, entries, pieces_, objKen_);

    // The area level from the first data line of the count file.
    if (hasKey(control, "CalcData")) {
        const QString countFile =
            AbsoluteName(GetItemComma(GetTagValue(control, QStringLiteral("CalcData")), 2), in.fldDat);
        if (fs::FileExists(countFile)) {
            const text::LinesResult r = text::readLines(countFile);
            for (QString line : r.lines) {
                if (line.isEmpty()) break;
                if (!IsAsciiDigit(line[0])) continue;
                line.replace('\t', ' ');
                const qsizetype length = GetItem(line, 1).size();
                if (length == 2) AreaMode = 1;
                if (length == 4) AreaMode = 2;
                if (length == 5) AreaMode = 3;
                break;
            }
        } else {
            messages.push_back({MissingFileMessage(countFile, QStringLiteral("Draw")), Icon::Critical});
        }
    }

    if (workFile.isEmpty()) messages.push_back({QStringLiteral("DrawObjectが定義されていません"), Icon::Information});

    if (hasKey(control, "DrawArea")) {
        KenDraw.fill(false);
        if (AreaMode == 1) {
            KenDraw[0] = true;
        } else {
            const QString areas = GetTagValue(control, QStringLiteral("DrawArea"));
            for (int32_t i = 1; i <= 47; ++i) {
                const QString field = GetItemComma(areas, i);
                if (field.isEmpty()) continue;
                const int32_t k = roundedVal(field);
                // Codes outside the table name no prefecture.
                if (k >= 0 && k <= 47) KenDraw[static_cast<size_t>(k)] = true;
            }
        }
        outcome.drawAreaGiven = true;
    }

    RangeFile.clear();
    if (hasKey(control, "RangeFile")) {
        RangeFile = GetTagValue(control, QStringLiteral("RangeFile"));
        GetRange(in.dataPath, in.windowNumber, messages);
    }
    outcome.rangeFile = RangeFile;

    WorkFileJob job;
    job.dataPath = in.dataPath;
    job.fldOut = in.fldOut;
    job.workFileName = workFile;
    job.classes = &classes;
    job.mergersOn = in.mergersOn;
    job.mergerTmp = in.mergerTmp;
    if (hasKey(control, "DrawData")) {
        const QString d = GetTagValue(control, QStringLiteral("DrawData"));
        job.resultFile = GetItemComma(d, 1);
        job.fields.codeStart = roundedVal(GetItemComma(d, 2));
        job.fields.codeLength = roundedVal(GetItemComma(d, 3));
        job.fields.valueStart = roundedVal(GetItemComma(d, 4));
        job.fields.valueLength = roundedVal(GetItemComma(d, 5));
        job.fields.mode = roundedVal16(GetItemComma(d, 6));
    }

    bool wrote = false;
    // A level without a writer (no level found yet) makes no work file either.
    if (!RangeFile.isEmpty() && !workFile.isEmpty() && !job.resultFile.isEmpty() && job.fields.codeStart != 0 &&
        job.fields.valueStart != 0 && AreaMode >= 1 && AreaMode <= 3) {
        BusyPointer busy;
        std::vector<OutlinePiece> pieces;
        if (AreaMode == 1) wrote = MakeObjct1(job, messages);
        if (AreaMode == 2) wrote = MakeObjct2(job, messages);
        if (AreaMode == 3) wrote = MakeObjct3(job, messages, pieces);
        // Outline pieces belong to the municipality drawing that made them.
        pieces_ = std::move(pieces);
    } else {
        messages.push_back({QStringLiteral("作図用作業ファイルが作成できません"), Icon::Information});
    }
    if (!wrote) {
        std::tie(AreaMode, KenDraw, RangeFile, RangeTitle, classes, entries, pieces_, objKen_) = std::move(shown);
        outcome.drawAreaGiven = false;
        return outcome;
    }

    // The target prefectures as this drawing saw them.
    objKen_ = in.objKen;
    LoadDrawObject(in.dataPath, workFile);
    CheckLibrary(messages);
    outcome.loaded = true;
    return outcome;
}

void MapDrawing::GetRange(const QString& dataPath, int32_t windowNumber, std::vector<DrawMessage>& messages)
{
    const QString w = WorkingLegendPath(dataPath, windowNumber);
    const text::LinesResult r = text::readLines(w);
    if (!r.ok()) {
        messages.push_back({ReadFailureMessage(r.status, w, r.error, QStringLiteral("GetRange")), Icon::Critical});
        return;
    }
    classes.clear();
    RangeTitle = r.lines.value(0);
    for (qsizetype i = 1; i < r.lines.size(); ++i) {
        const QString& line = r.lines[i];
        LegendClass c;
        c.used = roundedVal16(GetItemComma(line, 1));
        c.name = GetItemComma(line, 2);
        c.lower = static_cast<float>(Val(GetItemComma(line, 3)));
        c.upper = static_cast<float>(Val(GetItemComma(line, 4)));
        // Colour components are held to 0-255, as the control panel shows them.
        c.fillRed = colourComponent(GetItemComma(line, 5));
        c.fillGreen = colourComponent(GetItemComma(line, 6));
        c.fillBlue = colourComponent(GetItemComma(line, 7));
        c.pattern = roundedVal16(GetItemComma(line, 8));
        // A negative pattern of an edited file is its fill style, as the
        // panel's swatch shows it; only field 12 asks for the area names.
        if (c.pattern < 0) c.pattern = static_cast<int16_t>(FillStyleOfPattern(c.pattern));
        if (Val(GetItemComma(line, 12)) == 1) c.pattern = static_cast<int16_t>(-c.pattern);
        c.hatchRed = colourComponent(GetItemComma(line, 9));
        c.hatchGreen = colourComponent(GetItemComma(line, 10));
        c.hatchBlue = colourComponent(GetItemComma(line, 11));
        classes.push_back(c);
    }
}

void MapDrawing::LoadDrawObject(const QString& dataPath, const QString& workFileName)
{
    BusyPointer busy;
    const QString path = dataPath + "\\" + workFileName;
    entries.clear();
    const text::LinesResult r = text::readLines(path);
    // A work file that no writer ever made gives an empty drawing list.
    if (!r.ok()) return;

    // Plain character comparison of the lines as the file holds them (code
    // page 932 bytes); lake lines ("X...") sort after every area line.
    std::vector<std::pair<QByteArray, QString>> keyed;
    keyed.reserve(static_cast<size_t>(r.lines.size()));
    // A lake line of a file loaded before has lost its "X" and still sorts
    // last, so a reloaded work file paints its lakes over the areas again.
    for (const QString& line : r.lines) {
        const bool lake = !line.startsWith('X') && line.endsWith(QStringLiteral(",湖沼"));
        keyed.emplace_back(text::encodeLossy(lake ? "X" + line : line), line);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList sorted;
    sorted.reserve(r.lines.size());
    for (auto& k : keyed) sorted.append(k.second.startsWith('X') ? k.second.mid(1) : k.second);
    text::writeLines(path, sorted);

    entries.reserve(static_cast<size_t>(sorted.size()));
    for (const QString& line : sorted) {
        const QStringList f = line.split(',');
        DrawEntry e;
        e.code = f.value(0).trimmed();
        int16_t* numbers[] = {&e.fillRed,    &e.fillGreen, &e.fillBlue, &e.hatchRed,
                              &e.hatchGreen, &e.hatchBlue, &e.pattern};
        for (int i = 0; i < 7; ++i) *numbers[i] = roundedVal16(f.value(i + 1));
        e.text = f.size() > 8 ? QStringList(f.mid(8)).join(',') : QString();
        entries.push_back(e);
    }
}

}  // namespace velatra
