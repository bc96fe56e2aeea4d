/*
 * Reads the committed coordinate library through the application's readers and gives the checks
 * small helpers for text, numbers and rings. Load reads the box file and the medical-area file,
 * then for each of the 47 prefectures its area, prefecture and outline files. It keeps both the
 * raw records and the blocks built from them, and collects every read fault in errors instead of
 * stopping. TheLibrary runs Load once and shares the result with all checks.
 */
#include "library_fixture.h"

#include "platform/fs.h"
#include "platform/numtext.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdio>

namespace velatra::installers::testing {

QString WinPath(const std::filesystem::path& host)
{
    return platform::fs::fromHost(host);
}

TextFile ReadTextFile(const std::filesystem::path& path)
{
    TextFile file;
    const platform::text::TextResult read = platform::text::readAll(WinPath(path));
    // A file that opens but does not decode still counts as readable, with decodes false and no
    // lines.
    file.readable = read.status != platform::text::Status::Missing && read.status != platform::text::Status::IoError;
    file.decodes = read.ok();
    if (!read.ok()) return file;
    // Every line feed follows a carriage return and the last line is ended.
    file.crlfOnly = read.text.count(QStringLiteral("\r\n")) == read.text.count('\n') && read.text.endsWith('\n');
    for (const QString& line : platform::text::splitLines(read.text)) file.lines.push_back(line.toStdString());
    return file;
}

std::vector<std::string> CommaFields(const std::string& line)
{
    std::vector<std::string> fields;
    for (const QString& field : QString::fromStdString(line).split(',')) fields.push_back(field.toStdString());
    return fields;
}

double Val(const std::string& text)
{
    return platform::num::Val(QString::fromStdString(text));
}

std::string Pref(int p)
{
    char text[8];
    // Pads to two digits, so 1 gives "01" and 47 gives "47", the key used by every Library map.
    std::snprintf(text, sizeof text, "%02d", p);
    return text;
}

bool IsLakeCode(const QString& code)
{
    return std::find(kLakeCodes.begin(), kLakeCodes.end(), code.toStdString()) != kLakeCodes.end();
}

namespace {

// Records every way the read falls short of the library's layout.
void Note(const CoordFileRead& read, std::vector<std::string>& errors)
{
    const std::string path = read.path.toStdString();
    if (!read.ok()) errors.push_back(read.error.toStdString());
    if (!read.crlfOnly) errors.push_back(path + ": a line not ended by CR LF");
    for (const CoordFault& fault : read.faults)
        errors.push_back(path + ":" + std::to_string(fault.record) + ": " + fault.what.toStdString());
}

Library Load()
{
    Library lib;
    const QString folder = WinPath(kCoordDir) + "\\";
    const MaxMinFile maxMin = readMaxMin(folder + kMaxMinFileName);
    Note(maxMin, lib.errors);
    lib.boxes = maxMin.boxes;
    const MedicalAreaFile medical = readMedicalAreas(folder + kMedicalAreaFileName);
    Note(medical, lib.errors);
    lib.medicalAreas = medical.lines;
    for (int p = 1; p <= 47; ++p) {
        const std::string pp = Pref(p);
        const CoordFile areas = readCoordFile(folder + areaFileName(p));
        Note(areas, lib.errors);
        lib.areaFiles[pp] = coordBlocks(areas);
        lib.areaRecords[pp] = areas;
        const CoordFile prefecture = readCoordFile(folder + prefectureFileName(p));
        Note(prefecture, lib.errors);
        lib.outlineFiles[pp] = coordBlocks(prefecture);
        lib.outlineRecords[pp] = prefecture;
        const CoordFile border = readOutlineFile(folder + outlineFileName(p));
        Note(border, lib.errors);
        const std::vector<CoordBlock> borderBlocks = coordBlocks(border);
        // When the outline file gives no block or several, the prefecture gets no borderFiles
        // entry, so checks that look it up with at() throw.
        if (borderBlocks.size() == 1) {
            lib.borderFiles[pp] = borderBlocks[0].rings;
        } else {
            lib.errors.push_back(pp + "sk.dat: not one header and its rings");
        }
    }
    return lib;
}

}  // namespace

const Library& TheLibrary()
{
    // A function-local static, so the first call loads the files and later calls reuse them.
    static const Library library = Load();
    return library;
}

double SignedArea(const CoordRing& ring)
{
    double twice = 0;
    // This is the shoelace sum over consecutive points; the repeated closing point supplies the
    // last edge. For example, the ring (0,0),(1,0),(1,1),(0,1),(0,0) sums to 2, giving +1.
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
        twice += static_cast<double>(ring[i].x) * ring[i + 1].y - static_cast<double>(ring[i + 1].x) * ring[i].y;
    return twice / 2;
}

bool InsideRing(const CoordRing& ring, double x, double y)
{
    bool in = false;
    // j trails i, starting at the last vertex. On a closed ring the first pair joins two equal
    // points and never toggles.
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const double xi = ring[i].x, yi = ring[i].y, xj = ring[j].x, yj = ring[j].y;
        // The edge straddles the horizontal line through y, so yj differs from yi and the division
        // is defined. The crossing counts only when it lies to the right of x.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

}  // namespace velatra::installers::testing
