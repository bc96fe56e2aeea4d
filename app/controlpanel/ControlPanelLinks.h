// What this room puts into the links registry.
#pragma once

namespace velatra {

struct Links;

void RegisterControlPanelLinks(Links& links);

}  // namespace velatra
