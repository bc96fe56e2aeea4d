// The engines' coordinate and settings inputs: Meridex.GEO, joined by area
// code with the selected areas of Meridex.DAT at every area level, and the
// one line of Meridex.RND in 14-column print zones.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace velatra {

struct CalcRun;

// A municipality's coordinate record: the code, then longitude and latitude
// with 12 decimals right-aligned in 17 columns (39 characters for a
// 5-character code); nullopt when a value does not fit its field.
std::optional<QString> MunicipalGeoLine(const QString& code, const QString& longitude, const QString& latitude);

struct GeoJoin {
    QStringList lines;    // Meridex.GEO
    QStringList missing;  // selected areas without coordinates, in area order
};

// Joins the selected areas (padded codes in Meridex.DAT order) with the
// coordinate lines. Level 3: a merge of both code-ordered lists, values
// decoded and formatted; levels 1 and 2: the first coordinate line of each
// code (2 or 4 characters; level 2 only of target prefectures), as it stands.
// An area without coordinates gets code + " 999 999" when `placeholders`
// (SMR, empirical Bayes SMR), no line otherwise. `step` is called before each
// coordinate line at level 3 with the progress in per mille and answers
// whether to go on; nullopt when it stopped.
std::optional<GeoJoin> JoinCoordinates(const QStringList& codes, const QStringList& geoLines, int areaMode,
                                       const QString& objKen, bool placeholders,
                                       const std::function<bool(double)>& step = {});

// The line of Meridex.RND: seed, warm-up draws, replications, levels,
// significance level, run mode, in print zones.
QString MeridexRndLine(int32_t seed, int32_t warmUp, int32_t replications, int32_t levels, float alpha, int16_t mode);

// The warm-up draw count: 0..9999 from a generator seeded from the clock.
int32_t WarmUpDraws();
// Tests fix the count; an empty function restores the clock-seeded draw.
void SetWarmUpDrawsForTesting(std::function<int32_t()> draws);

}  // namespace velatra
