// The coordinate library under SysData\Coord of the data root: the one reader
// of its files, for the map window's painters and outlines and for the checks
// and pictures of the library. No widgets; files through platform/text (code
// page 932), paths through platform/fs (Windows paths, any letter case),
// numbers through platform/numtext.
//
// Files and records, as the map reads them:
//   <pp>.dat, <pp>k.dat   one record per line, "x,text": x the first field
//                         and y the text, each read as a number (Val) and
//                         rounded half to even. y above 100000 makes an area
//                         header: its code is "0" & x, last five characters,
//                         its name the text from its ninth character. Else x
//                         -1 ends a ring, x 0 is ignored, anything else is a
//                         point. Coordinates are kept with their signs; a
//                         record written negative (x < -1 or y < -1) is a node.
//   <pp>sk.dat            one header line, then points and ring ends only.
//   MaxMin.dat            48 boxes: unused, XMax, XMin, YMax, YMin.
//   Iryou.dat             medical-care areas: code, member numbers.
// Records are numbered from 1 as the lines of the file, and every record
// keeps its line as read, so a piece of a boundary can be copied unchanged.
//
// Contract and failure modes:
// - A missing, unreadable or undecodable file gives a result whose ok() is
//   false, with the platform's status and an error text naming the file, and
//   no records. The caller decides what to show (each map reader reports a
//   missing file itself).
// - A record off the layout is read as the map reads it (Val gives 0 for a
//   text without a number, a line without a comma is an x alone) and is also
//   listed in `faults`, with its record number; the map does not look at
//   them, the library checks assert that there are none. `crlfOnly` is
//   false when a line ends in a bare LF or the last line has no end.
// - A point or ring end whose x or y is beyond what a 32-bit integer holds
//   as an absolute value (-2147483648 and below, 2147483648 and above) is
//   no coordinate: it is of kind Skipped, listed in `faults` and in
//   `skipped`, and every reader passes over it. The map reports `skipped`.
// - A file cut in the middle keeps the records read up to the cut; a ring
//   left open at the end is listed as a fault and, in the block view,
//   flagged with openRingAtEnd. A file cut inside a double-byte character
//   does not decode and gives no records at all.
//
// Use:
//   using namespace velatra;
//   const CoordFile file = readCoordFile(coordPath(dataPath) + areaFileName(13));
//   if (!file.ok()) return;                       // missing: nothing to paint
//   for (const CoordRecord& r : file.records)     // the painter's walk
//       if (r.kind == CoordRecord::Kind::Header) startBlock(r.code(), r.name());
//       else if (r.kind == CoordRecord::Kind::Point) addPoint(std::abs(r.x), std::abs(r.y));
//       else if (r.kind == CoordRecord::Kind::RingEnd) drawRing();
//   for (const CoordBlock& b : coordBlocks(file)) ...   // blocks of rings
//   for (const CoordPiece& p : coordPieces(file, "13101")) // merged outlines
//       copy(file.records[p.start.record - 1].line, p.pointCount());
#pragma once

#include "platform/text.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace velatra {

// "<data root>\SysData\Coord\"; names in it are matched without regard to case.
QString coordPath(const QString& dataPath);
QString areaFileName(int prefecture);        // "01.dat": municipalities and lakes
QString prefectureFileName(int prefecture);  // "01k.dat": the prefecture for prefecture-level maps
QString outlineFileName(int prefecture);     // "01sk.dat": the outline drawn over other maps
inline const QString kMaxMinFileName = QStringLiteral("MaxMin.dat");
inline const QString kMedicalAreaFileName = QStringLiteral("Iryou.dat");

// A record whose y is above this bound is an area header.
inline constexpr int32_t kHeaderYBound = 100000;

// A record that does not follow the layout.
struct CoordFault {
    int record = 0;  // record number, from 1
    QString what;    // a short English description
};

// What every file read shares.
struct CoordFileRead {
    platform::text::Status status = platform::text::Status::Ok;
    QString path;   // as given
    QString error;  // for a message; names the file
    bool crlfOnly = true;
    std::vector<CoordFault> faults;
    std::vector<int> skipped;  // record numbers of the Skipped records
    bool ok() const { return status == platform::text::Status::Ok; }
};

struct CoordRecord {
    enum class Kind { Header, Point, RingEnd, Ignored, Skipped };
    Kind kind = Kind::Ignored;
    int number = 0;  // from 1, the line of the file
    int32_t x = 0;   // first field, sign kept
    int32_t y = 0;   // second field by Val, rounded half to even, sign kept
    QString text;    // second field as it stands (a header's "99999999" and name)
    QString line;    // the whole line as read

    bool node() const { return x < -1 || y < -1; }
    QString code() const;  // "0" & x, its last five characters
    QString name() const;  // text from its ninth character
};

struct CoordFile : CoordFileRead {
    std::vector<CoordRecord> records;
};

// <pp>.dat and <pp>k.dat: a header wherever y is above kHeaderYBound.
CoordFile readCoordFile(const QString& winPath);
// <pp>sk.dat: the first line is the header whatever it holds; the other
// records are points, ring ends and ignored records only, each two integers.
CoordFile readOutlineFile(const QString& winPath);

// Blocks: a header and the rings up to the next header.
struct CoordPoint {
    int32_t x = 0;  // absolute values
    int32_t y = 0;
    bool node = false;
    int record = 0;
    bool operator==(const CoordPoint&) const = default;
};
using CoordRing = std::vector<CoordPoint>;  // as written, without the ring end

struct CoordBlock {
    QString code;        // five characters ("0" & x, last five)
    QString name;        // header text from its ninth character
    QString headerLine;  // as read
    int headerRecord = 0;
    std::vector<CoordRing> rings;
    bool openRingAtEnd = false;  // points after the last ring end
};

// The blocks of a file in file order (one code may have several); records
// before the first header belong to no block and are left out.
std::vector<CoordBlock> coordBlocks(const CoordFile& file);

// The blocks whose code is `code`, in file order.
std::vector<const CoordBlock*> blocksWithCode(const std::vector<CoordBlock>& blocks, const QString& code);

// A boundary piece of an area: the records from one node to the next node of
// the area's blocks, both included.
struct CoordPiece {
    CoordPoint start;  // absolute values and record numbers of the two nodes
    CoordPoint end;
    int pointCount() const { return end.record - start.record + 1; }
};

// The pieces of the area `code` in file order, as merged-area outlines pair
// them: every record of its blocks (header excepted) written negative is a
// node, and each node after the first closes a piece from the node before
// it. The last node of one ring and the first of the next, also across
// blocks, make a piece too; such a piece never matches another area's.
std::vector<CoordPiece> coordPieces(const CoordFile& file, const QString& code);

// MaxMin.dat: boxes[0] the country, boxes[k] prefecture k. At most 48 boxes
// are kept; further records, records not of five 16-bit integers, and fewer
// than 48 records are faults.
struct CoordBox {
    int32_t xMax = 0, xMin = 0, yMax = 0, yMin = 0;
};
struct MaxMinFile : CoordFileRead {
    std::vector<CoordBox> boxes;
};
MaxMinFile readMaxMin(const QString& winPath);

// Iryou.dat: per line field 1, as it stands, and fields 2 to 99 up to the
// first empty one. An area may have several lines. An empty line names no
// area and is passed over. A line whose field 1 is not four digits or one of
// whose members is not three digits, and a file without an area line, are
// faults.
struct MedicalAreaLine {
    int record = 0;
    QString code;         // four digits, the first two the prefecture
    QStringList members;  // three-digit numbers within the prefecture
};
struct MedicalAreaFile : CoordFileRead {
    std::vector<MedicalAreaLine> lines;
};
MedicalAreaFile readMedicalAreas(const QString& winPath);

}  // namespace velatra
