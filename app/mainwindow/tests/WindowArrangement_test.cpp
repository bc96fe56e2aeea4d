// Where the map windows appear in the main window's workspace: a new window,
// the cascade and the window list, asserted offscreen.
#include "AppSandbox.h"
#include "ChildPlacement.h"
#include "MapWindow.h"
#include "StartUp.h"
#include "frmMain.h"
#include "platform/scripted_responder.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

#include <functional>

#include <gtest/gtest.h>

namespace velatra {

using velatra::platform::Reply;
using velatra::platform::ScriptedResponder;

namespace {
QMdiSubWindow* frameOf(MapWindow* doc)
{
    return qobject_cast<QMdiSubWindow*>(doc->widget()->parentWidget());
}

QRect workspace()
{
    return MainWindow()->mdiArea()->viewport()->rect();
}

// A new map window's size on the 1600 by 1000 screen of these tests.
constexpr QSize kNewWindowSize(1595, 883);

// Its title bar starts in the workspace, so its caption and buttons can be reached.
void expectNewInView(MapWindow* doc)
{
    QCoreApplication::processEvents();
    const QRect frame = frameOf(doc)->geometry();
    EXPECT_EQ(frame.size(), kNewWindowSize) << "window " << doc->ID;
    EXPECT_TRUE(workspace().contains(frame.topLeft()))
        << "window " << doc->ID << " at " << frame.x() << "," << frame.y();
}

// The whole window lies in the workspace, so its caption and buttons can be reached.
void expectInWorkspace(MapWindow* doc)
{
    QCoreApplication::processEvents();
    const QRect frame = frameOf(doc)->geometry();
    EXPECT_TRUE(workspace().contains(frame))
        << "window " << doc->ID << " at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height() << " in " << workspace().width() << "x" << workspace().height();
}

void closeAll()
{
    for (MapWindow* doc : MainWindow()->DocumentWindows()) frameOf(doc)->close();
    ASSERT_TRUE(MainWindow()->DocumentWindows().isEmpty());
}

QMenu* windowMenu()
{
    for (QAction* action : MainWindow()->menuBar()->actions())
        if (action->text() == QStringLiteral("ｳｨﾝﾄﾞｳ(&W)")) return action->menu();
    return nullptr;
}

class WindowArrangement : public ::testing::Test {
protected:
    void SetUp() override
    {
        screenSize = frmMain::ScreenSize;
        frmMain::ScreenSize = [] { return QSize(1600, 1000); };
        box.installWithoutInstallers();
        ASSERT_TRUE(Main());
    }
    void TearDown() override { frmMain::ScreenSize = screenSize; }
    std::function<QSize()> screenSize;
    AppSandbox box;
    ScriptedResponder responder;
};
}  // namespace

TEST(ChildPlacement, ANewWindowTakesTheScreensSizeAtTheNextPosition)
{
    // The screen less 80 twips wide and less 1750 twips high, in pixels of 15 twips.
    EXPECT_EQ(NewChildSize({1600, 1000}), QSize(1595, 883));
    EXPECT_EQ(NewChildSize({1024, 768}), QSize(1019, 651));
    struct Case {
        QSize wanted;
        QSize area;
        int others;
        QRect expected;
    };
    const Case cases[] = {
        {{1595, 883}, {433, 356}, 0, {0, 0, 1595, 883}},     // the first start: larger than the workspace
        {{300, 200}, {1000, 700}, 0, {0, 0, 300, 200}},      // a smaller one keeps its size too
        {{1595, 883}, {1000, 700}, 2, {40, 40, 1595, 883}},  // third window: two steps in
        {{1595, 883}, {400, 300}, 8, {0, 0, 1595, 883}},     // depth 8 in 300 pixels: the ninth starts again
        {{1595, 883}, {400, 300}, 9, {20, 20, 1595, 883}},  {{1595, 883}, {400, 300}, -1, {0, 0, 1595, 883}},
    };
    for (const Case& c : cases) EXPECT_EQ(NewChildRect(c.wanted, c.area, c.others, 20), c.expected) << c.others;
}

TEST(ChildPlacement, CascadedWindowsShareOneSizeThatKeepsTheDeepestInside)
{
    EXPECT_EQ(CascadeRects(3, {1000, 700}, 20),
              (QList<QRect>{{0, 0, 960, 660}, {20, 20, 960, 660}, {40, 40, 960, 660}}));
    // More windows than the cascade is deep: the depth repeats, each keeps half the workspace.
    const QList<QRect> many = CascadeRects(12, {400, 300}, 20);
    ASSERT_EQ(many.size(), 12);
    EXPECT_EQ(CascadeDepth({400, 300}, 20), 8);
    EXPECT_EQ(many[7], QRect(140, 140, 260, 160));
    EXPECT_EQ(many[8], QRect(0, 0, 260, 160));
    EXPECT_TRUE(CascadeRects(0, {400, 300}, 20).isEmpty());
}

TEST_F(WindowArrangement, TheFirstMapWindowTakesTheScreensSizeAndTheWorkspaceScrolls)
{
    MapWindow* first = MainWindow()->ActiveDocument();
    ASSERT_NE(first, nullptr);
    MainWindow()->show();
    QCoreApplication::processEvents();
    EXPECT_LT(MainWindow()->width(), 500);  // the default rectangle, smaller than the screen
    EXPECT_EQ(frameOf(first)->geometry(), QRect(QPoint(0, 0), kNewWindowSize));
    EXPECT_GT(MainWindow()->mdiArea()->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(MainWindow()->mdiArea()->verticalScrollBar()->maximum(), 0);

    // Enlarged, the main window shows the whole map window; nothing shrinks it.
    MainWindow()->resize(1600, 1000);
    QCoreApplication::processEvents();
    expectInWorkspace(first);
    EXPECT_EQ(frameOf(first)->size(), kNewWindowSize);
}

TEST_F(WindowArrangement, CascadeKeepsEveryWindowUsableAndInView)
{
    MainWindow()->resize(1000, 800);
    MainWindow()->NewDocWindow();
    MainWindow()->NewDocWindow();
    QCoreApplication::processEvents();
    const QList<MapWindow*> docs = MainWindow()->DocumentWindows();
    ASSERT_EQ(docs.size(), 3);
    MapWindow* front = MainWindow()->ActiveDocument();

    MainWindow()->mnuWindowCascade->trigger();
    QCoreApplication::processEvents();

    QList<int> tops;
    for (MapWindow* doc : docs) {
        expectInWorkspace(doc);
        const QRect frame = frameOf(doc)->geometry();
        EXPECT_GE(frame.width(), workspace().width() / 2);
        EXPECT_GE(frame.height(), workspace().height() / 2);
        EXPECT_GE(doc->widget()->height(), workspace().height() / 3);  // a canvas, not a bare title bar
        tops.append(frame.top());
    }
    std::sort(tops.begin(), tops.end());
    EXPECT_LT(tops[0], tops[1]);
    EXPECT_LT(tops[1], tops[2]);
    // The window in front stays in front, deepest in the cascade, so no title bar is covered.
    EXPECT_EQ(MainWindow()->ActiveDocument(), front);
    EXPECT_EQ(frameOf(front)->geometry().top(), tops[2]);
}

TEST_F(WindowArrangement, ANewWindowAfterAllWereClosedOpensInView)
{
    MainWindow()->NewDocWindow();
    closeAll();
    MainWindow()->mnuFileNew->trigger();
    ASSERT_EQ(MainWindow()->DocumentWindows().size(), 1);
    expectNewInView(MainWindow()->ActiveDocument());
    EXPECT_EQ(frameOf(MainWindow()->ActiveDocument())->pos(), QPoint(0, 0));

    // Open with no window open makes one the same way (its dialog cancelled).
    closeAll();
    responder.push(Reply::cancel());
    MainWindow()->mnuFileOpen->trigger();
    ASSERT_EQ(MainWindow()->DocumentWindows().size(), 1);
    expectNewInView(MainWindow()->ActiveDocument());
    EXPECT_EQ(frameOf(MainWindow()->ActiveDocument())->pos(), QPoint(0, 0));
}

TEST_F(WindowArrangement, EachNewWindowTakesTheNextCascadePosition)
{
    MainWindow()->resize(1000, 800);
    MainWindow()->NewDocWindow();
    MainWindow()->NewDocWindow();
    const QList<MapWindow*> docs = MainWindow()->DocumentWindows();
    ASSERT_EQ(docs.size(), 3);
    const int step = frameOf(docs[2])->pos().x() / 2;
    EXPECT_GT(step, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frameOf(docs[i])->pos(), QPoint(i * step, i * step)) << i;
        expectNewInView(docs[i]);
    }
}

TEST_F(WindowArrangement, ChoosingAMinimisedWindowFromTheListRestoresIt)
{
    MainWindow()->show();
    MainWindow()->NewDocWindow();
    MapWindow* first = MainWindow()->DocumentWindows().at(0);
    frameOf(first)->showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frameOf(first)->isMinimized());

    QMenu* menu = windowMenu();
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    QAction* item = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("&1 ") + frameOf(first)->windowTitle()) item = action;
    ASSERT_NE(item, nullptr);
    item->trigger();
    QCoreApplication::processEvents();

    EXPECT_FALSE(frameOf(first)->isMinimized());
    EXPECT_EQ(MainWindow()->ActiveDocument(), first);
    EXPECT_GT(first->widget()->height(), 0);
}

}  // namespace velatra
