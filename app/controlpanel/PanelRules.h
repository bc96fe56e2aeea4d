// The control panel's small decisions as plain functions: the initial folder
// of the browse dialogs, the repetition spin cycle and what OK does once the
// working files are written.
#pragma once

#include <QString>

namespace velatra {

// The initial folder of the data, coordinate and merger dialogs: a setting
// that begins with "." names a folder below the data root
// (".\Data\x\" -> "<root>\Data\x\").
QString DialogFolder(const QString& setting, const QString& dataRoot);

// The repetition box after a spin step: 10 -> 99, 100 -> 999, 1000 -> 9999,
// 10000 -> 9, 8 -> 9999, 98 -> 9, 998 -> 99, 9998 -> 999, tested in that
// order each on the value the previous test left; other values stay.
QString RepetitionCycle(const QString& shown);

// What OK does once the files are written.
enum class OkOutcome {
    NoPrefecture,  // "処理する都道府県を指定してください": stay open, no flag changes
    RedrawOnly,    // "再度、作図します", then close
    AskUnchanged,  // "制御情報が変更されていませんが、処理しますか" (OK raises flgReCalcSet)
    Proceed,       // close
};
OkOutcome DecideOk(bool anySlotTicked, bool flgDraw, bool flgReCalcSet);

}  // namespace velatra
