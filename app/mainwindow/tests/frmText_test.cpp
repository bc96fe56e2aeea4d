// The result text window offscreen: what it reads, its caption, its font and
// wrapping, and printing through the scripted printer dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <memory>

#include "StatusPanels.h"
#include "frmMain.h"
#include "frmText.h"
#include "platform/fs.h"
#include "platform/scripted_responder.h"
#include "platform/text.h"

namespace velatra {

namespace {

using velatra::platform::DialogKind;
using velatra::platform::Reply;
using velatra::platform::ScriptedResponder;

const QStringList kClusterReport = {
    QStringLiteral(" /*"),
    QStringLiteral("  Wexley's clustering test"),
    QStringLiteral("  adjusted P-value  .012"),
    QStringLiteral(" */"),
    QStringLiteral(" 1 01101 .5 "),
    QStringLiteral(" 2 01102 .7 "),
};
const QStringList kScanReport = {
    QStringLiteral(" /*"),
    QStringLiteral("  Brannock's scan statistic"),
    QStringLiteral(" */"),
    QStringLiteral(" 01101 2.5 "),
};
const QStringList kSmrReport = {
    QStringLiteral(" /*"),
    QStringLiteral("  SMR"),
    QStringLiteral("  code      O      E    SMR */"),
    QStringLiteral(" 01101 3 2.5 1.2 "),
    QStringLiteral(" 01102 1 1.5 .67 "),
};

// Result files are C:\Velatra\tmp.out$n, one per window number n, and main_->ActiveID chooses
// which one loading reads.
class ResultWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MainForm = main_.get();
        velatra::platform::fs::MkDir(QStringLiteral("C:\\Velatra"));
        // Deleting every tmp.out$ file stops results written by one test from being read by the
        // next.
        velatra::platform::fs::DeleteFiles(QStringLiteral("C:\\Velatra\\tmp.out$*"));
    }
    static void WriteResult(int n, const QStringList& lines)
    {
        ASSERT_EQ(
            velatra::platform::text::writeLines(QStringLiteral("C:\\Velatra\\tmp.out$") + QString::number(n), lines),
            velatra::platform::text::Status::Ok);
    }
    QString Hint() const { return main_->stb1->PanelText(1); }

    std::unique_ptr<frmMain> main_ = std::make_unique<frmMain>();
    frmText window_;
};

TEST_F(ResultWindowTest, ClusterReportsShowTheirCommentBlockOnly)
{
    const struct {
        QStringList report;
        int shownLines;
    } cases[] = {{kClusterReport, 4}, {kScanReport, 3}};
    for (const auto& c : cases) {
        WriteResult(2, c.report);
        main_->ActiveID = 2;
        window_.EnsureLoaded();
        // The plain text joins lines with '\n' and has no CRLF, so the expected text is the
        // report's first lines joined the same way.
        EXPECT_EQ(window_.rtf1->toPlainText(), c.report.mid(0, c.shownLines).join(u'\n'));
        // Unload between rounds is needed: while loaded, the window does not read again.
        window_.Unload();
    }
}

TEST_F(ResultWindowTest, SmrReportIsShownWhole)
{
    WriteResult(1, kSmrReport);
    main_->ActiveID = 1;
    window_.EnsureLoaded();
    EXPECT_EQ(window_.rtf1->toPlainText(), kSmrReport.join(u'\n'));
}

TEST_F(ResultWindowTest, LoadingSetsCaptionHintAndShowsTheWindow)
{
    WriteResult(3, kSmrReport);
    main_->ActiveID = 3;
    window_.EnsureLoaded();
    // The caption is the window number taken from ActiveID, then ':' and a fixed title.
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("3:計算結果"));
    EXPECT_EQ(window_.DataPath, QStringLiteral("C:\\Velatra"));
    EXPECT_EQ(Hint(), QStringLiteral("計算結果を表示しています"));
    EXPECT_TRUE(window_.isVisible());
    window_.cmdOK_Click();
    EXPECT_FALSE(window_.IsLoaded());
    EXPECT_FALSE(window_.isVisible());
    EXPECT_EQ(Hint(), QString());
}

TEST_F(ResultWindowTest, MissingResultShowsTheDesignTextWithTheWindowNumber)
{
    WriteResult(1, kSmrReport);
    // No tmp.out$7 exists, so the design text is shown, but the caption still carries 7.
    main_->ActiveID = 7;
    window_.ShowWindow();
    EXPECT_EQ(window_.rtf1->toPlainText(), QStringLiteral("計算されていません"));
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("7:計算結果"));
}

TEST_F(ResultWindowTest, UndecodableResultIsReportedNotShownGarbled)
{
    QFile file(
        QString::fromStdString(velatra::platform::fs::toHost(QStringLiteral("C:\\Velatra\\tmp.out$6")).string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Writing raw bytes bypasses writeLines so the file can hold a sequence that does not decode.
    // Loading then reports it, naming the file, and keeps the design text.
    file.write(" /*\r\n Wexley's \x81\x20 */\r\n");
    file.close();
    main_->ActiveID = 6;
    ScriptedResponder responder({Reply::button(velatra::platform::ui::Answer::Ok)});
    window_.EnsureLoaded();
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.last().icon, velatra::platform::ui::Icon::Critical);
    EXPECT_TRUE(responder.last().text.contains(QStringLiteral("tmp.out$6"))) << responder.last().text.toStdString();
    EXPECT_EQ(window_.rtf1->toPlainText(), QStringLiteral("計算されていません"));
}

// Showing the loaded window again (the Copy and Print-result commands) reads
// nothing: text and caption stay those of the loading until it is unloaded.
TEST_F(ResultWindowTest, WhileLoadedShowingItAgainReadsNothing)
{
    WriteResult(1, kSmrReport);
    main_->ActiveID = 1;
    window_.ShowWindow();
    WriteResult(2, kClusterReport);
    main_->ActiveID = 2;
    // Still loaded on window 1's result, so the caption and text stay window 1's despite ActiveID
    // 2.
    window_.ShowWindow();
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("1:計算結果"));
    EXPECT_EQ(window_.rtf1->toPlainText(), kSmrReport.join(u'\n'));
    window_.Unload();
    window_.ShowWindow();  // loaded again: the active window's text
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("2:計算結果"));
    EXPECT_EQ(window_.rtf1->toPlainText(), kClusterReport.mid(0, 4).join(u'\n'));
}

// A calculation that ends shows its own result: the window reads it, whether
// it was open on another window's result or not loaded, whatever window is
// active, and comes to the front with the matching caption.
TEST_F(ResultWindowTest, ANewResultIsReadAndComesToTheFront)
{
    const struct {
        const char* what;
        bool loadedBefore;
        QStringList result;  // of window 2; empty: none
        QString shown;
    } cases[] = {
        {"open on window 1's text", true, kClusterReport, kClusterReport.mid(0, 4).join(u'\n')},
        {"not loaded", false, kScanReport, kScanReport.mid(0, 3).join(u'\n')},
        {"open, SMR", true, kSmrReport, kSmrReport.join(u'\n')},
        {"open, no result file", true, {}, QStringLiteral("計算されていません")},
    };
    // A second top-level widget takes activation first, so the test can check that ShowResult
    // brings the result window to the front.
    QWidget other;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteResult(1, kSmrReport);
        // Window 2's file is deleted each round, so an earlier case's result cannot remain for the
        // no-file case.
        velatra::platform::fs::DeleteFiles(QStringLiteral("C:\\Velatra\\tmp.out$2"));
        if (!c.result.isEmpty()) WriteResult(2, c.result);
        main_->ActiveID = 1;  // the user has made window 1 active meanwhile
        if (c.loadedBefore) window_.ShowWindow();
        other.show();
        other.activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &other);
        // Clearing the hint first shows that ShowResult itself sets it again.
        main_->stb1->SetPanelText(1, QString());

        window_.ShowResult(2);
        QApplication::processEvents();
        EXPECT_EQ(window_.windowTitle(), QStringLiteral("2:計算結果"));
        EXPECT_EQ(window_.rtf1->toPlainText(), c.shown);
        EXPECT_TRUE(window_.isVisible());
        EXPECT_EQ(QApplication::activeWindow(), &window_);
        EXPECT_EQ(Hint(), QStringLiteral("計算結果を表示しています"));
        window_.Unload();
    }
}

TEST_F(ResultWindowTest, ReportLinesDoNotWrapAndFullWidthIsTwiceHalfWidth)
{
    EXPECT_EQ(window_.rtf1->lineWrapMode(), QTextEdit::NoWrap);
    const QFontMetrics metrics(window_.rtf1->font());
    // A full-width character spans two half-width ones, and "ab" matches "iW", so columns line up
    // as in a fixed-width font.
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("計")), 2 * metrics.horizontalAdvance(u'a'));
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("ab")), metrics.horizontalAdvance(QStringLiteral("iW")));
}

TEST_F(ResultWindowTest, PrintingTakesTheSelectionOrTheWholeText)
{
    WriteResult(1, kSmrReport);
    main_->ActiveID = 1;
    window_.EnsureLoaded();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("all.pdf"));
    {
        // Answered Ok with a path, the print goes to that PDF file, which the size check confirms.
        ScriptedResponder responder({Reply{velatra::platform::ui::Answer::Ok, pdf, 0, {}}});
        window_.cmdPrint_Click();
        ASSERT_EQ(responder.shown().size(), 1u);
        EXPECT_EQ(responder.last().kind, DialogKind::Print);
        EXPECT_EQ(responder.last().caption, QStringLiteral("印刷"));
        EXPECT_FALSE(responder.last().selection);
        EXPECT_GT(QFileInfo(pdf).size(), 0);
        EXPECT_EQ(window_.TextToPrint(), kSmrReport.join(u'\n'));
    }
    QTextCursor cursor = window_.rtf1->textCursor();
    cursor.movePosition(QTextCursor::Start);
    // One line down from the start, then to its end with the anchor kept: the selection is the
    // second line, "  SMR".
    cursor.movePosition(QTextCursor::Down);
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    window_.rtf1->setTextCursor(cursor);
    const QString selected = folder.filePath(QStringLiteral("selection.pdf"));
    {
        ScriptedResponder responder({Reply{velatra::platform::ui::Answer::Ok, selected, 0, {}}});
        window_.cmdPrint_Click();
        EXPECT_TRUE(responder.last().selection);
        EXPECT_EQ(window_.TextToPrint(), QStringLiteral("  SMR"));
        EXPECT_GT(QFileInfo(selected).size(), 0);
    }
    const QString cancelled = folder.filePath(QStringLiteral("cancelled.pdf"));
    // A cancelled print dialog writes nothing to the given path.
    ScriptedResponder responder({Reply{velatra::platform::ui::Answer::Cancel, cancelled, 0, {}}});
    window_.cmdPrint_Click();
    EXPECT_FALSE(QFileInfo::exists(cancelled));
}

}  // namespace

}  // namespace velatra
