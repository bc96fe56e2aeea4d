// Merged-area outlines: a merged municipality is painted as the old
// municipalities it was made of; the boundary pieces that two of them share
// are drawn again in the area's fill colour so that it looks like one area.
//
// A piece is the part of a constituent's ring between two consecutive nodes
// (records written negative). CollectSegments gathers the pieces of one
// constituent; MakeWOutLine pairs the pieces of all constituents of one
// merged area and appends the shared ones to "WOutLine.dat":
//   header  "<code> <x> <y> <nnnn> <red> <green> <blue>" (seven words)
//   points  the start node "x,y" with its signs, then the n - 1 records
//           that follow it in the coordinate file, unchanged.
// The piece is read in the file of the constituent whose key sorts last.
// A piece whose start node cannot be found again with its n - 1 records in
// the same ring is left out (no header without its points); piece counts
// of 10000 or more are written with all their digits.
#pragma once

#include "MapDrawing.h"

#include <QString>

#include <map>
#include <vector>

namespace velatra {

struct CoordFile;

// One row of the segment table.
struct Segment {
    int32_t count = 0;       // records from start node to end node, both counted
    int32_t x1 = 0, y1 = 0;  // the smaller end node (absolute values)
    int32_t x2 = 0, y2 = 0;  // the other end node
    int32_t code = 0;        // the constituent's code as a number
    int32_t direction = 0;   // 1: the file runs from (x2, y2) to (x1, y1)
};

class MergedOutlines {
public:
    explicit MergedOutlines(const QString& dataPath);
    ~MergedOutlines();

    // The segment table is emptied before the first constituent of each merged area.
    void Clear() { segTable_.clear(); }
    void CollectSegments(const QString& code);
    // Appends the shared pieces to "WOutLine.dat" and to `pieces`; red,
    // green and blue are texts of a blank and a decimal number.
    void MakeWOutLine(const QString& red, const QString& green, const QString& blue, std::vector<OutlinePiece>& pieces);

    const std::vector<Segment>& SegTable() const { return segTable_; }
    static QString OutlineFilePath(const QString& dataPath);  // <data root>\WOutLine.dat

private:
    const CoordFile* fileOf(const QString& code);

    QString dataPath_;
    std::vector<Segment> segTable_;
    std::map<QString, CoordFile> files_;  // by prefecture, read once per drawing
};

}  // namespace velatra
