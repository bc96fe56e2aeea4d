// What the map window room puts into the links registry.
#pragma once

namespace velatra {

struct Links;

void RegisterMapWindowLinks(Links& links);

}  // namespace velatra
