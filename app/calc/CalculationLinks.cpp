#include "CalculationLinks.h"

#include "Links.h"

namespace velatra {

void RegisterCalculationLinks(Links&) {}

}  // namespace velatra
