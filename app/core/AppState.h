// The application-wide state: the public fields that every window reads and
// writes through the one global `MainForm`. The main window is this state
// (it derives from it); the other windows see only this plain record, so
// they never depend on the main window's widgets.
#pragma once

#include "ConfirmedLegend.h"
#include "OwnResult.h"
#include "SettingsState.h"

#include <QString>
#include <cstdint>
#include <map>
#include <set>

namespace velatra {

struct AppState : SettingsState {
    int32_t ActiveID = 0;       // map window whose working files the panel, calculation, drawing and result use
    QString ActiveCalcMsg;      // summary of the last calculation, appended to the map window's caption
    QString ObjKen;             // target prefectures: comma list of two-digit codes, "00" = whole country
    QString DefArea;            // default area list of the data-file browse
    bool flgReCalcGo = false;   // next control-file reading treats the analysis as changed
    bool flgReDraw = false;     // a redraw request of the main window to the map windows
    bool flgNewWindow = false;  // a map window is being created by NewDocWindow
    QString FldVLT;             // folders per file kind, each with a trailing backslash
    QString FldDat;
    QString FldGeo;
    QString FldMgr;
    QString FldOut;
    QString FldRng;
    QString DataPath;  // the main window's copy of the data root, "C:\Velatra"
    // Map windows whose analysis has been calculated successfully and not
    // changed since: the calculation entry adds a window when its calculation
    // succeeds and removes it when one starts; the control panel removes it
    // when it writes or reads a changed analysis. The panel's OK counts the
    // analysis of any window not listed as changed, so a legend edit alone
    // never redraws an earlier map under a new analysis.
    std::set<int32_t> calculatedWindows;
    // The result file of each window's last successful calculation, as that
    // calculation wrote it (OwnResult.h). Set by the calculation entry;
    // dropped when the drawing that follows draws nothing of it, so that it
    // is never drawn later without a calculation.
    std::map<int32_t, ResultStamp> ownResults;
    // The legend each window's user confirmed, for the legend file it names
    // (ConfirmedLegend.h): set by the panel's OK, moved back by an undo,
    // dropped when an analysis is opened or reset. Save and closing write a
    // legend file only while the working legend is the confirmed one.
    std::map<int32_t, LegendConfirmation> confirmedLegends;
};

// The one application state; set while the main window exists (tests may
// point it at a plain AppState of their own).
extern AppState* MainForm;

}  // namespace velatra
