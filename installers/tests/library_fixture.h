// The committed coordinate library, read once for all checks through the
// application's coordinate-library reader, and the plain text files of the
// payload and the program folder read through the platform.
#pragma once

#include <QString>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/core/CoordLibrary.h"

// Failure messages and values print Qt texts as UTF-8.
inline std::ostream& operator<<(std::ostream& out, const QString& text)
{
    return out << text.toStdString();
}

namespace velatra::installers::testing {

inline const std::filesystem::path kPayloadDir = VELATRA_PAYLOAD_DIR;
inline const std::filesystem::path kCoordDir = kPayloadDir / "SysData" / "coord";

// The Windows path under which the application reaches a host file.
QString WinPath(const std::filesystem::path& host);

// A text file of the system read through platform/text: code page 932, CR LF.
struct TextFile {
    bool readable = false;
    bool decodes = false;            // valid code page 932
    bool crlfOnly = false;           // every line ends in CR LF
    std::vector<std::string> lines;  // UTF-8, without line ends
};
TextFile ReadTextFile(const std::filesystem::path& path);

// The comma fields of a line, untrimmed.
std::vector<std::string> CommaFields(const std::string& line);

// A text read as a number (blanks ignored, 0 without one).
double Val(const std::string& text);

struct Library {
    std::vector<CoordBox> boxes;
    std::map<std::string, CoordFile> areaRecords;                 // "01" -> records of 01.dat
    std::map<std::string, std::vector<CoordBlock>> areaFiles;     // "01" -> blocks of 01.dat
    std::map<std::string, std::vector<CoordBlock>> outlineFiles;  // "01" -> blocks of 01k.dat
    std::map<std::string, CoordFile> outlineRecords;              // "01" -> records of 01k.dat
    std::map<std::string, std::vector<CoordRing>> borderFiles;    // "01" -> rings of 01sk.dat
    std::vector<MedicalAreaLine> medicalAreas;
    std::vector<std::string> errors;  // unreadable files, records off the layout, lines not ended by CR LF
};

const Library& TheLibrary();

std::string Pref(int p);

inline const std::vector<std::string> kLakeCodes = {"01120", "01296", "02001", "05082", "07117", "08065", "08074",
                                                    "19020", "22067", "25002", "31041", "32022", "33501"};

bool IsLakeCode(const QString& code);

// The signed area of a closed ring in square map units (its first point
// repeated last): positive when it runs anticlockwise.
double SignedArea(const CoordRing& ring);

// Whether a point lies inside a closed ring (even-odd rule).
bool InsideRing(const CoordRing& ring, double x, double y);

}  // namespace velatra::installers::testing
