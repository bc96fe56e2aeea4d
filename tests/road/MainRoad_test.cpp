// The main road as a new user walks it, offscreen: the program starts as
// Main() starts it, on the real program folder (the installers, the default
// files, the engines), with every room's links registered as the program
// registers them. Then, for each of the four methods in turn, the first map
// window's control panel is opened through the main window's own command,
// the method is chosen by clicking its option (the replications typed down
// to 99 where the panel offers them), OK is pressed, "計算しますか？" is
// answered with Yes, and the real engines run. Each method's row checks the
// result file (the engine's report, with the method's extension), the result
// text window, and the map: a municipality of the planted cluster painted in
// its legend class, and a municipality outside the target prefectures left
// in the canvas colour.
#include "AppSandbox.h"
#include "CalculationLinks.h"
#include "Common.h"
#include "ControlPanelLinks.h"
#include "Links.h"
#include "MainWindowLinks.h"
#include "MapWindowLinks.h"
#include "ProgramFolder.h"
#include "ResultText.h"
#include "StartUp.h"
#include "frmCtrlPanel.h"
#include "frmDocument.h"
#include "frmMain.h"
#include "frmText.h"
#include "platform/fs.h"
#include "platform/numtext.h"
#include "platform/picture_surface.h"
#include "platform/scripted_responder.h"
#include "platform/text.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include <gtest/gtest.h>

namespace velatra {
namespace {

using platform::DialogKind;
using platform::Reply;
using platform::ScriptedResponder;
using platform::Shown;
using platform::ui::Answer;
using platform::ui::Buttons;
using platform::ui::Icon;

// One method as the user picks it and as its map must look.
struct MethodRow {
    const char* name;
    QRadioButton* frmCtrlPanel::*option;
    bool replications;         // the panel offers the random-number settings
    const char* label;         // first line of the calculation question
    const char* extension;     // of the result file
    const char* engineReport;  // the engine's report in the data root
    const char* reportMark;    // a text only that engine's report has
    const char* probe;         // a municipality of the planted cluster ...
    const char* probeClass;    // ... and the legend class it is painted in
};

// Amagasaki (28202) is the heart of the planted cluster; the clustering test
// gives its contribution to the areas it lists first (Suita, 27205, among them).
const MethodRow kMethods[] = {
    {"SMR", &frmCtrlPanel::OptSMR, false, "ＳＭＲ", "SMR", "ostrel.out", "Empirical Bayes Estimator", "28202",
     "150-200"},
    {"empirical Bayes SMR", &frmCtrlPanel::OptOstrel, false, "ＯＳＴＲＥＬ", "EBR", "ostrel.out",
     "Empirical Bayes Estimator", "28202", "150以上"},
    {"clustering test", &frmCtrlPanel::OptWexley, true, "Wexleyの集積性", "WXL", "MeridexO.OUT", "Wexley's", "27205",
     "SMR 1.5-2.0"},
    {"scan statistic", &frmCtrlPanel::OptSorvin, true, "Brannockの集積性", "BRK", "sorvin.OUT", "Brannock's", "28202",
     "SMR 1.5-2.0"},
};

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

QByteArray bytesOf(const QString& winPath)
{
    QFile file(QString::fromStdString(platform::fs::toHost(winPath).string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the program's events until the scripted user has given every answer.
// The map window's tick shows the panel, asks the question, calculates and
// draws inside one event, so once the last answer is taken and that event
// has returned, the whole road of the request has been run.
void RunUntilAnswered(const ScriptedResponder& user)
{
    const QDeadlineTimer guard(std::chrono::minutes(3));  // a hang fails the row, not the run
    while (user.pending() > 0 && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
}

// The fill colours of the enabled legend classes of window 1's working legend, by item name.
std::map<QString, QRgb> ClassColours()
{
    std::map<QString, QRgb> colours;
    const platform::text::LinesResult legend = platform::text::readLines(u("C:\\Velatra\\tmp.rng$1"));
    for (int i = 1; i < legend.lines.size(); ++i) {
        const QString& line = legend.lines[i];
        auto field = [&](int n) { return static_cast<int>(platform::num::Val(GetItemComma(line, n))); };
        if (field(1) == 1) colours[GetItemComma(line, 2)] = qRgb(field(5), field(6), field(7));
    }
    return colours;
}

// Probe points listed by hand, in map units (x = 780 (lon - 122),
// y = 1200 (lat - 20)): the point of each area's 2021 municipal boundary
// farthest from its border, at least 12 units inside it in the shipped library.
struct ProbePoint {
    const char* code;
    int x;
    int y;
};
const ProbePoint kProbePoints[] = {
    {"28202", 10463, 17682},  // Amagasaki
    {"27205", 10547, 17727},  // Suita
    {"24201", 11245, 17661},  // Tsu
};

// The colours of the pixels around an area's probe point on the window's
// canvas, with their counts. The point is placed on the canvas from the
// view's extent (map origin and size over the drawn size, y upwards), worked
// out here, not through the view's own transform.
std::map<QRgb, int> ColoursInside(const frmDocument& window, const QString& code)
{
    const auto probe = std::find_if(std::begin(kProbePoints), std::end(kProbePoints),
                                    [&](const ProbePoint& p) { return code == QLatin1String(p.code); });
    if (probe == std::end(kProbePoints)) {
        ADD_FAILURE() << "no probe point for " << code.toStdString();
        return {};
    }
    const MapView& view = window.View;
    if (view.MapW == 0 || view.MapH == 0) return {};
    const double twipsX = (probe->x - view.MapX0) * view.DrawWidth / view.MapW;
    const double twipsY = view.DrawHeight * (1.0 - static_cast<double>(probe->y - view.MapY0) / view.MapH);
    const int cx = static_cast<int>(twipsX / platform::kTwipsPerPixel);
    const int cy = static_cast<int>(twipsY / platform::kTwipsPerPixel);
    const QImage image = window.PictureImage();
    std::map<QRgb, int> count;
    for (int y = std::max(0, cy - 3); y <= std::min(image.height() - 1, cy + 3); ++y)
        for (int x = std::max(0, cx - 3); x <= std::min(image.width() - 1, cx + 3); ++x) ++count[image.pixel(x, y)];
    return count;
}

// The colour of most pixels in `count`, of those among `colours` when they
// are given; transparent black when there is none.
QRgb Commonest(const std::map<QRgb, int>& count, const std::vector<QRgb>& colours = {})
{
    QRgb best = 0;
    int most = 0;
    for (const auto& [colour, n] : count)
        if (n > most && (colours.empty() || std::find(colours.begin(), colours.end(), colour) != colours.end()))
            best = colour, most = n;
    return best;
}

// Every room's links, as app/main.cpp registers them; the test's own restored afterwards.
class ProgramLinks {
public:
    ProgramLinks()
        : saved_(AppLinks())
    {
        AppLinks() = Links{};
        RegisterMainWindowLinks(AppLinks());
        RegisterMapWindowLinks(AppLinks());
        RegisterControlPanelLinks(AppLinks());
        RegisterCalculationLinks(AppLinks());
    }
    ~ProgramLinks() { AppLinks() = saved_; }

private:
    Links saved_;
};

TEST(MainRoad, EachMethodFromThePanelToItsMap)
{
    AppSandbox box;
    // The real program folder: installers, default files and engines.
    SetProgramFolder(platform::fs::fromHost(VELATRA_BIN_DIR));
    ProgramLinks links;

    // What the user does in the panel for a method; what the panel showed.
    QString resultName;
    int firstTab = -1;
    auto choose = [&](const MethodRow& row) {
        return Reply::window([&row, &resultName, &firstTab](QDialog& dialog) {
            auto* panel = qobject_cast<frmCtrlPanel*>(&dialog);
            ASSERT_NE(panel, nullptr);
            firstTab = panel->SSTab1->currentIndex();
            QRadioButton* option = panel->*row.option;
            QTest::mouseClick(option, Qt::LeftButton);
            EXPECT_TRUE(option->isChecked());
            if (row.replications) {
                QTest::mouseClick(panel->TxtRndNloop, Qt::LeftButton);
                panel->TxtRndNloop->selectAll();
                QTest::keyClicks(panel->TxtRndNloop, u("99"));
                EXPECT_EQ(panel->TxtRndNloop->text(), u("99"));
            }
            resultName = panel->TxtOut->text();
            QTest::mouseClick(panel->cmdOK, Qt::LeftButton);
        });
    };

    // The first start installs the data and asks the first window for its
    // panel; the first method is chosen there, as a new user meets it.
    ScriptedResponder user({Reply::button(Answer::Ok), choose(kMethods[0]), Reply::button(Answer::Yes)});
    ASSERT_TRUE(Main());
    ASSERT_EQ(MainWindow()->DocumentWindows().size(), 1);
    QPointer<frmDocument> window = qobject_cast<frmDocument*>(MainWindow()->DocumentWindows().first()->widget());
    ASSERT_NE(window, nullptr);
    // The user makes the frame large and maximises the map window in it.
    MainWindow()->resize(1280, 1000);
    window->parentWidget()->showMaximized();
    RunUntilAnswered(user);
    ASSERT_GE(user.shown().size(), 1u);
    EXPECT_EQ(user.shown()[0].text, u("データのセットが完了しました\r\n"));
    size_t seenBefore = 1;

    for (const MethodRow& row : kMethods) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(window, nullptr);
        if (&row != &kMethods[0]) {
            // Close the last result text, then open the panel from the View menu.
            QTest::mouseClick(TextForm().cmdOK, Qt::LeftButton);
            seenBefore = user.shown().size();
            user.push(choose(row));
            user.push(Answer::Yes);
            MainWindow()->mnuViewCtrlPanel->trigger();
            RunUntilAnswered(user);
        }

        // The panel, then the question, and nothing else.
        ASSERT_EQ(user.shown().size(), seenBefore + 2);
        EXPECT_EQ(user.unanswered(), 0);
        const Shown& panel = user.shown()[seenBefore];
        EXPECT_EQ(panel.kind, DialogKind::Window);
        EXPECT_EQ(panel.caption, u("制御パネル"));
        EXPECT_EQ(firstTab, 0);
        const Shown& question = user.shown()[seenBefore + 1];
        EXPECT_EQ(question.icon, Icon::Question);
        EXPECT_EQ(question.buttons, Buttons::YesNo);
        EXPECT_EQ(question.text, u(row.label) + u("\r\n市区町村\r\n地域:25,26,27,28,29,30\r\n\r\n計算しますか？"));

        // The result file: the engine's report under the method's extension,
        // and the window's result text the same.
        EXPECT_EQ(resultName, u("NoName.") + u(row.extension));
        const QByteArray result = bytesOf(u("C:\\Velatra\\Data\\Source\\NoName.") + u(row.extension));
        ASSERT_FALSE(result.isEmpty());
        EXPECT_EQ(result, bytesOf(u("C:\\Velatra\\") + u(row.engineReport)));
        EXPECT_EQ(result, bytesOf(ResultTextPath(u("C:\\Velatra"), 1)));
        EXPECT_TRUE(result.startsWith(" /*\r\n"));
        EXPECT_TRUE(result.contains(row.reportMark));

        // The result text window shows that report (the cluster reports up to
        // the end of their comment block).
        frmText& text = TextForm();
        EXPECT_TRUE(text.isVisible());
        EXPECT_EQ(text.windowTitle(), u("1:計算結果"));
        const QString shown = text.rtf1->toPlainText();
        const QString report = platform::text::readAll(ResultTextPath(u("C:\\Velatra"), 1)).text;
        EXPECT_GT(shown.size(), 10);
        EXPECT_TRUE(platform::text::splitLines(report).join(u'\n').startsWith(shown));

        // The map window names the analysis and its data.
        EXPECT_TRUE(window->windowTitle().startsWith(u("1:NoName.vlt(NoName.dat)")))
            << window->windowTitle().toStdString();

        // The map: the probe in its class's colour (names printed over the
        // cluster take some of it, in the colour opposite to the fill, so the
        // class colour that covers most of it counts); Tsu (Mie, not a
        // target) left in the canvas colour.
        const std::map<QString, QRgb> classes = ClassColours();
        ASSERT_TRUE(classes.count(u(row.probeClass)));
        std::vector<QRgb> fills;
        for (const auto& entry : classes) fills.push_back(entry.second);
        const QRgb canvas = qRgb(MainForm->BColCanvasRed, MainForm->BColCanvasGre, MainForm->BColCanvasBlu);
        EXPECT_NE(classes.at(u(row.probeClass)), canvas);
        EXPECT_EQ(QColor(Commonest(ColoursInside(*window, u(row.probe)), fills)),
                  QColor(classes.at(u(row.probeClass))));
        EXPECT_EQ(QColor(Commonest(ColoursInside(*window, u("24201")))), QColor(canvas));
    }
}

}  // namespace
}  // namespace velatra
