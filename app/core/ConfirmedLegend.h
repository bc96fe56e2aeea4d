// Which legend each map window's user confirmed, and for which legend file.
// A window's working legend is rewritten without a confirmation too: a
// method selection, an opening or a press on the legend name reloads it, and
// the panel's Cancel or close box leaves it so. Save and closing therefore
// work from the legend last confirmed for the legend file that the working
// control file names (confirmed with OK, or restored together with its
// analysis by an undo), kept here byte for byte, whatever the working legend
// has held since; no other legend reaches the user's file.
//
//   ConfirmLegend(state, n, legendFile, WorkingLegendPath(root, n));   // OK wrote it
//   ...
//   const QString named = NamedLegendFile(controlText, state.FldRng);
//   if (const auto legend = ConfirmedLegendFor(state, n, named)) save(*legend, named);
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace velatra {

struct AppState;

// A legend as it was confirmed: the legend file it was confirmed for and the
// working legend's bytes at that moment.
struct LegendStamp {
    QString legendFile;
    QByteArray bytes;
};

// The confirmation of a window's working legend and the one of its undo copy.
struct LegendConfirmation {
    std::optional<LegendStamp> working;
    std::optional<LegendStamp> undo;
};

// OK wrote the working legend of window `window` for `legendFile` (the
// previous working legend became the undo copy, so its confirmation moves
// along). An empty legend file, or a working legend that cannot be read,
// confirms nothing.
void ConfirmLegend(AppState& state, int32_t window, const QString& legendFile, const QString& workingLegend);

// An undo copied the undo copies back: their confirmation comes back with them.
void RestoreConfirmedLegend(AppState& state, int32_t window);

// The undo of window n: the undo copies of its control file and legend,
// where they exist, go back over the working files, and the legend's
// confirmation with them (with a `state`). When the restored legend is the
// one confirmed for the legend file that the restored control file names, it
// goes back into that file's cache too, or the panel's next loading would
// bring the undone legend back.
struct UndoRestored {
    bool control = false;
    bool legend = false;
};
UndoRestored RestoreUndoCopies(AppState* state, const QString& dataPath, int32_t n);

// The analysis of window n was replaced by an opened one: its undo copies
// go, and their confirmation with them, so that an undo restores nothing.
void DiscardUndoCopies(AppState& state, const QString& dataPath, int32_t n);

// The working legend now belongs to no confirmation (an analysis opened or
// reset); the undo copy keeps its own.
void ForgetConfirmedLegend(AppState& state, int32_t window);

// The bytes of the legend that the user of window `window` last confirmed
// for `legendFile` (the same file, names compared without regard to case);
// nullopt when none is.
std::optional<QByteArray> ConfirmedLegendFor(const AppState& state, int32_t window, const QString& legendFile);

// Whether `workingLegend` holds, byte for byte, what the user of window
// `window` confirmed for `legendFile`.
bool IsConfirmedLegend(const AppState& state, int32_t window, const QString& legendFile, const QString& workingLegend);

// The legend file that a control text names: its RangeFile value made
// absolute with the legend folder `fldRng`; empty without one.
QString NamedLegendFile(const QString& controlText, const QString& fldRng);

}  // namespace velatra
