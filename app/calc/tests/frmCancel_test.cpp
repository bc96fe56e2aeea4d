/*
 * Exercises the progress window frmCancel and the CancelWindowProgress that drives it. The window
 * shows per-mille progress only when its 100 ms timer finds flgDo set. It sets the caller's cancel
 * flag on a button click or the close box, but not when a stage closes it. CancelWindowProgress
 * opens a fresh window for each stage and rounds reported values into doing. It parents the
 * engine-run window to MainForm, so deleting the main window takes the progress window with it.
 */
#include "AppState.h"
#include "frmCancel.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace velatra;

TEST(frmCancel, ShowsProgressInPerMilleWhenTheTimerLooks)
{
    bool cancel = false;
    frmCancel w(&cancel);
    EXPECT_EQ(w.windowTitle(), "中断");
    // At 15 twips per pixel, 8760 x 615 twips is 584 x 41 pixels.
    EXPECT_EQ(w.size(), QSize(584, 41));  // 8760 x 615 twips
    EXPECT_EQ(w.cmdCancel->text(), "キャンセル");
    EXPECT_EQ(w.prb1->maximum(), 1000);
    EXPECT_EQ(w.Tmr->interval(), 100);
    w.doing = 500;
    w.flgDo = true;
    // The tick copies doing into the bar and clears flgDo.
    w.Tmr_Timer();
    EXPECT_EQ(w.prb1->value(), 500);
    EXPECT_FALSE(w.flgDo);
    // A value above 1000 is never shown; it stays waiting.
    w.doing = 1001;
    w.flgDo = true;
    w.Tmr_Timer();
    EXPECT_EQ(w.prb1->value(), 500);
    EXPECT_TRUE(w.flgDo);
    EXPECT_FALSE(cancel);
}

TEST(frmCancel, CancelButtonAndCloseBoxRequestCancelTheStageDoesNot)
{
    struct Case {
        const char* how;
        bool cancels;
    };
    for (const Case c : {Case{"button", true}, Case{"close box", true}, Case{"stage", false}}) {
        bool cancel = false;
        frmCancel w(&cancel);
        w.show();
        if (QLatin1String(c.how) == QLatin1String("button")) {
            w.cmdCancel->click();
        } else if (QLatin1String(c.how) == QLatin1String("close box")) {
            w.close();
        } else {
            // closeByStage hides the window without touching the cancel flag.
            w.closeByStage();
        }
        EXPECT_EQ(cancel, c.cancels) << c.how;
        EXPECT_FALSE(w.isVisible()) << c.how;
    }
}

TEST(frmCancel, EachStageOpensAFreshWindowWithItsCaption)
{
    bool cancel = false;
    CancelWindowProgress progress(&cancel);
    progress.open("データをチェックしています...");
    frmCancel* first = progress.window();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), "データをチェックしています...");
    // 499.6 rounds to 500; the bar itself waits for the next tick.
    progress.report(499.6);
    EXPECT_EQ(first->doing, 500);
    EXPECT_TRUE(first->flgDo);
    progress.open("計算中...");
    EXPECT_EQ(progress.window()->windowTitle(), "計算中...");
    EXPECT_EQ(progress.window()->doing, 0);
    progress.close();
    EXPECT_EQ(progress.window(), nullptr);
    progress.close();  // closing again does nothing
    EXPECT_FALSE(cancel);
}

// While the engines run the user may work in the main window: the progress
// window belongs to it, so it stays above it, and it goes with it.
TEST(frmCancel, TheProgressWindowBelongsToTheMainWindow)
{
    struct MainWindow : QWidget, AppState {};
    // MainForm is global, so its old value is restored at the end for later tests.
    AppState* previous = MainForm;
    auto* main = new MainWindow;
    MainForm = main;
    main->show();
    bool cancel = false;
    CancelWindowProgress progress(&cancel);
    progress.openWhileEngineRuns("計算中...");
    ASSERT_TRUE(progress.window());
    EXPECT_EQ(progress.window()->parentWidget(), main);
    EXPECT_TRUE(progress.window()->isWindow());
    EXPECT_EQ(progress.window()->prb1->maximum(), 0);  // only shows the run is alive
    // Deleting the parent destroys the window, and progress.window() turns null; close afterwards
    // has no window to act on.
    delete main;
    EXPECT_EQ(progress.window(), nullptr);
    progress.close();
    MainForm = previous;
}
