// The links registry: how the window rooms reach each other without linking
// each other. app/main.cpp fills it once at start-up (tests fill what they
// need); a room calls a link, never another room's classes. An unset link
// does nothing (or answers the empty value), so a room works on its own.
//
//   AppLinks().mapWindow.create = [] { return new frmDocument; };   // main.cpp
//   MapWindow* window = CallLink(AppLinks().mapWindow.create);         // main window
#pragma once

#include "CalcRequest.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace velatra {

class MapWindow;

// The control panel's public request flags, read and cleared by the map windows' ticks.
struct ControlPanelRequests {
    bool flgReCalc = false;  // OK asks for a calculation
    bool flgDraw = false;    // legend inputs changed, or a calculation completed: draw
};

struct Links {
    struct MapWindowLinks {
        // Makes a new, not yet loaded map window.
        std::function<MapWindow*()> create;
    } mapWindow;

    struct ControlPanelLinks {
        // Shows the panel with a modal loop for the window numbered ActiveID.
        std::function<void()> showModal;
        // Unloads the panel if it is loaded.
        std::function<void()> unload;
        // Open: the panel's FileMaster becomes the path and the panel is unloaded,
        // so that its next showing reads the working control file anew.
        std::function<void(const QString& fileMaster)> takeFileMasterAndUnload;
        // Whether the analysis uses the merger file (the panel's merger box).
        std::function<bool()> mergersInUse;
        ControlPanelRequests requests;
    } controlPanel;

    struct CalculationLinks {
        // Runs one whole calculation; afterwards MainForm->ActiveCalcMsg holds its
        // summary and resultText.resultFile() its result file (empty unless completed).
        std::function<void(const CalcRequest& request)> run;
        // True while a calculation runs: no other may start, and no map window
        // and not the program may close (the run reads their files).
        std::function<bool()> running;
        // While a calculation runs: says "計算中です…" and answers true, so a
        // command that would open a control panel or start a calculation is
        // refused rather than mixed into the run. False otherwise.
        std::function<bool()> refuseWhileRunning;
    } calculation;

    struct ResultTextLinks {
        // The result file of the last completed calculation (the window's fTXT).
        std::function<QString()> resultFile;
        std::function<void(const QString& path)> setResultFile;
        // A new result of map window n: the window reads it, takes the caption
        // "n:計算結果" and comes to the front (without a modal loop).
        std::function<void(int32_t windowNumber)> showResult;
    } resultText;

    struct MainWindowLinks {
        // Panel 1 of the status bar.
        std::function<void(const QString& text)> setHintLine;
        // The check mark of map-adjust mode (View > draw).
        std::function<bool()> mapAdjustMode;
        // The canvas colour of the options dialog's box (loading the dialog hidden
        // when it is not loaded, which reads the settings file again).
        std::function<int32_t()> optionsCanvasColour;
    } mainWindow;
};

// The one registry.
Links& AppLinks();

// Calls a link when it is set; otherwise gives the empty value.
template <typename R, typename... Args, typename... Passed>
R CallLink(const std::function<R(Args...)>& link, Passed&&... args)
{
    if (!link) return R();
    return link(std::forward<Passed>(args)...);
}

}  // namespace velatra
