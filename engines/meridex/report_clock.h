// The date and time texts of the report and the console.
//
// Usage:  ReportTime t = reportTimeNow();  // t.date "20261214", t.time "105012.345", t.clock "10:50:12"
#pragma once

#include <string>

namespace velatra::meridex {

struct ReportTime {
    std::string date;   // CCYYMMDD
    std::string time;   // hhmmss.sss
    std::string clock;  // hh:mm:ss
};

ReportTime reportTimeNow();

// " CCYYMMDD;hhmmss.sss"
std::string dateLine(const ReportTime& time);

}  // namespace velatra::meridex
