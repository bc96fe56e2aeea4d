// The captions the progress window shows, stage by stage, on a whole
// calculation of the fixture with mergers, read from the windows themselves.
#include "CalcFixture.h"
#include "FrmCalc.h"
#include "frmCancel.h"
#include "platform/scripted_responder.h"

#include <QApplication>
#include <QEvent>

#include <gtest/gtest.h>

using namespace velatra;
using namespace velatra::platform;

namespace {

// Records the caption of every progress window when it is shown and each
// time a shown one changes its caption.
class CaptionRecorder : public QObject {
public:
    CaptionRecorder() { qApp->installEventFilter(this); }
    ~CaptionRecorder() override { qApp->removeEventFilter(this); }

    QStringList captions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = dynamic_cast<frmCancel*>(watched);
        if (!window) return false;
        if (event->type() == QEvent::Show || (event->type() == QEvent::WindowTitleChange && window->isVisible()))
            captions << window->windowTitle();
        return false;
    }
};

class ProgressCaptions : public test::FixtureTest {};

TEST_F(ProgressCaptions, EveryStageShowsItsOwnCaption)
{
    box.mergers = true;
    ScriptedResponder responder({Reply::button(ui::Answer::Yes), Reply::button(ui::Answer::Ok)});
    CaptionRecorder recorder;
    RunCalculation(test::FixtureRequest(3, QStringLiteral("C:\\Velatra\\Data\\Source\\fix.WXL")));
    EXPECT_EQ(recorder.captions,
              (QStringList{"データをチェックしています...", "合併を処理する準備をしています...",
                           "合併を処理する準備をしています......1/4", "合併を処理する準備をしています......2/4",
                           "合併を処理する準備をしています......3/4", "合併を処理する準備をしています......4/4",
                           "地域数と階層数を調べています...", "データを読み込み中...", "計算中...",
                           // the engine's run, which the user can stop
                           "計算中..."}));
    EXPECT_TRUE(box.exists("Data/Source/fix.WXL"));
}

}  // namespace
