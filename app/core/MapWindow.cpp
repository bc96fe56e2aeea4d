/*
 * Finds the map window behind a widget by dynamic cast; nullptr for any other widget.
 */
#include "MapWindow.h"

#include <QWidget>

namespace velatra {

MapWindow* AsMapWindow(QWidget* widget)
{
    return dynamic_cast<MapWindow*>(widget);
}

}  // namespace velatra
