#include "MapWindowLinks.h"

#include "Links.h"
#include "frmDocumentBase.h"

namespace velatra {

void RegisterMapWindowLinks(Links& links)
{
    links.mapWindow.create = [] { return new frmDocumentBase; };
}

}  // namespace velatra
