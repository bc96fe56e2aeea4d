/*
 * Passes the text to the main window's hint-line link through CallLink.
 */
#include "HintLine.h"

#include "Links.h"

namespace velatra {

void SetHintLine(const QString& text)
{
    CallLink(AppLinks().mainWindow.setHintLine, text);
}

}  // namespace velatra
