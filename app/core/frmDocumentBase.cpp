/*
 * Gives the least map window. It deletes itself when closed, loads a text file into its text
 * holder, and shows a blank white picture. On load it sets the data root and a NoName control file
 * in the control-file folder, and it puts its number in the title. Form_Unload runs on the first
 * close event only.
 */
#include "frmDocumentBase.h"

#include "StatusPanels.h"
#include "frmMain.h"
#include "platform/text.h"

#include <QCloseEvent>

frmDocumentBase::frmDocumentBase(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

frmDocumentBase::~frmDocumentBase() = default;

bool frmDocumentBase::LoadTextHolder(const QString& path)
{
    const auto read = platform::text::readAll(path);
    if (!read.ok()) return false;
    rtfText = read.text;
    return true;
}

QImage frmDocumentBase::PictureImage() const
{
    // expandedTo keeps a zero-sized window from producing a null image: the picture is always at
    // least 1 by 1.
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void frmDocumentBase::Form_Load()
{
    MainForm->stb1->SetPanelText(1, QStringLiteral("計算結果の地図を表示するウィンドウです"));
    DataPath = QStringLiteral("C:\\Velatra");
    FlgSave = false;
    FileMaster = MainForm->FldVLT + QStringLiteral("NoName.vlt");
    // The title reads like 3:C:\...\NoName.vlt, so ID must already be set when this runs.
    setWindowTitle(QString::number(ID) + QStringLiteral(":") + FileMaster);
}

void frmDocumentBase::Form_Unload() {}

void frmDocumentBase::closeEvent(QCloseEvent* event)
{
    // The flag makes a second close event skip Form_Unload.
    if (!unloaded_) {
        unloaded_ = true;
        Form_Unload();
    }
    event->accept();
}
