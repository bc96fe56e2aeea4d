/*
 * Holds the one links registry as a function-local static, made on first use.
 */
#include "Links.h"

namespace velatra {

Links& AppLinks()
{
    static Links links;
    return links;
}

}  // namespace velatra
