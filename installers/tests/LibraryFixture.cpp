/*
 * Reads the coordinate library in kCoordDir once and hands the same result to every caller. Load
 * runs the library readers over MaxMin.dat, Iryou.dat and, for prefectures 01 to 47, the area, k
 * and sk files, collecting each reader's error text instead of stopping. Number re-reads each area
 * file line by line to tag every record with its position, block code and kind.
 */
#include "LibraryFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace velatra::installers_test {

// Two digits with a leading zero, so 3 gives "03".
std::string Pref(int p)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", p);
    return text;
}

bool IsLakeCode(const std::string& code)
{
    return std::find(kLakeCodes.begin(), kLakeCodes.end(), code) != kLakeCodes.end();
}

namespace {

std::vector<NumberedRecord> Number(const std::filesystem::path& file)
{
    std::vector<NumberedRecord> records;
    const auto text = velatra::coordlib::ReadTextFile(file);
    std::string block;
    int number = 0;
    for (const auto& line : text.lines) {
        NumberedRecord r;
        r.number = ++number;
        const auto comma = line.find(',');
        const long x = std::strtol(line.substr(0, comma).c_str(), nullptr, 10);
        const double y = velatra::coordlib::LeadingNumber(line.substr(comma + 1));
        // A second value above 100000 marks a block header: the zero-padded first value keeps its
        // last five digits as the code for the records that follow, so 1101 gives "01101" and
        // 13101 gives "13101".
        if (y > 100000) {
            std::string code = "0" + std::to_string(x);
            block = code.substr(code.size() - 5);
            r.header = true;
        } else if (x == -1) {
            r.ringEnd = true;
        } else {
            // Either value below -1 flags the point as a node; the stored coordinates are the
            // magnitudes.
            r.node = x < -1 || y < -1;
            r.x = static_cast<int>(std::labs(x));
            r.y = static_cast<int>(std::abs(y));
        }
        r.blockCode = block;
        records.push_back(r);
    }
    return records;
}

Library Load()
{
    Library lib;
    std::string error;
    lib.boxes = velatra::coordlib::ReadMaxMin(kCoordDir / "MaxMin.dat", error);
    if (!error.empty()) lib.errors.push_back(error);
    // Clearing before each read keeps one reader's message from being recorded again under the
    // next file.
    error.clear();
    lib.medicalAreas = velatra::coordlib::ReadIryou(kCoordDir / "Iryou.dat", error);
    if (!error.empty()) lib.errors.push_back(error);
    for (int p = 1; p <= 47; ++p) {
        const std::string pp = Pref(p);
        error.clear();
        lib.areaFiles[pp] = velatra::coordlib::ReadCoordFile(kCoordDir / (pp + ".dat"), error);
        if (!error.empty()) lib.errors.push_back(error);
        error.clear();
        lib.outlineFiles[pp] = velatra::coordlib::ReadCoordFile(kCoordDir / (pp + "k.dat"), error);
        if (!error.empty()) lib.errors.push_back(error);
        error.clear();
        lib.borderFiles[pp] = velatra::coordlib::ReadOutlineFile(kCoordDir / (pp + "sk.dat"), error);
        if (!error.empty()) lib.errors.push_back(error);
        lib.records[pp] = Number(kCoordDir / (pp + ".dat"));
    }
    return lib;
}

}  // namespace

const Library& TheLibrary()
{
    // Built on the first call; a function-local static is initialised once, even with concurrent
    // callers.
    static const Library library = Load();
    return library;
}

}  // namespace velatra::installers_test
