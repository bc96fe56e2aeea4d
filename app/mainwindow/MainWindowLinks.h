// What the main window room puts into the links registry: the hint line,
// map-adjust mode, the result text window and the options dialog's canvas colour.
#pragma once

namespace velatra {

struct Links;

void RegisterMainWindowLinks(Links& links);

}  // namespace velatra
