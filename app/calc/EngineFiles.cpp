/*
 * Builds the engines' coordinate and settings lines. JoinCoordinates pairs the selected padded
 * codes with coordinate lines. At the municipal level it walks both code-ordered lists together
 * and reformats values through MunicipalGeoLine; at the other levels it does a first-match lookup
 * by code. MeridexRndLine lays out the settings in print zones. WarmUpDraws gives a clock-seeded
 * count unless a test hook is set.
 */
#include "EngineFiles.h"

#include "CalcText.h"
#include "platform/numtext.h"

#include <QHash>

#include <chrono>
#include <random>

namespace velatra {

namespace num = platform::num;

namespace {

// With 12 decimals this leaves four characters before the point, sign included:
// "-139.758333333333" is exactly 17.
constexpr int kCoordinateWidth = 17;

std::function<int32_t()>& WarmUpHook()
{
    static std::function<int32_t()> hook;
    return hook;
}

}  // namespace

std::optional<QString> MunicipalGeoLine(const QString& code, const QString& longitude, const QString& latitude)
{
    // A line without its longitude or latitude places the area nowhere.
    if (longitude.trimmed().isEmpty() || latitude.trimmed().isEmpty()) return std::nullopt;
    const QString x = QString::asprintf("%.12f", DecodeCoordinate(longitude.trimmed(), true));
    const QString y = QString::asprintf("%.12f", DecodeCoordinate(latitude.trimmed(), false));
    // A value cut to its field would place the area elsewhere: treat it as missing.
    if (x.size() > kCoordinateWidth || y.size() > kCoordinateWidth) return std::nullopt;
    // Right-justifying within the checked width only pads: "139.758333333333" (16 characters)
    // gains one leading blank.
    return code + x.rightJustified(kCoordinateWidth) + y.rightJustified(kCoordinateWidth);
}

std::optional<GeoJoin> JoinCoordinates(const QStringList& codes, const QStringList& geoLines, int areaMode,
                                       const QString& objKen, bool placeholders,
                                       const std::function<bool(double)>& step)
{
    GeoJoin join;
    auto noCoordinates = [&](const QString& code) {
        if (placeholders) join.lines << code + " 999 999";
        join.missing << code;
    };
    const auto n = codes.size();
    if (areaMode == 3) {
        qsizetype i = 0;
        for (const QString& line : geoLines) {
            if (i >= n) break;
            // Progress counts selected areas consumed, not coordinate lines read. Returning
            // nullopt discards everything joined so far.
            if (step && !step(static_cast<double>(i + 1) / n * 1000)) return std::nullopt;
            const QStringList words = GeoWords(line);
            const QString& code = words[0];
            // Selected codes sorting before this coordinate code have no line of their own and are
            // marked missing. A coordinate code not 5 characters long skips this step.
            while (i < n && code.size() == 5 && QString::compare(codes[i], code, Qt::CaseSensitive) < 0)
                noCoordinates(codes[i++]);
            // A coordinate line whose code is not the next selected one is passed over without
            // consuming a selected code.
            if (i < n && code == codes[i]) {
                const std::optional<QString> record = MunicipalGeoLine(code, words[1], words[2]);
                if (record) {
                    join.lines << *record;
                } else {
                    noCoordinates(code);
                }
                ++i;
            }
        }
        while (i < n) noCoordinates(codes[i++]);
        return join;
    }
    // Prefecture and medical-care areas: the engines pair records by
    // position, so each area takes the line of its own code.
    const int length = CodeLength(areaMode);
    QHash<QString, QString> byCode;
    for (const QString& line : geoLines) {
        const QString code = GeoWords(line)[0];
        if (code.size() != length) continue;
        if (areaMode == 2 && !ObjKenChk(code.left(2), objKen)) continue;
        if (!byCode.contains(code)) byCode.insert(code, line);
    }
    for (const QString& code : codes) {
        const auto found = byCode.constFind(code);
        if (found != byCode.constEnd()) {
            join.lines << *found;
        } else {
            noCoordinates(code);
        }
    }
    return join;
}

QString MeridexRndLine(int32_t seed, int32_t warmUp, int32_t replications, int32_t levels, float alpha, int16_t mode)
{
    return num::PrintLine()
        .num(seed)
        .zone()
        .num(warmUp)
        .zone()
        .num(replications)
        .zone()
        .num(levels)
        .zone()
        .num(alpha)
        .zone()
        .num(mode)
        .str();
}

int32_t WarmUpDraws()
{
    if (WarmUpHook()) return WarmUpHook()();
    static std::mt19937 generator(
        static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    // The generator is static, so it is seeded once at the first call and later calls continue its
    // sequence.
    return static_cast<int32_t>(uniform(generator) * 10000);
}

void SetWarmUpDrawsForTesting(std::function<int32_t()> draws)
{
    WarmUpHook() = std::move(draws);
}

}  // namespace velatra
