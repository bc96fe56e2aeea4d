/*
 * Finds the boundary pieces that the constituents of one merged area share and writes them out in
 * the area's colour. Clear empties the segment table, then CollectSegments runs once per
 * constituent and adds one Segment per piece between nodes, and finally MakeWOutLine sorts the
 * keys of all segments. Two adjacent keys with the same count and end nodes but different codes
 * mark a shared piece. That piece is found again in the coordinate file and appended both to
 * WOutLine.dat and to the caller's pieces. Coordinate files are read once per prefecture and kept
 * in files_.
 */
#include "MergedOutlines.h"

#include "Common.h"
#include "CoordLibrary.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdlib>

namespace velatra {

namespace {

QString fiveDigits(const QString& code)
{
    // For example, "1201" becomes "01201", and "01201" stays "01201" because only the right five
    // characters of "001201" are kept.
    return (QStringLiteral("0") + code.trimmed()).right(5);
}

bool isNode(const CoordRecord& r)
{
    return r.kind == CoordRecord::Kind::Point && r.node();
}

}  // namespace

MergedOutlines::MergedOutlines(const QString& dataPath)
    : dataPath_(dataPath)
{
}
MergedOutlines::~MergedOutlines() = default;

QString MergedOutlines::OutlineFilePath(const QString& dataPath)
{
    return dataPath + QStringLiteral("\\") + QLatin1String(kMergedOutlineFileName);
}

const CoordFile* MergedOutlines::fileOf(const QString& code)
{
    const QString pp = code.left(2);
    auto it = files_.find(pp);
    if (it == files_.end())
        it = files_.emplace(pp, readCoordFile(coordPath(dataPath_) + pp + QStringLiteral(".dat"))).first;
    return it->second.ok() ? &it->second : nullptr;
}

void MergedOutlines::CollectSegments(const QString& sourceCode)
{
    // A source written without its leading zero still names its own file and blocks.
    const QString code = fiveDigits(sourceCode);
    const CoordFile* file = fileOf(code);
    if (!file) return;
    const int32_t codeNumber = code.toInt();
    for (const CoordPiece& piece : coordPieces(*file, code)) {
        Segment s;
        s.count = piece.pointCount();
        const CoordPoint& a = piece.start;
        const CoordPoint& b = piece.end;
        // Ordering the ends by x and then y gives a piece the same key whichever way a
        // constituent's ring runs through it. The direction field records which way the file runs.
        const bool endSmaller = b.x < a.x || (b.x == a.x && b.y < a.y);
        const CoordPoint& small = endSmaller ? b : a;
        const CoordPoint& other = endSmaller ? a : b;
        s.x1 = small.x, s.y1 = small.y, s.x2 = other.x, s.y2 = other.y;
        s.code = codeNumber;
        s.direction = endSmaller ? 1 : 0;
        segTable_.push_back(s);
    }
}

void MergedOutlines::MakeWOutLine(const QString& red, const QString& green, const QString& blue,
                                  std::vector<OutlinePiece>& pieces)
{
    QStringList keys;
    keys.reserve(static_cast<qsizetype>(segTable_.size()));
    for (const Segment& s : segTable_) {
        // Four digits at least; a longer piece keeps all its digits.
        keys.append(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                        .arg(s.count, 4, 10, QChar('0'))
                        .arg(s.x1)
                        .arg(s.y1)
                        .arg(s.x2)
                        .arg(s.y2)
                        .arg(s.code, 5, 10, QChar('0'))
                        .arg(s.direction));
    }
    // After sorting, identical count and end-node prefixes lie next to each other, so comparing
    // neighbours is enough to find the pairs.
    std::sort(keys.begin(), keys.end());

    QStringList out;
    const int16_t r = static_cast<int16_t>(red.trimmed().toInt());
    const int16_t g = static_cast<int16_t>(green.trimmed().toInt());
    const int16_t b = static_cast<int16_t>(blue.trimmed().toInt());
    for (qsizetype i = 1; i < keys.size(); ++i) {
        const QStringList prev = keys[i - 1].split(' ');
        const QStringList cur = keys[i].split(' ');
        // Only neighbours that agree in count and both end nodes but come from different
        // constituents count as a shared piece. Its coordinates are taken from cur, the later key.
        if (prev.mid(0, 5) != cur.mid(0, 5) || prev[5] == cur[5]) continue;
        const QString code = cur[5];
        // With direction 1 the file runs from the second end node back to the first, so the ends
        // are swapped.
        const bool fromSecond = cur[6] == QStringLiteral("1");
        const int32_t startX = (fromSecond ? cur[3] : cur[1]).toInt();
        const int32_t startY = (fromSecond ? cur[4] : cur[2]).toInt();
        const int32_t endX = (fromSecond ? cur[1] : cur[3]).toInt();
        const int32_t endY = (fromSecond ? cur[2] : cur[4]).toInt();
        const int32_t n = cur[0].toInt();
        if (n < 2) continue;

        const CoordFile* file = fileOf(code);
        if (!file) continue;
        // The start node, found again with its n - 1 records in the same ring
        // ending at the other node: a header is never written without its points.
        const std::vector<CoordRecord>& recs = file->records;
        bool inBlock = false;
        size_t start = recs.size();
        for (size_t k = 0; k < recs.size() && start == recs.size(); ++k) {
            const CoordRecord& rec = recs[k];
            if (rec.kind == CoordRecord::Kind::Header) {
                inBlock = rec.code() == code;
                continue;
            }
            // Records are compared by absolute value because nodes are stored negative.
            if (!inBlock || !isNode(rec) || std::abs(rec.x) != startX || std::abs(rec.y) != startY) continue;
            const size_t last = k + static_cast<size_t>(n) - 1;
            if (last >= recs.size()) continue;
            bool whole = true;
            for (size_t j = k + 1; j <= last && whole; ++j)
                whole = recs[j].kind == CoordRecord::Kind::Point || recs[j].kind == CoordRecord::Kind::Ignored;
            if (whole && isNode(recs[last]) && std::abs(recs[last].x) == endX && std::abs(recs[last].y) == endY)
                start = k;
        }
        if (start == recs.size()) continue;

        OutlinePiece piece;
        piece.header =
            code + " " + QString::number(startX) + " " + QString::number(startY) + " " + cur[0] + red + green + blue;
        piece.red = r, piece.green = g, piece.blue = b;
        out.append(piece.header);
        out.append(QString::number(recs[start].x) + "," + QString::number(recs[start].y));
        piece.points.push_back(QPoint(startX, startY));
        for (size_t j = start + 1; j < start + static_cast<size_t>(n); ++j) {
            out.append(recs[j].line);
            if (recs[j].kind == CoordRecord::Kind::Point)
                piece.points.push_back(QPoint(std::abs(recs[j].x), std::abs(recs[j].y)));
        }
        pieces.push_back(std::move(piece));
    }
    // Opened for appending even when nothing is shared.
    platform::text::appendLines(OutlineFilePath(dataPath_), out);
}

}  // namespace velatra
