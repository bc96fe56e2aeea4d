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
    const std::optional<QByteArray> bytes = platform::text::encode(value);
    return bytes && platform::text::decode(*bytes) == value;
}

namespace {

// The names of the panel's boxes in the messages.
const char* const kDat = "死亡数等";
const char* const kOut = "計算結果";
const char* const kSeed = "初期値";
const char* const kNloop = "繰返数";
const char* const kObject = "作図ファイル";
const char* const kRng = "凡例ファイル名";
const char* const kGeo = "緯度・経度";
const char* const kMgr = "市区町村合併";

const char* const kKeys[] = {"CalcData", "DrawObject", "DrawArea", "DrawData", "RangeFile", "GeoFile", "MergerFile"};

// Where a box's value stands in the written text: its key and comma field
// (0: the whole value).
struct Place {
    const char* key;
    qsizetype field;
    const char* name;
};
const Place kPlaces[] = {
    {"CalcData", 2, kDat},   {"CalcData", 3, kOut},      {"CalcData", 5, kSeed},
    {"CalcData", 6, kNloop}, {"DrawObject", 0, kObject}, {"DrawData", 1, kOut},
    {"RangeFile", 1, kRng},  {"GeoFile", 1, kGeo},       {"MergerFile", 2, kMgr},
};

std::optional<QString> tagOf(const ControlFileTags& tags, const QString& key)
{
    if (key == QLatin1String("CalcData")) return tags.calcData;
    if (key == QLatin1String("DrawObject")) return tags.drawObject;
    if (key == QLatin1String("DrawArea")) return tags.drawArea;
    if (key == QLatin1String("DrawData")) return tags.drawData;
    if (key == QLatin1String("RangeFile")) return tags.rangeFile;
    if (key == QLatin1String("GeoFile")) return tags.geoFile;
    return tags.mergerFile;
}

// The name of the box whose value covers the text position, or nullptr.
// Called only once every value is free of ",", "<" and ">", so each line
// splits into its fields plainly.
const char* boxAt(const QStringList& lines, qsizetype position)
{
    qsizetype lineStart = 0;
    for (const QString& line : lines) {
        const qsizetype open = line.indexOf('<');
        const QString key = line.left(open);
        const QString value = line.mid(open + 1, line.size() - open - 2);
        const QStringList fields = value.split(',');
        for (const Place& place : kPlaces) {
            if (key != QLatin1String(place.key) || place.field > fields.size()) continue;
            qsizetype from = lineStart + open + 1;
            qsizetype length = value.size();
            if (place.field > 0) {
                for (qsizetype i = 0; i < place.field - 1; ++i) from += fields[i].size() + 1;
                length = fields[place.field - 1].size();
            }
            if (position >= from && position < from + length) return place.name;
        }
        lineStart += line.size() + 2;  // CR LF
    }
    return nullptr;
}

QString refusal(const char* name, const QString& what)
{
    return QString::fromUtf8(name) + QStringLiteral("に使えない") + what + QStringLiteral("があります");
}

}  // namespace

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
        {kDat, calc ? f.pathDat + f.txtDat : QString(), false},
        {kOut, f.txtOut.trimmed().isEmpty() ? QString() : f.pathOut + f.txtOut, false},
        {kSeed, calc ? f.seed : QString(), false},
        {kNloop, calc ? f.nloop : QString(), false},
        {kObject, f.fnmObject, true},
        {kRng, f.txtRng.trimmed().isEmpty() ? QString() : f.pathRng + f.txtRng, false},
        {kGeo, f.txtGeo.trimmed().isEmpty() ? QString() : f.pathGeo + f.txtGeo, false},
        {kMgr, f.txtMgr.trimmed().isEmpty() ? QString() : f.pathMgr + f.txtMgr, false},
    };
    for (const Field& field : fields) {
        if (!IsPlainFieldValue(field.value, field.commaAllowed))
            return refusal(field.name, QStringLiteral("文字（「,」「<」「>」、またはShift_JISにない文字）"));
    }

    // Every reader takes a key at its first occurrence anywhere in the text,
    // so a key name inside a value can hide the key's own line, or make an
    // absent key present. Read the text OK would write back as every reader
    // does; a key that does not come back as written names the box where
    // its name stands first.
    const QStringList lines = ControlFileLines(f);
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const ControlFileTags read = ReadControlTags(text);
    qsizetype first = -1;
    QString firstKey;
    for (const char* k : kKeys) {
        const QString key = QLatin1String(k);
        std::optional<QString> written;
        for (const QString& line : lines) {
            if (line.startsWith(key + '<')) written = line.mid(key.size() + 1, line.size() - key.size() - 2);
        }
        if (tagOf(read, key) == written) continue;
        const qsizetype at = text.indexOf(key);
        if (first < 0 || (at >= 0 && at < first)) {
            first = at;
            firstKey = key;
        }
    }
    if (firstKey.isEmpty()) return std::nullopt;
    const char* box = boxAt(lines, first);
    // A value the panel does not show (a field number kept from the file):
    // name the key that cannot be read back.
    if (!box) return QStringLiteral("制御ファイルの") + firstKey + QStringLiteral("を書いたとおりに読み戻せません");
    return refusal(box, QStringLiteral("文字列（制御ファイルの項目名「") + firstKey + QStringLiteral("」）"));
}

}  // namespace velatra
