/*
 * Fills the registry's main window and result text slots with lambdas that look up the forms each
 * time they are called. The hint line does nothing, and map-adjust mode is false, while the main
 * window or its status bar or menu item is absent.
 */
#include "MainWindowLinks.h"

#include "ColorBox.h"
#include "Links.h"
#include "StatusPanels.h"
#include "frmMain.h"
#include "frmOptions.h"
#include "frmText.h"

#include <QAction>

namespace velatra {

void RegisterMainWindowLinks(Links& links)
{
    links.mainWindow.setHintLine = [](const QString& text) {
        if (MainWindow() && MainWindow()->stb1) MainWindow()->stb1->SetPanelText(1, text);
    };
    links.mainWindow.mapAdjustMode = [] {
        return MainWindow() && MainWindow()->mnuViewDraw && MainWindow()->mnuViewDraw->isChecked();
    };
    links.mainWindow.optionsCanvasColour = [] {
        // Loads the dialog first, so its colour box exists before its colour is read.
        OptionsForm().EnsureLoaded();
        return OptionsForm().PicCanvasCol->BackColor();
    };
    links.resultText.resultFile = [] { return TextForm().fTXT; };
    links.resultText.setResultFile = [](const QString& path) { TextForm().fTXT = path; };
    links.resultText.showResult = [](int32_t windowNumber) { TextForm().ShowResult(windowNumber); };
}

}  // namespace velatra
