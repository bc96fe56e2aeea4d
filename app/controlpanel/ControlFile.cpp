#include "ControlFile.h"

#include "Common.h"
#include "platform/text.h"

namespace velatra {

namespace {

QString joinPath(const QString& folder, const QString& name)
{
    return (folder + name).trimmed();
}

}  // namespace

ControlFileTags ReadControlTags(const QString& text)
{
    auto tag = [&text](const char* key) -> std::optional<QString> {
        const QString k = QLatin1String(key);
        if (!text.contains(k)) return std::nullopt;
        return GetTagValue(text, k);
    };
    ControlFileTags tags;
    tags.calcData = tag("CalcData");
    tags.drawObject = tag("DrawObject");
    tags.drawArea = tag("DrawArea");
    tags.drawData = tag("DrawData");
    tags.rangeFile = tag("RangeFile");
    tags.geoFile = tag("GeoFile");
    tags.mergerFile = tag("MergerFile");
    return tags;
}

SplitPath SplitControlPath(const QString& path, const QString& dataPath)
{
    SplitPath split{GetFileName(path), GetFolderPath(path)};
    if (split.folder.isEmpty()) split.folder = dataPath + QStringLiteral("\\data\\source\\");
    return split;
}

QStringList ControlFileLines(const ControlFileFields& f)
{
    QStringList lines;
    if (!f.txtDat.trimmed().isEmpty() && !f.txtOut.trimmed().isEmpty()) {
        const QString method = f.method >= 1 && f.method <= 4 ? QString::number(f.method) : QString();
        const QString type = f.dataType == 1 || f.dataType == 2 ? QString::number(f.dataType) : QString();
        lines << QStringLiteral("CalcData<") + method + ',' + joinPath(f.pathDat, f.txtDat) + ',' +
                     joinPath(f.pathOut, f.txtOut) + ',' + type + ',' + f.seed.trimmed() + ',' + f.nloop.trimmed() +
                     '>';
    }
    lines << QStringLiteral("DrawObject<") + f.fnmObject.trimmed() + '>';
    lines << QStringLiteral("DrawArea<") + f.areaList + '>';
    if (!f.txtOut.trimmed().isEmpty())
        lines << QStringLiteral("DrawData<") + joinPath(f.pathOut, f.txtOut) + ',' + f.drawCol1.trimmed() +
                     QStringLiteral(",0,") + f.drawCol2.trimmed() + QStringLiteral(",0,2>");
    if (!f.txtRng.trimmed().isEmpty()) lines << QStringLiteral("RangeFile<") + joinPath(f.pathRng, f.txtRng) + '>';
    if (!f.txtGeo.trimmed().isEmpty()) lines << QStringLiteral("GeoFile<") + joinPath(f.pathGeo, f.txtGeo) + '>';
    if (!f.txtMgr.trimmed().isEmpty())
        lines << QStringLiteral("MergerFile<") + (f.merger ? '1' : '0') + ',' + joinPath(f.pathMgr, f.txtMgr) + '>';
    return lines;
}

bool IsPlainFieldValue(const QString& value, bool commaAllowed)
{
    for (QChar c : value) {
        if (c == '<' || c == '>' || c == '\r' || c == '\n') return false;
        if (c == ',' && !commaAllowed) return false;
    }
    return velatra::platform::text::encode(value).has_value();
}

std::optional<QString> CheckControlFields(const ControlFileFields& f)
{
    struct Field {
        const char* name;
        QString value;
        bool commaAllowed;
    };
    // Only the fields that the writer puts into the file are checked.
    const bool calc = !f.txtDat.trimmed().isEmpty() && !f.txtOut.trimmed().isEmpty();
    const Field fields[] = {
        {"死亡数等", calc ? f.pathDat + f.txtDat : QString(), false},
        {"計算結果", f.txtOut.trimmed().isEmpty() ? QString() : f.pathOut + f.txtOut, false},
        {"初期値", calc ? f.seed : QString(), false},
        {"繰返数", calc ? f.nloop : QString(), false},
        {"作図ファイル", f.fnmObject, true},
        {"凡例ファイル名", f.txtRng.trimmed().isEmpty() ? QString() : f.pathRng + f.txtRng, false},
        {"緯度・経度", f.txtGeo.trimmed().isEmpty() ? QString() : f.pathGeo + f.txtGeo, false},
        {"市区町村合併", f.txtMgr.trimmed().isEmpty() ? QString() : f.pathMgr + f.txtMgr, false},
    };
    for (const Field& field : fields) {
        if (!IsPlainFieldValue(field.value, field.commaAllowed))
            return QString::fromUtf8(field.name) +
                   QStringLiteral("に使えない文字（「,」「<」「>」、またはShift_JISにない文字）があります");
    }
    return std::nullopt;
}

}  // namespace velatra
