// The main window: the multiple-document frame of Velatra and the home of the
// application-wide state. Every window reads and writes that state through the
// one global `MainForm`; requests to map windows are their public flags.
#pragma once

#include "AppState.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>

class QAction;
class QCloseEvent;
class QShowEvent;
class QMdiArea;
class QMenu;
class QMdiSubWindow;
class QTimer;
class QToolBar;

namespace velatra {

class HelpViewer;
class StatusPanels;
class MapWindow;

class frmMain : public QMainWindow, public AppState {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The application state (AppState) is this window's own public fields.

    // ---- Controls other windows use ----
    // Status bar: panel 1 is the hint line (stb1->SetPanelText(1, text)),
    // panel 2 the date, panel 3 the time.
    StatusPanels* stb1 = nullptr;
    // Its check mark is the map-adjust mode, read by the map windows.
    QAction* mnuViewDraw = nullptr;

    // ---- Operations ----
    void MDIForm_Load();                        // the load step; Main calls it once after setting MainForm
    void NewDocWindow();                        // creates, numbers, sizes and shows a new map window
    MapWindow* ActiveDocument() const;          // the map window in front, or nullptr
    QList<MapWindow*> DocumentWindows() const;  // open map windows in order of creation
    QMdiArea* mdiArea() const { return mdi_; }
    int32_t WindowCounter() const { return windowCounter_; }
    void PrintAsk();  // toolbar Print: asks for the result text, then the map
    // The screen size in pixels that new map windows are sized from: the
    // primary screen's; tests put another in its place.
    static std::function<QSize()> ScreenSize;

    // ---- Menu items (named as in the menu table) ----
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileClose = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QAction* mnuFileSaveAll = nullptr;
    QAction* mnuFilePrintText = nullptr;
    QAction* mnuFilePrintMap = nullptr;
    QAction* mnuFileExit = nullptr;
    QAction* mnuEditInst = nullptr;
    QAction* mnuEditUndo = nullptr;
    QAction* mnuEditCopy = nullptr;
    QAction* mnuEditClipPicture = nullptr;
    QAction* mnuViewToolbar = nullptr;
    QAction* mnuViewStatusBar = nullptr;
    QAction* mnuViewCtrlPanel = nullptr;
    QAction* mnuViewResult = nullptr;
    QAction* mnuViewCtv = nullptr;
    QAction* mnuViewCtvCode = nullptr;
    QAction* mnuToolsOptions = nullptr;
    QAction* mnuWindowNewWindow = nullptr;
    QAction* mnuWindowCascade = nullptr;
    QAction* mnuWindowTileHorizontal = nullptr;
    QAction* mnuWindowTileVertical = nullptr;
    QAction* mnuWindowArrangeIcons = nullptr;
    QAction* mnuHelpContents = nullptr;
    QAction* mnuHelpAbout = nullptr;
    QToolBar* tbToolBar = nullptr;

    // ---- Command handlers (named as in the menu and toolbar tables) ----
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileClose_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileSaveAll_Click();
    void mnuFilePrintText_Click();
    void mnuFilePrintMap_Click();
    void mnuFileExit_Click();
    void mnuEditInst_Click();
    void mnuEditUndo_Click();
    void mnuEditCopy_Click();
    void mnuEditClipPicture_Click();
    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    void mnuViewCtrlPanel_Click();
    void mnuViewResult_Click();
    void mnuViewCtv_Click();
    void mnuViewCtvCode_Click();
    void mnuViewDraw_Click();
    void mnuToolsOptions_Click();
    void mnuWindowNewWindow_Click();
    void mnuHelpContents_Click();
    void mnuHelpAbout_Click();
    // A toolbar button, by its key; errors of its action never end the program.
    void tbToolBar_ButtonClick(const QString& key);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // A map window's place: its wished size and the windows before it.
    struct ChildPlacement {
        QPointer<QMdiSubWindow> sub;
        QSize wanted;
        int others = 0;
    };
    void placeChild(const ChildPlacement& placement);
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void fillWindowMenu();
    void tileChildren(Qt::Orientation orientation);
    void cascadeChildren();
    int cascadeStep() const;
    void activateChild(QMdiSubWindow* sub);
    void arrangeIcons();
    void MDIForm_Unload();

    QMdiArea* mdi_ = nullptr;
    QMenu* mnuWindow_ = nullptr;
    QList<QAction*> windowListItems_;
    bool unloaded_ = false;
    QPointer<QMdiSubWindow> front_;           // last activated child, while the frame itself is inactive
    QList<ChildPlacement> placedBeforeShow_;  // placed again once the workspace has its size
    HelpViewer* help_ = nullptr;
    QTimer* clock_ = nullptr;
    int32_t windowCounter_ = 0;  // only grows: window numbers are never reused
};

// The one main window while it exists (MainForm is the same object, seen as its state).
frmMain* MainWindow();

}  // namespace velatra
