// The target areas of the control panel as plain state: the 47 prefecture
// kenSlots (a tick and a text each), the nine region boxes, the two toggle
// buttons' captions and the region refill. The panel's window shows this
// state and passes the user's changes in; every change of a region box runs
// the refill exactly as a change made by the panel itself does, and only
// when the value really changes.
//
//   TargetAreas areas;           // as the panel opens: 47 kenSlots "---", ticked
//   areas.flgChihou = true;      // a press on a region box
//   areas.SetRegion(3, true);    // kenSlots 0-6 show 08..14, ticked
//   QString list = areas.CodeList();   // "08,09,10,11,12,13,14"
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace velatra {

inline constexpr int kPrefSlots = 47;
inline constexpr int kRegions = 9;

struct PrefSlot {
    QString text = QStringLiteral("---");
    bool ticked = true;
    bool enabled = true;
};

class TargetAreas {
public:
    // "---", then "01北海道" .. "47沖縄県".
    static const QStringList& KenName();
    static int32_t RegionStart(int region);  // regions 1..9
    static int32_t RegionCount(int region);
    static QString RegionCaption(int region);
    // The region holding prefecture code c; 0 for a code outside 1..47.
    static int RegionOfCode(int32_t c);

    // The state the panel opens with.
    void Reset();

    // A region box changes value (by the user or the panel): the refill
    // with that box's index runs when the value changed.
    void SetRegion(int region, bool ticked);
    // The region refill; index 0 ticks no slot. Runs only while flgChihou.
    void chkChihou_Click(int index);
    void cmdChihouSetReset_Click();
    void cmdAllChk_Click();

    // The reader's application of a DrawArea list (and SetDrawArea's): kenSlots
    // unticked, then each code ticks its region without a refill, refills
    // with index 0 and ticks the kenSlots that show it. A code 0 ends the list.
    void ApplyCodeList(const QString& list);
    // Applying AreaList after a new data file: ApplyCodeList, then the refill.
    void SetDrawArea(const QString& areaList);
    // Prefecture-level data: only "00全国" in slot 0, everything disabled.
    void SetPrefMode();
    // Slots and region boxes enabled (a new data file that is not prefecture level).
    void EnableAll();

    // Two-digit codes of the ticked kenSlots that show a prefecture, in slot order.
    QString CodeList() const;
    bool AnyTicked() const;

    std::array<PrefSlot, kPrefSlots> kenSlots;
    std::array<bool, kRegions + 1> region{};  // index 1..9
    std::array<bool, kRegions + 1> regionEnabled{};
    bool flgChihou = false;
    QString setResetCaption;
    QString allChkCaption;

private:
    void tickSlotsShowing(int32_t c);
};

// The area level of a count data file from its lines: the first line that
// begins with a digit or is empty decides by the length of its first item
// (tabs count as blanks): 2 prefecture (1), 4 medical-care area (2),
// 5 municipality (3); nullopt otherwise.
std::optional<int32_t> DetectAreaLevel(const QStringList& lines);
// "都道府県", "医療圏", "市区町村"; empty for another level.
QString AreaLevelName(int32_t level);

}  // namespace velatra
