/*
 * Turns a calculation's result file into the work file that the map is drawn from, one line per
 * area, at three area levels. The result file is read outside its comment blocks, each line is
 * split into an area code and a value (`ReadResultAreas`), and the value picks a legend class
 * (`ClassOf`). Each class becomes a "code,fill RGB,hatch RGB,pattern,text" line, and values in no
 * class get `NoClassLine`. `MakeObjct1` writes prefecture codes as they are. `MakeObjct2` expands
 * each medical-care area into its member municipalities from Iryou.dat. `MakeObjct3` adds merged
 * municipalities with their outlines and the lake lines.
 */
#include "DrawWorkFile.h"

#include "Common.h"
#include "CoordLibrary.h"
#include "MergedOutlines.h"
#include "platform/fs.h"
#include "platform/numtext.h"
#include "platform/text.h"

#include <algorithm>
#include <array>

namespace velatra {

namespace fs = platform::fs;
namespace text = platform::text;
using platform::num::Val;
using platform::ui::Icon;

namespace {

// Trim as the reports need it: blanks at both ends.
QString trimBlanks(const QString& s)
{
    // Only spaces are removed; a tab at either end stays part of the field.
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return s.mid(a, b - a);
}

bool isBlankLine(const QString& line)
{
    // Spaces and tabs both count as blank here, unlike trimBlanks.
    for (QChar c : line)
        if (c != ' ' && c != '\t') return false;
    return true;
}

// The lines of a result file outside its comment block, blank lines left out.
QStringList areaLines(const QStringList& lines)
{
    QStringList out;
    bool inBlock = false;
    for (const QString& line : lines) {
        if (inBlock) {
            if (line.contains(QStringLiteral("*/"))) inBlock = false;
            continue;
        }
        if (line.contains(QStringLiteral("/*"))) {
            inBlock = !line.contains(QStringLiteral("*/"));
            continue;
        }
        // A blank line is no area (it would read as code 0).
        if (isBlankLine(line)) continue;
        out.append(line);
    }
    return out;
}

// Words of a line (tabs as blanks) with the column just after each word.
struct Word {
    QString text;
    // Column just after the word's last character; for "01 1.5" the ends are 2 and 6.
    qsizetype end = 0;
};
std::vector<Word> wordsOf(const QString& line)
{
    std::vector<Word> words;
    qsizetype i = 0;
    const qsizetype n = line.size();
    auto blank = [](QChar c) { return c == ' ' || c == '\t'; };
    while (i < n) {
        while (i < n && blank(line[i])) ++i;
        if (i >= n) break;
        const qsizetype start = i;
        while (i < n && !blank(line[i])) ++i;
        words.push_back({line.mid(start, i - start), i});
    }
    return words;
}

QString keepLast(const QString& s, int length)
{
    // A string shorter than `length` comes back whole, so "0" + "1" kept to 2 gives "01" and "0" +
    // "01" gives "01".
    return s.right(length);
}

QString workFilePath(const WorkFileJob& job)
{
    return job.dataPath + "\\" + job.workFileName;
}

const LegendClass* classFor(const WorkFileJob& job, float v)
{
    // A negative class index means no class fits `v`; callers then write `NoClassLine`.
    const int c = ClassOf(*job.classes, v);
    return c < 0 ? nullptr : &(*job.classes)[static_cast<size_t>(c)];
}

// Reads the result file; a missing one gives the message of `procedure`.
bool readResult(const WorkFileJob& job, const QString& procedure, QStringList& lines,
                std::vector<DrawMessage>& messages)
{
    // A relative result name is taken under the output folder `fldOut`.
    const QString path = AbsoluteName(job.resultFile, job.fldOut);
    const text::LinesResult r = text::readLines(path);
    // A file that the reader or the file system reports as missing gets the missing-file message;
    // any other read failure gets the reader's own error text.
    if (r.status == text::Status::Missing || !fs::FileExists(path)) {
        messages.push_back({MissingFileMessage(path, procedure), Icon::Critical});
        return false;
    }
    if (!r.ok()) {
        messages.push_back({r.error + ErrorSuffix(procedure), Icon::Critical});
        return false;
    }
    lines = r.lines;
    return true;
}

void reportUnreadable(const std::vector<ResultArea>& areas, std::vector<DrawMessage>& messages)
{
    // Only areas whose value ran into a neighbouring column are listed, by their kept code; with
    // none, no message is added.
    QStringList codes;
    for (const ResultArea& a : areas)
        if (a.unreadable) codes.append(a.code);
    if (codes.isEmpty()) return;
    messages.push_back(
        {QStringLiteral("結果ファイルで値が隣の欄とつながっていて読み取れない地域は、階級なしとします：【") +
             codes.join(',') + QStringLiteral("】\r\n"),
         Icon::Exclamation});
}

bool writeWorkFile(const WorkFileJob& job, const QStringList& lines, std::vector<DrawMessage>& messages,
                   const QString& procedure)
{
    QString error;
    // Writing an empty list empties the file; callers do this before reading the result, so a
    // failed read leaves an empty work file rather than lines from an earlier map.
    if (text::writeLines(workFilePath(job), lines, &error) != text::Status::Ok) {
        messages.push_back({error + ErrorSuffix(procedure), Icon::Critical});
        return false;
    }
    return true;
}

}  // namespace

QString LibraryLineMessage(const QString& path, const std::vector<int>& records, const QString& what,
                           const QString& procedure)
{
    // At most ten record numbers are named; an eleventh or later is shown only as a trailing "…".
    constexpr size_t kNamed = 10;
    QStringList numbers;
    for (size_t i = 0; i < records.size() && i < kNamed; ++i) numbers.append(QString::number(records[i]));
    if (records.size() > kNamed) numbers.append(QStringLiteral("…"));
    return QStringLiteral("ファイル：") + path + QStringLiteral("の") + numbers.join(',') + QStringLiteral("行目") +
           what + ErrorSuffix(procedure);
}

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString GetCodeField(const QString& line, int32_t start, int32_t length, int16_t mode)
{
    switch (mode) {
    case 0:
        // In fixed-column mode `start` is 1-based, so start 3, length 2 on "0113.5" gives "13".
        if (start < 1 || length < 0) return QString();
        return line.mid(start - 1, length);
    case 1: return GetItemComma(line, start);
    case 2: {
        // Passes a copy, so whatever GetItemSpace does with its argument leaves `line` unchanged.
        QString copy = line;
        return GetItemSpace(copy, start);
    }
    default: return QString();
    }
}

QString GetValueField(const QString& line, int32_t start, int32_t length, int16_t mode)
{
    // Values follow the same three modes and rules as codes.
    return GetCodeField(line, start, length, mode);
}

std::vector<ResultArea> ReadResultAreas(const QStringList& lines, const ResultFields& f, int codeLength)
{
    const QStringList areas = areaLines(lines);
    std::vector<ResultArea> out;
    out.reserve(static_cast<size_t>(areas.size()));

    // With words, the report's column ends come from its fullest line: a value
    // that fills its column has no blank before it and joins its neighbour.
    std::vector<Word> reference;
    qsizetype referenceLength = 0;
    // The reference is the first line with the most words, because a tie does not replace it.
    if (f.mode == 2) {
        for (const QString& line : areas) {
            std::vector<Word> w = wordsOf(line);
            if (w.size() > reference.size()) {
                reference = std::move(w);
                referenceLength = line.size();
            }
        }
    }
    auto byColumns = [&](const QString& line, int32_t word) -> QString {
        if (word < 1 || static_cast<size_t>(word) > reference.size()) return QString();
        const qsizetype from = word == 1 ? 0 : reference[static_cast<size_t>(word) - 2].end;
        return trimBlanks(line.mid(from, reference[static_cast<size_t>(word) - 1].end - from));
    };

    for (const QString& line : areas) {
        ResultArea a;
        QString codeField, valueField;
        // Only a line with fewer words than the reference and at least its length is treated as
        // having joined columns. With reference "01 1.5 2.5" (ends 2, 6, 10; length 10), the line
        // "0212.5 2.5" reads code "02" and value "12.5".
        if (f.mode == 2 && wordsOf(line).size() < reference.size() && line.size() >= referenceLength) {
            if (line.size() == referenceLength) {
                codeField = byColumns(line, f.codeStart);
                valueField = byColumns(line, f.valueStart);
            } else {
                // A line longer than the reference cannot be cut by its columns: only the code is
                // kept, and the area is marked so that it gets no class.
                codeField = GetCodeField(line, f.codeStart, f.codeLength, f.mode);
                a.unreadable = true;
            }
        } else {
            codeField = GetCodeField(line, f.codeStart, f.codeLength, f.mode);
            valueField = GetValueField(line, f.valueStart, f.valueLength, f.mode);
        }
        // The code is padded with a leading "0" and then cut to `codeLength` from the right, so a
        // code written with a dropped leading zero still matches.
        a.code = keepLast(QStringLiteral("0") + trimBlanks(codeField), codeLength);
        // An unreadable area keeps an empty value field, whose `Val` result is ignored because the
        // callers never classify it.
        a.value = static_cast<float>(Val(valueField));
        out.push_back(a);
    }
    return out;
}

int ClassOf(const std::vector<LegendClass>& classes, float v)
{
    for (size_t i = 0; i < classes.size(); ++i) {
        const LegendClass& c = classes[i];
        // Bounds are lower-inclusive and upper-exclusive, and the first used class wins: with
        // classes [0,10) and [10,20), the value 10 falls in the second.
        if (c.used == 1 && c.lower <= v && v < c.upper) return static_cast<int>(i);
    }
    return -1;
}

QString ClassLine(const QString& code, const LegendClass& c, const QString& text)
{
    using platform::num::formatNumber;
    QString line = code + ",";
    // The seven numbers follow the field order fill red, green, blue, hatch red, green, blue,
    // pattern.
    for (int16_t v : {c.fillRed, c.fillGreen, c.fillBlue, c.hatchRed, c.hatchGreen, c.hatchBlue, c.pattern})
        line += formatNumber(v) + ",";
    return line + text;
}

QString NoClassLine(const QString& code)
{
    // The same field order as ClassLine, with fill 0,0,0, hatch 255,255,255, pattern 0 and empty
    // text.
    return code + QStringLiteral(",0,0,0,255,255,255,0,");
}

QStringList LakeCodes(int prefecture)
{
    // Prefectures with no entry have no lake lines.
    switch (prefecture) {
    case 1: return {"01120", "01296"};
    case 2: return {"02001"};
    case 5: return {"05082"};
    case 7: return {"07117"};
    case 8: return {"08065", "08074"};
    case 19: return {"19020"};
    case 22: return {"22067"};
    case 25: return {"25002"};
    case 31: return {"31041"};
    case 32: return {"32022"};
    case 33: return {"33501"};
    default: return {};
    }
}

bool MakeObjct1(const WorkFileJob& job, std::vector<DrawMessage>& messages)
{
    fs::ChDrive(job.dataPath);
    fs::ChDir(job.dataPath);
    if (!writeWorkFile(job, {}, messages, QStringLiteral("MakeObjct1"))) return false;
    QStringList result;
    if (!readResult(job, QStringLiteral("MakeObjct1"), result, messages)) return false;
    // Prefecture codes keep two characters.
    const std::vector<ResultArea> areas = ReadResultAreas(result, job.fields, 2);
    QStringList out;
    for (const ResultArea& a : areas) {
        const LegendClass* c = a.unreadable ? nullptr : classFor(job, a.value);
        out.append(c ? ClassLine(a.code, *c, QString()) : NoClassLine(a.code));
    }
    reportUnreadable(areas, messages);
    return writeWorkFile(job, out, messages, QStringLiteral("MakeObjct1"));
}

bool MakeObjct2(const WorkFileJob& job, std::vector<DrawMessage>& messages)
{
    // The medical-care table is checked before the work file is emptied.
    const QString iryou = job.dataPath + QStringLiteral("\\SysData\\Coord\\Iryou.dat");
    // A file that is missing, cannot be read or is off its layout leaves the
    // work file as it is: no medical-care area map is drawn from it.
    const MedicalAreaFile medical = readMedicalAreas(iryou);
    if (!medical.ok()) {
        messages.push_back(
            {ReadFailureMessage(medical.status, iryou, medical.error, QStringLiteral("MakeObjct2")), Icon::Critical});
        return false;
    }
    if (!medical.faults.empty()) {
        // Only the first faulty record is named.
        messages.push_back({LibraryLineMessage(iryou, {medical.faults.front().record},
                                               QStringLiteral("が正しくありません"), QStringLiteral("MakeObjct2")),
                            Icon::Critical});
        return false;
    }
    fs::ChDrive(job.dataPath);
    fs::ChDir(job.dataPath);
    if (!writeWorkFile(job, {}, messages, QStringLiteral("MakeObjct2"))) return false;
    QStringList result;
    if (!readResult(job, QStringLiteral("MakeObjct2"), result, messages)) return false;
    // Medical-care area codes keep four characters and must equal an Iryou.dat code exactly; every
    // Iryou.dat line with that code is expanded.
    const std::vector<ResultArea> areas = ReadResultAreas(result, job.fields, 4);
    QStringList out;
    for (const ResultArea& a : areas) {
        if (a.unreadable) continue;  // unclassified medical areas stay unpainted
        for (const MedicalAreaLine& m : medical.lines) {
            if (m.code != a.code) continue;
            const LegendClass* c = classFor(job, a.value);
            if (!c) continue;
            // Member numbers are written after the first two characters of the area code, so each
            // member becomes a municipality code within the area's prefecture.
            const QString prefix = trimBlanks(m.code).left(2);
            for (qsizetype i = 0; i < m.members.size(); ++i) {
                // A member listed twice in a row counts once.
                if (i > 0 && m.members[i] == m.members[i - 1]) continue;
                out.append(ClassLine(prefix + m.members[i], *c, QString()));
            }
        }
    }
    reportUnreadable(areas, messages);
    return writeWorkFile(job, out, messages, QStringLiteral("MakeObjct2"));
}

namespace {

struct MergerLine {
    QString line;
    QString into;  // field 1
};

}  // namespace

bool MakeObjct3(const WorkFileJob& job, std::vector<DrawMessage>& messages, std::vector<OutlinePiece>& pieces)
{
    fs::ChDrive(job.dataPath);
    fs::ChDir(job.dataPath);
    const QString outlineFile = MergedOutlines::OutlineFilePath(job.dataPath);
    // Outlines of an earlier drawing are removed first, so only merged areas of this drawing get
    // outlines.
    if (fs::FileExists(outlineFile)) fs::DeleteFile(outlineFile);

    std::vector<MergerLine> mergers;
    // Before any calculation of the window there is no merger working file
    // and no merger line: every area is drawn as itself.
    if (job.mergersOn && !job.mergerTmp.isEmpty()) {
        const text::LinesResult r = text::readLines(job.mergerTmp);
        if (!r.ok()) {
            messages.push_back({MissingFileMessage(job.mergerTmp, QStringLiteral("MakeObjct3")), Icon::Critical});
            return false;
        }
        for (const QString& line : r.lines) mergers.push_back({line, GetItemComma(line, 1)});
    }
    QStringList result;
    if (!readResult(job, QStringLiteral("MakeObjct3"), result, messages)) return false;

    // Indexed by prefecture number 1 to 47; index 0 stays unused, and codes outside that range
    // flag nothing.
    std::array<bool, 48> flagged{};
    QStringList t;
    MergedOutlines outlines(job.dataPath);
    const std::vector<ResultArea> areas = ReadResultAreas(result, job.fields, 5);
    for (const ResultArea& a : areas) {
        const int pp = a.code.left(2).toInt();
        if (pp >= 1 && pp <= 47) flagged[static_cast<size_t>(pp)] = true;
        const LegendClass* c = a.unreadable ? nullptr : classFor(job, a.value);
        if (!c) {
            t.append(NoClassLine(a.code));
            continue;
        }
        const MergerLine* merger = nullptr;
        if (job.mergersOn) {
            for (const MergerLine& m : mergers)
                if (m.into == a.code) {
                    merger = &m;
                    break;
                }
        }
        bool wroteSource = false;
        if (merger) {
            outlines.Clear();
            const int32_t fields = CountItems(merger->line);
            // Source municipalities start at field 5; each one is painted in the merged area's
            // class.
            for (int32_t f = 5; f <= fields; ++f) {
                const QString source = GetItemComma(merger->line, f);
                // An empty source field names no municipality.
                if (trimBlanks(source).isEmpty()) continue;
                const QString code = keepLast(QStringLiteral("0") + source, 5);
                // Only the first written source carries the merged code and the text of field 2;
                // the later ones carry just "合併".
                const QString text = wroteSource
                                         ? QStringLiteral("合併")
                                         : QStringLiteral("合併") + merger->into + GetItemComma(merger->line, 2);
                t.append(ClassLine(code, *c, text));
                wroteSource = true;
                outlines.CollectSegments(source);
            }
            if (wroteSource) {
                // Colour components are passed as words, a non-negative value with one leading
                // space.
                auto word = [](int16_t v) { return (v < 0 ? QString() : QStringLiteral(" ")) + QString::number(v); };
                outlines.MakeWOutLine(word(c->fillRed), word(c->fillGreen), word(c->fillBlue), pieces);
            }
        }
        // An area without a merger line, or with one naming no source, is drawn under its own
        // code.
        if (!wroteSource) t.append(ClassLine(a.code, *c, QString()));
    }
    for (int pp = 1; pp <= 47; ++pp) {
        if (!flagged[static_cast<size_t>(pp)]) continue;
        // Lake lines are added once for each prefecture that has any area in the result, prefixed
        // with "X" to tell them from area lines.
        for (const QString& lake : LakeCodes(pp)) t.append("X" + lake + QStringLiteral(",0,0,0,0,0,0,1,湖沼"));
    }

    // The temporary file keeps its name and role: written whole, then copied.
    const QString tmpPath = workFilePath(job) + "tmp";
    text::writeLines(tmpPath, t);
    QStringList out;
    if (job.mergersOn) {
        out = t;
    } else {
        QStringList rejected;
        for (const QString& line : t) {
            // Area lines begin with their five-digit code; lake lines are keyed by the five
            // characters after their "X".
            const QString key = !line.isEmpty() && IsAsciiDigit(line[0]) ? line.left(5) : line.mid(1, 5);
            // Without mergers, lines whose code has no municipality boundary data are left out and
            // reported together in one message.
            if (IsCtvCode(key)) {
                out.append(line);
            } else {
                rejected.append(key);
            }
        }
        if (!rejected.isEmpty())
            messages.push_back({QStringLiteral("市区町村コード【") + rejected.join(',') +
                                    QStringLiteral("】の市区町村境界データが未定義です\r\n"),
                                Icon::Critical});
    }
    reportUnreadable(areas, messages);
    const bool written = writeWorkFile(job, out, messages, QStringLiteral("MakeObjct3"));
    // The temporary copy is removed whether or not the work file could be written.
    fs::DeleteFile(tmpPath);
    return written;
}

}  // namespace velatra
