// What the main window knows of a map window: its number, its public request
// flags and display settings, its text holder and its picture. The least map
// window is this class itself; the full map window derives from it and is
// made by the factory of DocWindowFactory.h, so the main window never names it.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>

namespace velatra::platform {
class PictureSurface;
}

class frmDocumentBase : public QWidget {
    Q_OBJECT

public:
    explicit frmDocumentBase(QWidget* parent = nullptr);
    ~frmDocumentBase() override;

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

    // The hidden text holder: the control text loaded last.
    QString rtfText;
    // The map canvas.
    velatra::platform::PictureSurface* picView = nullptr;

    // Loads a text file into the text holder; false when it cannot be read.
    virtual bool LoadTextHolder(const QString& path);
    // The image drawn on the map canvas, which printing and the clipboard take.
    virtual QImage PictureImage() const;

    // The window's start, run by NewDocWindow after ID and ActiveID are set.
    virtual void Form_Load();
    // The window's closing; it cannot be cancelled.
    virtual void Form_Unload();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool unloaded_ = false;
};
