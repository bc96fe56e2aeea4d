// The shipped coordinate library, drawn for the Kinki prefectures (25-30)
// with a class of its own for every municipality: an inner point of every
// municipality shows its class colour, and Lake Biwa the lake colour.
#include "CoordLibrary.h"
#include "DrawingFixture.h"
#include "MapDrawing.h"

#include "platform/fs.h"
#include "platform/picture_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace velatra {
namespace {

using namespace velatra::testing;
using platform::bgrFromColor;
using platform::packBgr;

struct PixelRing {
    std::vector<QPointF> points;
};

bool inside(const std::vector<PixelRing>& rings, QPointF p)
{
    bool in = false;
    for (const PixelRing& r : rings) {
        const auto& v = r.points;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            if ((v[i].y() > p.y()) != (v[j].y() > p.y()) &&
                p.x() < (v[j].x() - v[i].x()) * (p.y() - v[i].y()) / (v[j].y() - v[i].y()) + v[i].x())
                in = !in;
        }
    }
    return in;
}

double distanceToEdges(const std::vector<PixelRing>& rings, QPointF p)
{
    double best = 1e18;
    for (const PixelRing& r : rings) {
        const auto& v = r.points;
        for (size_t i = 1; i < v.size(); ++i) {
            const QPointF a = v[i - 1], b = v[i];
            const QPointF ab = b - a;
            const double len2 = QPointF::dotProduct(ab, ab);
            double t = len2 > 0 ? QPointF::dotProduct(p - a, ab) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            const QPointF d = p - (a + t * ab);
            best = std::min(best, std::hypot(d.x(), d.y()));
        }
    }
    return best;
}

TEST(KinkiMap, EveryMunicipalityAndLakeBiwaShowTheirColours)
{
    const QString coord = kData + "\\SysData\\Coord";
    platform::fs::MkDir(kData);
    platform::fs::MkDir(kData + "\\SysData");
    std::filesystem::copy(std::filesystem::path(VELATRA_SOURCE_DIR) / "installers/payload/SysData/coord",
                          platform::fs::toHost(coord),
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
    platform::fs::MkDir(kData + "\\tmp");
    BuildLabelLists(kData);

    // One class per municipality, values i + 0.5 in class [i, i + 1).
    struct Area {
        QString code;
        std::vector<PixelRing> rings;
        uint32_t colour = 0;
    };
    std::vector<Area> areas;
    std::vector<std::vector<CoordRing>> mapRings;
    std::vector<CoordRing> lake;
    QStringList legend{"近畿"};
    QStringList report = reportHead();
    for (int pp = 25; pp <= 30; ++pp) {
        const CoordFile file = readCoordFile(coordPath(kData) + areaFileName(pp));
        ASSERT_TRUE(file.ok());
        for (const CoordBlock& b : coordBlocks(file)) {
            if (b.code == "25002") {
                lake.insert(lake.end(), b.rings.begin(), b.rings.end());
                continue;
            }
            if (!areas.empty() && areas.back().code == b.code) {
                mapRings.back().insert(mapRings.back().end(), b.rings.begin(), b.rings.end());
                continue;
            }
            const int i = static_cast<int>(areas.size());
            Area a;
            a.code = b.code;
            a.colour = packBgr(i % 256, 10 + i / 256, 200);
            areas.push_back(a);
            mapRings.push_back(b.rings);
            legend << QStringLiteral("1,%1,%2,%3,%4,%5,200,1,0,0,0,0")
                          .arg(i)
                          .arg(i)
                          .arg(i + 1)
                          .arg(i % 256)
                          .arg(10 + i / 256);
            report << reportLine(i + 1, b.code.toInt(), 1, 1, i + 0.5, i + 0.5);
        }
    }
    ASSERT_GT(areas.size(), 200u);
    write(kData + "\\tmp.rng$1", legend);
    write(kData + "\\count.dat", {"25201,1,2"});
    write(kData + "\\result.SMR", report);

    DrawInputs in;
    in.controlText = "CalcData<1,C:\\Velatra\\count.dat>\r\nDrawObject<DrawObj.dat>\r\nDrawArea<25,26,27,28,29,30>\r\n"
                     "DrawData<C:\\Velatra\\result.SMR,2,0,5,0,2>\r\nRangeFile<C:\\Velatra\\k_SMR.rng>\r\n";
    in.dataPath = kData;
    in.windowNumber = 1;
    in.objKen = "25,26,27,28,29,30";
    MapDrawing d;
    const DrawOutcome out = d.Draw(in);
    ASSERT_TRUE(out.messages.empty()) << out.messages[0].text.toStdString();

    // Two pixels to a map unit over the Kinki box.
    const double left = 9550, top = 18940, unitsPerPixel = 0.5;
    const int width = static_cast<int>((11280 - left) / unitsPerPixel);
    const int height = static_cast<int>((top - 16110) / unitsPerPixel);
    auto surface = std::make_unique<platform::PictureSurface>();
    surface->resize(width, height);
    surface->setBackColor(packBgr(255, 255, 255));
    surface->Scale(static_cast<float>(left), static_cast<float>(top), static_cast<float>(left + width * unitsPerPixel),
                   static_cast<float>(top - height * unitsPerPixel));
    PaintSettings st;
    st.BColLakeRed = 160, st.BColLakeGre = 200, st.BColLakeBlu = 255;
    st.BColAreaRed = st.BColAreaGre = st.BColAreaBlu = 192;
    d.PaintAreas(*surface, st);
    const QImage& image = surface->image();

    auto toPixel = [&](const CoordRing& ring) {
        PixelRing r;
        for (const CoordPoint& p : ring)
            r.points.emplace_back((p.x - left) / unitsPerPixel, (top - p.y) / unitsPerPixel);
        return r;
    };
    std::vector<PixelRing> lakeRings;
    for (const CoordRing& r : lake) lakeRings.push_back(toPixel(r));

    // The inner point of an area: inside its rings, outside the lake, as far
    // from its boundary as the pixel grid allows.
    int probed = 0;
    for (size_t a = 0; a < areas.size(); ++a) {
        for (const CoordRing& r : mapRings[a]) areas[a].rings.push_back(toPixel(r));
        const PixelRing& big =
            *std::max_element(areas[a].rings.begin(), areas[a].rings.end(),
                              [](const PixelRing& x, const PixelRing& y) { return x.points.size() < y.points.size(); });
        double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
        for (const QPointF& p : big.points)
            x0 = std::min(x0, p.x()), x1 = std::max(x1, p.x()), y0 = std::min(y0, p.y()), y1 = std::max(y1, p.y());
        QPoint best;
        double bestDistance = 0;
        const int step = std::max(1, static_cast<int>(std::max(x1 - x0, y1 - y0) / 60));
        for (int px = static_cast<int>(x0); px <= static_cast<int>(x1); px += step)
            for (int py = static_cast<int>(y0); py <= static_cast<int>(y1); py += step) {
                const QPointF c(px + 0.5, py + 0.5);
                if (!inside(areas[a].rings, c) || inside(lakeRings, c)) continue;
                const double dist = std::min(distanceToEdges(areas[a].rings, c), distanceToEdges(lakeRings, c));
                if (dist > bestDistance) bestDistance = dist, best = QPoint(px, py);
            }
        ASSERT_GT(bestDistance, 2.0) << areas[a].code.toStdString();
        EXPECT_EQ(bgrFromColor(image.pixelColor(best)), areas[a].colour) << areas[a].code.toStdString();
        ++probed;
    }
    EXPECT_EQ(probed, static_cast<int>(areas.size()));

    // Lake Biwa: the point of its largest ring farthest from its shore.
    const PixelRing& shore = lakeRings.front();
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const QPointF& p : shore.points)
        x0 = std::min(x0, p.x()), x1 = std::max(x1, p.x()), y0 = std::min(y0, p.y()), y1 = std::max(y1, p.y());
    QPoint inner;
    double farthest = 0;
    for (int px = static_cast<int>(x0); px <= static_cast<int>(x1); px += 2)
        for (int py = static_cast<int>(y0); py <= static_cast<int>(y1); py += 2) {
            const QPointF c(px + 0.5, py + 0.5);
            if (!inside({shore}, c)) continue;
            const double dist = distanceToEdges({shore}, c);
            if (dist > farthest) farthest = dist, inner = QPoint(px, py);
        }
    ASSERT_GT(farthest, 2.0);
    EXPECT_EQ(bgrFromColor(image.pixelColor(inner)), packBgr(160, 200, 255));
}

}  // namespace
}  // namespace velatra
