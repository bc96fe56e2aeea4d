// Prints how long the map drawing takes for the whole country at municipal
// level (every municipality of the shipped coordinate library, its lakes,
// prefecture outlines, a label on every area): building the drawing (work
// file, sort, drawing list), the first painting (which reads the coordinate
// library), and a repaint after a zoom. Runs offscreen in a temporary drive C:.
// Argument: the number of repetitions (default 5); figures are the fastest
// and the median run, in milliseconds, on one thread.
#include "CoordLibrary.h"
#include "DrawWorkFile.h"
#include "LabelLists.h"
#include "MapDrawing.h"
#include "platform/fs.h"
#include "platform/picture_surface.h"
#include "platform/text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

using namespace velatra;

namespace {

const QString kData = QStringLiteral("C:\\Velatra");

struct Figures {
    std::vector<double> ms;
    void add(double v) { ms.push_back(v); }
    double fastest() const { return *std::min_element(ms.begin(), ms.end()); }
    double median() const
    {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        return s[s.size() / 2];
    }
};

void print(const char* what, const Figures& f)
{
    std::printf("%-44s fastest %8.1f ms   median %8.1f ms\n", what, f.fastest(), f.median());
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir sandbox;
    qputenv("VELATRA_DRIVE_C", QFile::encodeName(sandbox.path()));
    platform::fs::MkDir(kData);
    platform::fs::MkDir(kData + "\\SysData");
    platform::fs::MkDir(kData + "\\tmp");
    std::filesystem::copy(std::filesystem::path(VELATRA_SOURCE_DIR) / "installers/payload/SysData/coord",
                          platform::fs::toHost(kData + "\\SysData\\Coord"), std::filesystem::copy_options::recursive);
    BuildLabelLists(kData);

    // SMR reports of every municipality, values spread over the default
    // classes: one as the library has them, one with the merged areas of
    // Merger.dat in place of their sources.
    const QString mergerFile =
        platform::fs::fromHost(std::filesystem::path(VELATRA_SOURCE_DIR) / "installers/defaults/Merger.dat");
    QMap<QString, QString> mergedInto;  // source -> merged-into code
    for (const QString& line : platform::text::readLines(mergerFile).lines) {
        if (line.startsWith('\'')) continue;
        const QStringList f = line.split(',');
        for (qsizetype i = 4; i < f.size(); ++i)
            if (!f[i].trimmed().isEmpty()) mergedInto[f[i].trimmed()] = f[0];
    }
    const QString head = QStringLiteral(" No.     Region   Observe Expected    SMR     OSTREL          */");
    QStringList report{" /*", head}, mergedReport{" /*", head};
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> smr(20, 260);
    int areas = 0, lakes = 0;
    QString lastCode;
    QSet<QString> reportedMerged;
    for (int pp = 1; pp <= 47; ++pp) {
        const QStringList lakeCodes = LakeCodes(pp);
        const CoordFile file = readCoordFile(coordPath(kData) + areaFileName(pp));
        for (const CoordBlock& b : coordBlocks(file)) {
            if (b.code == lastCode) continue;
            lastCode = b.code;
            if (lakeCodes.contains(b.code)) {
                ++lakes;
                continue;
            }
            const double v = smr(random);
            ++areas;
            auto line = [&](const QString& code) {
                return QString::asprintf(" %8d%8d%8d%10.3f%10.3f%10.3f", areas, code.toInt(), 10, 10.0, v, v);
            };
            report << line(b.code);
            const QString into = mergedInto.value(b.code);
            if (into.isEmpty()) {
                mergedReport << line(b.code);
            } else if (!reportedMerged.contains(into)) {
                reportedMerged.insert(into);
                mergedReport << line(into);
            }
        }
    }
    platform::text::writeLines(kData + "\\result.SMR", report);
    platform::text::writeLines(kData + "\\merged.SMR", mergedReport);
    platform::text::writeLines(kData + "\\count.dat", {"01101,1,2"});
    platform::fs::CopyFile(
        platform::fs::fromHost(std::filesystem::path(VELATRA_SOURCE_DIR) / "installers/defaults/default_SMR.RNG"),
        kData + "\\tmp.rng$1");
    platform::fs::CopyFile(mergerFile, kData + "\\tmp.mgr$1");

    DrawInputs in;
    in.controlText = "CalcData<1,C:\\Velatra\\count.dat>\r\nDrawObject<DrawObj.dat>\r\nDrawArea<00>\r\n"
                     "DrawData<C:\\Velatra\\result.SMR,2,0,5,0,2>\r\nRangeFile<C:\\Velatra\\x_SMR.rng>\r\n";
    in.dataPath = kData;
    in.windowNumber = 1;
    in.mergerTmp = kData + "\\tmp.mgr$1";
    in.objKen = "13";

    // The whole country's box with a tenth as margin, on a 1200 x 900 canvas.
    const MaxMinFile boxes = readMaxMin(coordPath(kData) + kMaxMinFileName);
    const CoordBox country = boxes.boxes.at(0);
    const double mapW = (country.xMax - country.xMin) * 1.1, mapH = (country.yMax - country.yMin) * 1.1;
    const double x0 = country.xMin - mapW * 0.05, y0 = country.yMin - mapH * 0.05;
    platform::PictureSurface canvas;
    canvas.resize(1200, 900);
    // y:x factor 0.8: the full height is used, the width follows.
    const double drawH = 900.0, drawW = mapW * drawH / mapH / 0.8;
    auto setView = [&](double left, double bottom, double w, double h) {
        const double unitsX = w / drawW, unitsY = h / drawH;
        canvas.Scale(static_cast<float>(left), static_cast<float>(bottom + h), static_cast<float>(left + 1200 * unitsX),
                     static_cast<float>(bottom + h - 900 * unitsY));
    };
    PaintSettings st;
    st.FlgDrawCtv = true;
    st.BColLakeRed = 160, st.BColLakeGre = 200, st.BColLakeBlu = 255;
    st.BColAreaRed = st.BColAreaGre = st.BColAreaBlu = 192;
    st.BColSKenRed = st.BColSKenGre = st.BColSKenBlu = 128;

    std::printf("Whole country at municipal level: %d municipalities, %d lakes, canvas 1200 x 900\n", areas, lakes);
    for (const bool mergers : {false, true}) {
        in.mergersOn = mergers;
        st.mergersOn = mergers;
        if (mergers) in.controlText.replace("result.SMR", "merged.SMR");
        Figures build, paint, zoom;
        size_t labels = 0, entries = 0, pieces = 0;
        for (int r = 0; r < runs; ++r) {
            MapDrawing d;
            QElapsedTimer t;
            t.start();
            d.Draw(in);
            build.add(t.nsecsElapsed() / 1e6);
            setView(x0, y0, mapW, mapH);
            canvas.Cls();
            t.restart();
            d.Paint(canvas, st);
            paint.add(t.nsecsElapsed() / 1e6);
            // A left click at the centre with the zoom factor 1.1.
            const double w = mapW / 1.1, h = mapH / 1.1;
            setView(x0 + mapW / 2 - w / 2, y0 + mapH / 2 - h / 2, w, h);
            t.restart();
            canvas.Cls();
            d.Paint(canvas, st);
            zoom.add(t.nsecsElapsed() / 1e6);
            labels = d.Labels().size();
            entries = static_cast<size_t>(d.DrawCount());
            pieces = d.OutlinePieces().size();
            if (r == 0 && argc > 2)
                canvas.image().save(QString::fromLocal8Bit(argv[2]) + (mergers ? "_merged.png" : ".png"));
        }
        std::printf("%s: %zu entries, %zu labels, %zu merged-outline pieces\n",
                    mergers ? "With the merger file (Merger.dat)" : "Without mergers", entries, labels, pieces);
        print("  build the drawing (Draw)", build);
        print("  first paint (reads the library)", paint);
        print("  repaint after a zoom", zoom);
    }
    return 0;
}
