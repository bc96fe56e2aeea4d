// The committed coordinate library, read once for all checks.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CoordLibrary.h"

namespace velatra::installers_test {

inline const std::filesystem::path kPayloadDir = VELATRA_PAYLOAD_DIR;
inline const std::filesystem::path kCoordDir = kPayloadDir / "SysData" / "coord";

// One record of a <pp>.dat file as the merged-outline step numbers them.
struct NumberedRecord {
    int number = 0;
    std::string blockCode;
    int x = 0, y = 0;  // absolute values
    bool node = false;
    bool header = false;
    bool ringEnd = false;
};

struct Library {
    std::vector<velatra::coordlib::Box> boxes;
    std::map<std::string, std::vector<velatra::coordlib::Block>> areaFiles;     // "01" -> blocks of 01.dat
    std::map<std::string, std::vector<velatra::coordlib::Block>> outlineFiles;  // "01" -> blocks of 01k.dat
    std::map<std::string, std::vector<velatra::coordlib::Ring>> borderFiles;    // "01" -> rings of 01sk.dat
    std::map<std::string, std::vector<NumberedRecord>> records;                 // "01" -> records of 01.dat
    std::vector<velatra::coordlib::MedicalArea> medicalAreas;
    std::vector<std::string> errors;
};

const Library& TheLibrary();

std::string Pref(int p);

inline const std::vector<std::string> kLakeCodes = {"01120", "01296", "02001", "05082", "07117", "08065", "08074",
                                                    "19020", "22067", "25002", "31041", "32022", "33501"};

bool IsLakeCode(const std::string& code);

}  // namespace velatra::installers_test
