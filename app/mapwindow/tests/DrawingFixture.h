// A tiny coordinate library and analysis files in the test's own drive C:,
// for the drawing tests.
//
// Prefecture 25 (map units, y up), squares of 100 units, every edge split
// into 10 steps so each ring has 41 records (first point repeated at the
// end) and every corner is a node (written negative):
//     y 1100-1200   25204 | 25206 |
//     y 1000-1100   25201 | 25202 | 25203 | 26101 (prefecture 26)
//                  x 1000   1100    1200    1300    1400
// Lake 25002 is a square 1030-1070 inside 25201 (no nodes). 25205 has no block;
// 25206 has a second block, a square 1400-1450, y 1100-1150.
// 25k.dat / 26k.dat: the prefecture boxes; 25sk.dat / 26sk.dat the same as outlines.
// Iryou.dat: 2501 = 201, 202, 202, 203; 2502 = 204, 206, 204.
#pragma once

#include "LabelLists.h"
#include "MapDrawing.h"
#include "platform/fs.h"
#include "platform/text.h"

#include <QString>
#include <QStringList>

#include <fstream>
#include <sstream>
#include <string>

namespace velatra::testing {

inline const QString kData = QStringLiteral("C:\\Velatra");

inline void write(const QString& winPath, const QStringList& lines)
{
    const QString folder = winPath.left(winPath.lastIndexOf('\\'));
    QStringList parts = folder.split('\\');
    QString at = parts.takeFirst();
    for (const QString& p : parts) {
        at += "\\" + p;
        if (!platform::fs::FolderExists(at)) platform::fs::MkDir(at);
    }
    platform::text::writeLines(winPath, lines);
}

// The bytes of a file as they are on disk.
inline std::string bytesOf(const QString& winPath)
{
    std::ifstream in(platform::fs::toHost(winPath), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One square ring: corners negative (nodes), 10 steps per edge, closed.
inline QStringList squareRing(int x0, int y0, int size, bool cornerNodes = true)
{
    QStringList lines;
    const int step = size / 10;
    const int cx[] = {x0, x0 + size, x0 + size, x0};
    const int cy[] = {y0, y0, y0 + size, y0 + size};
    for (int edge = 0; edge < 4; ++edge) {
        const int ax = cx[edge], ay = cy[edge];
        const int bx = cx[(edge + 1) % 4], by = cy[(edge + 1) % 4];
        for (int i = 0; i < 10; ++i) {
            const int x = ax + (bx - ax) / size * step * i;
            const int y = ay + (by - ay) / size * step * i;
            const bool node = cornerNodes && i == 0;
            lines << QStringLiteral("%1,%2").arg(node ? -x : x).arg(node ? -y : y);
        }
    }
    lines << QStringLiteral("%1,%2").arg(cornerNodes ? -x0 : x0).arg(cornerNodes ? -y0 : y0);
    lines << QStringLiteral("-1,-1");
    return lines;
}

inline QStringList header(const QString& code, const QString& name)
{
    return {code + ",99999999" + name};
}

inline void writeLibrary()
{
    const QString coord = kData + "\\SysData\\Coord\\";
    QStringList p25;
    p25 << header("25002", "琵琶湖") << squareRing(1030, 1030, 40, false);
    p25 << header("25201", "滋賀県大津市") << squareRing(1000, 1000, 100);
    p25 << header("25202", "滋賀県彦根市") << squareRing(1100, 1000, 100);
    p25 << header("25203", "滋賀県長浜市") << squareRing(1200, 1000, 100);
    p25 << header("25204", "滋賀県近江八幡市") << squareRing(1000, 1100, 100);
    p25 << header("25206", "滋賀県守山市") << squareRing(1100, 1100, 100);
    p25 << header("25206", "滋賀県守山市") << squareRing(1400, 1100, 50, false);  // a second block
    write(coord + "25.dat", p25);
    write(coord + "26.dat", header("26101", "京都府京都市北区") + squareRing(1300, 1000, 100));
    // Prefecture-level files: 25 in two blocks, both painted in 25's colours.
    write(coord + "25k.dat", header("25000", "滋賀県") + squareRing(1000, 1000, 100, false) +
                                 header("25001", "滋賀県") + squareRing(1100, 1000, 200, false));
    write(coord + "26k.dat", header("26000", "京都府") + squareRing(1300, 1000, 100, false));
    write(coord + "25sk.dat",
          header("25000", "滋賀県") + squareRing(1000, 1000, 200, false) + squareRing(1200, 1000, 100, false));
    write(coord + "26sk.dat", header("26000", "京都府") + squareRing(1300, 1000, 100, false));
    write(coord + "Iryou.dat", {"2501,201,202,202,203", "2502,204,206,204"});
    if (!platform::fs::FolderExists(kData + "\\tmp")) platform::fs::MkDir(kData + "\\tmp");
    BuildLabelLists(kData);
}

// A legend: title, then classes (used, name, lower, upper, fill rgb, pattern, hatch rgb, names).
inline QStringList legendLines()
{
    return {
        "テスト凡例",
        "1,低,0,50,0,0,255,1,0,0,0,0",      // blue
        "1,中,50,100,0,255,0,4,255,0,0,1",  // green, red upward diagonal hatch, names
        "0,無効,100,150,1,2,3,0,0,0,0,0",   // disabled
        "1,高,100,200,255,0,0,1,0,0,0,0",   // red
    };
}

// An Ostrel report: the comment block, then ordinal, code, observed,
// expected (width 8, 8, 8, 10) and SMR, EB (width 10).
inline QString reportLine(int ordinal, int code, int observed, double expected, double smr, double eb)
{
    return QString::asprintf(" %8d%8d%8d%10.3f%10.3f%10.3f", ordinal, code, observed, expected, smr, eb);
}

inline QStringList reportHead()
{
    return {" /*", "  Empirical Bayes Estimator for SMR ( SIR ) ",
            " No.     Region   Observe Expected    SMR     OSTREL          */"};
}

// A municipality drawing of prefecture 25 with mergers on (tmp.mgr$1): the
// count file names a municipality, the report lines after reportHead() go
// into result.SMR, whose fifth field (SMR) is drawn with the legend t_SMR.rng.
inline DrawInputs MunicipalityInputs(const QStringList& reportLines)
{
    write(kData + "\\count.dat", {"25201,1,2"});
    write(kData + "\\result.SMR", reportHead() + reportLines);
    DrawInputs in;
    in.controlText = "CalcData<1,C:\\Velatra\\count.dat>\r\nDrawObject<DrawObj.dat>\r\nDrawArea<25>\r\n"
                     "DrawData<C:\\Velatra\\result.SMR,2,0,5,0,2>\r\nRangeFile<C:\\Velatra\\t_SMR.rng>\r\n";
    in.dataPath = kData;
    in.windowNumber = 1;
    in.mergersOn = true;
    in.mergerTmp = kData + "\\tmp.mgr$1";
    return in;
}

}  // namespace velatra::testing
