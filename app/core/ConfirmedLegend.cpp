/*
 * Keeps, per map window in state.confirmedLegends, a byte copy of the legend the user confirmed,
 * together with the legend file it was confirmed for, and moves it in step with the undo copies on
 * disk. ConfirmLegend shifts the working stamp into the undo slot before it takes a new one.
 * RestoreUndoCopies copies the undo files back, brings the undo stamp back with
 * RestoreConfirmedLegend, and then compares the restored legend against it. Lookups match file
 * names with SameFile and compare bytes exactly.
 */
#include "ConfirmedLegend.h"

#include "AppState.h"
#include "Common.h"
#include "WorkingFiles.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace velatra {

void ConfirmLegend(AppState& state, int32_t window, const QString& legendFile, const QString& workingLegend)
{
    // operator[] makes an empty confirmation for a window met for the first time, so the moves
    // below need no existence check.
    LegendConfirmation& confirmation = state.confirmedLegends[window];
    confirmation.undo = confirmation.working;
    // The working stamp is cleared before the read. An empty legend file or an unreadable working
    // legend then leaves no stamp, never a stale one that no longer matches the file on disk.
    confirmation.working.reset();
    const velatra::platform::text::BytesResult legend = velatra::platform::text::readBytes(workingLegend);
    if (!legendFile.isEmpty() && legend.ok()) confirmation.working = LegendStamp{legendFile, legend.bytes};
}

void RestoreConfirmedLegend(AppState& state, int32_t window)
{
    LegendConfirmation& confirmation = state.confirmedLegends[window];
    confirmation.working = confirmation.undo;
}

UndoRestored RestoreUndoCopies(AppState* state, const QString& dataPath, int32_t n)
{
    namespace fs = velatra::platform::fs;
    UndoRestored restored;
    const QString workingControl = WorkingControlPath(dataPath, n);
    const QString workingLegend = WorkingLegendPath(dataPath, n);
    if (fs::FileExists(UndoControlPath(dataPath, n)))
        restored.control = fs::CopyFile(UndoControlPath(dataPath, n), workingControl);
    if (fs::FileExists(UndoLegendPath(dataPath, n)))
        restored.legend = fs::CopyFile(UndoLegendPath(dataPath, n), workingLegend);
    // Nothing is restored unless the legend copy came back; without a state there is no
    // confirmation to move.
    if (!restored.legend || !state) return restored;
    RestoreConfirmedLegend(*state, n);
    const velatra::platform::text::TextResult control = velatra::platform::text::readAll(workingControl);
    // The legend file is taken from the control file just restored, so the comparison below uses
    // the name the undone analysis gives, not the name from before the undo.
    const QString named = control.ok() ? NamedLegendFile(control.text, state->FldRng) : QString();
    // This runs after RestoreConfirmedLegend, so it checks the restored legend against the undo
    // stamp that was just moved back into the working slot.
    if (IsConfirmedLegend(*state, n, named, workingLegend))
        fs::CopyFile(workingLegend, LegendCachePath(dataPath, n, named));
    return restored;
}

void DiscardUndoCopies(AppState& state, const QString& dataPath, int32_t n)
{
    namespace fs = velatra::platform::fs;
    // A copy that is not there is no failure.
    for (const QString& copy : {UndoControlPath(dataPath, n), UndoLegendPath(dataPath, n)}) fs::DeleteFile(copy);
    state.confirmedLegends[n].undo.reset();
}

void ForgetConfirmedLegend(AppState& state, int32_t window)
{
    state.confirmedLegends[window].working.reset();
}

std::optional<QByteArray> ConfirmedLegendFor(const AppState& state, int32_t window, const QString& legendFile)
{
    const auto found = state.confirmedLegends.find(window);
    // find instead of operator[] keeps the state const and inserts nothing for a window never
    // confirmed.
    if (found == state.confirmedLegends.end() || !found->second.working) return std::nullopt;
    const LegendStamp& stamp = *found->second.working;
    // An empty name never matches; ConfirmLegend never stores a stamp for an empty name either.
    if (legendFile.isEmpty() || !SameFile(stamp.legendFile, legendFile)) return std::nullopt;
    return stamp.bytes;
}

bool IsConfirmedLegend(const AppState& state, int32_t window, const QString& legendFile, const QString& workingLegend)
{
    const std::optional<QByteArray> confirmed = ConfirmedLegendFor(state, window, legendFile);
    if (!confirmed) return false;
    const velatra::platform::text::BytesResult working = velatra::platform::text::readBytes(workingLegend);
    // A working legend that cannot be read counts as not confirmed.
    return working.ok() && working.bytes == *confirmed;
}

QString NamedLegendFile(const QString& controlText, const QString& fldRng)
{
    if (!controlText.contains(QStringLiteral("RangeFile"))) return QString();
    const QString name = GetTagValue(controlText, QStringLiteral("RangeFile"));
    return name.isEmpty() ? QString() : AbsoluteName(name, fldRng);
}

}  // namespace velatra
