// Draws the maps of the sample analyses offscreen and saves them as PNG
// files (the pictures in docs/): the SMR of the sample municipal data over
// Kinki, the same with the merger file (Kyoto city as one area), the
// medical-care area sample over Kinki and the prefecture sample over the
// whole country. The SMR reports are made by Ostrel.exe of the program
// folder from the samples' observed and expected counts.
// Argument: the folder for the PNG files (default: the current folder).
#include "CoordLibrary.h"
#include "LabelLists.h"
#include "MapDrawing.h"
#include "platform/fs.h"
#include "platform/picture_surface.h"
#include "platform/process.h"
#include "platform/text.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>

using namespace velatra;

namespace {

const QString kData = QStringLiteral("C:\\Velatra");
const std::filesystem::path kSource(VELATRA_SOURCE_DIR);

QString hostFile(const std::filesystem::path& p)
{
    return platform::fs::fromHost(p);
}

// Ostrel's report for the sample's "code observed expected" lines; with
// mergers the merged areas stand in for their sources, as the calculation
// leaves them.
bool smrReport(const QString& sample, const QString& result, bool mergers)
{
    QStringList sources;
    if (mergers) {
        for (const QString& line : platform::text::readLines(kData + "\\Merger.dat").lines)
            if (!line.startsWith('\'')) sources += line.split(',').mid(4);
    }
    QStringList table;
    int i = 0;
    for (QString line : platform::text::readLines(sample).lines) {
        if (line.isEmpty() || !line[0].isDigit()) continue;
        const QStringList f = line.replace('\t', ' ').split(' ', Qt::SkipEmptyParts);
        if (sources.contains(f.value(0))) continue;
        table << QStringLiteral(" %1 %2 %3 %4").arg(++i).arg(f.value(0).toInt()).arg(f.value(1)).arg(f.value(2));
    }
    platform::text::writeLines(kData + "\\ostrel.dat", table);
    auto run = platform::process::start(hostFile(std::filesystem::path(VELATRA_BIN_DIR) / "Ostrel.exe"), kData);
    if (!run || run->waitForEnd() != 0) return false;
    return platform::fs::CopyFile(kData + "\\ostrel.out", result);
}

void picture(const QString& name, const QString& sample, const QString& drawArea, bool mergers, const QString& folder,
             const MaxMinFile& boxes, bool names = false)
{
    const QString result = kData + "\\" + name + ".SMR";
    if (!smrReport(kData + "\\Data\\Source\\" + sample, result, mergers)) {
        std::fprintf(stderr, "Ostrel did not run for %s\n", qPrintable(sample));
        return;
    }
    DrawInputs in;
    in.controlText = "CalcData<1,C:\\Velatra\\Data\\Source\\" + sample + ">\r\nDrawObject<DrawObj.dat>\r\nDrawArea<" +
                     drawArea + ">\r\nDrawData<" + result +
                     ",2,0,5,0,2>\r\nRangeFile<C:\\Velatra\\Data\\Source\\NoName_SMR.rng>\r\n";
    in.dataPath = kData;
    in.windowNumber = 1;
    in.mergersOn = mergers;
    in.mergerTmp = kData + "\\Merger.dat";
    in.objKen = drawArea;
    MapDrawing d;
    for (const DrawMessage& m : d.Draw(in).messages) std::fprintf(stderr, "%s\n", qPrintable(m.text));

    // The view of the drawn prefectures with a margin of a tenth, y:x 0.8.
    double xMax = 0, xMin = 32767, yMax = 0, yMin = 32767;
    for (size_t k = 0; k < 48 && k < boxes.boxes.size(); ++k) {
        if (!d.KenDraw[k]) continue;
        const CoordBox& b = boxes.boxes[k];
        xMax = std::max<double>(xMax, b.xMax), xMin = std::min<double>(xMin, b.xMin);
        yMax = std::max<double>(yMax, b.yMax), yMin = std::min<double>(yMin, b.yMin);
    }
    const double mapW = (xMax - xMin) * 1.1, mapH = (yMax - yMin) * 1.1;
    const double mapX0 = xMin - mapW * 0.05, mapY0 = yMin - mapH * 0.05;
    const double innerW = 900 * 15.0, innerH = 760 * 15.0;
    double drawW = innerW, drawH = innerH;
    if (mapW < mapH / 0.8) {
        drawW = mapW * drawH / mapH / 0.8;
    } else {
        drawH = mapH * drawW * 0.8 / mapW;
    }
    platform::PictureSurface canvas;
    canvas.resize(900, 760);
    canvas.setFontName(QStringLiteral("ＭＳ ゴシック"));
    canvas.setFontSize(9);
    canvas.setBackColor(platform::packBgr(255, 255, 255));
    canvas.Scale(static_cast<float>(mapX0), static_cast<float>(mapY0 + mapH),
                 static_cast<float>(mapX0 + mapW * innerW / drawW),
                 static_cast<float>(mapY0 + mapH - mapH * innerH / drawH));
    PaintSettings st;
    st.mergersOn = mergers;
    st.FlgDrawCtv = names;
    st.BColLakeRed = 160, st.BColLakeGre = 200, st.BColLakeBlu = 255;
    st.BColSKenRed = st.BColSKenGre = st.BColSKenBlu = 128;
    st.BColAreaRed = st.BColAreaGre = st.BColAreaBlu = 192;
    d.Paint(canvas, st);
    const QString file = folder + "/" + name + ".png";
    canvas.image().save(file);
    std::printf("%s: %d entries\n", qPrintable(file), d.DrawCount());
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir sandbox;
    qputenv("VELATRA_DRIVE_C", QFile::encodeName(sandbox.path()));
    const auto root = platform::fs::toHost(kData);
    std::filesystem::create_directories(root / "SysData");
    std::filesystem::create_directories(root / "tmp");
    std::filesystem::copy(kSource / "installers/payload/SysData/coord", root / "SysData" / "Coord",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy(kSource / "installers/payload/Data", root / "Data", std::filesystem::copy_options::recursive);
    std::filesystem::copy(kSource / "installers/defaults/Merger.dat", root / "Merger.dat");
    std::filesystem::copy(kSource / "installers/defaults/default_SMR.RNG", root / "tmp.rng$1");
    BuildLabelLists(kData);
    const MaxMinFile boxes = readMaxMin(coordPath(kData) + kMaxMinFileName);

    picture("smr_municipal_kinki", "NoName.dat", "25,26,27,28,29,30", false, folder, boxes);
    picture("smr_municipal_kinki_merged", "SampleMerger.dat", "25,26,27,28,29,30", true, folder, boxes);
    picture("smr_medical_kinki", "SampleIryou.dat", "25,26,27,28,29,30", false, folder, boxes);
    picture("smr_prefectures", "SampleKen.dat", "00", false, folder, boxes);
    // Every area named, as 表示 > 市町村名表示 shows them.
    picture("smr_municipal_kinki_names", "NoName.dat", "25,26,27,28,29,30", false, folder, boxes, true);
    picture("smr_prefectures_names", "SampleKen.dat", "00", false, folder, boxes, true);
    return 0;
}
