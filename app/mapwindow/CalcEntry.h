// The map window's entry into a calculation: reads the analysis from the
// working control file of window ActiveID, finds the area level of the count
// data file, refuses what the system does not calculate, asks the user,
// hands the names and settings to the calculation (AppLinks().calculation)
// and shows the outcome in the window's caption and the result text window.
//
// Contract:
// - `Calc` answers "正常" only when a calculation ran to its end (the result
//   text window then reads and shows it, and the panel's flgDraw is raised);
//   every other way out answers "異常": a refusal, a missing name, No to the
//   question, a cancelled or failed calculation.
// - A completed calculation records what it wrote into the result file
//   (AppState::ownResults), so that a later drawing without a calculation
//   can tell the window's own result from another window's.
// - The entry never changes the window's caption, which describes the map
//   shown: a completed calculation hands the caption of its result,
//   "n:<control file>(<count file>)" and the run's summary, to
//   `resultCaption`, and the window takes it when it draws that result.
// - The calculation belongs to window n = ActiveID at the entry: the result
//   text window and the drawing that follows use n, and ActiveID is n again
//   afterwards, whatever window was made active while the engines ran.
// - The request names the analysis's control file (FileMaster, with FldVLT)
//   and its legend file (RangeFile of the control text, with FldRng), so
//   that the calculation refuses a result file that would overwrite either.
// - Messages go through platform/ui, so a scripted responder answers them.
// - A missing working control file or count data file is reported and the
//   entry goes on (with the text the holder holds, with no area level).
//
//   CalcWindowFields fields{doc.DataPath, doc.FileMaster, doc.rtfText, doc.CalcMode, doc.MergerTmp,
//                           [&](const QString& c) { doc.CaptionOfResult = c; }};
//   QString result;
//   Calc(fields, result);
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace velatra {

// The entry's two answers.
QString CalcSucceeded();  // "正常"
QString CalcFailed();     // "異常"

// Area level by the length of a code: 5 municipality (3), 4 medical-care
// area (2), 2 prefecture (1); any other length 0, unset.
int16_t AreaLevelOfCode(const QString& code);
// "市区町村", "医療圏", "都道府県"; empty for an unset level.
QString AreaLevelText(int16_t level);

// The area level of a count data file from the first field of its first
// line that is empty or begins with a digit (a leading empty line gives no
// level). nullopt when the file cannot be read; *message then holds the
// message to show ("ファイル：<path>がありません" ... "error:Calc").
std::optional<int16_t> AreaLevelOfCountFile(const QString& path, QString* message = nullptr);

// What the entry reads and writes of its map window.
struct CalcWindowFields {
    const QString& DataPath;
    QString& FileMaster;
    QString& rtfText;  // the text holder
    int16_t& CalcMode;
    QString& MergerTmp;
    // Takes the caption of a completed calculation's result, for the drawing
    // of that result; not called on any other way out.
    std::function<void(const QString&)> resultCaption;
};

// One calculation entry; `result` becomes "正常" or "異常".
void Calc(CalcWindowFields window, QString& result);

}  // namespace velatra
