// Prints how fast the platform layer reads and writes the coordinate-library
// sized text files (CP932, CR LF) and maps paths found only by other case.
// Runs in a temporary drive C:; takes the line count as its only argument.
#include "platform/fs.h"
#include "platform/numtext.h"
#include "platform/text.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // std::atoi gives 0 for an argument that is no number, so the run then writes an empty file.
    const int lines = argc > 1 ? std::atoi(argv[1]) : 500000;
    QTemporaryDir sandbox;
    // driveRoot takes drive C from this variable, so every C: path below lands in the temporary
    // folder and is removed with it.
    qputenv("VELATRA_DRIVE_C", QFile::encodeName(sandbox.path()));
    velatra::platform::fs::MkDir("C:\\Velatra");

    QStringList content;
    content.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        // Every hundredth line holds Japanese text, so the write has to encode characters beyond
        // ASCII.
        content << (i % 100 == 0 ? QString::fromUtf8("13101 100001 東京都千代田区")
                                 : QString(" %1 %2").arg(10000 + i).arg(20000 - i));
    }
    QElapsedTimer t;
    t.start();
    velatra::platform::text::writeLines("C:\\Velatra\\coord.dat", content);
    const qint64 writeMs = t.restart();
    // The path differs from the written one only in case, so each folder and file name is found by
    // scanning its folder with case folding.
    const velatra::platform::text::LinesResult r = velatra::platform::text::readLines("C:\\VELATRA\\COORD.DAT");
    const qint64 readMs = t.restart();
    double sum = 0;
    for (const QString& line : r.lines) sum += velatra::platform::num::Val(line.mid(7));
    const qint64 valMs = t.restart();
    int found = 0;
    // Each call scans the folders again, as no lookup is cached.
    for (int i = 0; i < 10000; ++i) found += velatra::platform::fs::FileExists("C:\\velatra\\Coord.Dat");
    const qint64 lookupMs = t.elapsed();

    std::printf("lines: %d (%lld bytes)\n", lines,
                static_cast<long long>(QFileInfo(sandbox.path() + "/Velatra/coord.dat").size()));
    std::printf("writeLines: %lld ms\n", static_cast<long long>(writeMs));
    std::printf("readLines (found by other case): %lld ms, %lld lines\n", static_cast<long long>(readMs),
                static_cast<long long>(r.lines.size()));
    std::printf("Val over every line: %lld ms (sum %.0f)\n", static_cast<long long>(valMs), sum);
    std::printf("10000 case-folded FileExists: %lld ms (%d found)\n", static_cast<long long>(lookupMs), found);
    return r.ok() ? 0 : 1;
}
