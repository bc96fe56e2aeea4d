#include "ControlPanelLinks.h"

#include "Links.h"

namespace velatra {

void RegisterControlPanelLinks(Links&) {}

}  // namespace velatra
