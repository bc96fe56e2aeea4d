// Paints the coordinate library with solid fills into a PNG, so its shapes can
// be checked by eye: each prefecture in its own hue, its municipalities in
// shades of it, lakes in blue, prefecture outlines on top. The view is the
// country box, or the boxes of the prefectures given, with the map's y:x
// factor of 0.8.
//   RenderLibrary <coord folder> <out.png> [width] [pp,pp,...]
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "CoordLibrary.h"

namespace {

struct View {
    double x0 = 0, y0 = 0, w = 1, h = 1;
    int pixelsWide = 1600, pixelsHigh = 1600;
    QPointF Place(const velatra::coordlib::Vertex& v) const
    {
        return {(v.x - x0) / w * pixelsWide, pixelsHigh - (v.y - y0) / h * pixelsHigh};
    }
};

QPolygonF ToPolygon(const velatra::coordlib::Ring& ring, const View& view)
{
    QPolygonF polygon;
    for (const auto& v : ring) polygon << view.Place(v);
    return polygon;
}

// Municipal names end in 市, 町, 村 or 区; the other blocks are lakes.
bool IsLake(const velatra::coordlib::Block& block)
{
    for (const char* suffix : {"市", "町", "村", "区"})
        if (block.name.ends_with(suffix)) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: RenderLibrary <coord folder> <out.png> [width] [pp,pp,...]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::filesystem::path folder = argv[1];
    const int width = argc > 3 ? std::max(200, std::atoi(argv[3])) : 1600;
    std::set<int> chosen;
    if (argc > 4)
        for (const auto& part : QString(argv[4]).split(',', Qt::SkipEmptyParts)) chosen.insert(part.toInt());

    std::string error;
    const auto boxes = velatra::coordlib::ReadMaxMin(folder / "MaxMin.dat", error);
    if (boxes.size() != 48) {
        std::fprintf(stderr, "RenderLibrary: %s\n", error.empty() ? "MaxMin.dat needs 48 boxes" : error.c_str());
        return 1;
    }
    velatra::coordlib::Box box = boxes[0];
    if (!chosen.empty()) {
        box = {0, 32767, 0, 32767};
        for (int p : chosen) {
            box.xMax = std::max(box.xMax, boxes[p].xMax);
            box.xMin = std::min(box.xMin, boxes[p].xMin);
            box.yMax = std::max(box.yMax, boxes[p].yMax);
            box.yMin = std::min(box.yMin, boxes[p].yMin);
        }
    }
    View view;
    const double margin = 0.03;
    view.w = (box.xMax - box.xMin) * (1 + margin);
    view.h = (box.yMax - box.yMin) * (1 + margin);
    view.x0 = box.xMin - (box.xMax - box.xMin) * margin / 2;
    view.y0 = box.yMin - (box.yMax - box.yMin) * margin / 2;
    view.pixelsWide = width;
    view.pixelsHigh = static_cast<int>(width * view.h * 0.8 / view.w);

    QImage image(view.pixelsWide, view.pixelsHigh, QImage::Format_RGB32);
    image.fill(QColor(235, 242, 250));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double lineWidth = chosen.empty() ? 0.0 : 0.6;
    // Lakes are painted after every area, over the municipalities beneath them.
    for (const bool lakes : {false, true}) {
        for (int p = 1; p <= 47; ++p) {
            char name[16];
            std::snprintf(name, sizeof name, "%02d.dat", p);
            const auto blocks = velatra::coordlib::ReadCoordFile(folder / name, error);
            const int hue = (p * 137) % 360;
            int index = 0;
            for (const auto& block : blocks) {
                ++index;
                if (IsLake(block) != lakes) continue;
                const QColor fill = lakes ? QColor(120, 170, 230)
                                          : QColor::fromHsv(hue, 90 + (index * 53) % 110, 170 + (index * 29) % 80);
                painter.setPen(lineWidth > 0 ? QPen(QColor(90, 90, 90), lineWidth) : QPen(fill, 0.5));
                painter.setBrush(fill);
                for (const auto& ring : block.rings) painter.drawPolygon(ToPolygon(ring, view), Qt::OddEvenFill);
            }
        }
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(30, 30, 30), chosen.empty() ? 0.8 : 1.6));
    for (int p = 1; p <= 47; ++p) {
        char name[16];
        std::snprintf(name, sizeof name, "%02dsk.dat", p);
        for (const auto& ring : velatra::coordlib::ReadOutlineFile(folder / name, error))
            painter.drawPolygon(ToPolygon(ring, view));
    }
    painter.end();
    if (!image.save(QString::fromStdString(argv[2]))) {
        std::fprintf(stderr, "RenderLibrary: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
