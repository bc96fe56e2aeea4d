#pragma once
// The about window: program title and version, and a button for the
// system-information program of the operating system.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace velatra {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner = nullptr);

    // Shows the window modally, centred on its owner.
    int ShowModal();

    void StartSysInfo();
    void cmdOK_Click();
    void cmdSysInfo_Click();

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;
};

}  // namespace velatra
