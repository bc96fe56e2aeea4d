// The main window's menu bar, toolbar and window list.
#include "AppIcons.h"
#include "MapWindow.h"
#include "StatusPanels.h"
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace velatra {

namespace {
// Adds an item whose triggered signal calls the given member of form. An empty shortcut leaves the
// item without one. Because form is the receiver, the connection ends when form is destroyed.
QAction* addItem(QMenu* menu, const QString& caption, void (frmMain::*handler)(), frmMain* form,
                 const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    QObject::connect(action, &QAction::triggered, form, handler);
    return action;
}

// Makes a checkable item. QAction toggles the check before it emits triggered, so handlers read
// the new state.
QAction* addMarkedItem(QMenu* menu, const QString& caption, void (frmMain::*handler)(), frmMain* form)
{
    QAction* action = addItem(menu, caption, handler, form);
    action->setCheckable(true);
    action->setChecked(true);  // the window design has the mark set
    return action;
}
}  // namespace

// Every item is stored in its public member so other code can read and set it. For example,
// MDIForm_Load later clears the marks of mnuViewDraw, mnuViewCtv and mnuViewCtvCode.
void frmMain::buildMenus()
{
    QMenuBar* bar = menuBar();

    QMenu* file = bar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    mnuFileNew = addItem(file, QStringLiteral("新規作成(&N)"), &frmMain::mnuFileNew_Click, this,
                         QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen = addItem(file, QStringLiteral("開く(&O)..."), &frmMain::mnuFileOpen_Click, this,
                          QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileClose = addItem(file, QStringLiteral("閉じる(&C)"), &frmMain::mnuFileClose_Click, this);
    file->addSeparator();
    mnuFileSave = addItem(file, QStringLiteral("上書き保存(&S)"), &frmMain::mnuFileSave_Click, this);
    mnuFileSaveAs = addItem(file, QStringLiteral("名前を付けて保存(&A)..."), &frmMain::mnuFileSaveAs_Click, this);
    mnuFileSaveAll = addItem(file, QStringLiteral("すべて保存(&L)"), &frmMain::mnuFileSaveAll_Click, this);
    file->addSeparator();
    mnuFilePrintText = addItem(file, QStringLiteral("計算結果の印刷(&T)"), &frmMain::mnuFilePrintText_Click, this);
    mnuFilePrintMap = addItem(file, QStringLiteral("地図の印刷(&P)..."), &frmMain::mnuFilePrintMap_Click, this);
    file->addSeparator();
    mnuFileExit = addItem(file, QStringLiteral("終了(&X)"), &frmMain::mnuFileExit_Click, this);

    QMenu* edit = bar->addMenu(QStringLiteral("編集(&E)"));
    mnuEditInst = addItem(edit, QStringLiteral("インストール時に戻す(&I)"), &frmMain::mnuEditInst_Click, this);
    mnuEditUndo = addItem(edit, QStringLiteral("元に戻す(&U)"), &frmMain::mnuEditUndo_Click, this);
    edit->addSeparator();
    mnuEditCopy = addItem(edit, QStringLiteral("計算結果をクリップボードへ(&T)"), &frmMain::mnuEditCopy_Click, this);
    mnuEditClipPicture =
        addItem(edit, QStringLiteral("地図をクリップボードへ(&M)"), &frmMain::mnuEditClipPicture_Click, this);

    QMenu* view = bar->addMenu(QStringLiteral("表示(&V)"));
    mnuViewToolbar = addMarkedItem(view, QStringLiteral("ﾂｰﾙ ﾊﾞｰ(&T)"), &frmMain::mnuViewToolbar_Click, this);
    mnuViewStatusBar = addMarkedItem(view, QStringLiteral("ｽﾃｰﾀｽ ﾊﾞｰ(&B)"), &frmMain::mnuViewStatusBar_Click, this);
    view->addSeparator();
    mnuViewCtrlPanel = addItem(view, QStringLiteral("制御パネル(&C)"), &frmMain::mnuViewCtrlPanel_Click, this);
    mnuViewResult = addItem(view, QStringLiteral("計算結果(&R)"), &frmMain::mnuViewResult_Click, this);
    view->addSeparator();
    mnuViewCtv = addMarkedItem(view, QStringLiteral("市町村名表示(&S)"), &frmMain::mnuViewCtv_Click, this);
    mnuViewCtvCode = addMarkedItem(view, QStringLiteral("市町村コード表示(&C)"), &frmMain::mnuViewCtvCode_Click, this);
    view->addSeparator();
    mnuViewDraw = addMarkedItem(view, QStringLiteral("地図調整(&D)"), &frmMain::mnuViewDraw_Click, this);

    QMenu* tools = bar->addMenu(QStringLiteral("ﾂｰﾙ(&T)"));
    mnuToolsOptions = addItem(tools, QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"), &frmMain::mnuToolsOptions_Click, this);

    // Kept in a member because fillWindowMenu appends and removes the window list at the end of
    // this menu.
    mnuWindow_ = bar->addMenu(QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"));
    mnuWindowNewWindow =
        addItem(mnuWindow_, QStringLiteral("新しいｳｨﾝﾄﾞｳを開く(&N)"), &frmMain::mnuWindowNewWindow_Click, this);
    mnuWindow_->addSeparator();
    mnuWindowCascade = mnuWindow_->addAction(QStringLiteral("重ねて表示(&C)"));
    connect(mnuWindowCascade, &QAction::triggered, this, &frmMain::cascadeChildren);
    mnuWindowTileHorizontal = mnuWindow_->addAction(QStringLiteral("上下に並べて表示(&H)"));
    // tileChildren takes the direction along which the windows are laid. This item passes
    // Qt::Vertical, which gives windows one above the other.
    connect(mnuWindowTileHorizontal, &QAction::triggered, this, [this] { tileChildren(Qt::Vertical); });
    mnuWindowTileVertical = mnuWindow_->addAction(QStringLiteral("左右に並べて表示(&V)"));
    connect(mnuWindowTileVertical, &QAction::triggered, this, [this] { tileChildren(Qt::Horizontal); });
    mnuWindowArrangeIcons = mnuWindow_->addAction(QStringLiteral("ｱｲｺﾝの整列(&A)"));
    connect(mnuWindowArrangeIcons, &QAction::triggered, this, &frmMain::arrangeIcons);
    // The window list is rebuilt just before each showing, so it reflects windows opened, closed
    // or retitled since the last showing.
    connect(mnuWindow_, &QMenu::aboutToShow, this, &frmMain::fillWindowMenu);

    QMenu* help = bar->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    mnuHelpContents = addItem(help, QStringLiteral("ヘルプの表示(&H)"), &frmMain::mnuHelpContents_Click, this);
    help->addSeparator();
    mnuHelpAbout = addItem(help, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"), &frmMain::mnuHelpAbout_Click, this);
}

// The window menu ends with one item per open map window, the one in front checked.
void frmMain::fillWindowMenu()
{
    // Items from the previous showing, separator included, are taken out of the menu and deleted
    // once control returns to the event loop.
    for (QAction* old : windowListItems_) {
        mnuWindow_->removeAction(old);
        old->deleteLater();
    }
    windowListItems_.clear();
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (!sub->isHidden()) windows.append(sub);  // a closed child lingers until deleted
    // With no open window, not even the separator is added.
    if (windows.isEmpty()) return;
    // The separator is tracked with the items, so the next fill removes it too.
    windowListItems_.append(mnuWindow_->addSeparator());
    int number = 0;
    for (QMdiSubWindow* sub : windows) {
        ++number;
        // "&" marks the number as the item's keyboard mnemonic. Windows 1 to 9 get their digit;
        // from the tenth on, the mnemonic is only the first digit.
        QAction* item = mnuWindow_->addAction(QStringLiteral("&%1 %2").arg(number).arg(sub->windowTitle()));
        item->setCheckable(true);
        item->setChecked(sub == mdi_->currentSubWindow());
        connect(item, &QAction::triggered, this, [this, sub] { activateChild(sub); });
        windowListItems_.append(item);
    }
}

// A window chosen from the list comes to the front, restored when it was minimised.
void frmMain::activateChild(QMdiSubWindow* sub)
{
    // A minimised window is restored first, so it comes up at its normal size.
    if (sub->isMinimized()) sub->showNormal();
    mdi_->setActiveSubWindow(sub);
}

// Side by side (Qt::Horizontal) or one above the other (Qt::Vertical), in creation order.
void frmMain::tileChildren(Qt::Orientation orientation)
{
    // Minimised and hidden windows get no tile; only the windows in view share the area.
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (!sub->isMinimized() && !sub->isHidden()) windows.append(sub);
    if (windows.isEmpty()) return;
    const QRect area = mdi_->viewport()->rect();
    const int count = static_cast<int>(windows.size());
    // Each edge is computed as width*i/count, and each size is the next edge minus this one, so
    // the sizes add up exactly to the area. Example: width 1000 with 3 windows gives lefts 0, 333
    // and 666, and widths 333, 333 and 334.
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* sub = windows[i];
        // A maximised window is restored first, so the tile geometry applies to its normal state.
        if (sub->isMaximized()) sub->showNormal();
        if (orientation == Qt::Horizontal) {
            const int left = area.width() * i / count;
            sub->setGeometry(left, 0, area.width() * (i + 1) / count - left, area.height());
        } else {
            const int top = area.height() * i / count;
            sub->setGeometry(0, top, area.width(), area.height() * (i + 1) / count - top);
        }
    }
}

// Minimised children in a row along the bottom edge.
void frmMain::arrangeIcons()
{
    const QRect area = mdi_->viewport()->rect();
    int left = 0;
    // Minimised windows are laid left to right in creation order, each one's bottom on the
    // viewport's bottom edge, and there is no second row.
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized()) continue;
        const QSize size = sub->size();
        sub->move(left, area.height() - size.height());
        left += size.width();
    }
}

void frmMain::buildToolBar()
{
    // The toolbar is fixed in place, with 16-pixel icons.
    tbToolBar = addToolBar(QStringLiteral("tbToolBar"));
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setIconSize(QSize(16, 16));
    tbToolBar->setMovable(false);
    QStyle* style = QApplication::style();
    struct Button {
        const char* key;
        const char* tip;
        const char* theme;
        QIcon fallback;  // when the desktop theme has no such icon
        bool separatorAfter;
    };
    // The keys here must equal the strings tbToolBar_ButtonClick compares with; a key it does not
    // list does nothing.
    const Button buttons[] = {
        {"新規作成", "新規作成", "document-new", style->standardIcon(QStyle::SP_FileIcon), false},
        {"開く", "開く", "document-open", style->standardIcon(QStyle::SP_DialogOpenButton), false},
        {"上書き保存", "上書き保存", "document-save", style->standardIcon(QStyle::SP_DialogSaveButton), true},
        {"印刷", "印刷", "document-print", PrinterIcon(), true},  // the style has no printer
        {"制御パネル", "制御パネルを表示します", "document-properties",
         style->standardIcon(QStyle::SP_FileDialogContentsView), false},
        {"計算結果", "計算結果を表示します", "text-x-generic", style->standardIcon(QStyle::SP_FileDialogInfoView),
         false},
    };
    for (const Button& b : buttons) {
        const QString key = QString::fromUtf8(b.key);
        // The desktop theme's icon of that name is used, or the fallback when the theme has none.
        QAction* action = tbToolBar->addAction(QIcon::fromTheme(QString::fromLatin1(b.theme), b.fallback), key);
        // The object name is the key, so the action can be found by key.
        action->setObjectName(key);
        action->setToolTip(QString::fromUtf8(b.tip));
        // key is captured by value, so each button keeps its own string after the loop.
        connect(action, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
        // Separators follow the Save and Print buttons, which splits the toolbar into three
        // groups.
        if (b.separatorAfter) tbToolBar->addSeparator();
    }
}

}  // namespace velatra
