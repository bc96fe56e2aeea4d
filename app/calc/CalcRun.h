// One calculation's state, shared by the stages of the road: the request of
// the map window, the application state taken once at the start (so a
// window that changes it while the engines run changes nothing of this
// run), the two flags of the road, and the progress window of the stages.
//
// flgAbort: the run did not complete (error, refusal, No, cancel, engine
// failure); every stage that fails sets it. flgCancel: a stage stopped at
// the user's request or by a check of the engine inputs (the area count,
// the engine data); the runner then stops and the road ends as cancelled.
#pragma once

#include "CalcRequest.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace velatra {

struct AppState;

// The progress and cancel window as the stages use it (frmCancel; tests
// pass a recorder). A stage opens it with its caption, reports per mille
// once per item (which also processes pending events, so Cancel can be
// pressed) and closes it at its end, whatever the outcome.
class CalcProgress {
public:
    virtual ~CalcProgress() = default;
    // A fresh window with this caption (the previous one, if any, is closed).
    virtual void open(const QString& caption) = 0;
    virtual void setCaption(const QString& caption) = 0;
    // Processes pending events and shows the value (rounded) when the window's
    // timer next looks; a Cancel sets the run's flgCancel.
    virtual void report(double perMille) = 0;
    virtual void close() = 0;
    // The wait for an engine: a fresh window whose bar only shows that the run
    // is alive (no value); Cancel sets the run's flgCancel. Closed by close().
    virtual void openWhileEngineRuns(const QString& caption) { (void)caption; }
};

// A progress that shows nothing and only processes events.
class SilentProgress : public CalcProgress {
public:
    void open(const QString&) override {}
    void setCaption(const QString&) override {}
    void report(double) override;
    void close() override {}
};

struct CalcRun {
    CalcRequest req;  // nloop is clamped by the road
    QString DataPath;
    bool flgAbort = false;
    bool flgCancel = false;

    // Taken once at the start.
    int32_t ActiveID = 0;
    QString ObjKen;  // set to "00" by the area count at prefecture level (also in MainForm)
    bool mergersInUse = false;
    float LevelW = 0;
    float LevelB = 0;

    CalcProgress* progress = nullptr;  // never null while a stage runs
    AppState* state = nullptr;         // where ActiveCalcMsg and ObjKen are written; may be null
    QString workFile;                  // the data work file of this run

    // Fills the fields taken from the application state (state may be null).
    void takeState(AppState* appState, bool mergers);
    void setActiveCalcMsg(const QString& text);
    void appendActiveCalcMsg(const QString& text);
    QString activeCalcMsg() const;
    void setObjKen(const QString& objKen);

private:
    QString calcMsg_;  // used when state is null
};

}  // namespace velatra
