/*
 * Copies a run's settings from the application state and mirrors the status message and target
 * list back to it when a state is set; otherwise the message lives in a private field.
 */
#include "CalcRun.h"

#include "AppState.h"

#include <QCoreApplication>

namespace velatra {

void SilentProgress::report(double)
{
    QCoreApplication::processEvents();
}

void CalcRun::takeState(AppState* appState, bool mergers)
{
    state = appState;
    mergersInUse = mergers;
    // With no state, the copied fields keep their defaults.
    if (!appState) return;
    ActiveID = appState->ActiveID;
    ObjKen = appState->ObjKen;
    LevelW = appState->LevelW;
    LevelB = appState->LevelB;
}

void CalcRun::setActiveCalcMsg(const QString& text)
{
    calcMsg_ = text;
    if (state) state->ActiveCalcMsg = text;
}

void CalcRun::appendActiveCalcMsg(const QString& text)
{
    setActiveCalcMsg(activeCalcMsg() + text);
}

QString CalcRun::activeCalcMsg() const
{
    return state ? state->ActiveCalcMsg : calcMsg_;
}

void CalcRun::setObjKen(const QString& objKen)
{
    ObjKen = objKen;
    if (state) state->ObjKen = objKen;
}

}  // namespace velatra
