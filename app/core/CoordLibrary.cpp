/*
 * Reads the coordinate library files into records and derived views. Every reader starts with
 * readLines, which fills the shared CoordFileRead part (path, status, error, crlfOnly) and returns
 * early when the file cannot be read. Coordinate lines are cut by cutRecord into a rounded x and y
 * and then classified. A deviation from the layout is appended to faults and the read goes on.
 * coordBlocks and coordPieces work only on a CoordFile already read and follow the record kinds in
 * file order. readMaxMin and readMedicalAreas split their lines on commas themselves.
 */
#include "app/core/CoordLibrary.h"

#include "platform/numtext.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace velatra {
namespace {

namespace text = platform::text;
namespace num = platform::num;

// An optional "-" and digits, nothing else: the strict form of a field the
// library writes as an integer.
bool isIntegerText(const QString& field)
{
    // A lone "-" fails on the size test. QChar::isDigit also accepts non-ASCII digits, which the
    // 0x7F test turns away. "-12" passes; "+3", "1.0" and " 5" fail.
    const qsizetype start = field.startsWith('-') ? 1 : 0;
    if (field.size() <= start) return false;
    for (qsizetype i = start; i < field.size(); ++i)
        if (!field[i].isDigit() || field[i].unicode() > 0x7F) return false;
    return true;
}

// Reads and splits the file; false (with the status set) when there is nothing to read.
bool readLines(const QString& winPath, CoordFileRead& read, QStringList& lines)
{
    read.path = winPath;
    const text::TextResult r = text::readAll(winPath);
    read.status = r.status;
    if (!r.ok()) {
        read.error = r.error;
        return false;
    }
    // Every line feed must follow a carriage return, and the last line must be ended.
    read.crlfOnly =
        r.text.count(QStringLiteral("\r\n")) == r.text.count('\n') && (r.text.isEmpty() || r.text.endsWith('\n'));
    lines = text::splitLines(r.text);
    return true;
}

void addFault(CoordFileRead& read, int record, const char* what)
{
    read.faults.push_back({record, QString::fromLatin1(what)});
}

// Whether a number rounds to a 32-bit integer whose absolute value is one too.
bool fitsCoordinate(double v)
{
    // A value passes only when it rounds to at most 2147483647 in magnitude. -2147483648 fails, so
    // std::abs on a kept coordinate cannot overflow.
    return std::fabs(v) < 2147483647.5;
}

CoordRecord cutRecord(const QString& line, int number, bool* inRange = nullptr)
{
    CoordRecord r;
    r.number = number;
    r.line = line;
    const qsizetype comma = line.indexOf(',');
    // Without a comma the whole line is x, and y comes from empty text. With a comma, y is read
    // from all the text after the first comma, further commas included.
    const QString xText = comma < 0 ? line : line.left(comma);
    r.x = num::roundedVal(xText);
    r.text = comma < 0 ? QString() : line.mid(comma + 1);
    r.y = num::roundedVal(r.text);
    // The range is tested on the unrounded Val values, not on the int32_t results stored above.
    if (inRange) *inRange = fitsCoordinate(num::Val(xText)) && fitsCoordinate(num::Val(r.text));
    return r;
}

CoordRecord::Kind bodyKind(const CoordRecord& r)
{
    // Only x decides the kind here; y is not looked at.
    if (r.x == 0) return CoordRecord::Kind::Ignored;
    if (r.x == -1) return CoordRecord::Kind::RingEnd;
    return CoordRecord::Kind::Point;
}

// A record that is not a header: its kind, then the checks shared by both
// kinds of file. A number out of range makes the record Skipped.
void readBody(CoordFile& file, CoordRecord& r, bool inRange, bool& ringOpen)
{
    r.kind = bodyKind(r);
    // Skipped replaces the kind and returns before the ring flag is touched, so a record out of
    // range neither opens nor closes a ring.
    if (!inRange) {
        r.kind = CoordRecord::Kind::Skipped;
        addFault(file, r.number, "number out of range");
        file.skipped.push_back(r.number);
        return;
    }
    const qsizetype comma = r.line.indexOf(',');
    // Only the first failing check is listed for a record; the record keeps its kind and is still
    // used.
    if (comma < 0) {
        addFault(file, r.number, "not two comma fields");
    } else if (!isIntegerText(r.line.left(comma))) {
        addFault(file, r.number, "first field is not an integer");
    } else if (!isIntegerText(r.text)) {
        addFault(file, r.number, "second field is not an integer");
    }
    if (r.kind == CoordRecord::Kind::Point) ringOpen = true;
    if (r.kind == CoordRecord::Kind::RingEnd) ringOpen = false;
}

}  // namespace

QString coordPath(const QString& dataPath)
{
    return dataPath + QStringLiteral("\\SysData\\Coord\\");
}

QString areaFileName(int prefecture)
{
    // Two digits with a leading zero: 1 gives "01.dat", 13 gives "13.dat".
    return QStringLiteral("%1.dat").arg(prefecture, 2, 10, QLatin1Char('0'));
}

QString prefectureFileName(int prefecture)
{
    return QStringLiteral("%1k.dat").arg(prefecture, 2, 10, QLatin1Char('0'));
}

QString outlineFileName(int prefecture)
{
    return QStringLiteral("%1sk.dat").arg(prefecture, 2, 10, QLatin1Char('0'));
}

QString CoordRecord::code() const
{
    // x 1101 gives "01101" and x 13101 gives "013101", whose last five are "13101".
    return (QStringLiteral("0") + QString::number(x)).right(5);
}

QString CoordRecord::name() const
{
    // "99999999Name" gives "Name"; a text of eight characters or fewer gives empty.
    return text.mid(8);
}

CoordFile readCoordFile(const QString& winPath)
{
    CoordFile file;
    QStringList lines;
    if (!readLines(winPath, file, lines)) return file;
    file.records.reserve(static_cast<std::size_t>(lines.size()));
    bool inBlock = false, ringOpen = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        bool inRange = true;
        CoordRecord r = cutRecord(lines[i], static_cast<int>(i + 1), &inRange);
        // The header test comes before readBody, so a header is decided by y alone and is never
        // Skipped or range-checked.
        if (r.y > kHeaderYBound) {
            r.kind = CoordRecord::Kind::Header;
            if (ringOpen) addFault(file, r.number, "ring before this header not ended");
            // With no comma, indexOf gives -1 and left(-1) returns the whole line, so the whole
            // line is checked.
            if (!isIntegerText(lines[i].left(lines[i].indexOf(','))))
                addFault(file, r.number, "header code is not an integer");
            inBlock = true;
            ringOpen = false;
        } else {
            readBody(file, r, inRange, ringOpen);
            // A record before the first header is still kept and classified. The ring flag is
            // reset so it cannot cause a "ring not ended" fault later.
            if (!inBlock) {
                addFault(file, r.number, "record before the first header");
                ringOpen = false;  // such points belong to no ring
            }
        }
        file.records.push_back(std::move(r));
    }
    // An open ring at the end is charged to the last line.
    if (ringOpen) addFault(file, static_cast<int>(lines.size()), "last ring not ended");
    return file;
}

CoordFile readOutlineFile(const QString& winPath)
{
    CoordFile file;
    QStringList lines;
    if (!readLines(winPath, file, lines)) return file;
    // A file that reads but splits into no lines has no header to take.
    if (lines.isEmpty()) {
        addFault(file, 1, "no header line");
        return file;
    }
    file.records.reserve(static_cast<std::size_t>(lines.size()));
    bool ringOpen = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        bool inRange = true;
        CoordRecord r = cutRecord(lines[i], static_cast<int>(i + 1), &inRange);
        // The first line is the header whatever it holds; it gets no range or integer check.
        if (i == 0) {
            r.kind = CoordRecord::Kind::Header;
        } else {
            readBody(file, r, inRange, ringOpen);
        }
        file.records.push_back(std::move(r));
    }
    if (ringOpen) addFault(file, static_cast<int>(lines.size()), "last ring not ended");
    return file;
}

std::vector<CoordBlock> coordBlocks(const CoordFile& file)
{
    std::vector<CoordBlock> blocks;
    CoordRing ring;
    // Points gathered without a ring end are dropped from rings and only flag the block. Before
    // the first header there is no block to flag.
    auto closeOpenRing = [&] {
        if (!ring.empty() && !blocks.empty()) blocks.back().openRingAtEnd = true;
        ring.clear();
    };
    for (const CoordRecord& r : file.records) {
        switch (r.kind) {
        case CoordRecord::Kind::Header: {
            closeOpenRing();
            CoordBlock block;
            block.code = r.code();
            block.name = r.name();
            block.headerLine = r.line;
            block.headerRecord = r.number;
            blocks.push_back(std::move(block));
            break;
        }
        case CoordRecord::Kind::Point:
            // node() is taken from the signed values before std::abs drops the signs; readBody has
            // already turned away values whose abs would overflow.
            if (!blocks.empty()) ring.push_back({std::abs(r.x), std::abs(r.y), r.node(), r.number});
            break;
        case CoordRecord::Kind::RingEnd:
            // A ring end right after another ring end adds an empty ring; clear() leaves the
            // moved-from vector empty for the next ring.
            if (!blocks.empty()) blocks.back().rings.push_back(std::move(ring));
            ring.clear();
            break;
        case CoordRecord::Kind::Ignored:
        case CoordRecord::Kind::Skipped: break;
        }
    }
    closeOpenRing();
    return blocks;
}

std::vector<const CoordBlock*> blocksWithCode(const std::vector<CoordBlock>& blocks, const QString& code)
{
    std::vector<const CoordBlock*> found;
    for (const CoordBlock& block : blocks)
        if (block.code == code) found.push_back(&block);
    return found;
}

std::vector<CoordPiece> coordPieces(const CoordFile& file, const QString& code)
{
    std::vector<CoordPiece> pieces;
    bool inArea = false, remembered = false;
    CoordPoint last;
    for (const CoordRecord& r : file.records) {
        if (r.kind == CoordRecord::Kind::Header) {
            // Each header sets inArea again, so every block with this code takes part. last and
            // remembered carry over from block to block, so pieces join across blocks.
            inArea = r.code() == code;
            continue;
        }
        // Only nodes end a piece; plain points in between lie inside it. For nodes at records 5, 9
        // and 14, the pieces are 5–9 (pointCount 5) and 9–14 (pointCount 6).
        if (!inArea || r.kind == CoordRecord::Kind::Skipped || !r.node()) continue;
        const CoordPoint here{std::abs(r.x), std::abs(r.y), true, r.number};
        if (remembered) pieces.push_back({last, here});
        last = here;
        remembered = true;
    }
    return pieces;
}

MaxMinFile readMaxMin(const QString& winPath)
{
    MaxMinFile file;
    QStringList lines;
    if (!readLines(winPath, file, lines)) return file;
    constexpr std::size_t kBoxes = 48;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        const QStringList fields = lines[i].split(',');
        bool exact = fields.size() == 5;
        int32_t v[5] = {};
        // Missing fields are read from empty text, so a short line still gives a box and a fault.
        // Field 0 is read and checked, but not stored.
        for (qsizetype f = 0; f < 5; ++f) {
            const QString field = f < fields.size() ? fields[f] : QString();
            v[f] = num::roundedVal(field);
            // "0,32768,1,1,1" fails here: 32768 is above the int16_t maximum.
            exact = exact && isIntegerText(field) && v[f] >= std::numeric_limits<int16_t>::min() &&
                    v[f] <= std::numeric_limits<int16_t>::max();
        }
        if (!exact) addFault(file, number, "not five 16-bit integers");
        // Lines after the 48th are listed as faults and dropped.
        if (file.boxes.size() == kBoxes) {
            addFault(file, number, "more than 48 boxes");
            continue;
        }
        file.boxes.push_back({v[1], v[2], v[3], v[4]});
    }
    // A file cut at the end of a line reads clean up to the cut: say that boxes are missing.
    if (file.boxes.size() < kBoxes) addFault(file, static_cast<int>(lines.size() + 1), "fewer than 48 boxes");
    return file;
}

MedicalAreaFile readMedicalAreas(const QString& winPath)
{
    MedicalAreaFile file;
    QStringList lines;
    if (!readLines(winPath, file, lines)) return file;
    // f runs up to 98 (0-based), which is fields 2 to 99 counted from 1.
    constexpr qsizetype kLastField = 99;
    auto digits = [](const QString& field, qsizetype count) {
        return field.size() == count && isIntegerText(field) && !field.startsWith('-');
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // An empty line names no area and changes no map: passed over.
        if (lines[i].isEmpty()) continue;
        const QStringList fields = lines[i].split(',');
        MedicalAreaLine area;
        area.record = static_cast<int>(i + 1);
        // A non-empty line always splits into at least one field, so fields[0] exists.
        area.code = fields[0];
        bool layout = digits(area.code, 4);
        for (qsizetype f = 1; f < fields.size() && f < kLastField; ++f) {
            // The first empty member ends the line; fields after it are neither kept nor checked.
            if (fields[f].isEmpty()) break;
            area.members.append(fields[f]);
            layout = layout && digits(fields[f], 3);
        }
        if (!layout) addFault(file, area.record, "not a four-digit area code and three-digit members");
        file.lines.push_back(std::move(area));
    }
    // An empty file, or one of empty lines only, has no area line.
    if (file.lines.empty()) addFault(file, 1, "no medical-care areas");
    return file;
}

}  // namespace velatra
