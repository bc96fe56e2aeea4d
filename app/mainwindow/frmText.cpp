/*
 * A result window that shows one numbered window's calculation report as unwrapped plain text in a
 * fixed-pitch font, with Print and OK buttons. LoadFirst and ReadResult read the result file.
 * ShowResult reuses the window once it is loaded, and Unload or closing the window clears the
 * load. The layout is placed by hand in resizeEvent.
 */
#include "frmText.h"

#include "Common.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include "HintLine.h"
#include "PrintOutput.h"
#include "ResultText.h"
#include "frmMain.h"
#include "platform/fs.h"
#include "platform/picture_surface.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace velatra {

namespace {

// This uses integer division, so any remainder of a pixel is dropped.
constexpr int Pixels(int twips)
{
    return twips / platform::kTwipsPerPixel;
}

const QString kDesignText = QStringLiteral("計算されていません");

// "ＭＳ ゴシック" 9 pt, or the monospaced Japanese font that stands in for it:
// half-width characters take exactly half the width of full-width ones.
QFont ReportFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("Noto Sans Mono CJK JP")});
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(9);
    return font;
}

}  // namespace

frmText::frmText(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , rtf1(new QTextEdit(this))
    , cmdPrint(new QPushButton(QStringLiteral("印刷"), this))
    , cmdOK(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(QStringLiteral("計算結果"));
    resize(Pixels(7695), Pixels(6675));
    rtf1->setAcceptRichText(false);
    // Report lines run on beyond the box's edge instead of wrapping.
    rtf1->setLineWrapMode(QTextEdit::NoWrap);
    cmdPrint->setFixedSize(Pixels(1095), Pixels(375));
    cmdOK->setFixedSize(Pixels(1095), Pixels(375));
    ShowDesignText();
    connect(cmdPrint, &QPushButton::clicked, this, &frmText::cmdPrint_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmText::cmdOK_Click);
}

// ReadResult calls this first, so a missing or unreadable file leaves the placeholder showing
// instead of the previous report.
void frmText::ShowDesignText()
{
    rtf1->setFont(ReportFont());
    rtf1->document()->setDefaultFont(ReportFont());
    rtf1->setPlainText(kDesignText);
}

void frmText::EnsureLoaded()
{
    if (!loaded_) Form_Load();
}

// It loads the main window's active window number, or 0 when there is no main window.
void frmText::Form_Load()
{
    LoadFirst(MainForm ? MainForm->ActiveID : 0);
    ShowWindow();
}

void frmText::LoadFirst(int windowNumber)
{
    // loaded_ is set here, before Form_Load goes on to ShowWindow, so that ShowWindow's
    // EnsureLoaded does not call Form_Load again.
    loaded_ = true;
    DataPath = DataRoot();
    SetHintLine(QStringLiteral("計算結果を表示しています"));
    ReadResult(windowNumber);
}

void frmText::ReadResult(int windowNumber)
{
    setWindowTitle(ResultTextCaption(windowNumber));
    ShowDesignText();
    const QString path = ResultTextPath(DataPath, windowNumber);
    // A missing file gives no message and leaves only the placeholder text.
    if (velatra::platform::fs::FileExists(path)) {
        const velatra::platform::text::TextResult file = velatra::platform::text::readAll(path);
        if (file.ok())
            rtf1->setPlainText(velatra::platform::text::splitLines(ShownResultText(file.text)).join(u'\n'));
        else
            velatra::platform::ui::msgBox(file.error, velatra::platform::ui::Buttons::Ok,
                                          velatra::platform::ui::Icon::Critical);
    }
}

// Once loaded, the window only rereads the result. Either way it is then shown and brought to the
// front.
void frmText::ShowResult(int windowNumber)
{
    if (loaded_) {
        SetHintLine(QStringLiteral("計算結果を表示しています"));
        ReadResult(windowNumber);
    } else {
        LoadFirst(windowNumber);
    }
    ShowWindow();
    raise();
    activateWindow();
}

void frmText::Unload()
{
    if (!loaded_) return;
    loaded_ = false;
    hide();
    SetHintLine(QString());
}

void frmText::ShowWindow()
{
    EnsureLoaded();
    // The window is centred over its parent only the first time, so later shows keep wherever the
    // user moved it.
    if (!placed_ && parentWidget()) {
        move(parentWidget()->geometry().center() - rect().center());
        placed_ = true;
    }
    show();
}

// This loads the window on first use, and loading also shows it.
QTextEdit* frmText::Rtf()
{
    EnsureLoaded();
    return rtf1;
}

bool frmText::HasSelection() const
{
    return rtf1->textCursor().hasSelection();
}

QString frmText::TextToPrint() const
{
    const QTextCursor cursor = rtf1->textCursor();
    return cursor.hasSelection() ? cursor.selection().toPlainText() : rtf1->toPlainText();
}

// A separate document with the report font is used, so printing does not depend on the editor's
// formatting.
void frmText::PrintTo(QPagedPaintDevice& printer) const
{
    QTextDocument document;
    document.setDefaultFont(ReportFont());
    document.setPlainText(TextToPrint());
    document.print(&printer);
}

void frmText::cmdPrint_Click()
{
    QPrinter printer;
    if (ChoosePrinter(printer, HasSelection())) PrintTo(printer);
}

void frmText::cmdOK_Click()
{
    Unload();
}

void frmText::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int inner_width = width();
    const int inner_height = height();
    // A size too small for the layout leaves it as it was.
    if (inner_width <= Pixels(10) || inner_height <= Pixels(500)) return;
    // The text box fills the window except for a side margin and a bottom band. The buttons are
    // centred at one third and two thirds of the width.
    rtf1->setGeometry(0, 0, inner_width - Pixels(10), inner_height - Pixels(500));
    cmdPrint->move(inner_width / 3 - cmdPrint->width() / 2, inner_height - Pixels(400));
    cmdOK->move(inner_width * 2 / 3 - cmdOK->width() / 2, inner_height - Pixels(400));
}

void frmText::closeEvent(QCloseEvent* event)
{
    // Closing unloads the window, so the next ShowResult loads it fresh.
    Unload();
    event->accept();
}

frmText& TextForm()
{
    // The same QPointer pattern as OptionsForm applies: if the window is deleted, the next call
    // creates a new one.
    static QPointer<frmText> form;
    if (!form) form = new frmText(MainWindow());
    return *form;
}

}  // namespace velatra
