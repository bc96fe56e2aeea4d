#include "frmMain.h"

#include "Common.h"

#include "AppIcons.h"
#include "ChildPlacement.h"
#include "HelpViewer.h"
#include "LabelLists.h"
#include "Links.h"
#include "MainWindowRect.h"
#include "MapWindow.h"
#include "SettingsLoad.h"
#include "StatusPanels.h"
#include "WorkingFiles.h"
#include "platform/fs.h"
#include "platform/ui.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace velatra {

namespace {
frmMain* mainWindow = nullptr;
}

frmMain* MainWindow()
{
    return mainWindow;
}

std::function<QSize()> frmMain::ScreenSize = [] {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
};

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent)
{
    mainWindow = this;
    MainForm = this;
    setWindowTitle(QStringLiteral("Velatra"));
    setWindowIcon(AppIcon());
    // No bar menu of the frame: only the View items show or hide the bars, with their marks.
    setContextMenuPolicy(Qt::PreventContextMenu);
    mdi_ = new QMdiArea(this);
    // Map windows keep the screen's size: the workspace scrolls to what does not fit.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (sub) front_ = sub;
    });
    buildMenus();
    buildToolBar();
    buildStatusBar();
}

frmMain::~frmMain()
{
    if (mainWindow == this) {
        mainWindow = nullptr;
        MainForm = nullptr;
    }
}

void frmMain::buildStatusBar()
{
    stb1 = new StatusPanels(this);
    setStatusBar(stb1);
    clock_ = new QTimer(this);
    connect(clock_, &QTimer::timeout, stb1, &StatusPanels::RefreshClock);
    clock_->start(1000);
}

void frmMain::MDIForm_Load()
{
    DataPath = DataRoot();
    FldDat = DataPath + QStringLiteral("\\Data\\Source\\");
    FldVLT = FldDat;

    velatra::platform::fs::MkDir(DataPath + QStringLiteral("\\tmp"));
    DeleteLeftoverWorkingFiles(FldVLT, FldDat, DataPath);

    const QRect rect = ToPixels(LoadMainRect());
    move(rect.topLeft());  // the frame's position
    resize(rect.size());

    flgReDraw = false;
    mnuViewDraw->setChecked(false);
    mnuViewCtv->setChecked(false);
    mnuViewCtvCode->setChecked(false);

    for (const QString& message : BuildLabelLists(DataPath))
        velatra::platform::ui::msgBox(message, velatra::platform::ui::Buttons::Ok,
                                      velatra::platform::ui::Icon::Critical);

    ReadSettingsAtLoad();

    NewDocWindow();
    if (MapWindow* doc = ActiveDocument()) doc->FlgShowCtrlPanel = true;
}

void frmMain::NewDocWindow()
{
    DataPath = DataRoot();
    flgNewWindow = true;
    ++windowCounter_;
    MapWindow* doc = CallLink(AppLinks().mapWindow.create);
    if (!doc) return;
    doc->ID = windowCounter_;
    ActiveID = windowCounter_;

    QMdiSubWindow* sub = mdi_->addSubWindow(doc->widget());
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(AppIcon());
    doc->Form_Load();
    const QSize screen = ScreenSize ? ScreenSize() : QSize();
    const QSize wanted = screen.isEmpty() ? sub->size() : NewChildSize(screen);
    // At the next cascade position, so its title bar stays in view; before the
    // frame is first shown the workspace has no size yet, and the window is
    // placed again when it has.
    const ChildPlacement placement{sub, wanted,
                                   static_cast<int>(DocumentWindows().size() - DocumentWindows().count(doc))};
    placeChild(placement);
    if (!isVisible()) placedBeforeShow_.append(placement);
    sub->show();
    mdi_->setActiveSubWindow(sub);
    front_ = sub;
}

void frmMain::placeChild(const ChildPlacement& placement)
{
    if (placement.sub)
        placement.sub->setGeometry(
            NewChildRect(placement.wanted, mdi_->viewport()->size(), placement.others, cascadeStep()));
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    for (const ChildPlacement& placement : placedBeforeShow_) placeChild(placement);
    placedBeforeShow_.clear();
}

int frmMain::cascadeStep() const
{
    return mdi_->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, mdi_);
}

// The windows in their stacking order, the one in front last: every title bar stays in view.
void frmMain::cascadeChildren()
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::StackingOrder))
        if (!sub->isMinimized() && !sub->isHidden()) windows.append(sub);
    const QList<QRect> rects = CascadeRects(static_cast<int>(windows.size()), mdi_->viewport()->size(), cascadeStep());
    for (qsizetype i = 0; i < windows.size(); ++i) {
        if (windows[i]->isMaximized()) windows[i]->showNormal();
        windows[i]->setGeometry(rects[i]);
        windows[i]->raise();
    }
}

MapWindow* frmMain::ActiveDocument() const
{
    QMdiSubWindow* sub = mdi_->currentSubWindow();
    if (!sub) sub = front_;
    // A closed child stays in the area until its deletion runs.
    if (!sub || sub->isHidden()) return nullptr;
    return AsMapWindow(sub->widget());
}

QList<MapWindow*> frmMain::DocumentWindows() const
{
    QList<MapWindow*> docs;
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (auto* doc = AsMapWindow(sub->widget()); doc && !sub->isHidden()) docs.append(doc);
    return docs;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (unloaded_) {
        event->accept();
        return;
    }
    if (velatra::platform::ui::msgBox(QStringLiteral("終了しますか？"), velatra::platform::ui::Buttons::YesNo,
                                      velatra::platform::ui::Icon::Question) != velatra::platform::ui::Answer::Yes) {
        event->ignore();
        return;
    }
    // A map window that could not save what the user asked it to stays open,
    // and so does the program: its working copy is the only copy of the edits.
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isHidden() && !sub->close()) {
            event->ignore();
            return;
        }
    }
    MDIForm_Unload();
    event->accept();
}

void frmMain::MDIForm_Unload()
{
    unloaded_ = true;
    // Stored as restored: the frame's position and the window's size.
    if (!isMinimized()) SaveMainRect(ToTwips(QRect(pos(), size())));
    DeleteWorkingFilesAtExit(FldVLT, FldDat, DataPath);
    CallLink(AppLinks().controlPanel.unload);
    UnloadSettingsWindows();
    if (help_) help_->close();
    // Hidden windows of the application must not keep it running.
    QCoreApplication::quit();
}

}  // namespace velatra
