// What a map window hands to the calculation driver: the driver's public
// fields as the calculation entry fills them before the run.
#pragma once

#include <QString>
#include <cstdint>

namespace velatra {

struct CalcRequest {
    QString fDAT;          // count data file (absolute path)
    QString fGEO;          // coordinate file (absolute path)
    QString fGEOtmp;       // coordinate work file, data root "\geo.dattmp"
    QString fMER;          // merger file (absolute path)
    QString fMERtmp;       // merger work file, data root "\merger.dattmp"
    QString fOUT;          // the analysis's result file
    QString fVLT;          // the analysis's control file (absolute path); empty: none
    QString fRNG;          // its legend file, RangeFile (absolute path); empty: none
    QString fDMP;          // dump file, data root "\meridexk.dmp"
    int16_t cSEL = 0;      // method: 1 SMR, 2 empirical Bayes SMR, 3 clustering test, 4 scan statistic
    int16_t AreaMode = 0;  // area level: 1 prefecture, 2 medical-care area, 3 municipality
    int16_t dType = 0;     // data type from the control file (1 expected deaths, 2 population)
    int32_t init_val = 0;  // random seed
    int32_t nloop = 0;     // Monte Carlo replications
    QString CalcCaption;   // the question text the entry showed
};

}  // namespace velatra
