/*
 * Wires the control panel into the links registry, so other code can show, unload or query it
 * through plain callbacks.
 */
#include "ControlPanelLinks.h"

#include "Links.h"
#include "frmCtrlPanel.h"

namespace velatra {

void RegisterControlPanelLinks(Links& links)
{
    links.controlPanel.showModal = [] { CtrlPanel().ShowModal(); };
    // Unload and mergersInUse go through CtrlPanelIfMade and so never make a panel; with none
    // made, mergersInUse gives false.
    links.controlPanel.unload = [] {
        if (frmCtrlPanel* panel = CtrlPanelIfMade()) panel->Unload();
    };
    links.controlPanel.takeFileMasterAndUnload = [](const QString& fileMaster) {
        CtrlPanel().FileMaster = fileMaster;
        CtrlPanel().Unload();
    };
    links.controlPanel.mergersInUse = [] {
        const frmCtrlPanel* panel = CtrlPanelIfMade();
        return panel && panel->flgMgr;
    };
    // The request flags live in links.controlPanel.requests; the panel sets them there.
}

}  // namespace velatra
