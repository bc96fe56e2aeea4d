// What the rest of the application knows of a map window: its number, its
// public request flags and display settings, its text holder and its picture.
// The map window of app/mapwindow implements it; the main window reaches map
// windows only through this interface and the links registry.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

class QWidget;

namespace velatra {

class MapWindow {
public:
    virtual ~MapWindow() = default;

    // ---- Public fields, as the main window and the tick use them ----
    QString DataPath;               // the data root, "C:\Velatra"
    QString FileMaster;             // the user's control file this window shows
    bool FlgShowCtrlPanel = false;  // request: show the control panel
    int32_t ID = 0;                 // 1, 2, 3 ... in order of creation, never reused
    bool FlgSave = false;           // request: save the working files onto the user's files
    bool FlgUndo = false;           // request: restore the undo copies
    bool FlgInst = false;           // request: reset the analysis to the installed state
    bool FlgDrawCtv = false;        // display: municipality names on the map
    bool FlgDrawCtvCode = false;    // display: municipality codes on the map
    QString rtfText;                // the hidden text holder: the control text loaded last

    // The window itself, for the main window's workspace.
    virtual QWidget* widget() = 0;
    // The image drawn on the map canvas, which printing and the clipboard take.
    virtual QImage PictureImage() const = 0;
    // The window's start, run by NewDocWindow after ID and ActiveID are set.
    virtual void Form_Load() = 0;
    // The window's closing; it cannot be cancelled.
    virtual void Form_Unload() = 0;
    // Asks, as closing does, whether to save the working control file over
    // the user's control file and the legend last confirmed for the legend
    // file the analysis names, each when it differs from that file or the
    // file cannot be read (which is reported first, as `procedure`'s). Yes
    // writes; a write that fails is reported and the other question still
    // comes. False when something the user chose to save was not written.
    // The text holder is left as it was.
    virtual bool OfferToSave(const QString& procedure) = 0;
};

// The map window a widget is, or nullptr.
MapWindow* AsMapWindow(QWidget* widget);

}  // namespace velatra
