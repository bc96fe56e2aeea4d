// Module Common: the small text helpers the whole application uses to take
// its text formats apart (paths, control-file tags, comma fields and
// blank-separated words, map label names) and the platform family tests.
// Free functions without state; positions count characters, only LenAnsi
// counts bytes (code page 932). None of them reports an error.
#pragma once

#include "platform/text.h"

#include <QString>

#include <cstdint>

namespace velatra {

// The data root, "C:\Velatra": every working file lives below it.
QString DataRoot();

// "\r\nerror:<procedure>\r\n": the tail of every error message, naming where it arose.
QString ErrorSuffix(const QString& procedure);

// Reports a failure in the critical message box with OK.
void ShowCritical(const QString& message);

// "ファイル：<path>がありません" + ErrorSuffix(procedure).
QString MissingFileMessage(const QString& path, const QString& procedure);

// The message for a file that could not be read: MissingFileMessage when it
// is missing, otherwise the reader's own error text + ErrorSuffix(procedure).
QString ReadFailureMessage(platform::text::Status status, const QString& path, const QString& error,
                           const QString& procedure);

// Whether two Windows paths name one file: the same full path without
// regard to case, or the same file on disk. Empty paths name none.
bool SameFile(const QString& a, const QString& b);

// The merged-outline work file that every drawing with mergers writes anew in
// the data root.
inline constexpr char kMergedOutlineFileName[] = "WOutLine.dat";

// What a file of the data root is to the program, for the message that
// refuses to write over it: "計算プログラム" (an engine or installer),
// "作業ファイル" (anything in its tmp folder) or "作業ファイルまたは設定ファイル"
// (working files, legend caches and work copies, engine files, the settings
// file, the defaults, the template and the merged-outline file WOutLine.dat);
// empty for any other file.
QString DataRootFileKind(const QString& path, const QString& dataRoot);

// The fill style (0-7) of a legend pattern number: the number modulo 8,
// taken into 0-7 for negative numbers too.
int32_t FillStyleOfPattern(int32_t pattern);

// Text after the last backslash; the whole path without one; empty when the
// path ends with a backslash.
QString GetFileName(const QString& path);

// The path up to and including its last backslash; empty without one.
QString GetFolderPath(const QString& path);

// A name made absolute with a folder setting: the folder in front when the
// name contains no ":" and does not begin with "." ("NoName.vlt" ->
// "C:\Velatra\Data\Source\NoName.vlt"; "C:\x.vlt", ".\x.vlt" stay).
QString AbsoluteName(const QString& name, const QString& folder);

// Text strictly between the first "<" and the first ">" at or after the
// first occurrence of key; empty when the key is absent (or is not followed
// by "<" and then ">").
QString GetTagValue(const QString& text, const QString& key);

// Commas + 1 when the line has a comma; otherwise the number of non-empty
// pieces between single blanks (tabs are not separators here).
int32_t CountItems(const QString& line);

// Comma field n (1-based), untrimmed; empty outside 1..fields.
QString GetItemComma(const QString& line, int32_t n);

// Word n (1-based) between blanks; first turns every tab of the caller's
// line into a blank (the caller's text keeps that change).
QString GetItemSpace(QString& line, int32_t n);

// GetItemComma when the line has a comma, else GetItemSpace (which changes
// the caller's tabs into blanks).
QString GetItem(QString& line, int32_t n);

// A municipality name without its prefecture or county part, for map labels:
// "宮城県仙台市青葉区" -> "仙台市青葉区", "北海道石狩郡当別町" -> "当別町".
QString StripPrefName(const QString& name);

// Length of the text in code page 932 bytes.
int32_t LenAnsi(const QString& text);

// Whether the code heads a line of its prefecture's label list
// C:\Velatra\tmp\<pp>ctv.tmp (first five characters equal the code).
bool IsCtvCode(const QString& code);

// Operating-system platform id: 1 the Windows 95/98 family, 2 the NT
// family; this platform is neither, so 0 and both tests are false.
int32_t GetPlatformId();
bool IsWin9x();
bool IsWinNT();

}  // namespace velatra
