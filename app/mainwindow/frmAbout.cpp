/*
 * Builds a fixed-size about dialog with the icon, a bold title, the version, a description, a
 * separator line and two buttons in a grid. ShowModal centres the dialog on its owner before
 * running it modally. OK accepts the dialog. The system-information button only shows a message,
 * and the dialog stays open.
 */
#include "frmAbout.h"

#include "AppIcons.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "VersionInfo.h"
#include "platform/ui.h"

namespace velatra {

namespace {

// The message StartSysInfo shows, whatever the button's state.
const QString kSysInfoUnavailable = QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません");

}  // namespace

frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , picIcon(new QLabel(this))
    , lblTitle(new QLabel(QStringLiteral("Velatra"), this))
    , lblVersion(new QLabel(this))
    , lblDescription(new QLabel(QStringLiteral("New OSTREL 050704"), this))
    , cmdOK(new QPushButton(QStringLiteral("OK"), this))
    , cmdSysInfo(new QPushButton(QStringLiteral("ｼｽﾃﾑ情報(&S)..."), this))
{
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 VLT"));
    setWindowIcon(AppIcon());
    picIcon->setPixmap(AppIcon().pixmap(32, 32));
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    // The title font is 1.4 times the label's default point size.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    lblTitle->setFont(titleFont);
    lblVersion->setText(QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + VersionText(CurrentVersion()));

    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);  // the etched separator
    // Enter presses OK wherever focus is in the dialog.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);

    auto* layout = new QGridLayout(this);
    // The icon spans the three text rows in column 0 and sits at their top.
    layout->addWidget(picIcon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(lblTitle, 0, 1, 1, 2);
    layout->addWidget(lblVersion, 1, 1, 1, 2);
    layout->addWidget(lblDescription, 2, 1, 1, 2);
    // Row 3 holds the separator across all three columns; the buttons sit below it in column 2.
    layout->addWidget(line, 3, 0, 1, 3);
    layout->addWidget(cmdOK, 4, 2);
    layout->addWidget(cmdSysInfo, 5, 2);
    // Only column 1 stretches, which pushes the buttons in column 2 to the right edge.
    layout->setColumnStretch(1, 1);
    // The size is the layout's preferred size, grown to at least 380×200. Example: a hint of
    // 300×220 gives 380×220.
    setFixedSize(sizeHint().expandedTo(QSize(380, 200)));

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

int frmAbout::ShowModal()
{
    // Moves the dialog so its centre lands on the owner's centre. Example: owner centre (640,400)
    // and a 380×200 dialog, whose rect centre is (189,99), give position (451,301).
    if (QWidget* owner = parentWidget()) move(owner->geometry().center() - rect().center());
    // Returns Accepted after OK, Rejected after Esc or the close button.
    return exec();
}

// Esc also lands here through QDialog::reject.
void frmAbout::cmdOK_Click()
{
    accept();
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

// The system-information program is found through registry values; this
// platform has no registry and no such program, so the lookup always ends
// in the message and the about window stays open.
void frmAbout::StartSysInfo()
{
    velatra::platform::ui::msgBox(kSysInfoUnavailable);
}

}  // namespace velatra
