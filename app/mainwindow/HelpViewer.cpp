/*
 * A non-modal dialog holding a text browser that shows a Markdown file. Open checks that the file
 * exists, reads it through the platform text reader, renders it and scrolls to the start.
 * DocumentText returns the rendered text as plain text.
 */
#include "HelpViewer.h"

#include "platform/fs.h"
#include "platform/text.h"

#include <QTextBrowser>
#include <QVBoxLayout>

namespace velatra {

HelpViewer::HelpViewer(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Velatra ヘルプ"));
    setModal(false);
    browser_ = new QTextBrowser(this);
    // The browser does not follow links itself.
    browser_->setOpenLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 560);
}

bool HelpViewer::Open(const QString& winPath, QString* error)
{
    if (!velatra::platform::fs::FileExists(winPath)) {
        // The error text is written only when the caller passes a pointer.
        if (error) *error = velatra::platform::fs::MissingFileText(winPath);
        return false;
    }
    const auto read = velatra::platform::text::readAll(winPath);
    if (!read.ok()) {
        if (error) *error = read.error;
        return false;
    }
    browser_->setMarkdown(read.text);
    browser_->moveCursor(QTextCursor::Start);
    return true;
}

QString HelpViewer::DocumentText() const
{
    return browser_->toPlainText();
}

}  // namespace velatra
