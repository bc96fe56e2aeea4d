/*
 * Builds a numbered child map window whose only content is a picture canvas that fills it edge to
 * edge, plus a text holder filled from files. Form_Load sets the canvas colour from the main
 * form's settings and names the window "<ID>:<master file>". closeEvent runs Form_Unload before
 * accepting the close.
 */
#include "frmDocumentBase.h"

#include "AppState.h"
#include "Common.h"
#include "HintLine.h"
#include "platform/picture_surface.h"
#include "platform/text.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace velatra {

frmDocumentBase::frmDocumentBase(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    picView = new velatra::platform::PictureSurface(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picView);
}

frmDocumentBase::~frmDocumentBase() = default;

// A failed read returns false and leaves rtfText as it was; only a successful read replaces it.
bool frmDocumentBase::LoadTextHolder(const QString& path)
{
    const auto read = velatra::platform::text::readAll(path);
    if (!read.ok()) return false;
    rtfText = read.text;
    return true;
}

QImage frmDocumentBase::PictureImage() const
{
    return picView->image();
}

void frmDocumentBase::Form_Load()
{
    SetHintLine(QStringLiteral("計算結果の地図を表示するウィンドウです"));
    DataPath = DataRoot();
    picView->setBackColor(platform::packBgr(MainForm->BColCanvasRed, MainForm->BColCanvasGre, MainForm->BColCanvasBlu));
    FlgSave = false;
    FileMaster = MainForm->FldVLT + QStringLiteral("NoName.vlt");
    setWindowTitle(QString::number(ID) + QStringLiteral(":") + FileMaster);
}

void frmDocumentBase::Form_Unload() {}

void frmDocumentBase::closeEvent(QCloseEvent* event)
{
    // unloaded_ keeps Form_Unload to a single call, even when closeEvent arrives again.
    if (!unloaded_) {
        unloaded_ = true;
        Form_Unload();
    }
    event->accept();
}

}  // namespace velatra
