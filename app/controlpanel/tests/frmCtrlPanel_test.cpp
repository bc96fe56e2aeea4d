#include "Common.h"
#include "ControlFile.h"
#include "ControlPanelLinks.h"
#include "PanelFixture.h"
#include "WorkingFiles.h"
#include "platform/picture_surface.h"
#include "platform/process.h"
#include "platform/text_up_down.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velatra {
namespace {

using platform::Reply;
using platform::ScriptedResponder;
using platform::ui::Answer;
using platform::ui::Icon;

void press(QWidget* w)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

QStringList texts(const ScriptedResponder& r)
{
    QStringList out;
    for (const auto& s : r.shown()) out << s.text;
    return out;
}

TEST_F(PanelTest, ControlFilesReadAndWrittenBack)
{
    const QString src = "C:\\Velatra\\Data\\Source\\";
    const struct {
        const char* what;
        QStringList in;
        QStringList out;
    } cases[] = {
        {"every key", fullControl(), fullControl()},
        // A fresh panel has no folders yet: names of absent keys are written bare.
        {"blank result box",
         {"CalcData<1," + src + "kenA.dat,,1,5,9>", "DrawObject<>", "DrawArea<13>", "RangeFile<" + src + "x_SMR.rng>"},
         {"DrawObject<>", "DrawArea<13>", "RangeFile<" + src + "x_SMR.rng>", "GeoFile<GEO.DAT>",
          "MergerFile<0,Merger.DAT>"}},
        {"mode 0 written as 2",
         {"CalcData<2," + src + "kenA.dat," + src + "kenA.EBR,1,5,9>", "DrawArea<13>",
          "DrawData<" + src + "kenA.EBR,10,4,20,6,0>", "RangeFile<" + src + "kenA_EBR.rng>", "GeoFile<geo.dat>",
          "MergerFile<0,m.dat>"},
         {"CalcData<2," + src + "kenA.dat," + src + "kenA.EBR,1,5,9>", "DrawObject<>", "DrawArea<13>",
          "DrawData<" + src + "kenA.EBR,2,0,6,0,2>", "RangeFile<" + src + "kenA_EBR.rng>",
          "GeoFile<C:\\Velatra\\data\\source\\geo.dat>", "MergerFile<0,C:\\Velatra\\data\\source\\m.dat>"}},
        {"13,01 keeps its reading",
         {"CalcData<1," + src + "kenA.dat," + src + "kenA.SMR,1,5,9>", "DrawArea<13,01>",
          "RangeFile<" + src + "kenA_SMR.rng>"},
         {"CalcData<1," + src + "kenA.dat," + src + "kenA.SMR,1,5,9>", "DrawObject<>", "DrawArea<01,12>",
          "DrawData<" + src + "kenA.SMR,2,0,5,0,2>", "RangeFile<" + src + "kenA_SMR.rng>", "GeoFile<GEO.DAT>",
          "MergerFile<0,Merger.DAT>"}},
        {"empty list",
         {"DrawArea<>"},
         {"CalcData<,NoName.DAT,NoName.OUT,,99999,9999>", "DrawObject<>", "DrawArea<>", "DrawData<NoName.OUT,,0,,0,2>",
          "RangeFile<NoName.RNG>", "GeoFile<GEO.DAT>", "MergerFile<0,Merger.DAT>"}},
        {"00 with prefecture data",
         {"CalcData<1," + src + "pref.dat," + src + "pref.SMR,1,5,9>", "DrawArea<00>",
          "RangeFile<" + src + "pref_SMR.rng>", "GeoFile<C:\\Velatra\\geo.dat>"},
         {"CalcData<1," + src + "pref.dat," + src + "pref.SMR,1,5,9>", "DrawObject<>", "DrawArea<00>",
          "DrawData<" + src + "pref.SMR,2,0,5,0,2>", "RangeFile<" + src + "pref_SMR.rng>",
          "GeoFile<C:\\Velatra\\geo.dat>", "MergerFile<0,Merger.DAT>"}},
    };
    for (const auto& c : cases) {
        SetUp();
        working(c.in);
        ScriptedResponder r;
        panel->Form_Load();
        ASSERT_TRUE(panel->PutFileMaster()) << c.what;
        EXPECT_EQ(lines("C:\\Velatra\\tmp.vlt$1").join('\n').toStdString(), c.out.join('\n').toStdString())
            << c.what << "\n"
            << texts(r).join('|').toStdString();
        EXPECT_EQ(bytes("C:\\Velatra\\tmp.vlt$U1"), [&] {
            QByteArray b;
            for (const QString& l : c.in) b += l.toLatin1() + "\r\n";
            return b;
        }()) << c.what;
    }
}

TEST_F(PanelTest, EveryKeyIsByteExactAndTheWorkingCopyWins)
{
    working(fullControl());
    put("C:\\Velatra\\Data\\Source\\NoName.vlt", {"CalcData<4,x.dat,y.BRK,1,1,1>"});
    put("C:\\Velatra\\Merger.dat", {"'"});
    ScriptedResponder r;
    panel->Form_Load();
    EXPECT_EQ(panel->TxtDat->text(), "kenA.dat");
    EXPECT_TRUE(panel->OptWexley->isChecked());
    EXPECT_TRUE(panel->OptJnk->isChecked());
    EXPECT_TRUE(panel->ChkMgr->isChecked());
    EXPECT_TRUE(panel->flgMgr);
    EXPECT_EQ(state.FldDat, "C:\\Velatra\\Data\\Source\\");
    const QByteArray before = bytes("C:\\Velatra\\tmp.vlt$1");
    ASSERT_TRUE(panel->PutFileMaster());
    EXPECT_EQ(bytes("C:\\Velatra\\tmp.vlt$1"), before);
    EXPECT_EQ(state.ObjKen, "13,14");
    EXPECT_EQ(r.unanswered(), 0) << texts(r).join('|').toStdString();
}

TEST_F(PanelTest, MissingWorkingCopyComesFromTheUserFileOrTheTemplate)
{
    put("C:\\Velatra\\Data\\Source\\mine.vlt", {"DrawArea<13>"});
    panel->FileMaster = "mine.vlt";
    ScriptedResponder r;
    panel->Form_Load();
    EXPECT_EQ(panel->FileMaster, "C:\\Velatra\\Data\\Source\\mine.vlt");
    EXPECT_EQ(lines("C:\\Velatra\\tmp.vlt$1"), QStringList{"DrawArea<13>"});
    panel->Unload();

    // Neither: the template goes to both.
    QFile::remove(host("C:\\Velatra\\tmp.vlt$1"));
    panel->FileMaster = "C:\\Velatra\\Data\\Source\\new.vlt";
    panel->Form_Load();
    EXPECT_EQ(bytes("C:\\Velatra\\Data\\Source\\new.vlt"), bytes("C:\\Velatra\\NoName.vlt"));
    EXPECT_EQ(bytes("C:\\Velatra\\tmp.vlt$1"), bytes("C:\\Velatra\\NoName.vlt"));
}

TEST_F(PanelTest, TemplateNeverReplacesTheUserFileWhenItsCopyFails)
{
    put("C:\\Velatra\\Data\\Source\\mine.vlt", {"DrawArea<13>"});
    QDir().mkpath(host("C:\\Velatra") + "/tmp.vlt$1");  // the working copy cannot be made
    panel->FileMaster = "C:\\Velatra\\Data\\Source\\mine.vlt";
    ScriptedResponder r;
    panel->Form_Load();
    EXPECT_EQ(lines("C:\\Velatra\\Data\\Source\\mine.vlt"), QStringList{"DrawArea<13>"});
    ASSERT_FALSE(r.shown().empty());
    EXPECT_EQ(r.shown()[0].icon, Icon::Critical);
    EXPECT_TRUE(r.shown()[0].text.endsWith("error:GetFileMaster\r\n"));
}

TEST_F(PanelTest, TemplateMissingIsReported)
{
    QFile::remove(host("C:\\Velatra\\NoName.vlt"));
    ScriptedResponder r;
    panel->Form_Load();
    ASSERT_FALSE(r.shown().empty());
    EXPECT_EQ(r.shown()[0].text, "ファイル：C:\\Velatra\\NoName.vltがありません\r\nerror:GetFileMaster\r\n");
}

TEST_F(PanelTest, UndecodableWorkingCopyChangesNothing)
{
    QFile file(host("C:\\Velatra") + "/tmp.vlt$1");
    file.open(QIODevice::WriteOnly);
    file.write("CalcData<1,\x81\x20.dat,r.SMR,1,1,1>\r\n");
    file.close();
    ScriptedResponder r;
    panel->Form_Load();
    EXPECT_EQ(panel->TxtDat->text(), "NoName.DAT");
    EXPECT_FALSE(panel->OptSMR->isChecked());
    ASSERT_FALSE(r.shown().empty());
    EXPECT_EQ(r.shown()[0].icon, Icon::Critical);
}

TEST_F(PanelTest, AFileFaultIsReportedOncePerLoad)
{
    const QString src = "C:\\Velatra\\Data\\Source\\";
    const QByteArray undecodable = "13101 \xff 3\r\n";
    const struct {
        const char* what;
        QByteArray count;   // empty: no count file
        QByteArray legend;  // empty: a clean legend
        QString message;    // its beginning
    } cases[] = {
        {"count file undecodable", undecodable, "", "ファイル：" + src + "bad.datの文字コードが正しくありません"},
        {"count file missing", "", "", "ファイル：" + src + "bad.datがありません\r\nerror:AreaChk\r\n"},
        {"legend undecodable", "13101 5 3\r\n", undecodable,
         "ファイル：" + src + "bad_SMR.rngの文字コードが正しくありません"},
    };
    auto place = [](const QString& winPath, const QByteArray& bytes) {
        QFile file(host(winPath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    for (const auto& c : cases) {
        for (const char* mergers : {"0", "1"}) {
            SCOPED_TRACE(std::string(c.what) + " mergers " + mergers);
            SetUp();
            if (!c.count.isEmpty()) place(src + "bad.dat", c.count);
            place(src + "bad_SMR.rng", c.legend.isEmpty() ? QByteArray("title\r\n") : c.legend);
            working({"CalcData<1," + src + "bad.dat," + src + "bad.SMR,1,5,9>", "DrawArea<13>",
                     "RangeFile<" + src + "bad_SMR.rng>", "MergerFile<" + QLatin1String(mergers) + ",m.dat>"});
            ScriptedResponder r;
            for (int i = 0; i < 6; ++i) r.push(Answer::Ok);
            auto reports = [&] {
                const QStringList shown = texts(r);
                return std::count_if(shown.begin(), shown.end(),
                                     [&](const QString& t) { return t.startsWith(c.message); });
            };
            panel->Form_Load();
            EXPECT_EQ(reports(), 1) << texts(r).join('|').toStdString();
            // A fresh load reports it again.
            panel->Unload();
            r.clear();
            panel->Form_Load();
            EXPECT_EQ(reports(), 1);
        }
    }
}

// Only the loading keeps a fault to one showing. Each action of the user
// afterwards shows the faults of its own files, also those the loading
// showed, every time one of its steps reads the file: the merger box's
// handler reads the count file again when it clears the box, the count
// file's browse reads it for the level and in the merger box's handler, the
// undo reads the restored analysis as the loading does.
TEST_F(PanelTest, AUsersActionShowsTheFaultsOfItsFilesAgain)
{
    const QString src = "C:\\Velatra\\Data\\Source\\";
    using Message = std::pair<std::string, Icon>;  // readable on failure
    const Message missing{("ファイル：" + src + "count.datがありません\r\nerror:AreaChk\r\n").toStdString(),
                          Icon::Critical};
    const Message legend{
        ("ファイル：" + src + "bad_SMR.rngの文字コードが正しくありません（7バイト目）\r\nerror:GetRangeFile\r\n")
            .toStdString(),
        Icon::Critical};
    const Message refused{"エリアがの場合、合併データは使用できません", Icon::Exclamation};
    const Reply ok = Reply::button(Answer::Ok);
    const struct {
        const char* what;
        bool countMissing;  // else the legend cannot be decoded
        std::function<void(frmCtrlPanel&)> action;
        std::vector<Reply> replies;
        std::vector<Message> messages;
    } cases[] = {
        {"the merger box ticked",
         true,
         [](frmCtrlPanel& p) { p.ChkMgr->click(); },
         {ok, ok, ok},
         {missing, refused, missing}},
        {"the same missing count file browsed again",
         true,
         [](frmCtrlPanel& p) { p.CmdDAT->click(); },
         {Reply::file(src + "count.dat"), ok, ok},
         {missing, missing}},
        {"the undo button",
         true,
         [](frmCtrlPanel& p) { p.CmdUndo->click(); },
         {ok, ok, ok},
         {missing, missing, missing}},
        {"a press on the legend file's name", false, [](frmCtrlPanel& p) { press(p.TxtRNG); }, {ok}, {legend}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        state.FldDat = src;
        if (!c.countMissing) put(src + "count.dat", {"13101,5,2.5"});
        QFile legendFile(host(src + "bad_SMR.rng"));
        ASSERT_TRUE(legendFile.open(QIODevice::WriteOnly));
        legendFile.write(c.countMissing ? "title\r\n" : "13101 \xff 3\r\n");
        legendFile.close();
        const QStringList control{"CalcData<1," + src + "count.dat," + src + "bad.SMR,1,5,9>", "DrawArea<13>",
                                  "RangeFile<" + src + "bad_SMR.rng>", "MergerFile<0,Merger.DAT>"};
        working(control);
        put("C:\\Velatra\\tmp.vlt$U1", control);
        {
            ScriptedResponder loading({ok});
            panel->Form_Load();
            ASSERT_EQ(loading.shown().size(), 1u) << texts(loading).join('|').toStdString();
            ASSERT_EQ(loading.unanswered(), 0);
        }
        ScriptedResponder r;
        for (const Reply& reply : c.replies) r.push(reply);
        c.action(*panel);
        std::vector<Message> shown;
        for (const auto& s : r.shown())
            if (s.kind == platform::DialogKind::Message) shown.emplace_back(s.text.toStdString(), s.icon);
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(r.unanswered(), 0);
    }
}

TEST_F(PanelTest, OkOutcomes)
{
    const QStringList quiet = quietControl();
    {
        working(quiet);
        ScriptedResponder r({Reply::button(Answer::Cancel)});
        panel->Form_Load();
        EXPECT_FALSE(panel->flgReCalcSet);
        panel->cmdOK_Click();
        ASSERT_EQ(r.shown().size(), 1u);
        EXPECT_EQ(r.shown()[0].text, "制御情報が変更されていませんが、処理しますか");
        EXPECT_EQ(r.shown()[0].icon, Icon::None);
        EXPECT_FALSE(panel->IsLoaded());
        EXPECT_FALSE(flgReCalc());
        EXPECT_FALSE(flgDraw());
    }
    {
        SetUp();
        working(quiet);
        ScriptedResponder r({Reply::button(Answer::Ok)});
        panel->Form_Load();
        panel->cmdOK_Click();
        EXPECT_TRUE(flgReCalc());
    }
    {
        SetUp();
        working(quiet);
        ScriptedResponder r;
        panel->Form_Load();
        press(panel->TxtMei[0]);  // a legend edit only
        panel->cmdOK_Click();
        ASSERT_EQ(r.shown().size(), 1u);
        EXPECT_EQ(r.shown()[0].text, "再度、作図します");
        EXPECT_EQ(r.shown()[0].icon, Icon::Information);
        EXPECT_FALSE(flgReCalc());
        EXPECT_TRUE(flgDraw());
    }
}

TEST_F(PanelTest, RefusedOkForNoPrefectureThenAccepted)
{
    working(fullControl());
    ScriptedResponder r;
    panel->Form_Load();
    panel->cmdAllChk_Click();  // nothing ticked
    panel->cmdOK_Click();
    ASSERT_EQ(r.shown().size(), 1u);
    EXPECT_EQ(r.shown()[0].text, "処理する都道府県を指定してください");
    EXPECT_TRUE(panel->IsLoaded());
    EXPECT_FALSE(flgReCalc());
    // The files were written before the check.
    EXPECT_TRUE(lines("C:\\Velatra\\tmp.vlt$1").contains("DrawArea<>"));
    EXPECT_EQ(lines("C:\\Velatra\\tmp.vlt$U1"), fullControl());
    EXPECT_TRUE(exists("C:\\Velatra\\tmp.rng$U1"));

    press(panel->chkKen[0]);  // the user ticks the slot that shows 08
    panel->chkKen[0]->setChecked(true);
    panel->cmdOK_Click();
    EXPECT_FALSE(panel->IsLoaded());
    EXPECT_TRUE(flgReCalc());
    EXPECT_TRUE(lines("C:\\Velatra\\tmp.vlt$1").contains("DrawArea<08>"));
    // The undo copy is the first OK's file.
    EXPECT_TRUE(lines("C:\\Velatra\\tmp.vlt$U1").contains("DrawArea<>"));
}

TEST_F(PanelTest, ValuesThatCannotBeReadBackAreRefusedBeforeWriting)
{
    const struct {
        void (*change)(frmCtrlPanel&);
        const char* field;
    } cases[] = {
        {[](frmCtrlPanel& p) { p.TxtRndSeed->setText("12,3"); }, "初期値"},
        {[](frmCtrlPanel& p) { p.TxtOut->setText("a<b>.WXL"); }, "計算結果"},
        {[](frmCtrlPanel& p) { p.TxtMei[1]->setText("50,80"); }, "凡例 2行目の項目名"},
        {[](frmCtrlPanel& p) { p.TxtGeo->setText("g\u00e9o.dat"); }, "緯度・経度"},
        {[](frmCtrlPanel& p) { p.TxtRndNloop->setText("GeoFile"); }, "繰返数"},
        // Last: the mend below answers it.
        {[](frmCtrlPanel& p) { p.TxtTitle->setText("\u00e9"); }, "凡例の題名"},
    };
    for (const auto& c : cases) {
        SetUp();
        working(fullControl());
        state.flgReCalcGo = true;  // as after Open: the analysis counts as changed
        ScriptedResponder r;
        panel->Form_Load();
        r.clear();
        c.change(*panel);
        flgDraw() = false;
        panel->cmdOK_Click();
        ASSERT_EQ(r.shown().size(), 1u) << c.field;
        EXPECT_TRUE(r.shown()[0].text.startsWith(QString::fromUtf8(c.field))) << r.shown()[0].text.toStdString();
        EXPECT_TRUE(panel->IsLoaded());
        EXPECT_FALSE(flgReCalc());
        EXPECT_FALSE(exists("C:\\Velatra\\tmp.vlt$U1")) << c.field;
        EXPECT_EQ(lines("C:\\Velatra\\tmp.vlt$1"), fullControl());
    }
    // Mended, the same opening is accepted.
    panel->TxtTitle->setText("SMR");
    panel->cmdOK_Click();
    EXPECT_FALSE(panel->IsLoaded());
    EXPECT_TRUE(flgReCalc());
}

TEST_F(PanelTest, FailedWriteKeepsThePanelOpenAndRaisesNothing)
{
    const struct {
        const char* blocked;  // a folder where the file must be written
        const char* message;
    } cases[] = {
        {"tmp.vlt$1new", "制御ファイルを書き込めませんでした"},
        {"tmp.rng$1new", "凡例ファイルを書き込めませんでした"},
    };
    for (const auto& c : cases) {
        SetUp();
        working(fullControl());
        ScriptedResponder r;
        panel->Form_Load();
        const QByteArray legend = bytes("C:\\Velatra\\tmp.rng$1");
        r.clear();
        QDir().mkpath(host("C:\\Velatra") + "/" + c.blocked);
        panel->cmdOK_Click();
        ASSERT_EQ(r.shown().size(), 1u) << c.blocked;
        EXPECT_TRUE(r.shown()[0].text.startsWith(QString::fromUtf8(c.message))) << c.blocked;
        EXPECT_TRUE(panel->IsLoaded());
        EXPECT_FALSE(flgReCalc());
        // Neither working file nor undo copy changed.
        EXPECT_EQ(lines("C:\\Velatra\\tmp.vlt$1"), fullControl());
        EXPECT_EQ(bytes("C:\\Velatra\\tmp.rng$1"), legend) << c.blocked;
        EXPECT_FALSE(exists("C:\\Velatra\\tmp.vlt$U1"));
        EXPECT_FALSE(exists("C:\\Velatra\\tmp.rng$U1"));
        EXPECT_FALSE(exists("C:\\Velatra\\tmp.rng$1new"));
        EXPECT_FALSE(exists("C:\\Velatra\\tmp.vlt$1new"));
    }
}

// The close box closes the panel as Cancel does for the drawing; a
// calculation request stays as loading left it.
TEST_F(PanelTest, CancelAndTheCloseBoxClearTheDrawRequest)
{
    working(fullControl());
    {
        ScriptedResponder r({Reply::window([](QDialog& d) {
            auto& p = static_cast<frmCtrlPanel&>(d);
            press(p.TxtTitle);
            p.cmdCancel->click();
        })});
        panel->ShowModal();
        EXPECT_FALSE(flgDraw());
        EXPECT_FALSE(flgReCalc());
    }
    {
        ScriptedResponder r({Reply::window([](QDialog& d) {
            auto& p = static_cast<frmCtrlPanel&>(d);
            press(p.TxtTitle);
            p.close();
        })});
        flgReCalc() = true;  // as no loading leaves it: the close box keeps it
        panel->ShowModal();
        EXPECT_FALSE(flgDraw());
        EXPECT_FALSE(panel->IsLoaded());
    }
    {
        flgDraw() = false;
        ScriptedResponder r({Reply::window([](QDialog& d) {
            press(static_cast<frmCtrlPanel&>(d).TxtMin[3]);
            // Esc presses Cancel.
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&d, &esc);
        })});
        panel->ShowModal();
        EXPECT_FALSE(flgDraw());
    }
}

TEST_F(PanelTest, OpenedThroughTheModalLoopChangedAndAccepted)
{
    working(fullControl());
    ScriptedResponder r({Reply::window([](QDialog& d) {
        auto& p = static_cast<frmCtrlPanel&>(d);
        EXPECT_EQ(p.SSTab1->currentIndex(), 0);
        p.TxtRndSeed->setText("777");
        p.UpDRndNloop->StepUp();  // 999 -> 1000 -> 9999
        p.TxtTitle->setText("題名テスト");
        p.TxtMei[0]->setText("低い");
        p.ChkDraw[11]->setChecked(true);
        p.cmdOK->click();
    })});
    const int result = panel->ShowModal();
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(r.unanswered(), 0);
    EXPECT_TRUE(flgReCalc());
    const QStringList control = lines("C:\\Velatra\\tmp.vlt$1");
    EXPECT_EQ(control[0],
              "CalcData<3,C:\\Velatra\\Data\\Source\\kenA.dat,C:\\Velatra\\Data\\Source\\kenA.WXL,2,777,9999>");
    EXPECT_EQ(control.mid(1), fullControl().mid(1));
    const QStringList legend = lines("C:\\Velatra\\tmp.rng$1");
    ASSERT_EQ(legend.size(), 13);
    EXPECT_EQ(legend[0], "題名テスト");
    EXPECT_TRUE(legend[1].startsWith("1,低い,"));
    EXPECT_TRUE(legend[12].startsWith("1,"));
    EXPECT_EQ(bytes(LegendCachePath("C:\\Velatra", 1, "C:\\Velatra\\Data\\Source\\kenA_WXL.rng")),
              bytes("C:\\Velatra\\tmp.rng$1"));
}

TEST_F(PanelTest, RepetitionSpinCycle)
{
    working(fullControl());
    ScriptedResponder r;
    panel->Form_Load();
    const struct {
        const char* from;
        bool up;
        const char* to;
    } cases[] = {{"9", true, "99"}, {"9999", true, "9"}, {"9", false, "9999"}, {"99", false, "9"}, {"50", true, "51"}};
    for (const auto& c : cases) {
        panel->TxtRndNloop->setText(c.from);
        panel->flgReCalcSet = false;
        c.up ? panel->UpDRndNloop->StepUp() : panel->UpDRndNloop->StepDown();
        EXPECT_EQ(panel->TxtRndNloop->text(), c.to) << c.from;
        EXPECT_TRUE(panel->flgReCalcSet);
    }
}

TEST_F(PanelTest, MethodSelectionRenamesAndSwitchesTheRandomFrame)
{
    const QString src = "C:\\Velatra\\Data\\Source\\";
    put(src + "kenA.2010.dat", {"13101,1,1"});
    working({"CalcData<1," + src + "kenA.2010.dat," + src + "res,1,5,9>", "RangeFile<" + src + "x_SMR.rng>",
             "GeoFile<GEO.DAT>"});
    ScriptedResponder r;
    panel->Form_Load();
    EXPECT_FALSE(panel->FrmRnd->isEnabled());
    panel->flgReCalcSet = false;
    // Selected without a mouse press, as the keyboard selects it.
    panel->OptOstrel->setChecked(true);
    EXPECT_TRUE(panel->flgReCalcSet);
    EXPECT_EQ(panel->TxtOut->text(), "EBR");
    EXPECT_EQ(panel->TxtRNG->text(), "kenA_EBR.rng");
    EXPECT_FALSE(panel->TxtRndSeed->isEnabled());
    EXPECT_TRUE(exists(src + "kenA_EBR.rng"));  // made from the default legend
    panel->OptSorvin->setChecked(true);
    EXPECT_TRUE(panel->FrmRnd->isEnabled() && panel->TxtRndNloop->isEnabled() && panel->UpDRndSeed->isEnabled());
    EXPECT_EQ(panel->TxtOut->text(), "BRK");
    panel->TxtOut->setText("ab");  // a short result name
    panel->OptSMR->setChecked(true);
    EXPECT_EQ(panel->TxtOut->text(), "SMR");
    EXPECT_FALSE(panel->PutFileMaster() == false);
    EXPECT_TRUE(lines("C:\\Velatra\\tmp.vlt$1").contains("DrawData<" + src + "SMR,2,0,5,0,2>"));
}

TEST_F(PanelTest, LegendReadingKeepsRowsTheFileLacks)
{
    const QString src = "C:\\Velatra\\Data\\Source\\";
    working({"CalcData<1," + src + "kenA.dat," + src + "kenA.SMR,1,5,9>", "RangeFile<" + src + "s.rng>"});
    put(src + "s.rng", {"a, b, c", "1,x,0,1,1,2,3,1,0,0,0,0", "0,y,1,2,300,-1,9,-6,4,5,6,1"});
    ScriptedResponder r;
    panel->Form_Load();
    EXPECT_EQ(panel->TxtTitle->text(), "a, b, c");
    EXPECT_EQ(panel->TxtMei[1]->text(), "y");
    EXPECT_FALSE(panel->ChkDraw[1]->isChecked());
    EXPECT_EQ(panel->PicCol1[1]->backColor(), platform::packBgr(255, 0, 9));
    EXPECT_TRUE(panel->ChkDrawAreaName[1]->isChecked());
    panel->TxtMei[5]->setText("kept");
    put("C:\\Velatra\\tmp.rng$1", {"t2", "1,z,0,1,1,2,3,1,0,0,0,0"});
    panel->GetRangeFile();
    EXPECT_EQ(panel->TxtMei[0]->text(), "z");
    EXPECT_EQ(panel->TxtMei[1]->text(), "y");
    EXPECT_EQ(panel->TxtMei[5]->text(), "kept");
    {
        QFile bad(host("C:\\Velatra") + "/tmp.rng$1");  // not code page 932: the message, nothing changes
        bad.open(QIODevice::WriteOnly);
        bad.write("\x81\x20title\r\n1,bad,0,1,1,2,3,1,0,0,0,0\r\n");
        bad.close();
        r.clear();
        panel->GetRangeFile();
        ASSERT_EQ(r.shown().size(), 1u);
        EXPECT_EQ(r.shown()[0].icon, Icon::Critical);
        EXPECT_EQ(panel->TxtMei[0]->text(), "z");
    }
    put("C:\\Velatra\\tmp.rng$1", {});  // empty: nothing changes, nothing breaks
    panel->GetRangeFile();
    EXPECT_EQ(panel->TxtTitle->text(), "t2");
    // A changed show-names state raises the draw request.
    flgDraw() = false;
    put("C:\\Velatra\\tmp.rng$1", {"t3", "1,z,0,1,1,2,3,1,0,0,0,1"});
    panel->GetRangeFile();
    EXPECT_TRUE(flgDraw());
}

TEST_F(PanelTest, SwatchPixels)
{
    working(fullControl());
    ScriptedResponder r;
    panel->Form_Load();
    const uint32_t fill = platform::packBgr(255, 0, 0), line = platform::packBgr(0, 0, 255);
    const struct {
        const char* pattern;
        int style;
    } cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"9", 1}, {"-6", 2}};
    for (const auto& c : cases) {
        LegendRow row;
        row.fill = fill;
        row.line = line;
        row.pattern = c.pattern;
        panel->ShowLegendRow(0, row);
        const QImage image = panel->PicCol1[0]->image();
        int lineRows = 0, fillRows = 0;
        for (int y = 2; y < 14; ++y) {
            const uint32_t px = platform::bgrFromColor(image.pixelColor(8, y));
            (px == line ? lineRows : fillRows) += 1;
            EXPECT_TRUE(px == line || px == fill) << c.pattern;
        }
        if (c.style == 0) {
            EXPECT_EQ(fillRows, 0) << c.pattern;
        }
        if (c.style == 1) {
            EXPECT_EQ(lineRows, 0) << c.pattern;
        }
        if (c.style == 2) {
            EXPECT_GT(lineRows, 0) << c.pattern;
            EXPECT_GT(fillRows, 0) << c.pattern;
            // Horizontal lines: a row is one colour across.
            for (int y = 2; y < 14; ++y)
                EXPECT_EQ(image.pixelColor(3, y), image.pixelColor(12, y)) << c.pattern << " " << y;
        }
    }
}

TEST_F(PanelTest, UndoRestoresTheLegendAndItsCache)
{
    working(fullControl());
    ScriptedResponder r;
    panel->Form_Load();
    panel->TxtMei[0]->setText("first");
    panel->cmdOK_Click();
    panel->Form_Load();
    EXPECT_EQ(panel->TxtMei[0]->text(), "first");
    panel->TxtMei[0]->setText("second");
    panel->cmdOK_Click();
    panel->Form_Load();
    EXPECT_EQ(panel->TxtMei[0]->text(), "second");
    EXPECT_TRUE(panel->CmdUndo->isEnabled());
    panel->CmdUndo_Click();
    EXPECT_EQ(panel->TxtMei[0]->text(), "first");
    EXPECT_FALSE(panel->CmdUndo->isEnabled());
    panel->cmdCancel_Click();
    panel->Form_Load();  // the cache does not bring the undone legend back
    EXPECT_EQ(panel->TxtMei[0]->text(), "first");
}

TEST_F(PanelTest, MergerOptionOnlyForMunicipalities)
{
    const QString src = "C:\\Velatra\\Data\\Source\\";
    working({"CalcData<1," + src + "iryo.dat," + src + "iryo.SMR,1,5,9>", "RangeFile<" + src + "i_SMR.rng>",
             "MergerFile<1,m.dat>"});
    ScriptedResponder r;
    panel->Form_Load();
    EXPECT_TRUE(texts(r).contains("エリアが医療圏の場合、合併データは使用できません"));
    EXPECT_FALSE(panel->ChkMgr->isChecked());
    EXPECT_FALSE(panel->flgMgr);
    EXPECT_EQ(panel->AreaLevel, 2);
    EXPECT_FALSE(panel->TxtMgr->isEnabled());
}

TEST_F(PanelTest, RegionPressRefillsTheSlots)
{
    working(fullControl());
    ScriptedResponder r;
    panel->Form_Load();
    panel->SSTab1->setCurrentIndex(1);
    panel->flgReCalcSet = false;
    press(panel->chkChihou[1]);
    panel->chkChihou[1]->setChecked(true);
    EXPECT_TRUE(panel->flgReCalcSet);
    EXPECT_EQ(panel->cmbKen[0]->currentText(), "01北海道");
    EXPECT_EQ(panel->cmbKen[1]->currentText(), "08茨城県");
    EXPECT_TRUE(panel->chkKen[0]->isChecked());
    EXPECT_TRUE(panel->chkKen[7]->isChecked());
    EXPECT_EQ(panel->Areas.CodeList(), "01,08,09,10,11,12,13,14");
    // A slot filled by the program shows its text from the start, so the code
    // of a name wider than the box stays in view.
    for (int i : {0, 1, 7}) EXPECT_EQ(panel->cmbKen[i]->lineEdit()->cursorPosition(), 0) << i;
}

TEST_F(PanelTest, DataBrowseRenamesAndAsksAboutTheFolder)
{
    working(fullControl());
    put("C:\\Other\\kenB.dat", {"13101,1,1"});
    put("C:\\Other\\prefB.dat", {"13,1,1"});
    ScriptedResponder r;
    panel->Form_Load();
    r.clear();
    state.FldDat = "C:\\Velatra\\Data\\Source\\";
    r.push(Reply::file("C:\\Velatra\\Data\\Source\\NoName.dat"));
    panel->CmdDAT_Click();
    ASSERT_EQ(r.shown().size(), 1u);  // the same folder: no question
    EXPECT_EQ(r.shown()[0].caption, "ファイル選択");
    EXPECT_EQ(r.shown()[0].filter, "死亡数等 (*.DAT)|*.DAT|すべて(*.*)|*.*");
    EXPECT_EQ(panel->TxtOut->text(), "NoName.WXL");
    EXPECT_EQ(panel->TxtRNG->text(), "NoName_WXL.rng");

    r.clear();
    r.push(Reply::file("C:\\Other\\kenB.dat"));
    r.push(Reply::button(Answer::No));
    panel->CmdDAT_Click();
    ASSERT_GE(r.shown().size(), 2u);
    EXPECT_EQ(r.shown()[1].text, "フォルダが変更されました\r\nC:\\Velatra\\Data\\Source\\\r\nC:\\Other\\\r\n"
                                 "計算結果と作図凡例を保存するフォルダも、これと同じフォルダに変更しますか？");
    EXPECT_EQ(r.shown()[1].icon, Icon::Information);
    EXPECT_EQ(panel->PathOut, "C:\\Velatra\\Data\\Source\\");
    EXPECT_EQ(state.FldDat, "C:\\Other\\");
    EXPECT_EQ(panel->TxtDat->text(), "kenB.dat");

    r.clear();
    r.push(Reply::file("C:\\Other\\prefB.dat"));
    panel->flgReCalcSet = false;
    panel->CmdDAT_Click();
    EXPECT_EQ(r.shown().size(), 1u);  // C:\Other\ is now the dialog's folder
    EXPECT_EQ(panel->AreaLevel, 1);
    EXPECT_EQ(panel->Areas.CodeList(), "00");
    EXPECT_TRUE(panel->flgReCalcSet);

    // Cancelled: nothing changes.
    r.clear();
    r.push(Reply::cancel());
    panel->CmdDAT_Click();
    EXPECT_EQ(panel->TxtDat->text(), "prefB.dat");

    // An empty coordinate folder setting does not break the coordinate dialog.
    state.FldGeo.clear();
    r.push(Reply::file("C:\\Other\\g.dat"));
    panel->CmdGeo_Click();
    EXPECT_EQ(panel->TxtGeo->text(), "g.dat");
    EXPECT_EQ(panel->PathGeo, "C:\\Other\\");
}

const QString kEditorRecord = "C:\\Velatra\\args.txt";

// A stand-in editor: it writes each argument it is started with on a line of
// its own into kEditorRecord, then "done". Returns its path.
QString FakeEditor()
{
    const auto hostOf = [](const QString& winPath) {
        return QString::fromStdString(platform::fs::toHost(winPath).string());
    };
    const QString record = hostOf(kEditorRecord);
    const QString path = "C:\\Velatra\\editor.sh";
    QFile editor(hostOf(path));
    editor.open(QIODevice::WriteOnly);
    editor.write(("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record + "'; done\n" +
                  "printf 'done\\n' >> '" + record + "'\n")
                     .toUtf8());
    editor.close();
    editor.setPermissions(editor.permissions() | QFile::ExeOwner | QFile::ExeUser);
    return path;
}

// What the stand-in editor wrote, once it wrote "done". An editor that
// reported a failure (a message shown), or never writes, ends the wait after
// at most 200 polls with what it wrote so far, so a test fails instead of hanging.
QStringList EditorRecord(const ScriptedResponder& r)
{
    int polls = 0;
    platform::process::waitForFile(kEditorRecord, [&] { return r.shown().empty() && ++polls < 200; });
    const auto record = [] { return platform::text::readLines(kEditorRecord).lines; };
    for (int i = 0; i < 200 && !record().contains("done"); ++i) QThread::msleep(10);
    return record();
}

TEST_F(PanelTest, FileEditStartsTheEditorWithOneLiteralArgument)
{
    working(fullControl());
    ScriptedResponder r;
    panel->Form_Load();
    r.clear();
    const QString name = "-a b;$(touch x) `y`.dat";
    put("C:\\Velatra\\Data\\Source\\" + name, {"13101,1,1"});
    state.EditorName = FakeEditor();
    state.FldDat = "C:\\Velatra\\Data\\Source\\";
    panel->TxtDat->setText(name);
    panel->flgReCalcSet = false;
    panel->CmdDatEdit_Click();
    EXPECT_TRUE(r.shown().empty()) << texts(r).join('|').toStdString();
    EXPECT_EQ(EditorRecord(r), QStringList({host("C:\\Velatra\\Data\\Source\\" + name), "done"}));
    EXPECT_FALSE(exists("C:\\Velatra\\Data\\Source\\x"));
    EXPECT_TRUE(panel->flgReCalcSet);
    EXPECT_EQ(platform::fs::CurDir(), "C:\\Velatra");
}

TEST_F(PanelTest, FileEditMissingEditorOrFile)
{
    working(fullControl());
    ScriptedResponder r;
    panel->Form_Load();
    r.clear();
    panel->FileEdit("C:\\nothing\\ed.exe", "C:\\Velatra\\Data\\Source\\kenA.dat", "DAT");
    ASSERT_EQ(r.shown().size(), 1u);
    EXPECT_EQ(r.shown()[0].text, "エディタ：C:\\nothing\\ed.exeがありません\r\n");
    EXPECT_EQ(r.shown()[0].icon, Icon::Critical);

    // An editor that cannot be started says so.
    r.clear();
    put("C:\\Velatra\\ed.exe", {"x"});
    panel->FileEdit("C:\\Velatra\\ed.exe", "C:\\Velatra\\Data\\Source\\kenA.dat", "DAT");
    ASSERT_EQ(r.shown().size(), 1u);
    EXPECT_TRUE(r.shown()[0].text.startsWith("エディタを起動できません"));
    EXPECT_EQ(r.shown()[0].icon, Icon::Critical);

    r.clear();
    r.push(Reply::button(Answer::Yes));
    r.push(Reply::cancel());
    panel->flgReCalcSet = false;
    panel->FileEdit("C:\\Velatra\\ed.exe", "C:\\Velatra\\none.dat", "GEO");
    ASSERT_EQ(r.shown().size(), 2u);
    EXPECT_EQ(r.shown()[0].text, "ファイル：C:\\Velatra\\none.datがありません\r\n参照しますか？");
    EXPECT_EQ(r.shown()[1].filter, "緯度経度test (*.DAT)|*.DAT|すべて(*.*)|*.*");
    EXPECT_TRUE(panel->flgReCalcSet);
}

// The count file browsed in another folder, Yes or No to moving the result
// and legend folders along: Yes moves the panel's folders and the main
// window's settings of both, and the control file OK writes names the
// result and legend files there; No leaves all of them.
TEST_F(PanelTest, TheFolderQuestionMovesTheResultAndLegendFoldersOnYesOnly)
{
    const QString src = "C:\\Velatra\\Data\\Source\\";
    const QString other = "C:\\Other\\";
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        const QString folder = answer == Answer::Yes ? other : src;
        SCOPED_TRACE(folder.toStdString());
        SetUp();
        working(fullControl());
        put(other + "kenB.dat", {"13101,1,1"});
        {
            ScriptedResponder loading;
            panel->Form_Load();
        }
        ScriptedResponder r({Reply::file(other + "kenB.dat"), Reply::button(answer)});
        panel->CmdDAT->click();
        EXPECT_EQ(r.unanswered(), 0);
        ASSERT_EQ(r.shown().size(), 2u);
        EXPECT_TRUE(r.shown()[1].text.startsWith("フォルダが変更されました")) << r.shown()[1].text.toStdString();
        EXPECT_EQ(r.shown()[1].buttons, platform::ui::Buttons::YesNo);
        EXPECT_EQ(panel->PathOut, folder);
        EXPECT_EQ(panel->PathRng, folder);
        EXPECT_EQ(state.FldOut, folder);
        EXPECT_EQ(state.FldRng, folder);

        panel->cmdOK_Click();
        EXPECT_EQ(r.shown().size(), 2u);  // accepted without a message
        const QString control = lines("C:\\Velatra\\tmp.vlt$1").join("\r\n");
        EXPECT_EQ(GetItemComma(GetTagValue(control, "CalcData"), 3), folder + "kenB.WXL");
        EXPECT_EQ(GetTagValue(control, "RangeFile"), folder + "kenB_WXL.rng");
    }
}

// The count file browsed after the panel opened on prefecture data: the
// slots and region boxes are enabled again, an empty default list becomes
// all 47 prefectures, and a target list that reads as 0 is replaced by the
// default list before it is applied to the slots.
TEST_F(PanelTest, ANewCountFileAfterPrefectureModeAppliesTheTargetListOrTheDefault)
{
    const QString src = "C:\\Velatra\\Data\\Source\\";
    QStringList allNumbers, allCodes;
    for (int i = 1; i <= 47; ++i) {
        allNumbers << QString::number(i);
        allCodes << QStringLiteral("%1").arg(i, 2, 10, QChar('0'));
    }
    const QString all = allNumbers.join(',');
    const struct {
        const char* what;
        const char* data;  // the count file chosen
        QString defArea, areaList;
        QString defAreaAfter, areaListAfter, targets;
        bool mergersOffered;
    } cases[] = {
        {"both empty", "kenA.dat", "", "", all, all, allCodes.join(','), true},
        {"default list given, whole country", "kenA.dat", "13,14", "00", "13,14", "13,14", "13,14", true},
        {"default list reading as 0", "kenA.dat", "0", "00,27", all, all, allCodes.join(','), true},
        {"a target list", "kenA.dat", "", "27", all, "27", "27", true},
        {"medical areas", "iryo.dat", "13", "", "13", "13", "13", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        working({"CalcData<1," + src + "pref.dat," + src + "pref.SMR,1,5,9>", "DrawArea<00>",
                 "RangeFile<" + src + "pref_SMR.rng>"});
        {
            ScriptedResponder loading;
            panel->Form_Load();
        }
        ASSERT_FALSE(panel->chkKen[1]->isEnabled());  // prefecture mode
        state.DefArea = c.defArea;
        panel->AreaList = c.areaList;
        ScriptedResponder r({Reply::file(src + QLatin1String(c.data))});
        panel->CmdDAT->click();
        EXPECT_EQ(r.unanswered(), 0);
        EXPECT_EQ(state.DefArea, c.defAreaAfter);
        EXPECT_EQ(panel->AreaList, c.areaListAfter);
        EXPECT_EQ(panel->Areas.CodeList(), c.targets);
        for (int i = 0; i < kPrefSlots; ++i) {
            EXPECT_TRUE(panel->chkKen[i]->isEnabled()) << i;
            EXPECT_TRUE(panel->cmbKen[i]->isEnabled()) << i;
        }
        for (int region = 1; region <= kRegions; ++region) EXPECT_TRUE(panel->chkChihou[region]->isEnabled()) << region;
        EXPECT_TRUE(panel->cmdAllChk->isEnabled());
        EXPECT_EQ(panel->ChkMgr->isEnabled(), c.mergersOffered);
    }
}

// The result and merger files' browse buttons: the dialog's filter (the
// result file's by the method chosen, none without one) and starting folder
// (the merger file's with the "." rule, the result file's as it stands); the
// file chosen gives the name box, the panel's folder and the main window's
// setting, and asks for a calculation. A cancelled dialog changes nothing.
TEST_F(PanelTest, ResultAndMergerBrowseButtons)
{
    const QString src = "C:\\Velatra\\Data\\Source\\";
    struct Kind {
        QPushButton* frmCtrlPanel::*button;
        QLineEdit* frmCtrlPanel::*box;
        QString frmCtrlPanel::*folder;
        QString AppState::*setting;
    };
    const Kind result{&frmCtrlPanel::CmdOut, &frmCtrlPanel::TxtOut, &frmCtrlPanel::PathOut, &AppState::FldOut};
    const Kind merger{&frmCtrlPanel::CmdMgr, &frmCtrlPanel::TxtMgr, &frmCtrlPanel::PathMgr, &AppState::FldMgr};
    const struct {
        const char* what;
        Kind kind;
        int method;
        QString setting, initialFolder, filter;
        QString picked;  // the name chosen, in the folder C:\Other
    } cases[] = {
        {"result, SMR", result, 1, ".\\out\\", ".\\out\\", "結果の出力 SMR(*.SMR)|*.SMR|すべて(*.*)|*.*", "r.SMR"},
        {"result, empirical Bayes", result, 2, "C:\\Other\\", "C:\\Other\\",
         "結果の出力 OSTREL(*.EBR)|*.EBR|すべて(*.*)|*.*", "r.EBR"},
        {"result, clustering", result, 3, src, src, "結果の出力 Wexley(*.WXL)|*.WXL|すべて(*.*)|*.*", "r.WXL"},
        {"result, scan", result, 4, src, src, "結果の出力 Brannock(*.BRK)|*.BRK|すべて(*.*)|*.*", "r.BRK"},
        {"result, no method", result, 0, src, src, "", "r.out"},
        {"merger, below the data root", merger, 3, ".\\mgr\\", "C:\\Velatra\\mgr\\",
         "合併 (*.DAT)|*.DAT|すべて(*.*)|*.*", "m.dat"},
        // The name the box shows already: the box does not change, the button
        // itself asks for the calculation.
        {"merger, the same name elsewhere", merger, 1, src, src, "合併 (*.DAT)|*.DAT|すべて(*.*)|*.*", "Merger.dat"},
    };
    for (const auto& c : cases) {
        for (const bool cancelled : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (cancelled ? ", cancelled" : ""));
            SetUp();
            QStringList control = fullControl();
            control[0].replace("CalcData<3,", "CalcData<" + QString::number(c.method) + ",");
            working(control);
            {
                ScriptedResponder loading;
                panel->Form_Load();
            }
            state.*c.kind.setting = c.setting;
            const QString nameBefore = (panel.get()->*c.kind.box)->text();
            const QString folderBefore = panel.get()->*c.kind.folder;
            panel->flgReCalcSet = false;
            ScriptedResponder r({cancelled ? Reply::cancel() : Reply::file("C:\\Other\\" + c.picked)});
            (panel.get()->*c.kind.button)->click();
            ASSERT_EQ(r.shown().size(), 1u);
            EXPECT_EQ(r.shown()[0].kind, platform::DialogKind::OpenFile);
            EXPECT_EQ(r.shown()[0].caption, "ファイル選択");
            EXPECT_EQ(r.shown()[0].filter, c.filter);
            EXPECT_EQ(r.shown()[0].initialFolder, c.initialFolder);
            EXPECT_EQ((panel.get()->*c.kind.box)->text(), cancelled ? nameBefore : c.picked);
            EXPECT_EQ(panel.get()->*c.kind.folder, cancelled ? folderBefore : "C:\\Other\\");
            EXPECT_EQ(state.*c.kind.setting, cancelled ? c.setting : "C:\\Other\\");
            EXPECT_EQ(panel->flgReCalcSet, !cancelled);
        }
    }
}

// Each Edit button opens its own file, the main window's folder setting of
// its kind (the data root's Data\Source when empty) followed by its name
// box, in the editor; a missing file offers the browse button of its kind.
TEST_F(PanelTest, EachEditButtonOpensItsOwnFile)
{
    const QString src = "C:\\Velatra\\Data\\Source\\";
    struct Kind {
        QPushButton* frmCtrlPanel::*edit;
        QLineEdit* frmCtrlPanel::*box;
        QString AppState::*setting;
        QString filter;  // of the browse offered for a missing file
    };
    const Kind data{&frmCtrlPanel::CmdDatEdit, &frmCtrlPanel::TxtDat, &AppState::FldDat,
                    "死亡数等 (*.DAT)|*.DAT|すべて(*.*)|*.*"};
    const Kind coord{&frmCtrlPanel::CmdGeoEdit, &frmCtrlPanel::TxtGeo, &AppState::FldGeo,
                     "緯度経度test (*.DAT)|*.DAT|すべて(*.*)|*.*"};
    const Kind merger{&frmCtrlPanel::CmdMgrEdit, &frmCtrlPanel::TxtMgr, &AppState::FldMgr,
                      "合併 (*.DAT)|*.DAT|すべて(*.*)|*.*"};
    const struct {
        const char* what;
        Kind kind;
        QString setting, file;  // file: the one opened
        bool exists;
    } cases[] = {
        {"count", data, "C:\\Other\\", "C:\\Other\\own.dat", true},
        {"coordinates", coord, "C:\\Other\\", "C:\\Other\\own.dat", true},
        {"coordinates, no folder setting", coord, "", src + "own.dat", true},
        {"coordinates, missing", coord, "C:\\Other\\", "C:\\Other\\own.dat", false},
        {"mergers", merger, "C:\\Other\\", "C:\\Other\\own.dat", true},
        {"mergers, no folder setting", merger, "", src + "own.dat", true},
        {"mergers, missing", merger, "C:\\Other\\", "C:\\Other\\own.dat", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        working(fullControl());  // mergers ticked: the merger row is enabled
        {
            ScriptedResponder loading;
            panel->Form_Load();
        }
        if (c.exists) put(c.file, {"13101,1,1"});
        platform::fs::DeleteFile(kEditorRecord);
        state.EditorName = FakeEditor();
        state.*c.kind.setting = c.setting;
        // The other rows' boxes name a file that exists in both folders: a
        // button that opened another row's name would be seen.
        for (QLineEdit* box : {panel->TxtDat, panel->TxtGeo, panel->TxtMgr}) box->setText("other.dat");
        put(src + "other.dat", {"1"});
        put("C:\\Other\\other.dat", {"1"});
        (panel.get()->*c.kind.box)->setText("own.dat");
        panel->flgReCalcSet = false;
        if (c.exists) {
            ScriptedResponder r;
            (panel.get()->*c.kind.edit)->click();
            EXPECT_TRUE(r.shown().empty()) << texts(r).join('|').toStdString();
            EXPECT_EQ(EditorRecord(r), QStringList({host(c.file), "done"}));
        } else {
            ScriptedResponder r({Reply::button(Answer::Yes), Reply::cancel()});
            (panel.get()->*c.kind.edit)->click();
            ASSERT_EQ(r.shown().size(), 2u);
            EXPECT_EQ(r.shown()[0].text, "ファイル：" + c.file + "がありません\r\n参照しますか？");
            EXPECT_EQ(r.shown()[1].filter, c.kind.filter);
            EXPECT_FALSE(exists(kEditorRecord));
        }
        EXPECT_EQ(state.*c.kind.setting, GetFolderPath(c.file));
        EXPECT_TRUE(panel->flgReCalcSet);
    }
}

}  // namespace
}  // namespace velatra

namespace velatra {
namespace {

// Every edit of the target areas marks the analysis as changed: the two
// toggle buttons, a region box and a slot's tick by mouse or keyboard, and a
// slot's prefecture.
TEST_F(PanelTest, EveryEditOfTheTargetAreasMarksTheInputs)
{
    const struct {
        const char* what;
        std::function<void(frmCtrlPanel&)> edit;
    } cases[] = {
        {"全国非選択", [](frmCtrlPanel& p) { p.cmdChihouSetReset->click(); }},
        {"全部非選択", [](frmCtrlPanel& p) { p.cmdAllChk->click(); }},
        {"region box pressed", [](frmCtrlPanel& p) { press(p.chkChihou[1]); }},
        {"region box by Space", [](frmCtrlPanel& p) { p.chkChihou[3]->click(); }},
        {"slot pressed", [](frmCtrlPanel& p) { press(p.chkKen[3]); }},
        {"slot by Space", [](frmCtrlPanel& p) { p.chkKen[0]->click(); }},
        {"slot's prefecture", [](frmCtrlPanel& p) { p.cmbKen[1]->setCurrentIndex(14); }},
    };
    for (const auto& c : cases) {
        SetUp();
        working(quietControl());
        platform::ScriptedResponder r;
        panel->Form_Load();
        ASSERT_FALSE(panel->flgReCalcSet) << c.what;
        c.edit(*panel);
        EXPECT_TRUE(panel->flgReCalcSet) << c.what;
        EXPECT_EQ(r.shown().size(), 0u) << c.what;
    }
    // The buttons still toggle their captions.
    panel->cmdAllChk->click();
    panel->cmdChihouSetReset->click();
    EXPECT_EQ(panel->cmdAllChk->text(), "全部選択");
    EXPECT_EQ(panel->cmdChihouSetReset->text(), "全国選択");
}

TEST_F(PanelTest, LegendBrowseChangesOnlyTheName)
{
    working(fullControl());
    platform::ScriptedResponder r;
    panel->Form_Load();
    r.clear();
    const QString before = panel->TxtMei[0]->text();
    r.push(platform::Reply::file("C:\\Other\\mine_SMR.rng"));
    panel->CmdRNG_Click();
    ASSERT_EQ(r.shown().size(), 1u);
    EXPECT_EQ(r.shown()[0].filter, "凡例ﾌｧｲﾙ (*.rng)|*.rng|すべて(*.*)|*.*");
    EXPECT_EQ(panel->TxtRNG->text(), "mine_SMR.rng");
    EXPECT_EQ(panel->PathRng, "C:\\Other\\");
    EXPECT_EQ(state.FldRng, "C:\\Other\\");
    EXPECT_EQ(panel->TxtMei[0]->text(), before);
    EXPECT_FALSE(flgDraw());
}

TEST_F(PanelTest, PressOnANewLegendNameMakesItFromTheDefault)
{
    working(fullControl());
    state.ChatLevel = 2;
    platform::ScriptedResponder r;
    panel->Form_Load();
    r.clear();
    panel->TxtRNG->setText("new_BRK.rng");
    press(panel->TxtRNG);
    ASSERT_EQ(r.shown().size(), 1u);
    EXPECT_EQ(r.shown()[0].text, "既定ファイルをコピーし\r\nC:\\Velatra\\Data\\Source\\new_BRK.rng\r\nを準備します");
    EXPECT_EQ(r.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(bytes("C:\\Velatra\\Data\\Source\\new_BRK.rng"), bytes("C:\\Velatra\\default_BRK.RNG"));
    EXPECT_EQ(panel->TxtTitle->text(), lines("C:\\Velatra\\default_BRK.RNG").first());
    EXPECT_TRUE(flgDraw());
}

// Reading the control file selects its method while the panel still shows
// its initial names: the method's legend is named after "NoName.DAT" in the
// legend folder the panel held before (the data root at the first opening)
// and made from the method's default legend when it is missing, with the
// notice; then the analysis's own legend the same way. A legend that lacks
// rows leaves the rows of that default in them.
TEST_F(PanelTest, OpeningMakesTheMethodsDefaultLegendUnderTheInitialNameFirst)
{
    const char* const suffixes[] = {"SMR", "EBR", "WXL", "BRK"};
    for (int method = 1; method <= 4; ++method) {
        const QString suffix = QLatin1String(suffixes[method - 1]);
        SCOPED_TRACE(suffix.toStdString());
        SetUp();
        state.ChatLevel = 2;
        const QString def = "C:\\Velatra\\default_" + suffix + ".RNG";
        const QString legend = "C:\\Velatra\\Data\\Source\\kenA_" + suffix + ".rng";
        working({"CalcData<" + QString::number(method) +
                     ",C:\\Velatra\\Data\\Source\\kenA.dat,C:\\Velatra\\Data\\Source\\kenA.OUT,1,123,999>",
                 "DrawObject<DrawObj.dat>", "DrawArea<13>", "RangeFile<" + legend + ">"});
        auto notice = [](const QString& path) { return "既定ファイルをコピーし\r\n" + path + "\r\nを準備します"; };
        {
            platform::ScriptedResponder r;
            panel->Form_Load();
            panel->Unload();
            EXPECT_EQ(texts(r), QStringList({notice("NoName_" + suffix + ".rng"), notice(legend)}));
            EXPECT_EQ(bytes("C:\\Velatra\\NoName_" + suffix + ".rng"), bytes(def));
            EXPECT_EQ(bytes(legend), bytes(def));
        }
        {
            // The second opening: the legend folder is the analysis's.
            platform::ScriptedResponder r;
            panel->Form_Load();
            panel->Unload();
            const QString second = "C:\\Velatra\\Data\\Source\\NoName_" + suffix + ".rng";
            EXPECT_EQ(texts(r), QStringList({notice(second)}));
            EXPECT_EQ(bytes(second), bytes(def));
        }
        {
            // A legend of one class: the other rows show the default's.
            put(legend, {"短い", "1,only,0,1,1,2,3,1,0,0,0,0"});
            platform::ScriptedResponder r;
            panel->Form_Load();
            EXPECT_EQ(texts(r), QStringList());
            const QStringList shipped = lines(def);
            ASSERT_GE(shipped.size(), 3);
            EXPECT_EQ(panel->TxtTitle->text(), "短い");
            EXPECT_EQ(LegendRowLine(panel->LegendRows()[0]), "1,only,0,1,1,2,3,1,0,0,0,0");
            EXPECT_EQ(LegendRowLine(panel->LegendRows()[1]), shipped[2]);
            panel->Unload();
        }
    }
}

TEST_F(PanelTest, ColourBoxesAskAndRepaintTheSwatch)
{
    working(fullControl());
    platform::ScriptedResponder r;
    panel->Form_Load();
    r.clear();
    panel->TxtPtnNo[2]->setText("0");  // solid in the line colour
    r.push(platform::Reply::colour(platform::packBgr(0, 200, 0)));
    press(panel->PicCol2[2]);
    ASSERT_EQ(r.shown().size(), 1u);
    EXPECT_EQ(r.shown()[0].caption, "前景色（パターン線の色）");
    EXPECT_EQ(platform::bgrFromColor(panel->PicCol1[2]->image().pixelColor(8, 8)), platform::packBgr(0, 200, 0));
    EXPECT_TRUE(flgDraw());

    flgDraw() = false;
    const uint32_t fill = panel->PicCol1[2]->backColor();
    r.push(platform::Reply::cancel());
    press(panel->PicCol1[2]);
    EXPECT_EQ(r.shown()[1].caption, "背景色");
    EXPECT_EQ(panel->PicCol1[2]->backColor(), fill);  // cancelled: kept
    EXPECT_TRUE(flgDraw());
}

}  // namespace
}  // namespace velatra

namespace velatra {
namespace {

TEST_F(PanelTest, LoadingClearsTheRequestsAndShowsItsHint)
{
    QStringList hints;
    AppLinks().mainWindow.setHintLine = [&hints](const QString& text) { hints << text; };
    working({"DrawArea<13>", "RangeFile<>"});
    flgReCalc() = true;
    flgDraw() = true;
    platform::ScriptedResponder r;
    panel->Form_Load();
    EXPECT_FALSE(flgReCalc());
    EXPECT_FALSE(flgDraw());
    EXPECT_FALSE(panel->CmdUndo->isEnabled());
    EXPECT_TRUE(texts(r).contains(".RNGファイルが定義されていません"));
    panel->cmdCancel_Click();
    EXPECT_EQ(hints, QStringList({"計算・作図内容を指示します", ""}));

    put("C:\\Velatra\\tmp.vlt$U1", {"DrawArea<13>"});
    panel->Form_Load();
    EXPECT_TRUE(panel->CmdUndo->isEnabled());
    AppLinks().mainWindow.setHintLine = nullptr;
}

}  // namespace
}  // namespace velatra

namespace velatra {
namespace {

// The reading of the control file leaves the inputs marked as changed
// whenever the file has a merger line or its data are not at prefecture or
// medical-area level, through the handlers it runs; whatever the working
// copy's state gave before.
TEST_F(PanelTest, ReadingAMergerLineOrAnotherLevelMarksTheInputs)
{
    const QString src = "C:\\Velatra\\Data\\Source\\";
    auto control = [&](const QString& data, const QString& rest) {
        QStringList lines{"CalcData<1," + src + data + "," + src + "x.SMR,1,5,9>", "DrawArea<13>",
                          "RangeFile<" + src + "x_SMR.rng>", "GeoFile<GEO.DAT>"};
        if (!rest.isEmpty()) lines << rest;
        return lines;
    };
    const struct {
        const char* what;
        QStringList control;
        bool marked;
    } cases[] = {
        {"municipalities, merger line", control("kenA.dat", "MergerFile<1,C:\\Velatra\\Merger.dat>"), true},
        {"municipalities, merger line unticked", control("kenA.dat", "MergerFile<0,Merger.DAT>"), true},
        {"municipalities, no merger line", control("kenA.dat", ""), true},
        {"medical areas, merger line", control("iryo.dat", "MergerFile<0,Merger.DAT>"), true},
        {"prefectures, merger line", control("pref.dat", "MergerFile<0,Merger.DAT>"), true},
        {"medical areas, no merger line", control("iryo.dat", ""), false},
        {"prefectures, no merger line", control("pref.dat", ""), false},
        {"another coordinate file", control("iryo.dat", "").replaceInStrings("GEO.DAT", "C:\\Velatra\\my.geo"), true},
    };
    for (const auto& c : cases) {
        SetUp();
        calculated(src + "x.SMR");
        working(c.control);
        ScriptedResponder r({Reply::button(Answer::Ok)});
        panel->Form_Load();
        EXPECT_EQ(panel->flgReCalcSet, c.marked) << c.what;
        flgDraw() = true;  // a legend edit
        panel->cmdOK_Click();
        EXPECT_EQ(flgReCalc(), c.marked) << c.what;
        EXPECT_EQ(texts(r).contains("再度、作図します"), !c.marked) << c.what;
    }
}

// At the end of its reading the panel takes the area level from the count
// data file: the first line that begins with a digit, or an empty line,
// decides by the length of its first field. Prefecture data leave the whole
// country as the only area; medical areas leave the areas free and no
// mergers; any other level offers the mergers and runs the merger box's
// handler, which marks the inputs and refuses a ticked box unless the data
// are municipalities. A file that gives no level keeps the level of the
// panel's previous opening, and a missing file says so once.
TEST_F(PanelTest, EachAreaLevelOutcomeSetsTheAreaAndMergerControls)
{
    // The controls each level leaves: the whole country only, the areas
    // without mergers, the areas with mergers.
    enum Controls { CountryOnly, NoMergers, WithMergers };
    const QString src = "C:\\Velatra\\Data\\Source\\";
    using Message = std::pair<std::string, Icon>;  // readable on failure
    const Message missing{("ファイル：" + src + "count.datがありません\r\nerror:AreaChk\r\n").toStdString(),
                          Icon::Critical};
    const Message refused{"エリアが都道府県の場合、合併データは使用できません", Icon::Exclamation};
    const char* const on = "MergerFile<1,C:\\Velatra\\Merger.dat>";
    const char* const off = "MergerFile<0,Merger.DAT>";
    const struct {
        const char* what;
        const char* count;   // the count file's lines, one per "\n"; nullptr: no count file
        int32_t previous;    // the level kept from the panel's previous opening
        const char* merger;  // the control file's merger line, or none
        int32_t level;
        Controls controls;
        bool ticked;  // the merger box after the reading
        bool marked;
        std::vector<Message> messages;
    } cases[] = {
        {"prefectures", "code obs exp\n13 5 2.5", 0, "", 1, CountryOnly, false, false, {}},
        {"medical areas", "1301,5,2.5", 0, "", 2, NoMergers, false, false, {}},
        {"medical areas, tabs", "1301\t5\t2.5", 0, "", 2, NoMergers, false, false, {}},
        {"municipalities", "code,obs,exp\n13101,5,2.5", 0, "", 3, WithMergers, false, true, {}},
        {"municipalities over kept prefectures", "13101,5,2.5", 1, "", 3, WithMergers, false, true, {}},
        {"prefectures over kept municipalities", "13,5,2.5", 3, "", 1, CountryOnly, false, false, {}},
        {"3 characters, none kept", "131,5,2.5", 0, "", 0, WithMergers, false, true, {}},
        {"3 characters, prefectures kept", "131,5,2.5", 1, "", 1, CountryOnly, false, false, {}},
        {"3 characters, medical areas kept", "131,5,2.5", 2, "", 2, NoMergers, false, false, {}},
        {"6 characters, none kept", "131010,5,2.5", 0, "", 0, WithMergers, false, true, {}},
        {"6 characters, municipalities kept", "131010,5,2.5", 3, "", 3, WithMergers, false, true, {}},
        {"empty line first, none kept", "code,obs,exp\n\n13101,5,2.5", 0, "", 0, WithMergers, false, true, {}},
        {"empty line first, prefectures kept", "\n13101,5,2.5", 1, "", 1, CountryOnly, false, false, {}},
        {"missing, none kept", nullptr, 0, "", 0, WithMergers, false, true, {missing}},
        {"missing, prefectures kept", nullptr, 1, "", 1, CountryOnly, false, false, {missing}},
        {"missing, medical areas kept", nullptr, 2, "", 2, NoMergers, false, false, {missing}},
        {"missing, unticked merger line", nullptr, 0, off, 0, WithMergers, false, true, {missing}},
        {"municipalities, ticked merger line", "13101,5,2.5", 0, on, 3, WithMergers, true, true, {}},
        {"no level, municipalities kept, ticked", "131,5,2.5", 3, on, 3, WithMergers, true, true, {}},
        {"prefectures, ticked merger line", "13,5,2.5", 0, on, 1, CountryOnly, false, true, {refused}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.count) put(src + "count.dat", QString::fromUtf8(c.count).split('\n'));
        QStringList control = quietControl();
        control[0].replace("iryo.dat", "count.dat");
        if (*c.merger) control << QString::fromLatin1(c.merger);
        working(control);
        panel->AreaLevel = c.previous;
        ScriptedResponder r;
        for (size_t i = 0; i < c.messages.size(); ++i) r.push(Answer::Ok);
        panel->Form_Load();

        std::vector<Message> shown;
        for (const auto& s : r.shown()) shown.emplace_back(s.text.toStdString(), s.icon);
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(r.unanswered(), 0);
        EXPECT_EQ(panel->AreaLevel, c.level);
        EXPECT_EQ(panel->flgReCalcSet, c.marked);

        const bool prefectures = c.controls == CountryOnly;
        const bool mergers = c.controls == WithMergers;
        EXPECT_EQ(panel->cmdAllChk->isEnabled(), !prefectures);
        EXPECT_EQ(panel->LblMerger->isEnabled(), mergers);
        EXPECT_EQ(panel->ChkMgr->isEnabled(), mergers);
        EXPECT_EQ(panel->ChkMgr->isChecked(), c.ticked);
        EXPECT_EQ(panel->flgMgr, c.ticked);
        // The merger file's box and buttons serve a ticked box only.
        EXPECT_EQ(panel->TxtMgr->isEnabled(), mergers && c.ticked);
        EXPECT_EQ(panel->CmdMgr->isEnabled(), mergers && c.ticked);
        EXPECT_EQ(panel->CmdMgrEdit->isEnabled(), mergers && c.ticked);

        // The slots and the region boxes, one character each: x ticked (or
        // enabled), . not.
        QStringList slotTexts;
        QString slotTicks, slotsEnabled, regionTicks, regionsEnabled;
        for (int i = 0; i < kPrefSlots; ++i) {
            slotTexts << panel->cmbKen[i]->currentText();
            slotTicks += panel->chkKen[i]->isChecked() ? 'x' : '.';
            slotsEnabled += panel->chkKen[i]->isEnabled() ? 'x' : '.';
            slotsEnabled += panel->cmbKen[i]->isEnabled() ? 'x' : '.';
        }
        for (int region = 1; region <= kRegions; ++region) {
            regionTicks += panel->chkChihou[region]->isChecked() ? 'x' : '.';
            regionsEnabled += panel->chkChihou[region]->isEnabled() ? 'x' : '.';
        }
        if (prefectures) {
            // The whole country, ticked, and nothing to change.
            EXPECT_EQ(slotTexts.join(' ').toStdString(),
                      ("00全国" + QString(" ---").repeated(kPrefSlots - 1)).toStdString());
            EXPECT_EQ(slotTicks.toStdString(), "x" + std::string(kPrefSlots - 1, '.'));
            EXPECT_EQ(slotsEnabled.toStdString(), std::string(2 * kPrefSlots, '.'));
            EXPECT_EQ(regionTicks.toStdString(), std::string(kRegions, '.'));
            EXPECT_EQ(regionsEnabled.toStdString(), std::string(kRegions, '.'));
        } else {
            // The file's Tokyo, in the slots of its region 関東 (08 first).
            EXPECT_EQ(slotTexts.mid(0, 8).join(' ').toStdString(),
                      "08茨城県 09栃木県 10群馬県 11埼玉県 12千葉県 13東京都 14神奈川県 ---");
            EXPECT_EQ(slotTicks.toStdString(), ".....x" + std::string(kPrefSlots - 6, '.'));
            EXPECT_EQ(slotsEnabled.toStdString(), std::string(2 * kPrefSlots, 'x'));
            EXPECT_EQ(regionTicks.toStdString(), "..x......");
            EXPECT_EQ(regionsEnabled.toStdString(), std::string(kRegions, 'x'));
        }
    }
}

// Until a calculation of a window's analysis succeeds, its OK counts the
// analysis as changed: a window never calculated (or whose last calculation
// did not succeed), another window's success, an analysis opened, undone or
// reset (the main window's request), an analysis written by an OK that no
// calculation followed, and the panel's undo button. So it does when the
// result file no longer holds what the window's calculation wrote: another
// window's calculation rewrote it, or it is gone.
TEST_F(PanelTest, OkCountsTheAnalysisChangedUntilItsWindowIsCalculated)
{
    const struct {
        const char* what;
        std::function<void(frmCtrlPanel&)> before;  // before the opening with the legend edit
        bool stillCalculated = false;               // the window still counts as calculated before its OK
    } cases[] = {
        {"another window's calculation rewrote the result file",
         [](frmCtrlPanel&) {
             put("C:\\Velatra\\Data\\Source\\iryo.SMR", {" /*", " */", "  1  1301  7  2.5  280.0"});
         },
         true},
        {"the result file deleted",
         [](frmCtrlPanel&) { platform::fs::DeleteFile("C:\\Velatra\\Data\\Source\\iryo.SMR"); }, true},
        {"never calculated", [this](frmCtrlPanel&) { state.calculatedWindows.clear(); }},
        {"another window calculated", [this](frmCtrlPanel&) { state.calculatedWindows = {2}; }},
        {"opened: a reading, then Cancel",
         [this](frmCtrlPanel& p) {
             state.flgReCalcGo = true;
             ScriptedResponder r;
             p.Form_Load();
             p.cmdCancel_Click();
             EXPECT_FALSE(state.flgReCalcGo);
         }},
        {"a changed analysis written, no prefecture, Cancel",
         [](frmCtrlPanel& p) {
             ScriptedResponder r;
             p.Form_Load();
             p.cmdAllChk->click();  // every slot unticked
             p.cmdOK_Click();
             EXPECT_EQ(texts(r), QStringList{"処理する都道府県を指定してください"});
             p.cmdCancel_Click();
         }},
        {"the undo button, then Cancel",
         [](frmCtrlPanel& p) {
             put("C:\\Velatra\\tmp.vlt$U1", quietControl());
             ScriptedResponder r;
             p.Form_Load();
             p.CmdUndo_Click();
             p.cmdCancel_Click();
         }},
    };
    for (const auto& c : cases) {
        SetUp();
        working(quietControl());
        c.before(*panel);
        EXPECT_EQ(state.calculatedWindows.count(1), c.stillCalculated ? 1u : 0u) << c.what;
        // A working copy that marks nothing on reading, so that only the window's state decides.
        working(quietControl());
        {
            ScriptedResponder r;  // a reading does not use it up
            panel->Form_Load();
            panel->cmdCancel_Click();
        }
        ScriptedResponder r({Reply::colour(0x0000ff)});
        panel->Form_Load();
        ASSERT_FALSE(panel->flgReCalcSet) << c.what;
        press(panel->PicCol1[0]);  // one legend colour
        panel->cmdOK_Click();
        EXPECT_EQ(r.shown().size(), 1u) << c.what;  // the colour dialog, no message
        EXPECT_FALSE(texts(r).contains("再度、作図します")) << c.what;
        EXPECT_TRUE(flgReCalc()) << c.what;
        EXPECT_FALSE(state.calculatedWindows.count(1)) << c.what;
    }
}

TEST_F(PanelTest, LinksShowTheOnePanelAndLeaveItsFlags)
{
    Links& links = AppLinks();
    RegisterControlPanelLinks(links);
    links.controlPanel.unload();  // before the panel exists: nothing to do
    EXPECT_FALSE(links.controlPanel.mergersInUse());
    links.controlPanel.takeFileMasterAndUnload("C:\\Velatra\\Data\\Source\\opened.vlt");
    EXPECT_EQ(CtrlPanel().FileMaster, "C:\\Velatra\\Data\\Source\\opened.vlt");
    EXPECT_FALSE(CtrlPanel().IsLoaded());

    working(fullControl());
    state.flgReCalcGo = true;  // as after Open: the analysis counts as changed
    platform::ScriptedResponder r({platform::Reply::window([](QDialog& d) {
        EXPECT_EQ(&d, static_cast<QDialog*>(&CtrlPanel()));
        EXPECT_EQ(d.windowTitle(), "制御パネル");
        static_cast<frmCtrlPanel&>(d).cmdOK->click();
    })});
    links.controlPanel.showModal();
    EXPECT_EQ(r.shown().at(0).kind, platform::DialogKind::Window);
    EXPECT_TRUE(links.controlPanel.requests.flgReCalc);
    EXPECT_TRUE(links.controlPanel.mergersInUse());  // the merger box of the file was ticked
    links = Links{};
}

void key(QWidget* w, int code, const QString& text = {})
{
    QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(w, &event);
}

// The panel opened on an analysis of medical-area data without a merger
// line whose calculation has succeeded in window 1 (the fixture's state).
class PanelReopened : public PanelTest {
protected:
    void reopen()
    {
        QStringList control = quietControl();
        control[0].replace("CalcData<1,", "CalcData<3,");
        working(control);
        ScriptedResponder quiet;
        panel->Form_Load();
        ASSERT_EQ(quiet.shown().size(), 0u);
    }
};

TEST_F(PanelReopened, EachLegendInputRedrawsWithoutACalculation)
{
    const struct {
        const char* what;
        std::function<void(frmCtrlPanel&)> edit;
        std::vector<Reply> replies;
    } cases[] = {
        {"title clicked", [](frmCtrlPanel& p) { press(p.TxtTitle); }, {}},
        {"title typed", [](frmCtrlPanel& p) { key(p.TxtTitle, Qt::Key_A, "a"); }, {}},
        {"row name", [](frmCtrlPanel& p) { press(p.TxtMei[2]); }, {}},
        {"row name typed", [](frmCtrlPanel& p) { key(p.TxtMei[2], Qt::Key_Backspace); }, {}},
        {"lower bound", [](frmCtrlPanel& p) { press(p.TxtMin[0]); }, {}},
        {"upper bound typed", [](frmCtrlPanel& p) { key(p.TxtMax[1], Qt::Key_5, "5"); }, {}},
        {"background colour", [](frmCtrlPanel& p) { press(p.PicCol1[3]); }, {Reply::colour(0x0000ff)}},
        {"line colour", [](frmCtrlPanel& p) { press(p.PicCol2[3]); }, {Reply::cancel()}},
        {"pattern arrow", [](frmCtrlPanel& p) { p.UpDPtn[0]->downButton()->click(); }, {}},
        {"pattern typed", [](frmCtrlPanel& p) { key(p.TxtPtnNo[0], Qt::Key_3, "3"); }, {}},
        {"names box", [](frmCtrlPanel& p) { p.ChkDrawAreaName[4]->click(); }, {}},
        {"enable box", [](frmCtrlPanel& p) { press(p.ChkDraw[5]); }, {}},
        {"enable box by Space", [](frmCtrlPanel& p) { p.ChkDraw[5]->click(); }, {}},
    };
    for (const auto& c : cases) {
        SetUp();
        reopen();
        EXPECT_FALSE(panel->flgReCalcSet) << c.what;
        panel->TxtPtnNo[0]->setText("4");
        {
            ScriptedResponder r;
            for (const Reply& reply : c.replies) r.push(reply);
            c.edit(*panel);
            EXPECT_EQ(r.unanswered(), 0) << c.what;
        }
        EXPECT_TRUE(flgDraw()) << c.what;
        ScriptedResponder r;
        panel->cmdOK_Click();
        ASSERT_EQ(r.shown().size(), 1u) << c.what;
        EXPECT_EQ(r.shown()[0].text, "再度、作図します") << c.what;
        EXPECT_FALSE(panel->IsLoaded()) << c.what;
        EXPECT_FALSE(flgReCalc()) << c.what;  // no calculation: the map window only redraws
        EXPECT_TRUE(flgDraw()) << c.what;
    }
}

TEST_F(PanelReopened, TabAndArrowsAtTheirEndRaiseNoFlag)
{
    reopen();
    ScriptedResponder r;
    // Through every control with Tab and back with Shift+Tab, Shift pressed first.
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        key(w, Qt::Key_Tab);
        key(w, Qt::Key_Shift);
        key(w, Qt::Key_Backtab);
    }
    // Arrows at the end of their range.
    panel->TxtRndSeed->setText("999999");
    panel->UpDRndSeed->upButton()->click();
    panel->TxtRndNloop->setText("1");
    panel->UpDRndNloop->downButton()->click();
    panel->TxtPtnNo[0]->setText("7");
    panel->UpDPtn[0]->upButton()->click();
    EXPECT_EQ(panel->TxtRndSeed->text(), "999999");
    EXPECT_EQ(panel->TxtRndNloop->text(), "1");
    EXPECT_FALSE(panel->flgReCalcSet);
    EXPECT_FALSE(flgDraw());
    EXPECT_EQ(r.shown().size(), 0u);
}

// A mouse press or a key in a calculation input marks the analysis as
// changed, whether the key changes the input or not: with a legend edit too,
// OK then asks for a calculation instead of only redrawing. The data type's
// two options are marked alike, the one the analysis holds and the other.
TEST_F(PanelReopened, EachCalculationInputIsMarkedByAPressAndByAKey)
{
    constexpr int kPress = 0;  // a mouse press instead of a key
    const struct {
        const char* what;
        QWidget* (*input)(frmCtrlPanel&);
        int code;
        const char* text;
    } cases[] = {
        {"data file, pressed", [](frmCtrlPanel& p) -> QWidget* { return p.TxtDat; }, kPress, ""},
        {"data file, End", [](frmCtrlPanel& p) -> QWidget* { return p.TxtDat; }, Qt::Key_End, ""},
        {"result file, pressed", [](frmCtrlPanel& p) -> QWidget* { return p.TxtOut; }, kPress, ""},
        {"result file, Left", [](frmCtrlPanel& p) -> QWidget* { return p.TxtOut; }, Qt::Key_Left, ""},
        {"seed, pressed", [](frmCtrlPanel& p) -> QWidget* { return p.TxtRndSeed; }, kPress, ""},
        {"seed, Home", [](frmCtrlPanel& p) -> QWidget* { return p.TxtRndSeed; }, Qt::Key_Home, ""},
        {"seed, 7 typed", [](frmCtrlPanel& p) -> QWidget* { return p.TxtRndSeed; }, Qt::Key_7, "7"},
        {"repetitions, pressed", [](frmCtrlPanel& p) -> QWidget* { return p.TxtRndNloop; }, kPress, ""},
        {"repetitions, Right", [](frmCtrlPanel& p) -> QWidget* { return p.TxtRndNloop; }, Qt::Key_Right, ""},
        {"repetitions, Backspace", [](frmCtrlPanel& p) -> QWidget* { return p.TxtRndNloop; }, Qt::Key_Backspace, ""},
        {"expected deaths (held), pressed", [](frmCtrlPanel& p) -> QWidget* { return p.OptSbu; }, kPress, ""},
        {"expected deaths (held), Space", [](frmCtrlPanel& p) -> QWidget* { return p.OptSbu; }, Qt::Key_Space, " "},
        {"population (not held), pressed", [](frmCtrlPanel& p) -> QWidget* { return p.OptJnk; }, kPress, ""},
        {"population (not held), Space", [](frmCtrlPanel& p) -> QWidget* { return p.OptJnk; }, Qt::Key_Space, " "},
    };
    for (const auto& c : cases) {
        SetUp();
        reopen();
        ASSERT_TRUE(panel->OptSbu->isChecked() && !panel->OptJnk->isChecked()) << c.what;
        QWidget* input = c.input(*panel);
        ASSERT_TRUE(input->isEnabled()) << c.what;
        ASSERT_FALSE(panel->flgReCalcSet) << c.what;
        ScriptedResponder r;
        flgDraw() = true;  // a legend edit: unmarked, OK would only redraw
        if (c.code == kPress) {
            press(input);
        } else {
            key(input, c.code, QString::fromLatin1(c.text));
        }
        EXPECT_TRUE(panel->flgReCalcSet) << c.what;
        panel->cmdOK_Click();
        EXPECT_EQ(texts(r), QStringList()) << c.what;  // no "再度、作図します"
        EXPECT_FALSE(panel->IsLoaded()) << c.what;
        EXPECT_TRUE(flgReCalc()) << c.what;
    }
}

TEST_F(PanelReopened, ThePanelOpensOnTheChosenMethodAndReturnOpensNoDialog)
{
    reopen();
    ScriptedResponder r;
    panel->show();
    panel->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(panel->SSTab1->currentIndex(), 0);
    EXPECT_TRUE(panel->OptWexley->isChecked());
    EXPECT_EQ(panel->focusWidget(), panel->OptWexley);
    key(panel->focusWidget(), Qt::Key_Return);
    key(panel->focusWidget(), Qt::Key_Enter);
    QApplication::processEvents();
    EXPECT_EQ(r.shown().size(), 0u);
    EXPECT_TRUE(panel->IsLoaded());
    EXPECT_FALSE(panel->flgReCalcSet);
    panel->hide();
}

}  // namespace
}  // namespace velatra
