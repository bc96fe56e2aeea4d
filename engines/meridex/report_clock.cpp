/*
 * Builds the report's date and time texts from the system clock in local time, and joins date and
 * time into the report's date line.
 */
#include "report_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace velatra::meridex {

ReportTime reportTimeNow()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The milliseconds come from the same instant as the seconds, so the two parts always agree.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char date[16];
    char time[32];
    char clock[16];
    // Each field is reduced modulo its width so that the text keeps its digit count and fits the
    // buffer.
    std::snprintf(date, sizeof date, "%04d%02d%02d", (local.tm_year + 1900) % 10000, (local.tm_mon + 1) % 100,
                  local.tm_mday % 100);
    std::snprintf(time, sizeof time, "%02d%02d%02d.%03d", local.tm_hour % 100, local.tm_min % 100, local.tm_sec % 100,
                  static_cast<int>(millis));
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", local.tm_hour % 100, local.tm_min % 100, local.tm_sec % 100);
    return {date, time, clock};
}

std::string dateLine(const ReportTime& time)
{
    return " " + time.date + ";" + time.time;
}

}  // namespace velatra::meridex
