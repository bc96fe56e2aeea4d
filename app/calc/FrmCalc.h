// The calculation driver window: no controls, hidden. The caller fills its
// public fields (those of CalcRequest) and calls Form_Load, which runs the
// whole calculation: the data check, the copies of the coordinate and
// merger files, the mergers, the engines of the method, and the ending.
// Afterwards fTXT() is the result file after a completed run and empty
// otherwise, and MainForm->ActiveCalcMsg the summary of the run.
#pragma once

#include "CalcRequest.h"
#include "CalcRun.h"

#include <QWidget>

#include <memory>

namespace velatra {

class FrmCalc : public QWidget, public CalcRequest {
public:
    explicit FrmCalc(QWidget* parent = nullptr);
    ~FrmCalc() override;

    QString DataPath;  // the data root, set by Form_Load

    void Form_Load();
    void Form_Unload();

    // The roads: municipalities, and prefectures or medical-care areas.
    void Calc_ctv();
    void Calc_prf_med();

    // The outcome.
    const QString& fTXT() const { return fTXT_; }
    bool aborted() const { return run_.flgAbort; }

    // Tests: the stages report here instead of a fresh frmCancel each.
    void setProgressForTesting(CalcProgress* progress) { testProgress_ = progress; }

private:
    void Road(bool municipal);
    void Ending();

    CalcRun run_;
    std::unique_ptr<CalcProgress> progress_;
    CalcProgress* testProgress_ = nullptr;
    QString fTXT_;
};

// Runs one calculation for the map window's request, one at a time: while
// one runs, another request is refused with a message. Leaves
// MainForm->ActiveCalcMsg and the result text link's result file.
void RunCalculation(const CalcRequest& request);

// Whether a calculation is running (windows and the program must not close).
bool CalculationRunning();

// While a calculation runs: says so ("計算中です…") and answers true.
bool RefuseWhileCalculating();

}  // namespace velatra
