// The control panel and a map window as a user drives them: the real panel
// (through its registered links), the real map window with its tick and
// calculation entry, and in place of the calculation driver a stand-in that
// writes the engine's report. Shared by the road tests of this folder.
#pragma once

#include "ControlPanelLinks.h"
#include "app/mapwindow/tests/DrawingFixture.h"
#include "app/mapwindow/tests/MapWindowFixture.h"
#include "frmCtrlPanel.h"
#include "platform/scripted_responder.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>
#include <vector>

namespace velatra::road {

using platform::Reply;
using platform::ScriptedResponder;
using platform::ui::Answer;
using Edit = std::function<void(frmCtrlPanel&)>;

inline const QString kAsk = u("計算しますか？");
inline const QString kRedraw = u("再度、作図します");
inline const QString kUnchanged = u("制御情報が変更されていませんが、処理しますか");

inline void press(QWidget* w)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

inline void type(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &event);
    }
}

// The user's hands in the panel: the edits, then OK or Cancel.
inline Reply InPanel(Edit edits, bool ok = true)
{
    return Reply::window([edits = std::move(edits), ok](QDialog& dialog) {
        auto* panel = qobject_cast<frmCtrlPanel*>(&dialog);
        ASSERT_NE(panel, nullptr);
        if (edits) edits(*panel);
        (ok ? panel->cmdOK : panel->cmdCancel)->click();
    });
}

inline Reply PanelCancel()
{
    return InPanel(nullptr, false);
}

// In the panel, the first legend row's fill colour changed (the colour
// dialog answered), then the panel closed with its close box.
inline std::vector<Reply> ColourThenCloseBox()
{
    return {Reply::window([](QDialog& dialog) {
                auto& p = static_cast<frmCtrlPanel&>(dialog);
                p.SSTab1->setCurrentIndex(2);
                press(p.PicCol1[0]);
                p.close();
            }),
            Reply::colour(0x00ff00ff)};
}

// An analysis of prefecture 25 at one area level, with or without a merger line.
struct Analysis {
    const char* name;
    QStringList count;  // the count data file's lines
    QString drawArea;
    int codes[2];  // the two areas of the report
    bool mergerLine;
};

inline const Analysis kAnalyses[] = {
    {"municipalities, merger line", {u("25201,5,4.5"), u("25202,7,10")}, u("25"), {25201, 25202}, true},
    {"medical areas, no merger line", {u("2501,5,4.5"), u("2502,7,10")}, u("25"), {2501, 2502}, false},
    {"prefectures, no merger line", {u("25,5,4.5"), u("26,7,10")}, u("00"), {25, 26}, false},
};

class PanelRoad : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        using namespace velatra::testing;
        RegisterControlPanelLinks(AppLinks());
        CtrlPanel().FileMaster.clear();  // as the program starts: no analysis opened
        state.ChatLevel = 1;
        writeLibrary();
        MapWindowTest::write(u("C:\\Velatra\\SysData\\coord\\MaxMin.dat"), u("0,1400,1000,1200,1000\r\n") +
                                                                               u("0,0,0,0,0\r\n").repeated(24) +
                                                                               u("0,1300,1000,1200,1000\r\n"));
        AppLinks().calculation.run = [this](const CalcRequest& request) {
            ++runs;
            if (!writesReport) {
                velatra::platform::fs::DeleteFile(request.fOUT);
                return;
            }
            QStringList report = reportHead();
            report << reportLine(1, codes[0], 5, 4.5, values[0], values[0])
                   << reportLine(2, codes[1], 7, 10, values[1], values[1]);
            velatra::testing::write(request.fOUT, report);
        };
        AppLinks().resultText.resultFile = [] { return u("C:\\Velatra\\result.SMR"); };
    }

    // The user's analysis in window 1, and its map drawn through the panel.
    void drawn(const Analysis& a)
    {
        using namespace velatra::testing;
        codes[0] = a.codes[0];
        codes[1] = a.codes[1];
        velatra::testing::write(kData + u("\\count.dat"), a.count);
        velatra::testing::write(kData + u("\\count2.dat"), a.count);
        velatra::testing::write(kData + u("\\test_SMR.rng"), legendLines());
        QStringList control{u("CalcData<1,C:\\Velatra\\count.dat,C:\\Velatra\\result.SMR,1,12345,999>"),
                            u("DrawObject<DrawObj.dat>"), u("DrawArea<") + a.drawArea + u(">"),
                            u("DrawData<C:\\Velatra\\result.SMR,2,0,5,0,2>"),
                            u("RangeFile<C:\\Velatra\\test_SMR.rng>")};
        if (a.mergerLine) control << u("MergerFile<0,C:\\Velatra\\Merger.dat>");
        velatra::testing::write(kData + u("\\tmp.vlt$1"), control);
        doc = open(1);
        doc->show();
        ScriptedResponder user({InPanel(nullptr), Reply::button(Answer::Yes)});
        showPanel();
        ASSERT_EQ(user.unanswered(), 0);
        ASSERT_EQ(runs, 1);
        ASSERT_GT(doc->Drawing.DrawCount(), 0);
    }

    // The control panel command for window 1, as the main window gives it.
    void showPanel()
    {
        state.ActiveID = 1;
        doc->FlgShowCtrlPanel = true;
        doc->Timer1_Timer();
    }

    // The messages the user met (the panel's own window not among them).
    static QStringList messages(const ScriptedResponder& user)
    {
        QStringList texts;
        for (const platform::Shown& s : user.shown())
            if (s.kind == platform::DialogKind::Message) texts << s.text;
        return texts;
    }

    // The road ends in the calculation question and in nothing else.
    static void expectAsked(const ScriptedResponder& user, const char* road)
    {
        const QStringList texts = messages(user);
        EXPECT_FALSE(texts.contains(kRedraw)) << road;
        EXPECT_FALSE(texts.contains(kUnchanged)) << road;
        ASSERT_FALSE(texts.isEmpty()) << road;
        EXPECT_TRUE(texts.last().endsWith(kAsk)) << road << ": " << texts.last().toStdString();
        EXPECT_EQ(user.unanswered(), 0) << road;
    }

    frmDocument* doc = nullptr;
    int runs = 0;
    int codes[2] = {0, 0};
    // What the stand-in reports for the two areas; the legend's classes are
    // 0-50 blue, 50-100 green, 100-200 red.
    double values[2] = {20, 70};
    bool writesReport = true;  // false: the calculation completes and leaves no result file
};

// What a map window shows: its caption, its drawing list, its legend.
struct Shown {
    QString caption;
    QString targets;  // the prefectures the map is drawn for
    QStringList map;  // code and fill of every entry
    QString title;
    QStringList classes;  // fill of every class
    QString legendFile;
    bool operator==(const Shown&) const = default;
};

inline void PrintTo(const Shown& s, std::ostream* os)
{
    *os << s.caption.toStdString() << " | " << s.targets.toStdString() << "| " << s.map.join(' ').toStdString() << " | "
        << s.title.toStdString() << " " << s.classes.join(' ').toStdString() << " " << s.legendFile.toStdString();
}

inline Shown shownIn(const frmDocument& window)
{
    Shown s{window.windowTitle(), {}, {}, window.Drawing.RangeTitle, {}, window.Drawing.RangeFile};
    for (size_t k = 0; k < window.Drawing.KenDraw.size(); ++k)
        if (window.Drawing.KenDraw[k]) s.targets += QString::number(k) + u(" ");
    for (const DrawEntry& e : window.Drawing.entries)
        s.map << QStringLiteral("%1:%2,%3,%4").arg(e.code).arg(e.fillRed).arg(e.fillGreen).arg(e.fillBlue);
    for (const LegendClass& c : window.Drawing.classes)
        s.classes << QStringLiteral("%1,%2,%3").arg(c.fillRed).arg(c.fillGreen).arg(c.fillBlue);
    return s;
}

// Failures name the analysis.
inline void PrintTo(const Analysis& a, std::ostream* os)
{
    *os << a.name;
}

}  // namespace velatra::road
