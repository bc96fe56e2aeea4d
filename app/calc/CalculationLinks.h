// What this room puts into the links registry.
#pragma once

namespace velatra {

struct Links;

void RegisterCalculationLinks(Links& links);

}  // namespace velatra
