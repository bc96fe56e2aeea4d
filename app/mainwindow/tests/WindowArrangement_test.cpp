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
        box.installWithoutInstallers();
        ASSERT_TRUE(Main());
    }
    AppSandbox box;
    ScriptedResponder responder;
};
}  // namespace

TEST(ChildPlacement, ANewWindowTakesTheNextPositionAndFitsTheWorkspace)
{
    struct Case {
        QSize wanted;
        QSize area;
        int others;
        QRect expected;
    };
    const Case cases[] = {
        {{795, 684}, {433, 356}, 0, {0, 0, 433, 356}},     // the first start: the screen's size is too large
        {{300, 200}, {1000, 700}, 0, {0, 0, 300, 200}},    // a smaller wish is kept
        {{795, 684}, {1000, 700}, 2, {40, 40, 795, 660}},  // third window: two steps in, cut at the bottom
        {{795, 684}, {400, 300}, 8, {0, 0, 400, 300}},     // depth 8 in 300 pixels: the ninth starts again
        {{795, 684}, {400, 300}, 9, {20, 20, 380, 280}},  {{795, 684}, {400, 300}, -1, {0, 0, 400, 300}},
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

TEST_F(WindowArrangement, TheFirstMapWindowFitsTheDefaultWorkspace)
{
    MapWindow* first = MainWindow()->ActiveDocument();
    ASSERT_NE(first, nullptr);
    EXPECT_LT(MainWindow()->width(), 500);  // the default rectangle, smaller than the screen
    expectInWorkspace(first);
    // The screen-sized wish is cut to the whole workspace.
    EXPECT_EQ(frameOf(first)->geometry(), workspace());
    EXPECT_GT(first->widget()->height(), workspace().height() / 2);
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
    expectInWorkspace(MainWindow()->ActiveDocument());
    EXPECT_EQ(frameOf(MainWindow()->ActiveDocument())->pos(), QPoint(0, 0));

    // Open with no window open makes one the same way (its dialog cancelled).
    closeAll();
    responder.push(Reply::cancel());
    MainWindow()->mnuFileOpen->trigger();
    ASSERT_EQ(MainWindow()->DocumentWindows().size(), 1);
    expectInWorkspace(MainWindow()->ActiveDocument());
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
        expectInWorkspace(docs[i]);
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
