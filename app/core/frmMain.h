// The main window: the multiple-document frame of Velatra and the home of the
// application-wide state. Every window reads and writes that state through the
// one global `MainForm`; requests to map windows are their public flags.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <cstdint>

class QAction;
class QCloseEvent;
class QMdiArea;
class QMenu;
class HelpViewer;
class QMdiSubWindow;
class QTimer;
class QToolBar;
class StatusPanels;
class frmDocumentBase;

class frmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // ---- Application state (plain fields so every window and test can reach them) ----
    int32_t ActiveID = 0;       // map window whose working files the panel, calculation, drawing and result use
    QString ActiveCalcMsg;      // summary of the last calculation, appended to the map window's caption
    QString ObjKen;             // target prefectures: comma list of two-digit codes, "00" = whole country
    QString DefArea;            // default area list of the data-file browse
    bool flgReCalcGo = false;   // next control-file reading treats the analysis as changed
    bool flgReDraw = false;     // the first map-window tick that sees it redraws its own window
    bool flgNewWindow = false;  // a map window is being created by NewDocWindow
    float LevelW = 0;           // significance level of the clustering test
    float LevelB = 0;           // significance level of the scan statistic
    float ChatLevel = 0;        // message level: 1 simple, 2 detailed
    float DrawYohaku = 0;       // map margin as a fraction of the extent
    float DrawMulti = 0;        // zoom factor of one mouse click
    QString FldVLT;             // folders per file kind, each with a trailing backslash
    QString FldDat;
    QString FldGeo;
    QString FldMgr;
    QString FldOut;
    QString FldRng;
    int16_t BColMKenRed = 0, BColMKenGre = 0, BColMKenBlu = 0;        // target prefecture boundaries
    int16_t BColSKenRed = 0, BColSKenGre = 0, BColSKenBlu = 0;        // surrounding prefecture boundaries
    int16_t BColAreaRed = 0, BColAreaGre = 0, BColAreaBlu = 0;        // target municipality boundaries
    int16_t BColCanvasRed = 0, BColCanvasGre = 0, BColCanvasBlu = 0;  // canvas
    int16_t BColLakeRed = 0, BColLakeGre = 0, BColLakeBlu = 0;        // lakes
    QString EditorName;                                               // external editor program
    QString DataPath;  // the main window's copy of the data root, "C:\Velatra"

    // ---- Controls other windows use ----
    // Status bar: panel 1 is the hint line (stb1->SetPanelText(1, text)),
    // panel 2 the date, panel 3 the time.
    StatusPanels* stb1 = nullptr;
    // Its check mark is the map-adjust mode, read by the map windows.
    QAction* mnuViewDraw = nullptr;

    // ---- Operations ----
    void MDIForm_Load();                              // the load step; Main calls it once after setting MainForm
    void NewDocWindow();                              // creates, numbers, sizes and shows a new map window
    frmDocumentBase* ActiveDocument() const;          // the map window in front, or nullptr
    QList<frmDocumentBase*> DocumentWindows() const;  // open map windows in order of creation
    QMdiArea* mdiArea() const { return mdi_; }
    int32_t WindowCounter() const { return windowCounter_; }
    void PrintAsk();  // toolbar Print: asks for the result text, then the map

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

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void fillWindowMenu();
    void tileChildren(Qt::Orientation orientation);
    void arrangeIcons();
    void MDIForm_Unload();

    QMdiArea* mdi_ = nullptr;
    QMenu* mnuWindow_ = nullptr;
    QList<QAction*> windowListItems_;
    bool unloaded_ = false;
    QPointer<QMdiSubWindow> front_;  // last activated child, while the frame itself is inactive
    HelpViewer* help_ = nullptr;
    QTimer* clock_ = nullptr;
    int32_t windowCounter_ = 0;  // only grows: window numbers are never reused
};

// The one main window; set by Main before the main window loads.
extern frmMain* MainForm;
