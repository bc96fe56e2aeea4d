// Paints the coordinate library with solid fills into a PNG, so its shapes can
// be checked by eye: each prefecture in its own hue, its municipalities in
// shades of it, lakes in blue, prefecture outlines on top. The view is the
// country box, or the boxes of the prefectures given, with the map's y:x
// factor of 0.8. The library is read through the application's reader.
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
#include <vector>

#include "app/core/CoordLibrary.h"
#include "platform/fs.h"

namespace {

struct View {
    double x0 = 0, y0 = 0, w = 1, h = 1;
    int pixelsWide = 1600, pixelsHigh = 1600;
    QPointF Place(const velatra::CoordPoint& v) const
    {
        return {(v.x - x0) / w * pixelsWide, pixelsHigh - (v.y - y0) / h * pixelsHigh};
    }
};

QPolygonF ToPolygon(const velatra::CoordRing& ring, const View& view)
{
    QPolygonF polygon;
    for (const auto& v : ring) polygon << view.Place(v);
    return polygon;
}

// Municipal names end in 市, 町, 村 or 区; the other blocks are lakes.
bool IsLake(const velatra::CoordBlock& block)
{
    for (const char* suffix : {"市", "町", "村", "区"})
        if (block.name.endsWith(QString::fromUtf8(suffix))) return false;
    return true;
}

// The blocks of one file; a file that cannot be read is named and paints nothing.
std::vector<velatra::CoordBlock> ReadBlocks(const velatra::CoordFile& file)
{
    if (!file.ok()) std::fprintf(stderr, "RenderLibrary: %s\n", file.error.toLocal8Bit().constData());
    return velatra::coordBlocks(file);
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
    const QString folder = velatra::platform::fs::fromHost(std::filesystem::path(argv[1])) + "\\";
    const int width = argc > 3 ? std::max(200, std::atoi(argv[3])) : 1600;
    std::set<int> chosen;
    if (argc > 4)
        for (const auto& part : QString(argv[4]).split(',', Qt::SkipEmptyParts)) chosen.insert(part.toInt());

    const velatra::MaxMinFile maxMin = velatra::readMaxMin(folder + velatra::kMaxMinFileName);
    const auto& boxes = maxMin.boxes;
    if (boxes.size() != 48) {
        std::fprintf(stderr, "RenderLibrary: %s\n",
                     maxMin.ok() ? "MaxMin.dat needs 48 boxes" : maxMin.error.toLocal8Bit().constData());
        return 1;
    }
    velatra::CoordBox box = boxes[0];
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
            const auto blocks = ReadBlocks(velatra::readCoordFile(folder + velatra::areaFileName(p)));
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
        for (const auto& block : ReadBlocks(velatra::readOutlineFile(folder + velatra::outlineFileName(p))))
            for (const auto& ring : block.rings) painter.drawPolygon(ToPolygon(ring, view));
    }
    painter.end();
    if (!image.save(QString::fromStdString(argv[2]))) {
        std::fprintf(stderr, "RenderLibrary: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
