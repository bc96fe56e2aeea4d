// The shipped coordinate library, drawn for the Kinki prefectures (25-30)
// with a class of its own for each probed municipality: the probe points,
// listed by hand from the municipal boundaries, show their area's class
// colour, and Lake Biwa the lake colour.
#include "DrawingFixture.h"
#include "MapDrawing.h"

#include "platform/fs.h"
#include "platform/picture_surface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <tuple>

namespace velatra {
namespace {

using namespace velatra::testing;
using platform::bgrFromColor;
using platform::packBgr;

// Probe points listed by hand, in map units (x = 780 (lon - 122), y = 1200 (lat - 20)):
// for each area the point of the 2021 municipal boundary farthest from its
// border (outside Lake Biwa), checked to lie at least 8 units inside the
// area in the shipped library and in no other area. Osaka's neighbours are
// here to show that Higashiosaka, Moriguchi and Kadoma lie outside Osaka city
// and that Suita and Toyonaka keep their size.
struct Probe {
    const char* code;
    int x;
    int y;
};
const Probe kProbes[] = {
    {"25201", 10848, 18254},  // Otsu
    {"25203", 11107, 18658},  // Nagahama
    {"25209", 11107, 17894},  // Koka
    {"25212", 10872, 18413},  // Takashima
    {"26101", 10689, 18130},  // Kyoto, Kita ward
    {"26106", 10729, 17991},  // Kyoto, Shimogyo ward
    {"26201", 10196, 18404},  // Fukuchiyama
    {"26205", 10301, 18764},  // Miyazu
    {"27128", 10539, 17619},  // Osaka, Chuo ward
    {"27141", 10511, 17498},  // Sakai, Sakai ward
    {"27202", 10461, 17323},  // Kishiwada
    {"27203", 10505, 17750},  // Toyonaka
    {"27205", 10547, 17727},  // Suita
    {"27212", 10624, 17547},  // Yao
    {"27223", 10608, 17679},  // Moriguchi
    {"27224", 10582, 17721},  // Kadoma
    {"27227", 10635, 17609},  // Higashiosaka
    {"28110", 10292, 17640},  // Kobe, Chuo ward
    {"28201", 9902, 17859},   // Himeji
    {"28202", 10463, 17682},  // Amagasaki
    {"28221", 10358, 18103},  // Sasayama (Tamba-Sasayama)
    {"28225", 9990, 18258},   // Asago
    {"29201", 10829, 17605},  // Nara
    {"29203", 10745, 17565},  // Yamatokoriyama
    {"29452", 10937, 17158},  // Nosegawa
    {"30201", 10302, 17085},  // Wakayama
    {"30207", 10805, 16510},  // Shingu
    {"30406", 10575, 16281},  // Kushimoto
};
// The farthest point of Lake Biwa's outline from its shore.
const Probe kLakeBiwa = {"25002", 11028, 18360};

TEST(KinkiMap, ProbedMunicipalitiesAndLakeBiwaShowTheirColours)
{
    const QString coord = kData + "\\SysData\\Coord";
    platform::fs::MkDir(kData);
    platform::fs::MkDir(kData + "\\SysData");
    std::filesystem::copy(std::filesystem::path(VELATRA_SOURCE_DIR) / "installers/payload/SysData/coord",
                          platform::fs::toHost(coord),
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
    platform::fs::MkDir(kData + "\\tmp");
    BuildLabelLists(kData);

    // One class per probed municipality, values i + 0.5 in class [i, i + 1).
    QStringList legend{"近畿"};
    QStringList report = reportHead();
    auto colour = [](int i) { return packBgr(20 + 8 * i, 250 - 8 * i, 100 + (i % 3) * 40); };
    const int n = static_cast<int>(std::size(kProbes));
    for (int i = 0; i < n; ++i) {
        const auto [r, g, b] = std::tuple{20 + 8 * i, 250 - 8 * i, 100 + (i % 3) * 40};
        legend << QStringLiteral("1,%1,%2,%3,%4,%5,%6,1,0,0,0,0").arg(i).arg(i).arg(i + 1).arg(r).arg(g).arg(b);
        report << reportLine(i + 1, QString::fromLatin1(kProbes[i].code).toInt(), 1, 1, i + 0.5, i + 0.5);
    }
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

    auto pixel = [&](const Probe& p) {
        return bgrFromColor(image.pixelColor(static_cast<int>((p.x - left) / unitsPerPixel),
                                             static_cast<int>((top - p.y) / unitsPerPixel)));
    };
    for (int i = 0; i < n; ++i) EXPECT_EQ(pixel(kProbes[i]), colour(i)) << kProbes[i].code;
    EXPECT_EQ(pixel(kLakeBiwa), packBgr(160, 200, 255));
}

}  // namespace
}  // namespace velatra
