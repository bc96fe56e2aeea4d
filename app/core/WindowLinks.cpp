/*
 * Holds the one process-wide set of control panel hooks, made on first use.
 */
#include "WindowLinks.h"

ControlPanelLinks& ControlPanelLink()
{
    static ControlPanelLinks links;
    return links;
}
