/*
 * Builds the main frame: an MDI area as the central widget, and a status bar whose clock is
 * refreshed every second. A new map window comes from the factory and gets the next number. It
 * runs its load step before it is added to the area. MainForm is cleared when the window it points
 * to is destroyed.
 */
#include "frmMain.h"

#include "DocWindowFactory.h"
#include "StatusPanels.h"
#include "frmDocumentBase.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolBar>

frmMain* MainForm = nullptr;

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Velatra"));
    mdi_ = new QMdiArea(this);
    setCentralWidget(mdi_);
    buildStatusBar();
}

frmMain::~frmMain()
{
    if (MainForm == this) MainForm = nullptr;
}

void frmMain::buildMenus() {}
void frmMain::buildToolBar() {}

void frmMain::buildStatusBar()
{
    stb1 = new StatusPanels(this);
    setStatusBar(stb1);
    clock_ = new QTimer(this);
    connect(clock_, &QTimer::timeout, stb1, &StatusPanels::RefreshClock);
    clock_->start(1000);
}

void frmMain::MDIForm_Load() {}

void frmMain::NewDocWindow()
{
    DataPath = QStringLiteral("C:\\Velatra");
    flgNewWindow = true;
    // The counter is raised before it is used, so the first window is 1, and the numbers of closed
    // windows are never given out again.
    ++windowCounter_;
    frmDocumentBase* doc = CreateDocWindow();
    doc->ID = windowCounter_;
    ActiveID = windowCounter_;
    // Form_Load runs before the window joins the area, with ID and ActiveID already set, because
    // the window's title is built from ID.
    doc->Form_Load();
    QMdiSubWindow* sub = mdi_->addSubWindow(doc);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
}

frmDocumentBase* frmMain::ActiveDocument() const
{
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    // qobject_cast gives nullptr when there is no front child or the front child is not a map
    // window.
    return sub ? qobject_cast<frmDocumentBase*>(sub->widget()) : nullptr;
}

void frmMain::PrintAsk() {}

void frmMain::closeEvent(QCloseEvent* event)
{
    event->accept();
}
