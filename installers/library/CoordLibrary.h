// Reads the coordinate library (SysData/coord) record by record the way the
// map's readers cut it: an integer and a text per line; a text whose leading
// number is above 100000 makes a header whose name starts at its ninth
// character; a first field of -1 ends a ring, 0 is ignored; negative
// coordinates mark a node. Used by the library checks and the picture tool.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace velatra::coordlib {

struct Vertex {
    int x = 0;  // absolute map units
    int y = 0;
    bool node = false;
    bool operator==(const Vertex&) const = default;
};

using Ring = std::vector<Vertex>;

struct Block {
    std::string code;  // five digits
    std::string name;
    std::string headerLine;
    std::vector<Ring> rings;
    bool openRingAtEnd = false;  // vertices after the last ring end
};

struct Box {
    int xMax = 0, xMin = 0, yMax = 0, yMin = 0;
};

struct TextFile {
    bool readable = false;
    bool decodes = false;            // valid code page 932
    bool crlfOnly = false;           // every line ends in CR LF
    std::vector<std::string> lines;  // UTF-8, without line ends
};

// Reads a text file of the system: code page 932, CR LF.
TextFile ReadTextFile(const std::filesystem::path& path);

// Leading number of a text, blanks ignored (0 when it has none).
double LeadingNumber(const std::string& text);

// Blocks of a <pp>.dat or <pp>k.dat file; `error` names a record that breaks the layout.
std::vector<Block> ReadCoordFile(const std::filesystem::path& path, std::string& error);

// The rings of a <pp>sk.dat file: one header line, then records of two integers.
std::vector<Ring> ReadOutlineFile(const std::filesystem::path& path, std::string& error);

// Boxes of MaxMin.dat: 0 the country, 1 to 47 the prefectures.
std::vector<Box> ReadMaxMin(const std::filesystem::path& path, std::string& error);

struct MedicalArea {
    std::string code;                  // four digits
    std::vector<std::string> members;  // three-digit numbers within the prefecture
};

std::vector<MedicalArea> ReadIryou(const std::filesystem::path& path, std::string& error);

std::vector<std::string> SplitComma(const std::string& line);

}  // namespace velatra::coordlib
