// Our help viewer: a window owned by the main window that shows the help
// document vlt.hlp of the program folder (CP932 text in Markdown) from its top.
#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace velatra {

class HelpViewer : public QDialog {
    Q_OBJECT

public:
    explicit HelpViewer(QWidget* owner);

    // Loads the document; false with *error set when it cannot be read.
    bool Open(const QString& winPath, QString* error);
    QString DocumentText() const;

private:
    QTextBrowser* browser_ = nullptr;
};

}  // namespace velatra
