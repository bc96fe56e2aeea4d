// The drawing work file: taking code and value out of a result file, the
// class of each value, and the three writers (prefectures, medical-care
// areas, municipalities with mergers and lakes). Plain functions over files;
// messages are appended to the caller's list, never shown here.
//
// Lines of the work file (CR LF, code page 932), nine comma fields:
//   class line     01, 255 , 0 , 0 , 0 , 0 , 0 , 3 ,
//   no-class line  01,0,0,0,255,255,255,0,
//   lake line      X25002,0,0,0,0,0,0,1,湖沼          (until loaded and sorted)
// Result files: a comment block from a line holding "/*" to a line holding
// "*/" is skipped (a line holding both is skipped alone); blank lines are
// skipped; every other line is one area.
#pragma once

#include "MapDrawing.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velatra {

class MergedOutlines;

// Where code and value stand in a result line. mode 0: characters start to
// start + length - 1; 1: comma field start; 2: blank-separated word start.
struct ResultFields {
    int32_t codeStart = 0, codeLength = 0;
    int32_t valueStart = 0, valueLength = 0;
    int16_t mode = 0;
};

QString GetCodeField(const QString& line, int32_t start, int32_t length, int16_t mode);
QString GetValueField(const QString& line, int32_t start, int32_t length, int16_t mode);

// One area of a result file.
struct ResultArea {
    QString code;  // "0" & the trimmed code field, its last 2, 4 or 5 characters
    float value = 0;
    bool unreadable = false;  // its value could not be told from its neighbour's
};

// The areas of the result file's lines. codeLength is 2, 4 or 5 (the
// level). With mode 2, a line that has fewer words than the report's fullest
// line (a value that fills its whole column runs into its neighbour) is read
// by the columns of that line when it has its length, and marked unreadable
// when it is longer. A shorter line is read by its words: it has fewer
// fields (the clustering test's report writes "No. Region 0 0 -999" for an
// area without a contribution).
std::vector<ResultArea> ReadResultAreas(const QStringList& lines, const ResultFields& fields, int codeLength);

// A fault of a file of the coordinate library for the user: "ファイル：" &
// path & "の" & the record numbers (the first ten) & "行目" & what &
// ErrorSuffix(procedure).
QString LibraryLineMessage(const QString& path, const std::vector<int>& records, const QString& what,
                           const QString& procedure);

// "0" to "9" only: a line of data begins with one (a full-width digit does not count).
bool IsAsciiDigit(QChar c);

// The work file's lines.
QString ClassLine(const QString& code, const LegendClass& c, const QString& text);
QString NoClassLine(const QString& code);

// The lake codes of a prefecture (1-47), in the order they are written.
QStringList LakeCodes(int prefecture);

// Everything the writers share.
struct WorkFileJob {
    QString dataPath;    // the data root
    QString fldOut;      // folder of a relative result file
    QString resultFile;  // as the control text names it
    QString workFileName;
    ResultFields fields;
    const std::vector<LegendClass>* classes = nullptr;
    bool mergersOn = false;  // level 3
    QString mergerTmp;       // level 3 with mergers
};

// Each returns true when it wrote the work file from the result file. A
// missing result file empties the work file at levels 1 and 2 all the same.
bool MakeObjct1(const WorkFileJob& job, std::vector<DrawMessage>& messages);
bool MakeObjct2(const WorkFileJob& job, std::vector<DrawMessage>& messages);
// Also deletes "WOutLine.dat" and, with mergers, writes it anew; the shared
// pieces written are appended to `pieces`.
bool MakeObjct3(const WorkFileJob& job, std::vector<DrawMessage>& messages, std::vector<OutlinePiece>& pieces);

}  // namespace velatra
