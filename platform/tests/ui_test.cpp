#include "platform/fs.h"
#include "platform/scripted_responder.h"
#include "platform/text.h"
#include "platform/ui.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

using namespace velatra::platform;
using namespace velatra::platform::ui;

TEST(ScriptedResponder, RecordsMessagesAndAnswersInOrder)
{
    ScriptedResponder r({Reply::button(Answer::Yes), Reply::button(Answer::No)});
    EXPECT_EQ(msgBox(QString::fromUtf8("計算しますか？"), Buttons::YesNo, Icon::Question), Answer::Yes);
    EXPECT_EQ(msgBox("second", Buttons::YesNo, Icon::Information, QString::fromUtf8("確認")), Answer::No);
    ASSERT_EQ(r.shown().size(), 2u);
    EXPECT_EQ(r.shown()[0].kind, DialogKind::Message);
    EXPECT_EQ(r.shown()[0].text, QString::fromUtf8("計算しますか？"));
    EXPECT_EQ(r.shown()[0].caption, "Velatra");
    EXPECT_EQ(r.shown()[0].icon, Icon::Question);
    EXPECT_EQ(r.shown()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(r.shown()[1].caption, QString::fromUtf8("確認"));
    EXPECT_EQ(r.shown()[1].icon, Icon::Information);
    EXPECT_EQ(r.pending(), 0u);
    EXPECT_EQ(r.unanswered(), 0);
}

TEST(ScriptedResponder, AnUnscriptedDialogIsClosedAndCounted)
{
    ScriptedResponder r;
    EXPECT_EQ(msgBox("a", Buttons::OkCancel, Icon::None), Answer::Cancel);
    EXPECT_EQ(msgBox("b", Buttons::YesNo, Icon::Question), Answer::No);
    EXPECT_EQ(msgBox("c", Buttons::Ok, Icon::Critical), Answer::Ok);
    EXPECT_FALSE(openFile({"t", "", "", ""}).has_value());
    EXPECT_EQ(r.unanswered(), 4);
    EXPECT_EQ(r.last().kind, DialogKind::OpenFile);
}

// Under the test harness a dialog that the test does not answer fails the
// test at once, answered as closed, instead of waiting for a user.
TEST(ScriptedResponder, ADialogNoTestAnswersFailsTheTestAndDoesNotWait)
{
    EXPECT_NONFATAL_FAILURE(
        msgBox(QString::fromUtf8("ファイル：C:\\Velatra\\vlt.iniがありません"), Buttons::Ok, Icon::Critical),
        "a dialog the test does not answer");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(execDialog(*std::make_unique<QDialog>()), QDialog::Rejected),
                            "a dialog the test does not answer");
}

TEST(ScriptedResponder, AnswersFileColourFolderAndPrintDialogs)
{
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/out.pdf";
    ScriptedResponder r({Reply::file("Z:\\home\\a\\x.dat"), Reply::cancel(), Reply::colour(0x00FF8040),
                         Reply::file("C:\\Velatra"), Reply::file(pdf)});
    const FileDialogOptions options{QString::fromUtf8("ファイル選択"),
                                    QString::fromUtf8("死亡数等 (*.DAT)|*.DAT|すべて(*.*)|*.*"),
                                    "C:\\Velatra\\Data\\Source\\", ""};
    EXPECT_EQ(openFile(options), std::optional<QString>("Z:\\home\\a\\x.dat"));
    EXPECT_FALSE(saveFile(options).has_value());
    EXPECT_EQ(chooseColor(0x123456, "colour"), std::optional<uint32_t>(0x00FF8040));
    EXPECT_EQ(chooseFolder("folder"), std::optional<QString>("C:\\Velatra"));
    QPrinter printer;
    ASSERT_TRUE(choosePrinter(printer, QString::fromUtf8("印刷"), true));
    {
        QPainter p(&printer);
        p.drawText(100, 100, "x");
    }
    EXPECT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(r.shown().size(), 5u);
    EXPECT_EQ(r.shown()[0].filter, options.filter);
    EXPECT_EQ(r.shown()[0].initialFolder, options.initialFolder);
    EXPECT_EQ(r.shown()[0].caption, options.title);
    EXPECT_EQ(r.shown()[1].kind, DialogKind::SaveFile);
    EXPECT_EQ(r.shown()[2].color, 0x123456u);
    EXPECT_EQ(r.shown()[4].kind, DialogKind::Print);
    EXPECT_TRUE(r.shown()[4].selection);
}

// The save dialog adds the default suffix to a name without any "." and
// gives other names as chosen; the scripted answer is the name typed.
TEST(ScriptedResponder, TheSaveDialogAddsTheDefaultSuffix)
{
    const struct {
        const char* chosen;
        const char* suffix;
        const char* returned;
    } cases[] = {
        {"C:\\Velatra\\写し", "vlt", "C:\\Velatra\\写し.vlt"},
        {"C:\\Velatra\\写し", ".vlt", "C:\\Velatra\\写し.vlt"},
        {"C:\\Velatra\\b.VLT", "vlt", "C:\\Velatra\\b.VLT"},
        {"C:\\Velatra\\c.txt", "vlt", "C:\\Velatra\\c.txt"},
        {"C:\\Velatra.d\\study", "vlt", "C:\\Velatra.d\\study.vlt"},
        {"C:\\Velatra\\study", "", "C:\\Velatra\\study"},
    };
    for (const auto& c : cases) {
        ScriptedResponder r({Reply::file(QString::fromUtf8(c.chosen))});
        FileDialogOptions options{"save", "", "C:\\Velatra", ""};
        options.defaultSuffix = QString::fromUtf8(c.suffix);
        EXPECT_EQ(saveFile(options), std::optional<QString>(QString::fromUtf8(c.returned))) << c.chosen;
        EXPECT_EQ(r.shown().size(), 1u) << c.chosen;  // nothing there to replace
    }
}

// Before the save dialog returns a file that is there, matched without
// regard to case, it asks Qt's own question about the file on disk. No goes
// back to the dialog, which shows the name given; Yes returns the file.
TEST(ScriptedResponder, TheSaveDialogAsksBeforeItReplacesAFile)
{
    ASSERT_TRUE(fs::MkDir("C:\\SaveAsks"));
    ASSERT_EQ(text::writeLines("C:\\SaveAsks\\study.vlt", {"old"}), text::Status::Ok);
    FileDialogOptions options{QString::fromUtf8("名前を付けて保存"), "", "C:\\", ""};
    options.defaultSuffix = "vlt";
    for (const char* typed : {"study", "Study", "STUDY.vlt"}) {
        SCOPED_TRACE(typed);
        const QString chosen = QStringLiteral("C:\\SaveAsks\\") + QLatin1String(typed);
        ScriptedResponder r({Reply::file(chosen), Reply::button(Answer::No), Reply::cancel(), Reply::file(chosen),
                             Reply::button(Answer::Yes)});
        EXPECT_FALSE(saveFile(options).has_value());
        const std::optional<QString> replaced = saveFile(options);
        ASSERT_TRUE(replaced.has_value());
        EXPECT_EQ(replaced->compare("C:\\SaveAsks\\study.vlt", Qt::CaseInsensitive), 0) << replaced->toStdString();
        ASSERT_EQ(r.shown().size(), 5u);
        const Shown& question = r.shown()[1];
        EXPECT_EQ(question.kind, DialogKind::Message);
        EXPECT_EQ(question.text, "study.vlt already exists.\nDo you want to replace it?");
        EXPECT_EQ(question.caption, options.title);
        EXPECT_EQ(question.buttons, Buttons::YesNo);
        EXPECT_EQ(question.icon, Icon::Exclamation);
        EXPECT_EQ(r.shown()[2].kind, DialogKind::SaveFile);
        EXPECT_EQ(r.shown()[2].initialFolder, "C:\\SaveAsks\\");
        EXPECT_EQ(r.shown()[2].fileName, QLatin1String(typed));
        EXPECT_EQ(r.shown()[4].text, question.text);
    }
    // The open dialog asks nothing.
    ScriptedResponder r({Reply::file("C:\\SaveAsks\\Study")});
    EXPECT_EQ(openFile(options), std::optional<QString>("C:\\SaveAsks\\Study.vlt"));
    EXPECT_EQ(r.shown().size(), 1u);
    EXPECT_EQ(text::readLines("C:\\SaveAsks\\study.vlt").lines, QStringList{"old"});
}

TEST(ScriptedResponder, NestedRespondersRestoreTheOuterOne)
{
    ScriptedResponder outer({Reply::button(Answer::Ok)});
    {
        ScriptedResponder inner({Reply::button(Answer::Cancel)});
        EXPECT_EQ(msgBox("inner", Buttons::OkCancel), Answer::Cancel);
        EXPECT_EQ(ScriptedResponder::current(), &inner);
    }
    EXPECT_EQ(ScriptedResponder::current(), &outer);
    EXPECT_EQ(msgBox("outer", Buttons::OkCancel), Answer::Ok);
    EXPECT_EQ(outer.shown().size(), 1u);
}

// Our own modal windows are answered by the script's act, which works the
// dialog's controls while it is shown; no act leaves it as the close box does.
TEST(ScriptedResponder, AnswersOurOwnModalWindows)
{
    QDialog dialog;
    dialog.setWindowTitle(QString::fromUtf8("コントロールパネル"));
    auto* ok = new QPushButton("OK", &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    bool wasVisible = false;
    ScriptedResponder r({Reply::window([&](QDialog& shown) {
        wasVisible = shown.isVisible();
        ok->click();
    })});
    EXPECT_EQ(execDialog(dialog), QDialog::Accepted);
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(r.shown().size(), 1u);
    EXPECT_EQ(r.shown()[0].kind, DialogKind::Window);
    EXPECT_EQ(r.shown()[0].caption, QString::fromUtf8("コントロールパネル"));

    EXPECT_EQ(execDialog(dialog), QDialog::Rejected);
    EXPECT_EQ(r.unanswered(), 1);
    EXPECT_FALSE(dialog.isVisible());
}

// Data lines and paths appear in messages: "<b>" must show as it stands.
TEST(MessageBox, ShowsItsTextAsPlainText)
{
    RealDialogs real;  // these dialogs are shown and closed by the test
    Qt::TextFormat format = Qt::AutoText;
    QString shownText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        shownText = box->text();
        box->accept();
    });
    msgBox(QStringLiteral("<b>01101,3,x</b>"));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shownText, QStringLiteral("<b>01101,3,x</b>"));
}

namespace {
// Runs `look` on the modal window the next call shows (once it is up), then closes it.
void WhenModalShown(const std::function<void(QDialog&)>& look)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, look] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll->stop();
        poll->deleteLater();
        look(*dialog);
        dialog->reject();
    });
    poll->start(10);
}

QStringList VisibleNames(QWidget& window, const char* className)
{
    QStringList names;
    for (QWidget* child : window.findChildren<QWidget*>())
        if (child->inherits(className) && child->isVisibleTo(&window)) names << child->objectName();
    return names;
}
}  // namespace

// A long list of codes, as the drawing names the areas it cannot draw, wraps
// inside the box instead of running past its edge.
TEST(MessageBox, WrapsALongListOfCodesInsideTheBox)
{
    RealDialogs real;  // these dialogs are shown and closed by the test
    QStringList codes;
    for (int i = 0; i < 240; ++i) codes << QString::number(27100 + i);
    const QString text =
        QStringLiteral("市区町村コード【") + codes.join(',') + QStringLiteral("】の市区町村境界データが未定義です\r\n");
    int labelWidth = 0, neededWidth = 0;
    QString shown;
    WhenModalShown([&](QDialog& dialog) {
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        labelWidth = label->width();
        neededWidth = label->minimumSizeHint().width();
        shown = label->text();
    });
    msgBox(text, Buttons::Ok, Icon::Critical);
    EXPECT_GT(labelWidth, 0);
    EXPECT_LE(neededWidth, labelWidth);
    EXPECT_EQ(shown.remove(QChar(0x200B)), text);
}

// Each filter shows its label as written, without Qt's pattern list after it.
TEST(FileDialog, ShowsEachFilterLabelOnce)
{
    RealDialogs real;  // these dialogs are shown and closed by the test
    const struct {
        QString filter;
        QStringList shown;
        QStringList patterns;  // of the first filter
    } cases[] = {
        {QStringLiteral("疾病地図ﾌｧｲﾙ (*.vlt)|*.vlt"),
         {QStringLiteral("疾病地図ﾌｧｲﾙ (*.vlt)")},
         {QStringLiteral("*.vlt"), QStringLiteral("*.VLT")}},
        {QStringLiteral("エディタ(*.exe)|*.exe|すべてのファイル(*.*)|*.*"),
         {QStringLiteral("エディタ(*.exe)"), QStringLiteral("すべてのファイル(*.*)")},
         {QStringLiteral("*.exe"), QStringLiteral("*.EXE")}},
    };
    for (const auto& c : cases) {
        QStringList shown;
        QStringList patterns;
        WhenModalShown([&](QDialog& dialog) {
            if (auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
            if (auto* model = dialog.findChild<QFileSystemModel*>()) patterns = model->nameFilters();
        });
        EXPECT_FALSE(openFile({QStringLiteral("開く"), c.filter, QString(), QString()}));
        EXPECT_EQ(shown, c.shown);
        // The patterns still match either case of the host's names.
        EXPECT_EQ(patterns, c.patterns);
    }
}

// The save dialog adds the suffix to the name typed and, before it replaces a
// file that is there in any case, asks Qt's question once: Enter answers No,
// which keeps the dialog open; Yes returns the file.
TEST(FileDialog, SaveAsksOnceBeforeItReplacesAFileInAnyCase)
{
    RealDialogs real;  // these dialogs are shown and answered by the test
    ASSERT_TRUE(fs::MkDir("C:\\SaveDialog"));
    ASSERT_EQ(text::writeLines("C:\\SaveDialog\\study.vlt", {"old"}), text::Status::Ok);
    QStringList questions;
    bool openAfterNo = false;
    int step = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            questions << box->text();
            if (questions.size() == 1) {
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(box, &enter);
            } else {
                box->button(QMessageBox::Yes)->click();
            }
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || step != static_cast<int>(questions.size())) return;
        if (step == 1) openAfterNo = dialog->isVisible();
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText("Study");
        ++step;
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    poll.start(10);
    FileDialogOptions options{"save", QString::fromUtf8("疾病地図ﾌｧｲﾙ (*.vlt)|*.vlt"), "C:\\SaveDialog\\", ""};
    options.defaultSuffix = "vlt";
    const std::optional<QString> chosen = saveFile(options);
    poll.stop();
    EXPECT_EQ(chosen, std::optional<QString>("C:\\SaveDialog\\Study.vlt"));
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(questions, QStringList(2, "study.vlt already exists.\nDo you want to replace it?"));
}

// The print dialog offers all pages, or the selection, and never a page range.
TEST(PrintDialog, OffersNoPageRange)
{
    RealDialogs real;  // these dialogs are shown and closed by the test
    for (const bool selection : {false, true}) {
        QStringList radios;
        QStringList spins;
        QStringList edits;
        WhenModalShown([&](QDialog& dialog) {
            // The choices sit in the dialog's options pane: open it as a user would.
            for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
                if (button->text().contains(QStringLiteral(">>"))) button->click();
            radios = VisibleNames(dialog, "QRadioButton");
            spins = VisibleNames(dialog, "QSpinBox");
            edits = VisibleNames(dialog, "QLineEdit");
        });
        QPrinter printer;
        EXPECT_FALSE(choosePrinter(printer, QStringLiteral("印刷"), selection));
        const QStringList expected =
            selection ? QStringList{QStringLiteral("printAll"), QStringLiteral("printSelection")} : QStringList{};
        EXPECT_EQ(radios, expected) << selection;
        EXPECT_EQ(spins, QStringList{QStringLiteral("copies")}) << selection;
        EXPECT_FALSE(edits.contains(QStringLiteral("pagesLineEdit")));
    }
}
