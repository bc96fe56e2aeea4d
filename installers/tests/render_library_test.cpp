// The picture tool paints the library so that Japan shows where it belongs:
// land at inland places, lake colour on Lake Biwa, open sea in the Pacific.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <filesystem>

#include "engine_test_support.h"
#include "library_fixture.h"

namespace velatra::installers::testing {
namespace {
namespace fs = std::filesystem;

TEST(RenderLibrary, PaintsJapanWithLandLakesAndSeaInTheirPlaces)
{
    const velatra::engines::testing::ScratchFolder folder("velatra_render");
    const fs::path png = folder.path() / "library.png";
    // The tool's output is thrown away, so only its exit status is checked; std::system gives 0
    // only when the shell command ended with status 0.
    const std::string command = std::string(VELATRA_TOOLS_DIR) + "/RenderLibrary '" + kCoordDir.string() + "' '" +
                                png.string() + "' 800 > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(png.string())));
    // The picture is assumed to frame the first box of the library, widened by 1.5% on each side:
    // 1.03 times its width and height, starting 1.5% below its minimum.
    const auto& box = TheLibrary().boxes.at(0);
    const double w = (box.xMax - box.xMin) * 1.03, h = (box.yMax - box.yMin) * 1.03;
    const double x0 = box.xMin - (box.xMax - box.xMin) * 0.015, y0 = box.yMin - (box.yMax - box.yMin) * 0.015;
    auto pixel = [&](double lon, double lat) {
        // Degrees become library coordinates at 780 units per degree east of 122 and 1200 per
        // degree north of 20; for example, 143, 33 gives x 16380, y 15600.
        const double x = 780.0 * (lon - 122.0), y = 1200.0 * (lat - 20.0);
        // Image rows grow downward, so y is measured from the bottom edge.
        return QColor(image.pixel(static_cast<int>((x - x0) / w * image.width()),
                                  static_cast<int>(image.height() - (y - y0) / h * image.height())));
    };
    const QColor sea(235, 242, 250), lake(120, 170, 230);
    EXPECT_EQ(pixel(143.0, 33.0), sea) << "Pacific";
    EXPECT_EQ(pixel(134.0, 40.0), sea) << "Sea of Japan";
    EXPECT_EQ(pixel(136.08, 35.25), lake) << "Lake Biwa";
    // These points are expected to be inland, so each must be neither sea nor lake colour.
    for (auto [lon, lat] : {std::pair{138.2, 36.2}, {142.8, 43.5}, {131.0, 32.8}, {133.5, 33.7}, {140.5, 39.5}}) {
        const QColor c = pixel(lon, lat);
        EXPECT_NE(c, sea) << lon << "," << lat;
        EXPECT_NE(c, lake) << lon << "," << lat;
    }
    int land = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) land += QColor(image.pixel(x, y)) != sea;
    // Everything that is not sea colour, lakes included, counts as land; a picture painted all
    // sea, or all land, fails these bounds.
    const double share = static_cast<double>(land) / (image.width() * image.height());
    EXPECT_GT(share, 0.08);
    EXPECT_LT(share, 0.35);
}

}  // namespace
}  // namespace velatra::installers::testing
