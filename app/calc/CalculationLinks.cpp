/*
 * Fills the calculation slots of the links registry with lambdas forwarding to the calculation
 * window's functions.
 */
#include "CalculationLinks.h"

#include "FrmCalc.h"
#include "Links.h"

namespace velatra {

void RegisterCalculationLinks(Links& links)
{
    links.calculation.run = [](const CalcRequest& request) { RunCalculation(request); };
    links.calculation.running = [] { return CalculationRunning(); };
    links.calculation.refuseWhileRunning = [] { return RefuseWhileCalculating(); };
}

}  // namespace velatra
