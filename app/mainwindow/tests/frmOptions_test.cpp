// The options dialog offscreen: loading, OK, Cancel, the colour boxes, the
// editor browse and the spin arrows, with scripted dialogs.

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <memory>

#include "ColorBox.h"
#include "StatusPanels.h"
#include "frmMain.h"
#include "frmOptions.h"
#include "platform/fs.h"
#include "platform/scripted_responder.h"
#include "platform/text.h"
#include "platform/text_up_down.h"

namespace velatra {

namespace {

using velatra::platform::DialogKind;
using velatra::platform::Reply;
using velatra::platform::ScriptedResponder;
using velatra::platform::ui::Answer;
using velatra::platform::ui::Icon;

// The options file named in the program's drive-letter form; platform::fs maps it to a host path,
// as IniBytes shows. SetUp deletes it, so each test starts with no file unless it writes one, and
// loading reports DataPath as this file's folder.
const QString kIni = QStringLiteral("C:\\Velatra\\vlt.ini");
// The text panel 1 of the status bar holds while the dialog is loaded. Unload, OK, Cancel and
// reject all clear it back to empty.
const QString kHint = QStringLiteral("全体に共通の基本的なオプションを指定します");

// The normal form OK writes: eleven "key = value" lines in this order, one space on each side of
// '=', colours as three comma-separated components and Editor last. The rewrite test feeds messy
// input (a comment line, reordered keys, "1.0", "0.010", Wexley "5") and expects exactly these
// lines back.
const QStringList kNormalFile = {
    QStringLiteral("Wexley_significantLevel = 0.05"),
    QStringLiteral("Sorvin_significantLevel = 0.01"),
    QStringLiteral("Chat_Level = 1"),
    QStringLiteral("Frame_Blank = 10"),
    QStringLiteral("Map_Edit_Multi = 20"),
    QStringLiteral("ObjectPrefBound_Color = 0,0,0"),
    QStringLiteral("AroundPrefBound_Color = 128,128,128"),
    QStringLiteral("ObjectAreaBound_Color = 192,192,192"),
    QStringLiteral("Canvas_Color = 255,255,240"),
    QStringLiteral("Lake_Color = 0,128,255"),
    QStringLiteral("Editor = Z:\\usr\\bin\\editor-that-is-not-there"),
};

// Each test builds a fresh main window and dialog. SetUp points the global MainForm at this test's
// main window, because loading and OK read and write its fields (LevelW, DrawYohaku, the BCol
// colour components, EditorName).
class OptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MainForm = main_.get();
        velatra::platform::fs::MkDir(QStringLiteral("C:\\Velatra"));
        velatra::platform::fs::DeleteFile(kIni);
    }

    // An ASSERT inside a helper returns only from the helper. A failed write marks the test
    // failed, but the calling test body still runs on.
    static void WriteIni(const QStringList& lines)
    {
        ASSERT_EQ(velatra::platform::text::writeLines(kIni, lines), velatra::platform::text::Status::Ok);
    }
    static QStringList IniLines() { return velatra::platform::text::readLines(kIni).lines; }
    // Reads the raw bytes through the host path so tests can check line endings and byte-for-byte
    // equality. If the file cannot be opened it returns an empty array.
    static QByteArray IniBytes()
    {
        QFile file(QString::fromStdString(velatra::platform::fs::toHost(kIni).string()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString Hint() const { return main_->stb1->PanelText(1); }

    // main_ is declared before dialog_, so it is constructed first and destroyed last.
    std::unique_ptr<frmMain> main_ = std::make_unique<frmMain>();
    frmOptions dialog_;
};

TEST_F(OptionsDialogTest, LoadingReadsTheFileIntoControlsAndState)
{
    // Traced through loading: "0.010" checks OptW1 and sets LevelW to 0.01. Chat_Level 0 checks
    // optChatL2 and sets ChatLevel to 2. Frame_Blank -20 gives DrawYohaku -0.2, that is the value
    // over 100. Map_Edit_Multi 0 gives DrawMulti 1.0. Lake_Color has only two components, so blue
    // becomes 0.
    WriteIni({QStringLiteral("Wexley_significantLevel = 0.010"), QStringLiteral("Chat_Level = 0"),
              QStringLiteral("Frame_Blank = -20"), QStringLiteral("Map_Edit_Multi = 0"),
              QStringLiteral("Lake_Color = 0,128")});
    main_->EditorName = QString();
    dialog_.EnsureLoaded();
    EXPECT_TRUE(dialog_.IsLoaded());
    EXPECT_EQ(dialog_.DataPath, QStringLiteral("C:\\Velatra"));
    EXPECT_EQ(Hint(), kHint);
    EXPECT_TRUE(dialog_.OptW1->isChecked());
    EXPECT_FLOAT_EQ(main_->LevelW, 0.01f);
    EXPECT_TRUE(dialog_.optChatL2->isChecked());
    EXPECT_EQ(main_->ChatLevel, 2.0f);
    EXPECT_EQ(dialog_.TxtYohaku->text(), QStringLiteral("-20"));
    EXPECT_FLOAT_EQ(main_->DrawYohaku, -0.2f);
    EXPECT_EQ(dialog_.txtMapBy->text(), QStringLiteral("0"));
    EXPECT_FLOAT_EQ(main_->DrawMulti, 1.0f);
    EXPECT_EQ(main_->BColLakeRed, 0);
    EXPECT_EQ(main_->BColLakeGre, 128);
    EXPECT_EQ(main_->BColLakeBlu, 0);
    EXPECT_EQ(dialog_.PicLakeCol->BackQColor(), QColor(0, 128, 0));
    // No Editor line: the editor stays as it was.
    EXPECT_EQ(main_->EditorName, QString());
    // The text box still shows its design value even though EditorName is empty, because no Editor
    // line was read.
    EXPECT_EQ(dialog_.TxtEditorName->text(), QStringLiteral("wordpad.exe"));

    // Unloading puts controls back to their design values. TxtYohaku shows "10" again, not the
    // loaded "-20".
    dialog_.Unload();
    EXPECT_FALSE(dialog_.IsLoaded());
    EXPECT_EQ(Hint(), QString());
    EXPECT_EQ(dialog_.TxtYohaku->text(), QStringLiteral("10"));  // design value again
}

TEST_F(OptionsDialogTest, OkRewritesTheFileInNormalFormAndReadsItBack)
{
    WriteIni({QStringLiteral("; comment"), QStringLiteral("Lake_Color=0 , 128 , 255"),
              QStringLiteral("Editor =   Z:\\usr\\bin\\editor-that-is-not-there  "),
              QStringLiteral("Canvas_Color = 255,255,240"), QStringLiteral("Chat_Level=1.0"),
              QStringLiteral("Frame_Blank =10"), QStringLiteral("Map_Edit_Multi = 20"),
              QStringLiteral("ObjectPrefBound_Color = 0,0,0"), QStringLiteral("AroundPrefBound_Color = 128,128,128"),
              QStringLiteral("ObjectAreaBound_Color = 192,192,192"), QStringLiteral("Sorvin_significantLevel = 0.010"),
              QStringLiteral("Wexley_significantLevel = 5")});
    dialog_.EnsureLoaded();
    dialog_.cmdOK_Click();
    EXPECT_EQ(IniLines(), kNormalFile);
    // Every line, the last one included, ends in CRLF, so eleven lines give eleven CRLF pairs.
    EXPECT_TRUE(IniBytes().endsWith("editor-that-is-not-there\r\n"));
    EXPECT_EQ(IniBytes().count("\r\n"), 11);
    EXPECT_FALSE(dialog_.IsLoaded());
    EXPECT_EQ(Hint(), QString());
    EXPECT_EQ(main_->EditorName, QStringLiteral("Z:\\usr\\bin\\editor-that-is-not-there"));
    EXPECT_FLOAT_EQ(main_->LevelB, 0.01f);
    // Map_Edit_Multi 20 gives DrawMulti 1.2, which is 1 plus the value over 100; the value 0 in
    // the loading test gave 1.0.
    EXPECT_FLOAT_EQ(main_->DrawMulti, 1.2f);
}

TEST_F(OptionsDialogTest, OkWritesWhatTheControlsShow)
{
    WriteIni(kNormalFile);
    dialog_.EnsureLoaded();
    dialog_.OptW1->setChecked(true);
    dialog_.OptB5->setChecked(true);
    dialog_.optChatL2->setChecked(true);
    // Checking OptW1 unchecks OptW5; OptB5 sets the Sorvin line, so the B pair writes lines[1].
    EXPECT_FALSE(dialog_.OptW5->isChecked());  // the buttons work in pairs
    dialog_.TxtYohaku->setText(QStringLiteral("-150"));
    // Non-numeric text is written as typed, yet DrawMulti reads it as 1.0, the same as the value
    // 0.
    dialog_.txtMapBy->setText(QStringLiteral("abc"));
    // Surrounding spaces are trimmed before writing: the line becomes "Editor = ed.exe".
    dialog_.TxtEditorName->setText(QStringLiteral("  ed.exe "));
    dialog_.cmdOK_Click();
    const QStringList lines = IniLines();
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QStringLiteral("Wexley_significantLevel = 0.01"));
    EXPECT_EQ(lines[1], QStringLiteral("Sorvin_significantLevel = 0.05"));
    EXPECT_EQ(lines[2], QStringLiteral("Chat_Level = 2"));
    EXPECT_EQ(lines[3], QStringLiteral("Frame_Blank = -150"));
    EXPECT_EQ(lines[4], QStringLiteral("Map_Edit_Multi = abc"));
    EXPECT_EQ(lines[10], QStringLiteral("Editor = ed.exe"));
    EXPECT_FLOAT_EQ(main_->DrawYohaku, -1.5f);
    EXPECT_FLOAT_EQ(main_->DrawMulti, 1.0f);
    EXPECT_FLOAT_EQ(main_->LevelW, 0.01f);
    EXPECT_EQ(main_->ChatLevel, 2.0f);
}

TEST_F(OptionsDialogTest, CancelAfterAColourPickLeavesTheFileAndTheNextLoadRestoresIt)
{
    WriteIni(kNormalFile);
    const QByteArray before = IniBytes();
    // The scripted colour dialog answers 0x00FF8040. The red component sits in the low byte, so
    // red is 0x40 = 64, green 0x80 = 128 and blue 0xFF = 255, as the expectations below show.
    ScriptedResponder responder({Reply::colour(0x00FF8040)});
    dialog_.EnsureLoaded();
    main_->flgReDraw = false;
    dialog_.PicCanvasCol_Click();
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.last().kind, DialogKind::Color);
    EXPECT_EQ(responder.last().caption, QStringLiteral("キャンバスの色"));
    // The picker opens on the box's current colour. 255,255,240 packs as 0x00F0FFFF, with red in
    // the low byte.
    EXPECT_EQ(responder.last().color, 0x00F0FFFFu);  // starts from the box's colour
    EXPECT_EQ(dialog_.CanvasColor(), 0x00FF8040);
    EXPECT_EQ(main_->BColCanvasRed, 64);
    EXPECT_EQ(main_->BColCanvasGre, 128);
    EXPECT_EQ(main_->BColCanvasBlu, 255);
    EXPECT_TRUE(main_->flgReDraw);

    // Cancel leaves the file untouched. The main window keeps the picked components until
    // something reads the file again.
    dialog_.cmdCancel_Click();
    EXPECT_FALSE(dialog_.IsLoaded());
    EXPECT_EQ(IniBytes(), before);
    EXPECT_EQ(main_->BColCanvasBlu, 255);  // kept until the file is read again

    // A repaint loads the dialog hidden: the file's colour comes back.
    EXPECT_EQ(dialog_.CanvasColor(), ColourValue(255, 255, 240));
    // CanvasColor() on an unloaded dialog loads it without showing it. That re-reads the file and
    // restores blue to 240.
    EXPECT_TRUE(dialog_.IsLoaded());
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_EQ(main_->BColCanvasBlu, 240);
}

TEST_F(OptionsDialogTest, EachColourBoxStoresItsOwnComponents)
{
    WriteIni(kNormalFile);
    dialog_.EnsureLoaded();
    struct Box {
        // A pointer to member function plus three pointers to the frmMain int16_t members let one
        // loop check that each box writes only its own three components.
        void (frmOptions::*click)();
        ColorBox* box;
        const char* title;
        int16_t frmMain::*red;
        int16_t frmMain::*green;
        int16_t frmMain::*blue;
    };
    const Box boxes[] = {
        {&frmOptions::PicMKenBCol_Click, dialog_.PicMKenBCol, "対象都道府県の境界色", &frmMain::BColMKenRed,
         &frmMain::BColMKenGre, &frmMain::BColMKenBlu},
        {&frmOptions::PicSKenBCol_Click, dialog_.PicSKenBCol, "周辺都道府県の境界色", &frmMain::BColSKenRed,
         &frmMain::BColSKenGre, &frmMain::BColSKenBlu},
        {&frmOptions::PicAreaBCol_Click, dialog_.PicAreaBCol, "対象市区町村の境界色", &frmMain::BColAreaRed,
         &frmMain::BColAreaGre, &frmMain::BColAreaBlu},
        {&frmOptions::PicCanvasCol_Click, dialog_.PicCanvasCol, "キャンバスの色", &frmMain::BColCanvasRed,
         &frmMain::BColCanvasGre, &frmMain::BColCanvasBlu},
        {&frmOptions::PicLakeCol_Click, dialog_.PicLakeCol, "湖沼の色", &frmMain::BColLakeRed, &frmMain::BColLakeGre,
         &frmMain::BColLakeBlu},
    };
    // The shade steps by 10, so each box gets distinct components: 1,2,3, then 11,12,13, and so
    // on. The fifth box, Lake, ends at 41,42,43, which the later check of BColLakeRed relies on.
    int shade = 1;
    for (const Box& b : boxes) {
        ScriptedResponder responder({Reply::colour(ColourValue(shade, shade + 1, shade + 2))});
        (dialog_.*b.click)();
        EXPECT_EQ(responder.last().caption, QString::fromUtf8(b.title));
        EXPECT_EQ(b.box->BackColor(), ColourValue(shade, shade + 1, shade + 2)) << b.title;
        EXPECT_EQ((*main_).*b.red, shade) << b.title;
        EXPECT_EQ((*main_).*b.green, shade + 1) << b.title;
        EXPECT_EQ((*main_).*b.blue, shade + 2) << b.title;
        shade += 10;
    }
    // A click on the box itself opens its dialog; cancelling changes nothing.
    ScriptedResponder responder({Reply::cancel()});
    main_->flgReDraw = false;
    // A click on the box goes through the same handler. A cancelled dialog keeps red at 41 and
    // leaves flgReDraw false.
    dialog_.PicLakeCol->Click();
    EXPECT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(main_->BColLakeRed, 41);
    EXPECT_FALSE(main_->flgReDraw);
}

TEST_F(OptionsDialogTest, EditorBrowseFillsTheBoxAndOnlyOkChangesTheEditor)
{
    WriteIni(kNormalFile);
    dialog_.EnsureLoaded();
    const QString before = main_->EditorName;
    // Replies are used in order: the first browse is cancelled and leaves the box unchanged, the
    // second returns a file.
    ScriptedResponder responder({Reply::cancel(), Reply::file(QStringLiteral("Z:\\usr\\bin\\vi"))});
    dialog_.CmdEditorSearch_Click();
    EXPECT_EQ(dialog_.TxtEditorName->text(), before);
    dialog_.CmdEditorSearch_Click();
    ASSERT_EQ(responder.shown().size(), 2u);
    EXPECT_EQ(responder.last().kind, DialogKind::OpenFile);
    EXPECT_EQ(responder.last().caption, QStringLiteral("エディタ選択"));
    // The filter is a series of description and pattern pairs separated by '|'.
    EXPECT_EQ(responder.last().filter, QStringLiteral("エディタ(*.exe)|*.exe|すべてのファイル(*.*)|*.*"));
    EXPECT_EQ(dialog_.TxtEditorName->text(), QStringLiteral("Z:\\usr\\bin\\vi"));
    // Browsing only fills the text box. EditorName changes when OK is clicked.
    EXPECT_EQ(main_->EditorName, before);
    dialog_.cmdOK_Click();
    EXPECT_EQ(main_->EditorName, QStringLiteral("Z:\\usr\\bin\\vi"));
}

// The browse dialog opens where the editor now named lies, or in the host's
// program folder when that folder does not exist here.
TEST_F(OptionsDialogTest, EditorBrowseOpensInTheFolderOfTheEditor)
{
    WriteIni(kNormalFile);
    dialog_.EnsureLoaded();
    // The expected folders differ in form. An existing folder comes back with its trailing
    // backslash (surrounding spaces trimmed first). A folder not found, a bare name or an empty
    // box gives the fallback with no trailing backslash.
    const struct {
        const char* editor;
        const char* folder;
    } cases[] = {
        {"Z:\\usr\\bin\\editor-that-is-not-there", "Z:\\usr\\bin\\"},
        {"  C:\\Velatra\\my editor  ", "C:\\Velatra\\"},
        {"C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe", "Z:\\usr\\bin"},
        {"wordpad.exe", "Z:\\usr\\bin"},
        {"", "Z:\\usr\\bin"},
    };
    for (const auto& c : cases) {
        dialog_.TxtEditorName->setText(QString::fromUtf8(c.editor));
        ScriptedResponder responder({Reply::cancel()});
        dialog_.CmdEditorSearch_Click();
        ASSERT_EQ(responder.shown().size(), 1u);
        EXPECT_EQ(responder.last().initialFolder, QString::fromUtf8(c.folder)) << c.editor;
    }
}

TEST_F(OptionsDialogTest, OpensOnItsFirstTabAfterOk)
{
    WriteIni(kNormalFile);
    // A zero-delay single shot runs once ShowModal's event loop spins, so the lambda acts on the
    // shown dialog. ShowModal returns after the click closes it.
    QTimer::singleShot(0, &dialog_, [this] {
        dialog_.SSTab1->setCurrentIndex(2);
        dialog_.cmdOK->click();
    });
    dialog_.ShowModal(main_.get());
    int shownTab = -1;
    // This records the tab as the second showing presents it: index 0, even though the first
    // showing was left on tab 2.
    QTimer::singleShot(0, &dialog_, [this, &shownTab] {
        shownTab = dialog_.SSTab1->currentIndex();
        dialog_.cmdCancel->click();
    });
    dialog_.ShowModal(main_.get());
    EXPECT_EQ(shownTab, 0);
}

TEST_F(OptionsDialogTest, MissingFileReportsAndKeepsTheState)
{
    // Loading with no file shows one critical message and leaves the earlier LevelW and EditorName
    // as they were.
    ScriptedResponder responder({Reply::button(Answer::Ok)});
    main_->LevelW = 0.05f;
    main_->EditorName = QStringLiteral("kept");
    dialog_.EnsureLoaded();
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.last().text, QStringLiteral("vlt.iniの読み込みに失敗しました\r\nerror:GetInitFile\r\n"));
    EXPECT_EQ(responder.last().icon, Icon::Critical);
    EXPECT_FLOAT_EQ(main_->LevelW, 0.05f);
    EXPECT_EQ(main_->EditorName, QStringLiteral("kept"));
}

TEST_F(OptionsDialogTest, ColourBeyondSixteenBitsStopsReadingWithAMessage)
{
    // The green component 99999 does not fit in 16 bits. Reading stops at that line: the
    // Chat_Level line before it is applied, the Frame_Blank line after it is not.
    WriteIni({QStringLiteral("Chat_Level = 1"), QStringLiteral("Lake_Color = 1,99999,3"),
              QStringLiteral("Frame_Blank = 50")});
    main_->DrawYohaku = 0.1f;
    ScriptedResponder responder({Reply::button(Answer::Ok)});
    dialog_.EnsureLoaded();
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.last().text, QStringLiteral("vlt.iniの読み込みに失敗しました\r\nerror:GetInitFile\r\n"));
    EXPECT_EQ(main_->ChatLevel, 1.0f);         // before the bad line
    EXPECT_FLOAT_EQ(main_->DrawYohaku, 0.1f);  // after it
}

TEST_F(OptionsDialogTest, FailedWriteReportsKeepsTheOldFileAndCloses)
{
    WriteIni(kNormalFile);
    const QByteArray before = IniBytes();
    ScriptedResponder responder({Reply::button(Answer::Ok)});
    dialog_.EnsureLoaded();
    // This text has no code page 932 form, so writing fails. The old bytes stay on disk, and the
    // dialog still unloads after its message.
    dialog_.TxtEditorName->setText(QStringLiteral("Z:\\opt\\편집기"));  // no code page 932 form
    dialog_.cmdOK_Click();
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.last().text, QStringLiteral("vlt.iniの書き込みに失敗しました\r\nerror:PutInitFile\r\n"));
    EXPECT_EQ(responder.last().icon, Icon::Critical);
    EXPECT_EQ(IniBytes(), before);
    EXPECT_FALSE(dialog_.IsLoaded());
}

TEST_F(OptionsDialogTest, SpinArrowsStepWithinTheirRangeAndLeaveTypedTextAlone)
{
    WriteIni(kNormalFile);
    dialog_.EnsureLoaded();
    // TxtYohaku steps by 5 up to 90: 85 goes to 90, and a further step up stays at 90. Stepping
    // down from -85 gives -90.
    dialog_.TxtYohaku->setText(QStringLiteral("85"));
    dialog_.updYohaku->StepUp();
    EXPECT_EQ(dialog_.TxtYohaku->text(), QStringLiteral("90"));
    dialog_.updYohaku->StepUp();
    EXPECT_EQ(dialog_.TxtYohaku->text(), QStringLiteral("90"));
    dialog_.TxtYohaku->setText(QStringLiteral("-85"));
    dialog_.updYohaku->StepDown();
    EXPECT_EQ(dialog_.TxtYohaku->text(), QStringLiteral("-90"));
    dialog_.txtMapBy->setText(QStringLiteral("5"));
    dialog_.updMapBy->StepDown();
    EXPECT_EQ(dialog_.txtMapBy->text(), QStringLiteral("0"));
    // Typed text outside the range stays as typed. The next step down lands on the range's top,
    // giving 90 rather than 145.
    dialog_.txtMapBy->setText(QStringLiteral("150"));  // typed beyond the range: kept
    EXPECT_EQ(dialog_.txtMapBy->text(), QStringLiteral("150"));
    dialog_.updMapBy->StepDown();
    EXPECT_EQ(dialog_.txtMapBy->text(), QStringLiteral("90"));
}

TEST_F(OptionsDialogTest, EscapeCancels)
{
    WriteIni(kNormalFile);
    dialog_.EnsureLoaded();
    // reject(), the Escape path, unloads and clears the hint just as Cancel does.
    dialog_.reject();
    EXPECT_FALSE(dialog_.IsLoaded());
    EXPECT_EQ(Hint(), QString());
}

}  // namespace

namespace {

TEST_F(OptionsDialogTest, ToolsCommandShowsTheDialogModallyUntilOk)
{
    WriteIni(kNormalFile);
    QTimer::singleShot(0, &dialog_, [this] {
        EXPECT_TRUE(dialog_.isModal());
        EXPECT_TRUE(dialog_.isVisible());
        EXPECT_EQ(Hint(), kHint);
        dialog_.cmdOK->click();
    });
    // ShowModal returns Accepted when OK closes it. The file is rewritten in normal form and the
    // dialog is unloaded.
    EXPECT_EQ(dialog_.ShowModal(main_.get()), QDialog::Accepted);
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_FALSE(dialog_.IsLoaded());
    EXPECT_EQ(IniLines(), kNormalFile);
}

TEST_F(OptionsDialogTest, OneDialogBelongsToTheMainWindow)
{
    // OptionsForm hands back the same instance on every call. It is parented to the window
    // MainForm points at and is not loaded until something uses it.
    frmOptions& first = OptionsForm();
    EXPECT_EQ(&first, &OptionsForm());
    EXPECT_EQ(first.parentWidget(), main_.get());
    EXPECT_FALSE(first.IsLoaded());
}

}  // namespace

}  // namespace velatra
