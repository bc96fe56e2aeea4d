/*
 * Drives one calculation from a map window's request to its result file. RunCalculation marks a
 * run as active, installs CloseGuard and lets a hidden FrmCalc take the request; Form_Load takes
 * the application state and picks the progress window, then Road refuses bad requests, runs the
 * data check, copies the merger and coordinate files, builds the coordinate work file and runs the
 * method's engines. run_.flgAbort is the one signal carried through: each later stage runs only
 * while it is clear, and Ending turns it into either the cancelled message or the result file.
 */
#include "FrmCalc.h"

#include "AppState.h"
#include "CalcText.h"
#include "Common.h"
#include "DataCheck.h"
#include "EngineRunner.h"
#include "HintLine.h"
#include "Links.h"
#include "MapWindow.h"
#include "MergerGeo.h"
#include "ResultFileCheck.h"
#include "ResultText.h"
#include "frmCancel.h"
#include "platform/fs.h"
#include "platform/ui.h"

#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>

namespace velatra {

namespace fs = platform::fs;
namespace ui = platform::ui;

namespace {

// True only between the start and the end of RunCalculation's run; it is the single flag that
// makes runs one at a time.
bool g_running = false;

// Copies a user's file onto a work file, or the data root's substitute with
// its notice; false (with a message) when no copy could be made.
bool CopyOrSubstitute(const QString& from, const QString& to, const QString& substitute, const QString& kind,
                      const QString& proc)
{
    // For example, when fGEO does not exist, the user is told and geo.dat in the data root is
    // copied instead; when that is missing too, a missing-file message follows and false is
    // returned.
    QString source = from;
    if (!fs::FileExists(from)) {
        ShowCritical(kind + from + "がありません\r\n" + substitute + "を代わりに使用します");
        source = substitute;
    }
    if (!fs::FileExists(source)) {
        ShowCritical(MissingFileMessage(source, proc));
        return false;
    }
    QString error;
    if (!fs::CopyFile(source, to, &error)) {
        ShowCritical(error + ErrorSuffix(proc));
        return false;
    }
    return true;
}

// While a calculation runs, neither a map window nor the program may close:
// the run reads and writes their working files. Their close is refused with
// the reason.
class CloseGuard : public QObject {
public:
    // Installed on the application, so it sees the close events of every object for as long as the
    // guard lives; the destructor lets closes through again after the run.
    CloseGuard() { qApp->installEventFilter(this); }
    ~CloseGuard() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        // A map window inside an MDI sub-window is closed through its frame, so the frame's
        // content is what gets checked.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(widget)) widget = sub->widget();
        const bool guarded =
            (widget && AsMapWindow(widget)) || (MainForm && dynamic_cast<AppState*>(widget) == MainForm);
        if (!guarded) return false;
        // Ignoring the event and returning true both keep the window open.
        event->ignore();
        ui::msgBox(QStringLiteral("計算中のため閉じることができません\r\n計算が終わってから閉じてください"),
                   ui::Buttons::Ok, ui::Icon::Exclamation);
        return true;
    }
};

}  // namespace

FrmCalc::FrmCalc(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("FrmCalc"));
}

FrmCalc::~FrmCalc() = default;

void FrmCalc::Form_Load()
{
    DataPath = DataRoot();
    SetHintLine(QStringLiteral("計算を行います"));
    move(0, 0);
    hide();
    // Each load starts from a fresh run, and the request is copied from this window's own
    // CalcRequest part, which the caller filled.
    run_ = CalcRun();
    run_.req = static_cast<const CalcRequest&>(*this);
    run_.DataPath = DataPath;
    // The state this run reads is taken once, here.
    run_.takeState(MainForm, CallLink(AppLinks().controlPanel.mergersInUse));
    // A progress set for tests is used as is and not owned; otherwise progress_ owns a cancel
    // window that writes run_.flgCancel.
    if (testProgress_) {
        run_.progress = testProgress_;
    } else {
        progress_ = std::make_unique<CancelWindowProgress>(&run_.flgCancel);
        run_.progress = progress_.get();
    }
    // Area mode 3 takes the municipal road; every other mode takes the prefecture or
    // medical-care-area road.
    if (AreaMode == 3) {
        Calc_ctv();
    } else {
        Calc_prf_med();
    }
}

void FrmCalc::Form_Unload()
{
    SetHintLine(QString());
}

void FrmCalc::Calc_ctv()
{
    Road(true);
}

void FrmCalc::Calc_prf_med()
{
    Road(false);
}

void FrmCalc::Road(bool municipal)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CalcRun& run = run_;
    const QString proc = municipal ? QStringLiteral("Calc_ctv") : QStringLiteral("Calc_prf_med");
    // Refusals before anything is written.
    if (CodeLength(run.req.AreaMode) == 0) {
        ShowCritical(
            "死亡数等データの地域コードの桁数から、地域の種類（都道府県・医療圏・市区町村）を決められません\r\n" +
            run.req.fDAT + "を確認してください");
        run.flgAbort = true;
    } else if (run.req.cSEL < 1 || run.req.cSEL > 4) {
        ShowCritical(QStringLiteral("計算方法が指定されていません"));
        run.flgAbort = true;
    } else if (const QString conflict = ResultFileConflict(run.req, DataPath); !conflict.isEmpty()) {
        ShowCritical(conflict);
        run.flgAbort = true;
    }

    // The progress window is closed whether or not the data check ran or left it open.
    if (!run.flgAbort) RunDataCheck(run, municipal);
    run.progress->close();

    // Mergers are handled only on the municipal road and only when the control panel reports them
    // in use.
    const bool mergers = municipal && run.mergersInUse;
    const QString geoCopy = DataPath + "\\geo.orgtmp";
    // Without mergers nothing reads the merger copy: no merger file stops the run.
    const bool mergerCopy = mergers || fs::FileExists(run.req.fMER) || fs::FileExists(DataPath + "\\Merger.dat");
    if (!run.flgAbort) {
        if (municipal && mergerCopy &&
            !CopyOrSubstitute(run.req.fMER, run.req.fMERtmp, DataPath + "\\Merger.dat", "合併データ：", proc))
            run.flgAbort = true;
    }
    if (!run.flgAbort && !CopyOrSubstitute(run.req.fGEO, geoCopy, DataPath + "\\geo.dat", "緯度経度データ：", proc))
        run.flgAbort = true;
    if (!run.flgAbort) {
        // With mergers, MakeMergerGEO writes fGEOtmp from the coordinate copy; otherwise the copy
        // itself becomes fGEOtmp.
        if (mergers) {
            MakeMergerGEO(run, geoCopy, run.req.fGEOtmp, run.workFile);
        } else {
            QString error;
            if (!fs::CopyFile(geoCopy, run.req.fGEOtmp, &error)) {
                ShowCritical(error + ErrorSuffix(proc));
                run.flgAbort = true;
            }
        }
    }

    if (!run.flgAbort) {
        const QString exclusion = mergers ? IranaiMergerMoto(run) : QString();
        // IranaiMergerMoto sets flgAbort when it cannot read the merger copy, so the flag is
        // checked again here.
        if (!run.flgAbort) {
            // An iteration count outside 1-9999 becomes 9999; for example, 0 or 10000 both run
            // 9999 iterations.
            if (run.req.nloop < 1 || run.req.nloop > 9999) run.req.nloop = 9999;
            Meridex_exe(run, run.workFile, run.req.fGEOtmp, run.req.fOUT, run.req.fDMP, RunMode(run.req.cSEL),
                        exclusion);
            bool startFailure = false;
            // SMR methods go on to Ostrel and the scan statistic goes on to Sorvin; clustering
            // (cSEL 3) ends with Meridex.
            if (!run.flgAbort && (run.req.cSEL == 1 || run.req.cSEL == 2)) Ostrel_exe(run, startFailure);
            if (!run.flgAbort && run.req.cSEL == 4) Sorvin_exe(run, startFailure);
        }
    }
    Ending();
}

void FrmCalc::Ending()
{
    CalcRun& run = run_;
    QApplication::restoreOverrideCursor();
    run.progress->close();
    if (!run.flgAbort) {
        // The result text window reads its own copy of the result.
        QString error;
        // A failed copy counts as an aborted run, so the user sees the cancelled message and fTXT_
        // stays empty.
        const QString copy = ResultTextPath(DataPath, run.ActiveID);
        if (!fs::CopyFile(run.req.fOUT, copy, &error)) {
            ShowCritical(error + ErrorSuffix("FrmCalc"));
            run.flgAbort = true;
        }
    }
    if (run.flgAbort) {
        ui::msgBox(QStringLiteral("計算がキャンセルされました"), ui::Buttons::Ok, ui::Icon::Information);
        fTXT_.clear();
        return;
    }
    fTXT_ = run.req.fOUT;
}

void RunCalculation(const CalcRequest& request)
{
    // A refused request clears the result text window's file.
    if (RefuseWhileCalculating()) {
        CallLink(AppLinks().resultText.setResultFile, QString());
        return;
    }
    g_running = true;
    {
        CloseGuard guard;
        FrmCalc calc;
        // Fills the request fields through the window's CalcRequest base.
        static_cast<CalcRequest&>(calc) = request;
        calc.Form_Load();
        calc.Form_Unload();
        CallLink(AppLinks().resultText.setResultFile, calc.fTXT());
    }
    g_running = false;
}

bool CalculationRunning()
{
    return g_running;
}

bool RefuseWhileCalculating()
{
    if (!g_running) return false;
    ui::msgBox(QStringLiteral("計算中です。計算が終わってから、もう一度実行してください"), ui::Buttons::Ok,
               ui::Icon::Exclamation);
    return true;
}

}  // namespace velatra
