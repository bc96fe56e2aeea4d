#include "platform/ui.h"

#include "platform/fs.h"
#include "platform/picture_surface.h"
#include "platform/scripted_responder.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include <algorithm>

namespace velatra::platform::ui {
namespace {

QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

QString hostFolder(const QString& winFolder)
{
    const QString folder = winFolder.isEmpty() ? fs::CurDir() : winFolder;
    return QString::fromStdString(fs::toHost(folder).string());
}

// "label|*.DAT|all|*.*" -> {"label (*.DAT *.dat)", "all (*)"}: Qt's form,
// with upper- and lower-case patterns since the host's names keep case. The
// dialog hides these details and shows each label as given.
QStringList qtFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split('|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& raw : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            const QString p = raw.trimmed();
            if (p == "*.*") {
                patterns << "*";
                continue;
            }
            for (const QString& v : {p, p.toUpper(), p.toLower()}) {
                if (!patterns.contains(v)) patterns << v;
            }
        }
        result << parts[i] + " (" + patterns.join(' ') + ")";
    }
    return result;
}

std::optional<Reply> scripted(const Shown& what)
{
    ScriptedResponder* responder = ScriptedResponder::current();
    return responder ? responder->respond(what) : std::nullopt;
}

bool cancels(const Reply& r)
{
    return r.answer == Answer::Cancel || r.answer == Answer::No;
}

// The part of a Windows path before and after its last separator.
QString folderPart(const QString& winPath)
{
    const qsizetype cut = std::max(winPath.lastIndexOf('\\'), winPath.lastIndexOf('/'));
    return winPath.left(cut + 1);
}

QString namePart(const QString& winPath)
{
    return winPath.mid(folderPart(winPath).size());
}

// A chosen name with the default suffix, as QFileDialog adds it: to a name
// without any ".", the suffix given with or without its leading ".".
QString withDefaultSuffix(const QString& winPath, const QString& suffix)
{
    QString bare = suffix;
    if (bare.startsWith('.')) bare.remove(0, 1);
    if (bare.isEmpty() || namePart(winPath).isEmpty() || namePart(winPath).contains('.')) return winPath;
    return winPath + '.' + bare;
}

// The name on disk of the file a save would replace, matched without regard
// to case as the application's names are; nullopt when there is none.
std::optional<QString> replacedName(const QString& winPath)
{
    if (!fs::FileExists(winPath)) return std::nullopt;
    return QFile::decodeName(QByteArray::fromStdString(fs::toHost(winPath).filename().string()));
}

// QFileDialog's own question before it replaces a file, as the toolkit's
// translation gives it.
QString replaceQuestion(const QString& name)
{
    return QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?").arg(name);
}

// The toolkit's file dialog; as a save dialog it asks before it replaces a
// file as the application matches names (Qt's own question compares the
// exact case and is turned off), and No keeps the dialog open.
class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override
    {
        const QStringList files = selectedFiles();
        if (acceptMode() == AcceptSave && files.size() == 1 && !QFileInfo(files.first()).isDir()) {
            if (const std::optional<QString> name = replacedName(fs::fromHost(files.first().toStdString()))) {
                QMessageBox box(QMessageBox::Warning, windowTitle(), replaceQuestion(*name),
                                QMessageBox::Yes | QMessageBox::No, this);
                box.setDefaultButton(QMessageBox::No);
                box.setTextFormat(Qt::PlainText);
                if (box.exec() != QMessageBox::Yes) return;
            }
        }
        QFileDialog::accept();
    }
};

std::optional<QString> fileDialog(const FileDialogOptions& o, bool save)
{
    if (ScriptedResponder::current()) {
        Shown what;
        what.kind = save ? DialogKind::SaveFile : DialogKind::OpenFile;
        what.caption = o.title;
        what.filter = o.filter;
        what.initialFolder = o.initialFolder;
        what.fileName = o.fileName;
        for (;;) {
            std::optional<Reply> r = scripted(what);
            if (!r || cancels(*r)) return std::nullopt;
            const QString path = withDefaultSuffix(r->path, o.defaultSuffix);
            const std::optional<QString> replaced = save ? replacedName(path) : std::nullopt;
            if (!replaced ||
                msgBox(replaceQuestion(*replaced), Buttons::YesNo, Icon::Exclamation, o.title) == Answer::Yes)
                return path;
            // No: back to the dialog, which still shows the name given.
            what.initialFolder = folderPart(r->path);
            what.fileName = namePart(r->path);
        }
    }
    FileDialog dialog(dialogParent(), o.title, hostFolder(o.initialFolder));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A save dialog is Qt's own, where FileDialog asks its question; Qt's own
    // question, which compares names in their exact case, is off.
    dialog.setOption(QFileDialog::DontUseNativeDialog, save);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(o.defaultSuffix);
    const QStringList filters = qtFilters(o.filter);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!o.fileName.isEmpty()) dialog.selectFile(o.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return fs::fromHost(dialog.selectedFiles().first().toStdString());
}

// The toolkit's print dialog keeps its page range choices in view even when
// the range option is off; ours offers all pages, or the selection, only.
class PrintDialogWithoutRange : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (!visible) return;
        for (const char* name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit", "printCurrentPage"})
            if (auto* control = findChild<QWidget*>(QString::fromLatin1(name))) control->hide();
        // All pages alone is no choice: the group shows only with the selection.
        if (auto* group = findChild<QWidget*>(QStringLiteral("gbPrintRange")))
            group->setVisible(testOption(QAbstractPrintDialog::PrintSelection));
    }
};

// A list of codes joined by commas ("27203,28202,...") has no place where a
// line may break, so a long one runs past the message box and is cut off.
// A zero-width space after each comma of such a long run lets it wrap; short
// runs stay exactly as written.
QString withBreaksInLongLists(const QString& text)
{
    constexpr qsizetype kLongRun = 40;
    QString out;
    out.reserve(text.size() + text.size() / 4);
    qsizetype runStart = 0;
    auto flush = [&](qsizetype end) {
        const QString run = text.mid(runStart, end - runStart);
        if (run.size() <= kLongRun) {
            out += run;
            return;
        }
        for (QChar c : run) {
            out += c;
            if (c == QLatin1Char(',')) out += QChar(0x200B);
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isSpace()) continue;
        flush(i);
        out += text[i];
        runStart = i + 1;
    }
    flush(text.size());
    return out;
}

}  // namespace

QString defaultCaption()
{
    return "Velatra";
}

Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& caption)
{
    const QString title = caption.isEmpty() ? defaultCaption() : caption;
    const Answer closed = buttons == Buttons::OkCancel ? Answer::Cancel
                          : buttons == Buttons::YesNo  ? Answer::No
                                                       : Answer::Ok;
    if (ScriptedResponder::current()) {
        Shown what;
        what.kind = DialogKind::Message;
        what.text = text;
        what.caption = title;
        what.icon = icon;
        what.buttons = buttons;
        std::optional<Reply> r = scripted(what);
        return r ? r->answer : closed;
    }
    QMessageBox::Icon qtIcon = QMessageBox::NoIcon;
    switch (icon) {
    case Icon::None: qtIcon = QMessageBox::NoIcon; break;
    case Icon::Critical: qtIcon = QMessageBox::Critical; break;
    case Icon::Question: qtIcon = QMessageBox::Question; break;
    case Icon::Information: qtIcon = QMessageBox::Information; break;
    case Icon::Exclamation: qtIcon = QMessageBox::Warning; break;
    }
    QMessageBox::StandardButtons qtButtons = QMessageBox::Ok;
    if (buttons == Buttons::OkCancel) qtButtons = QMessageBox::Ok | QMessageBox::Cancel;
    if (buttons == Buttons::YesNo) qtButtons = QMessageBox::Yes | QMessageBox::No;
    QMessageBox box(qtIcon, title, withBreaksInLongLists(text), qtButtons, dialogParent());
    // Data lines and paths appear in messages: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return closed;
    }
}

std::optional<QString> openFile(const FileDialogOptions& options)
{
    return fileDialog(options, false);
}

std::optional<QString> saveFile(const FileDialogOptions& options)
{
    return fileDialog(options, true);
}

std::optional<uint32_t> chooseColor(uint32_t initial, const QString& title)
{
    if (ScriptedResponder::current()) {
        Shown what;
        what.kind = DialogKind::Color;
        what.caption = title;
        what.color = initial;
        std::optional<Reply> r = scripted(what);
        if (!r || cancels(*r)) return std::nullopt;
        return r->color;
    }
    const QColor chosen = QColorDialog::getColor(colorFromBgr(initial), dialogParent(), title);
    if (!chosen.isValid()) return std::nullopt;
    return bgrFromColor(chosen);
}

std::optional<QString> chooseFolder(const QString& title, const QString& initialFolder)
{
    if (ScriptedResponder::current()) {
        Shown what;
        what.kind = DialogKind::Folder;
        what.caption = title;
        what.initialFolder = initialFolder;
        std::optional<Reply> r = scripted(what);
        if (!r || cancels(*r)) return std::nullopt;
        return r->path;
    }
    const QString chosen = QFileDialog::getExistingDirectory(dialogParent(), title, hostFolder(initialFolder));
    if (chosen.isEmpty()) return std::nullopt;
    return fs::fromHost(chosen.toStdString());
}

bool choosePrinter(QPrinter& printer, const QString& title, bool selection)
{
    if (ScriptedResponder::current()) {
        Shown what;
        what.kind = DialogKind::Print;
        what.caption = title;
        what.selection = selection;
        std::optional<Reply> r = scripted(what);
        if (!r || cancels(*r)) return false;
        if (!r->path.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(r->path);
        }
        printer.setPrintRange(selection ? QPrinter::Selection : QPrinter::AllPages);
        return true;
    }
    PrintDialogWithoutRange dialog(&printer, dialogParent());
    dialog.setWindowTitle(title);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, selection);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (selection) printer.setPrintRange(QPrinter::Selection);
    return dialog.exec() == QDialog::Accepted;
}

int execDialog(QDialog& dialog)
{
    if (ScriptedResponder::current()) {
        Shown what;
        what.kind = DialogKind::Window;
        what.caption = dialog.windowTitle();
        std::optional<Reply> r = scripted(what);
        dialog.setResult(QDialog::Rejected);
        if (r && r->act) {
            dialog.show();
            r->act(dialog);
        }
        // Whatever the script left open is closed as by the close box.
        if (dialog.isVisible()) dialog.done(dialog.result());
        return dialog.result();
    }
    return dialog.exec();
}

}  // namespace velatra::platform::ui
