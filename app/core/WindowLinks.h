// Windows that live in libraries built on this one (the control panel) are
// reached through these hooks, which those libraries set when the program
// starts. An unset hook does nothing.
#pragma once

#include <QString>
#include <functional>

struct ControlPanelLinks {
    // Open: the panel's FileMaster becomes the path and the panel is
    // unloaded, so that its next showing reads the working control file anew.
    std::function<void(const QString& fileMaster)> TakeFileMasterAndUnload;
    // Exit: unload the panel if it is loaded.
    std::function<void()> Unload;
};

ControlPanelLinks& ControlPanelLink();
