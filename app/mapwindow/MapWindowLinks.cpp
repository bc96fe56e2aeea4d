/*
 * Registers the map window: the registry's mapWindow.create builds a new frmDocument.
 */
#include "MapWindowLinks.h"

#include "Links.h"
#include "frmDocument.h"

namespace velatra {

void RegisterMapWindowLinks(Links& links)
{
    links.mapWindow.create = [] { return new frmDocument; };
}

}  // namespace velatra
