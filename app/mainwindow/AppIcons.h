// The application's own pictures: its icon (main window, map windows, about
// and splash windows) and the toolbar's printer. The PNG files in icons/ are
// drawn from the SVG files beside them.
#pragma once

#include <QIcon>

namespace velatra {

QIcon AppIcon();
QIcon PrinterIcon();

}  // namespace velatra
