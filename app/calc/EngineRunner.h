// The engine runners: Meridex_exe prepares the engine inputs and runs the
// clustering engine (run mode 0) or the per-area table engine (modes 1, 2);
// Ostrel_exe and Sorvin_exe copy the table and the other inputs under their
// engine's names and run it.
//
// No stale result: before an engine starts, its outputs and the copies made
// from them are removed. An engine succeeded only when it started, ended
// with exit status 0 and wrote its report, every value of it in its field
// (ReportOverflow); otherwise the method's notice is
// shown with the engine's own error text and run.flgAbort stays set, and the
// result file keeps what it held. Engines start by their fixed path in the
// data root, without arguments and without a shell.
//
// While an engine runs, the progress window shows that the run is alive; its
// Cancel ends the engine process, and the run ends as cancelled (no notice
// of its own: the road says "計算がキャンセルされました").
#pragma once

#include <QString>

#include <cstdint>

namespace velatra {

struct CalcRun;

// The run mode of a method: 0 clustering test, 1 SMR and empirical Bayes SMR, 2 scan statistic.
int16_t RunMode(int cSEL);

// The method's failure notice, "SMRの計算ができませんでした" + CR LF etc.
QString EngineFailureNotice(int cSEL);

struct EngineOutcome {
    bool ok = false;
    bool started = false;
    bool cancelled = false;  // ended at the user's request
    QString detail;          // why it failed, for the notice
};

// Starts <data root>\<program>.exe in the data root, waits with the user
// interface live and the progress window open, ends the engine when the
// window's Cancel sets run.flgCancel, and judges a run that was not
// cancelled by its exit status and its report.
EngineOutcome RunEngine(CalcRun& run, const QString& program, const QString& report);

// Runs the first engine of every method; success clears run.flgAbort.
void Meridex_exe(CalcRun& run, const QString& workFile, const QString& geoWorkFile, const QString& resultFile,
                 const QString& dumpFile, int16_t mode, const QString& exclusion);

// The second engine of SMR / empirical Bayes SMR and of the scan statistic.
// startFailure is set when the program could not be started.
void Ostrel_exe(CalcRun& run, bool& startFailure);
void Sorvin_exe(CalcRun& run, bool& startFailure);

}  // namespace velatra
