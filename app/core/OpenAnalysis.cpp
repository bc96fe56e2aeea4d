/*
 * Opens a chosen control file into a map window in a fixed order. It reads the file, offers
 * saving, copies it over the working control file, then switches the window's state.
 */
#include "OpenAnalysis.h"

#include "AppState.h"
#include "Common.h"
#include "ConfirmedLegend.h"
#include "Links.h"
#include "MapWindow.h"
#include "WorkingFiles.h"
#include "platform/fs.h"
#include "platform/text.h"

#include <QWidget>

namespace velatra {

namespace {

const QString kProcedure = QStringLiteral("mnuFileOpen_Click");

void showError(const QString& text)
{
    ShowCritical(text + ErrorSuffix(kProcedure));
}

}  // namespace

bool OpenAnalysis(AppState& state, MapWindow& doc, const QString& path)
{
    const velatra::platform::text::TextResult chosen = velatra::platform::text::readAll(path);
    if (!chosen.ok()) {
        showError(chosen.error);
        return false;
    }
    // After the read, so an unreadable file asks nothing; before the copy, so the working file is
    // offered for saving before it is overwritten.
    if (!doc.OfferToSave(kProcedure)) return false;

    QString error;
    if (!velatra::platform::fs::CopyFile(path, WorkingControlPath(doc.DataPath, doc.ID), &error)) {
        showError(error);
        return false;
    }
    doc.rtfText = chosen.text;
    doc.widget()->setWindowTitle(path);
    doc.FileMaster = path;
    // The undo copies belong to the analysis just replaced.
    DiscardUndoCopies(state, doc.DataPath, doc.ID);
    // The opened analysis's legend is not confirmed until its OK.
    ForgetConfirmedLegend(state, doc.ID);
    state.flgReCalcGo = true;
    CallLink(AppLinks().controlPanel.takeFileMasterAndUnload, path);
    // ActiveID is set before the request flag, since the panel's modal showing serves the window
    // numbered ActiveID.
    state.ActiveID = doc.ID;
    doc.FlgShowCtrlPanel = true;
    return true;
}

}  // namespace velatra
