/*
 * Reads the map's coordinate library files into blocks, rings, boxes and medical areas. Every
 * reader starts with ReadTextFile, which converts code page 932 to UTF-8 with iconv and splits
 * lines while noting whether each ended in CR LF. The format readers then cut those lines with
 * SplitComma, ParseInt and LeadingNumber. On a bad record each reader sets error, naming the file
 * and often the line, and returns what it has built so far.
 */
#include "CoordLibrary.h"

#include <iconv.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace velatra::coordlib {
namespace {

bool DecodeCp932(const std::string& bytes, std::string& out)
{
    // A converter is opened per call and closed before any result is used.
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // One input byte becomes at most three UTF-8 bytes, so three times the input size plus 16
    // spare bytes is enough output room.
    out.assign(bytes.size() * 3 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* dst = out.data();
    std::size_t outLeft = out.size();
    const std::size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    // A failed conversion, or one that stops with input left over, rejects the whole file.
    if (rc == static_cast<std::size_t>(-1) || inLeft != 0) return false;
    // This trims the buffer to the bytes iconv wrote.
    out.resize(out.size() - outLeft);
    return true;
}

bool ParseInt(const std::string& text, long& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol skips leading blanks and takes a sign, but any trailing character fails the check. So
    // " 12" parses while "12 " does not.
    value = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0';
}

std::string FiveDigitCode(long x)
{
    // The "0" prefix is kept, then only the last five characters. For example, 1101 gives "01101",
    // 123456 gives "23456" and 12 gives "012".
    std::string code = "0" + std::to_string(x);
    return code.size() > 5 ? code.substr(code.size() - 5) : code;
}

}  // namespace

std::vector<std::string> SplitComma(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const auto comma = line.find(',', start);
        // Every comma yields a field, so "a,,b" gives three fields, a trailing comma adds an empty
        // one and an empty line gives one empty field.
        fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields;
}

double LeadingNumber(const std::string& text)
{
    // Blanks are removed before the number is cut, so "1 2.5" reads as 12.5.
    std::string compact;
    for (char c : text)
        if (c != ' ' && c != '\t') compact.push_back(c);
    std::size_t i = 0;
    std::string number;
    // Only an optional sign, digits and an optional fraction are taken. "1e5" reads as 1, and
    // "-.5" reads as -0.5.
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) number.push_back(compact[i++]);
    while (i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i]))) number.push_back(compact[i++]);
    if (i < compact.size() && compact[i] == '.') {
        number.push_back(compact[i++]);
        while (i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i])))
            number.push_back(compact[i++]);
    }
    // A text that starts with no sign, digit or point gives 0.
    return number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
}

TextFile ReadTextFile(const std::filesystem::path& path)
{
    TextFile file;
    std::ifstream in(path, std::ios::binary);
    if (!in) return file;
    file.readable = true;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string text;
    file.decodes = DecodeCp932(bytes, text);
    if (!file.decodes) return file;
    // crlfOnly starts true and is cleared by any line without CR or any last line without LF. An
    // empty file keeps it true with no lines.
    file.crlfOnly = true;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto lf = text.find('\n', start);
        if (lf == std::string::npos) {  // last line without an end
            file.crlfOnly = false;
            file.lines.push_back(text.substr(start));
            break;
        }
        std::size_t end = lf;
        // The end > start test stops an empty line from treating the character before it as its
        // CR.
        if (end > start && text[end - 1] == '\r') {
            --end;
        } else {
            file.crlfOnly = false;
        }
        file.lines.push_back(text.substr(start, end - start));
        // After a final CR LF, start reaches the size, so no empty last line is added.
        start = lf + 1;
    }
    return file;
}

std::vector<Block> ReadCoordFile(const std::filesystem::path& path, std::string& error)
{
    std::vector<Block> blocks;
    const TextFile file = ReadTextFile(path);
    if (!file.readable || !file.decodes) {
        error = path.string() + ": unreadable";
        return blocks;
    }
    Ring current;
    int lineNo = 0;
    for (const auto& line : file.lines) {
        ++lineNo;
        const auto comma = line.find(',');
        long x = 0;
        // The first field must be a whole integer; the text after the comma is only checked later.
        if (comma == std::string::npos || !ParseInt(line.substr(0, comma), x)) {
            error = path.string() + ":" + std::to_string(lineNo) + ": not a record";
            return blocks;
        }
        const std::string text = line.substr(comma + 1);
        const double yValue = LeadingNumber(text);
        // The leading number of the text decides whether a line is a header; the name is whatever
        // follows the text's eighth character, or empty when the text is shorter.
        if (yValue > 100000) {
            // Vertices still collected when a new header arrives are flagged on the previous block
            // and then dropped.
            if (!current.empty() && !blocks.empty()) blocks.back().openRingAtEnd = true;
            current.clear();
            Block block;
            block.code = FiveDigitCode(x);
            block.name = text.size() > 8 ? text.substr(8) : std::string();
            block.headerLine = line;
            blocks.push_back(std::move(block));
            continue;
        }
        if (blocks.empty()) {
            error = path.string() + ":" + std::to_string(lineNo) + ": record before the first header";
            return blocks;
        }
        // Lines with x of 0 are skipped before y is parsed, so their text is never checked.
        if (x == 0) continue;
        if (x == -1) {
            // A ring is pushed even when it is empty, for example on two -1 records in a row.
            blocks.back().rings.push_back(current);
            current.clear();
            continue;
        }
        long y = 0;
        // Unlike the header test, a vertex needs a whole integer y with nothing after it.
        if (!ParseInt(text, y)) {
            error = path.string() + ":" + std::to_string(lineNo) + ": vertex without an integer y";
            return blocks;
        }
        Vertex v;
        // Only values below -1 mark a node, and both coordinates are stored as absolute values.
        // For example, (-250, 300) becomes a node at (250, 300).
        v.node = x < -1 || y < -1;
        v.x = static_cast<int>(std::labs(x));
        v.y = static_cast<int>(std::labs(y));
        current.push_back(v);
    }
    // Vertices left after the last -1 at the end of the file are flagged the same way.
    if (!current.empty() && !blocks.empty()) blocks.back().openRingAtEnd = true;
    return blocks;
}

std::vector<Ring> ReadOutlineFile(const std::filesystem::path& path, std::string& error)
{
    std::vector<Ring> rings;
    const TextFile file = ReadTextFile(path);
    // An empty file counts as unreadable, because the first line must be the header.
    if (!file.readable || !file.decodes || file.lines.empty()) {
        error = path.string() + ": unreadable";
        return rings;
    }
    Ring current;
    // Index 0 is the header; messages use i + 1 as a 1-based line number.
    for (std::size_t i = 1; i < file.lines.size(); ++i) {
        const auto fields = SplitComma(file.lines[i]);
        long x = 0, y = 0;
        if (fields.size() != 2 || !ParseInt(fields[0], x) || !ParseInt(fields[1], y)) {
            error = path.string() + ":" + std::to_string(i + 1) + ": not two integers";
            return rings;
        }
        if (x == 0) continue;
        if (x == -1) {
            rings.push_back(current);
            current.clear();
            continue;
        }
        // Unlike ReadCoordFile, coordinates are kept with their signs here.
        current.push_back({static_cast<int>(x), static_cast<int>(y), x < -1 || y < -1});
    }
    // An unended ring is not returned; the rings before it still are.
    if (!current.empty()) error = path.string() + ": last ring not ended";
    return rings;
}

std::vector<Box> ReadMaxMin(const std::filesystem::path& path, std::string& error)
{
    std::vector<Box> boxes;
    const TextFile file = ReadTextFile(path);
    if (!file.readable || !file.decodes) {
        error = path.string() + ": unreadable";
        return boxes;
    }
    for (const auto& line : file.lines) {
        const auto fields = SplitComma(line);
        long v[5] = {};
        bool ok = fields.size() == 5;
        // Each field must be an integer within plus or minus 32767. Field 0 is checked but not
        // stored, so box order follows the order of the records.
        for (std::size_t i = 0; ok && i < 5; ++i) ok = ParseInt(fields[i], v[i]) && std::labs(v[i]) <= 32767;
        if (!ok) {
            error = path.string() + ": record '" + line + "' is not five 16-bit integers";
            return boxes;
        }
        boxes.push_back(
            {static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]), static_cast<int>(v[4])});
    }
    return boxes;
}

std::vector<MedicalArea> ReadIryou(const std::filesystem::path& path, std::string& error)
{
    std::vector<MedicalArea> areas;
    const TextFile file = ReadTextFile(path);
    if (!file.readable || !file.decodes) {
        error = path.string() + ": unreadable";
        return areas;
    }
    for (const auto& line : file.lines) {
        const auto fields = SplitComma(line);
        MedicalArea area;
        // SplitComma always gives at least one field, so an empty line yields an area with an
        // empty code.
        area.code = fields[0];
        // Members come from field 1 up to field 98 and stop at the first empty field.
        for (std::size_t i = 1; i < fields.size() && i < 99; ++i) {
            if (fields[i].empty()) break;
            area.members.push_back(fields[i]);
        }
        areas.push_back(std::move(area));
    }
    return areas;
}

}  // namespace velatra::coordlib
