// The control file (*.vlt): lines Key<fields>, one key per line, in a fixed
// order. This file holds the format and the per-window working file names;
// the panel (frmCtrlPanel) fills its controls from a reading and builds the
// fields of a writing from its controls.
//
// Reading finds a key anywhere in the text (first occurrence) and takes the
// text between the next "<" and ">" (GetTagValue). Fields are comma-separated
// without quoting, so a value holding ",", "<" or ">" cannot be read back as
// it was written, nor one holding a key name where a reader would find that
// key first: CheckControlFields refuses such values (and characters that code
// page 932 lacks) before anything is written.
//
//   ControlFileTags tags = ReadControlTags(text);
//   if (tags.calcData) method = GetItemComma(*tags.calcData, 1);
//   QStringList lines = ControlFileLines(fields);
#pragma once

#include "WorkingFiles.h"  // the working files' names

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velatra {

// The values of the keys present in a control text (absent keys: nullopt).
struct ControlFileTags {
    std::optional<QString> calcData, drawObject, drawArea, drawData, rangeFile, geoFile, mergerFile;
};
ControlFileTags ReadControlTags(const QString& text);

// A path of the control file split for the panel: the file name for the text
// box and the folder (with its backslash); an empty folder becomes
// <dataPath>\data\source\.
struct SplitPath {
    QString name;
    QString folder;
};
SplitPath SplitControlPath(const QString& path, const QString& dataPath);

// What the panel writes: its text boxes, folders and options.
struct ControlFileFields {
    int32_t method = 0;  // 1 SMR, 2 EBR, 3 clustering, 4 scan; 0 none selected
    QString pathDat, txtDat;
    QString pathOut, txtOut;
    int32_t dataType = 0;  // 1 expected deaths, 2 population; 0 none selected
    QString seed, nloop;
    QString fnmObject;
    QString areaList;  // the DrawArea list, already joined
    QString drawCol1, drawCol2;
    QString pathRng, txtRng;
    QString pathGeo, txtGeo;
    bool merger = false;
    QString pathMgr, txtMgr;
};

// The lines of the control file, in key order. With no method or data type
// selected the field stays in place, empty, so the later fields keep their
// places.
QStringList ControlFileLines(const ControlFileFields& fields);

// The first value that could not be read back as written, as a message that
// names its field; nullopt when all can. Besides the characters above, the
// text the writer would make is read back key by key as every reader reads
// it, so a key name inside a value is refused only where it misleads.
std::optional<QString> CheckControlFields(const ControlFileFields& fields);

// Whether a value survives a comma-field round trip: no ",", "<", ">", line
// break, and only characters of code page 932.
bool IsPlainFieldValue(const QString& value, bool commaAllowed = false);

}  // namespace velatra
