// Municipal mergers: the coordinate work file without the former
// municipalities and with one line per merged-into municipality (its given
// position, or one estimated from the former municipalities weighted by
// their expected counts), and the exclusion list of former municipalities.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velatra {

struct CalcRun;

struct LonLat {
    double longitude = 0;
    double latitude = 0;
};

// The first coordinate line of the code, decoded; 0/0 when none matches.
LonLat GetGeoLonLat(const QStringList& geoLines, const QString& code);

// The sum of the expected values of the first data line of the code
// (fields L+2..2L+1 of a line of 2L+1 fields); 0 when none matches.
double GetDataWeight(const QStringList& dataLines, const QString& code);

struct Former {
    LonLat position;
    double weight = 0;
};

// The weighted position of the merged-into municipality; nullopt when the
// weights sum to nothing (no estimate: a 0/0 must never reach a file).
std::optional<LonLat> EstimatePosition(const std::vector<Former>& formers);

// Builds the coordinate work file from the coordinate copy and the data
// work file; failures, refusals and Cancel set run.flgAbort.
void MakeMergerGEO(CalcRun& run, const QString& geoCopy, const QString& geoWorkFile, const QString& workFile);

// The former municipalities of the target prefectures that are not
// themselves merger targets, sorted, each once, comma-joined.
QString IranaiMergerMoto(CalcRun& run);

}  // namespace velatra
