/*
 * Holds the panel's target-area selection without widgets: a fixed table of nine regions, each a
 * run of prefecture codes, and the 47 slot texts and ticks. Region ticks change through SetRegion,
 * the toggle buttons and ApplyCodeList, and chkChihou_Click then rebuilds the slots from the
 * ticked regions, but only while flgChihou is set, so callers set or clear that flag to choose
 * whether a change refills. CodeList reads the ticked slots back as two-digit codes.
 */
#include "TargetAreas.h"

#include "Common.h"
#include "platform/numtext.h"

namespace velatra {

namespace {

struct Region {
    const char* caption;
    int32_t start;
    int32_t count;
};

// Entry 0 is blank so region numbers index directly; the counts add up to 47 (1+6+7+4+6+6+5+4+8)
// and each start follows the previous run, so the runs cover codes 1..47 with no gap.
constexpr Region kRegionTable[kRegions + 1] = {
    {"", 0, 0},      {"北海道", 1, 1}, {"東北", 2, 6},  {"関東", 8, 7},  {"北陸", 15, 4},
    {"中部", 19, 6}, {"近畿", 25, 6},  {"中国", 31, 5}, {"四国", 36, 4}, {"九州", 40, 8},
};

const QString kEmptySlot = QStringLiteral("---");

// A slot shows code c when its first two characters read as c ("08茨城県" gives 8); the empty check
// keeps an empty slot from matching.
bool showsCode(const QString& text, int32_t c)
{
    const QString head = text.left(2);
    return !head.isEmpty() && velatra::platform::num::Val(head) == c;
}

}  // namespace

const QStringList& TargetAreas::KenName()
{
    static const QStringList table = [] {
        const char* names[] = {"北海道", "青森県", "岩手県", "宮城県", "秋田県", "山形県",   "福島県", "茨城県",
                               "栃木県", "群馬県", "埼玉県", "千葉県", "東京都", "神奈川県", "新潟県", "富山県",
                               "石川県", "福井県", "山梨県", "長野県", "岐阜県", "静岡県",   "愛知県", "三重県",
                               "滋賀県", "京都府", "大阪府", "兵庫県", "奈良県", "和歌山県", "鳥取県", "島根県",
                               "岡山県", "広島県", "山口県", "徳島県", "香川県", "愛媛県",   "高知県", "福岡県",
                               "佐賀県", "長崎県", "熊本県", "大分県", "宮崎県", "鹿児島県", "沖縄県"};
        QStringList t{kEmptySlot};
        // Prefixing "0" and keeping the last two characters pads the code: 7 gives "07", 12 gives
        // "012" and then "12".
        for (int i = 1; i <= 47; ++i)
            t << (QStringLiteral("0") + QString::number(i)).right(2) + QString::fromUtf8(names[i - 1]);
        return t;
    }();
    return table;
}

int32_t TargetAreas::RegionStart(int region)
{
    return region >= 1 && region <= kRegions ? kRegionTable[region].start : 0;
}
int32_t TargetAreas::RegionCount(int region)
{
    return region >= 1 && region <= kRegions ? kRegionTable[region].count : 0;
}
QString TargetAreas::RegionCaption(int region)
{
    return region >= 1 && region <= kRegions ? QString::fromUtf8(kRegionTable[region].caption) : QString();
}

int TargetAreas::RegionOfCode(int32_t c)
{
    // Half-open runs: region 3 (start 8, count 7) holds codes 8..14; a code outside 1..47 falls in
    // no run and gives 0.
    for (int r = 1; r <= kRegions; ++r)
        if (c >= kRegionTable[r].start && c < kRegionTable[r].start + kRegionTable[r].count) return r;
    return 0;
}

void TargetAreas::Reset()
{
    for (PrefSlot& slot : kenSlots) slot = PrefSlot{};
    region.fill(false);
    regionEnabled.fill(true);
    flgChihou = false;
    setResetCaption = QStringLiteral("全国非選択");
    allChkCaption = QStringLiteral("全部非選択");
}

void TargetAreas::SetRegion(int r, bool ticked)
{
    // Region 0 from RegionOfCode and unchanged values stop here, so a refill only follows a real
    // change.
    if (r < 1 || r > kRegions || region[r] == ticked) return;
    region[r] = ticked;
    chkChihou_Click(r);
}

void TargetAreas::chkChihou_Click(int index)
{
    if (!flgChihou) return;
    for (PrefSlot& slot : kenSlots) slot.text = kEmptySlot;
    int p = 0;
    // Regions are laid out from slot 0 in region order: with regions 2 and 3 ticked, slots 0-5
    // show 02..07 and slots 6-12 show 08..14.
    for (int r = 1; r <= kRegions; ++r) {
        if (!region[r]) continue;
        for (int k = 0; k < RegionCount(r) && p + k < kPrefSlots; ++k) {
            kenSlots[p + k].text = KenName()[RegionStart(r) + k];
            // Index 0 leaves the slots' earlier ticks as they were, so the caller can tick only
            // the codes it wants.
            if (index != 0) kenSlots[p + k].ticked = true;
        }
        p += RegionCount(r);
    }
    // A slot left at "---" is always unticked, so it never counts in AnyTicked.
    for (PrefSlot& slot : kenSlots)
        if (slot.text == kEmptySlot) slot.ticked = false;
}

void TargetAreas::cmdChihouSetReset_Click()
{
    flgChihou = true;
    // The caption names what the press does: "全国選択" ticks every region, any other caption unticks
    // them all, each with its refill since flgChihou is raised first.
    const bool select = setResetCaption == QStringLiteral("全国選択");
    for (int r = 1; r <= kRegions; ++r) SetRegion(r, select);
    setResetCaption = select ? QStringLiteral("全国非選択") : QStringLiteral("全国選択");
}

void TargetAreas::cmdAllChk_Click()
{
    if (allChkCaption != QStringLiteral("全部選択")) {
        for (PrefSlot& slot : kenSlots) slot.ticked = false;
        allChkCaption = QStringLiteral("全部選択");
    } else {
        for (PrefSlot& slot : kenSlots) slot.ticked = slot.text != kEmptySlot;
        allChkCaption = QStringLiteral("全部非選択");
    }
}

void TargetAreas::tickSlotsShowing(int32_t c)
{
    for (PrefSlot& slot : kenSlots)
        if (showsCode(slot.text, c)) slot.ticked = true;
}

void TargetAreas::ApplyCodeList(const QString& list)
{
    for (PrefSlot& slot : kenSlots) slot.ticked = false;
    for (int i = 1; i <= kPrefSlots; ++i) {
        // Clearing flgChihou makes SetRegion tick the region without the refill that would tick
        // all its slots. For "08,09": slots are unticked, code 8 ticks region 3, the refill with 0
        // lays out 08..14 unticked, then only the slot showing 08 is ticked; code 9 then ticks 09.
        flgChihou = false;
        const QString field = GetItemComma(list, i);
        if (field.isEmpty()) continue;
        const int32_t c = velatra::platform::num::roundedVal(field);
        // A field reading 0 ends the list; later codes are not applied.
        if (c == 0) break;
        SetRegion(RegionOfCode(c), true);  // flgChihou is clear: no refill here
        flgChihou = true;
        chkChihou_Click(0);
        tickSlotsShowing(c);
    }
}

void TargetAreas::SetDrawArea(const QString& areaList)
{
    ApplyCodeList(areaList);
    chkChihou_Click(0);
}

void TargetAreas::SetPrefMode()
{
    kenSlots[0] = PrefSlot{QStringLiteral("00全国"), true, false};
    for (int i = 1; i < kPrefSlots; ++i) kenSlots[i] = PrefSlot{kEmptySlot, false, false};
    // The boxes are cleared without a refill, so slot 0 keeps the whole country.
    for (int r = 1; r <= kRegions; ++r) {
        region[r] = false;
        regionEnabled[r] = false;
    }
}

void TargetAreas::EnableAll()
{
    for (PrefSlot& slot : kenSlots) slot.enabled = true;
    for (int r = 1; r <= kRegions; ++r) regionEnabled[r] = true;
}

QString TargetAreas::CodeList() const
{
    QStringList codes;
    // left(2) keeps the code part: "08茨城県" gives "08"; a typed text is cut the same way.
    for (const PrefSlot& slot : kenSlots)
        if (slot.ticked && slot.text != kEmptySlot) codes << slot.text.left(2);
    return codes.join(',');
}

bool TargetAreas::AnyTicked() const
{
    for (const PrefSlot& slot : kenSlots)
        if (slot.ticked) return true;
    return false;
}

std::optional<int32_t> DetectAreaLevel(const QStringList& lines)
{
    for (QString line : lines) {
        // Lines that begin with a non-digit are skipped as headings; the first line that is not
        // skipped decides, even when its item has an unknown length.
        if (!line.isEmpty() && (line[0] < '0' || line[0] > '9')) continue;
        line.replace('\t', ' ');
        switch (GetItem(line, 1).size()) {
        case 5: return 3;
        case 4: return 2;
        case 2: return 1;
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

QString AreaLevelName(int32_t level)
{
    switch (level) {
    case 1: return QStringLiteral("都道府県");
    case 2: return QStringLiteral("医療圏");
    case 3: return QStringLiteral("市区町村");
    default: return QString();
    }
}

}  // namespace velatra
