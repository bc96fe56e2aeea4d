// The drawing of one map window: from the analysis (control text, working
// legend, result file) to the drawing work file and the drawing list, and
// from the drawing list to the picture (area fills and hatches, lakes,
// merged-area outlines, labels, prefecture outlines, legend). No widgets: the
// window owns one MapDrawing, calls Draw when a drawing is due and Paint from
// its repaint, and tests drive it on a picture surface without a window.
//
// Everything a window shows lives in its own MapDrawing: the drawing list,
// the class table, the merged-area outline pieces, the merger lines of its
// own calculation and its own copy of the target prefectures. The files the
// drawing writes keep their names (the work file named by DrawObject,
// "WOutLine.dat" in the data root) and are shared by all windows, so another
// window's drawing may rewrite them; what this window paints never changes
// until its own next Draw.
//
// Contract and failure modes:
// - Draw never throws and never shows a window; it returns the messages of
//   the road in order (text and icon), which the window shows with
//   ShowDrawMessages. A work file name that would write over an input of
//   the analysis or a file of the program (WorkFileConflict) is refused
//   before anything changes. A drawing whose writer writes no new work file
//   (no writer can run, or it stops: a missing result file, "Iryou.dat" or
//   merger working file) changes nothing the window shows: the drawing list,
//   area level, target prefectures, class table, title and legend file
//   stay, and the old work file, which may hold another window's map, is
//   not loaded. A missing working legend alone keeps the old classes.
// - Paint reads the coordinate library under <DataPath>\SysData\Coord; a
//   missing file of the library is skipped without a message. A record
//   whose numbers no 32-bit coordinate holds is passed over; Draw reports
//   such records (CheckLibrary) among its messages.
//
// Use (the window's tick and repaint):
//   MapDrawing drawing;
//   DrawOutcome r = drawing.Draw(DrawInputs::ForWindow(*this, MergerTmp));
//   ShowDrawMessages(r.messages);
//   if (r.drawAreaGiven) view.SetMapExtent(drawing.KenDraw);  // the view's boxes
//   if (r.loaded) Form_Resize();                               // repaints
//   ...
//   // Redraw: the canvas cleared, with the user scale of the view.
//   ScaleToView(canvas, view);
//   drawing.Paint(canvas, PaintSettings::ForWindow(*MainForm, *this, view));
#pragma once

#include "platform/ui.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace velatra {

struct AppState;
class MapView;
class MapWindow;
namespace platform {
class PictureSurface;
}

// One class line of the working legend.
struct LegendClass {
    int16_t used = 0;  // 1: the class is in use
    QString name;      // item name, as it stands
    float lower = 0;   // inclusive
    float upper = 0;   // exclusive
    int16_t fillRed = 0, fillGreen = 0, fillBlue = 0;
    int16_t pattern = 0;  // hatch style; negative: print the names of the class's areas
    int16_t hatchRed = 0, hatchGreen = 0, hatchBlue = 0;
};

// One entry of the drawing list: one line of the sorted drawing work file.
struct DrawEntry {
    QString code;  // two (prefecture) or five (municipality, lake) digits
    int16_t fillRed = 0, fillGreen = 0, fillBlue = 0;
    int16_t hatchRed = 0, hatchGreen = 0, hatchBlue = 0;
    int16_t pattern = 0;
    QString text;  // "", "湖沼", "合併<code><name>" or "合併"
};

// An area label collected by PaintAreas; position in canvas twips (y down).
struct MapLabel {
    int16_t red = 0, green = 0, blue = 0;
    int32_t x = 0, y = 0;
    QString text;
};

// One shared boundary piece of a merged area, as written to "WOutLine.dat".
struct OutlinePiece {
    QString header;  // the header line
    int16_t red = 0, green = 0, blue = 0;
    std::vector<QPoint> points;  // map units, absolute values
};

struct DrawMessage {
    QString text;
    platform::ui::Icon icon = platform::ui::Icon::None;
    bool operator==(const DrawMessage&) const = default;
};

// What Draw takes from the window and the application.
struct DrawInputs {
    QString controlText;       // the window's working control text
    QString dataPath;          // the data root, "C:\Velatra"
    int32_t windowNumber = 0;  // n of tmp.rng$<n> (the main window's ActiveID)
    QString fldDat, fldOut;    // folders for relative data and result paths
    QString fldGeo, fldMgr;    // folders for relative coordinate and merger paths
    bool mergersOn = false;    // the control panel's merger option
    QString mergerTmp;         // the merger working file of this window's calculation
    QString objKen;            // the target prefectures, copied for the outlines

    // From MainForm (ActiveID, FldDat, FldOut, ObjKen), the window (rtfText,
    // DataPath) and the control panel's merger option (links registry).
    static DrawInputs ForWindow(const MapWindow& window, const QString& mergerTmp);
};

struct DrawOutcome {
    std::vector<DrawMessage> messages;
    bool drawAreaGiven = false;  // a new map with a new KenDraw: the view's extent is due
    bool loaded = false;         // a new work file was written and loaded: resize and repaint
    // The legend file the control text names (empty without the key), which
    // the window saves its working legend onto; unset when the drawing was
    // refused before reading it.
    std::optional<QString> rangeFile;
};

// What Paint takes at each repaint.
struct PaintSettings {
    bool FlgDrawCtv = false;             // print area names
    bool FlgDrawCtvCode = false;         // print area codes
    int32_t LegendX = 10, LegendY = 10;  // canvas twips
    bool mergersOn = false;              // the control panel's merger option, now
    int16_t BColLakeRed = 0, BColLakeGre = 0, BColLakeBlu = 0;
    int16_t BColMKenRed = 0, BColMKenGre = 0, BColMKenBlu = 0;  // target prefectures
    int16_t BColAreaRed = 0, BColAreaGre = 0, BColAreaBlu = 0;  // area boundaries
    int16_t BColSKenRed = 0, BColSKenGre = 0, BColSKenBlu = 0;  // other prefectures
    // The window's view. While it is still empty (width and height 0: no
    // drawing could compute it yet), DrawKenOutline computes it first from
    // KenDraw, the margin DrawYohaku and the surface's size, and gives the
    // surface its scale. Without a view the surface's scale is the view.
    MapView* view = nullptr;
    float DrawYohaku = 0;

    // From MainForm (colours, margin), the window (display switches) and its
    // view (legend position), and the control panel's merger option.
    static PaintSettings ForWindow(const AppState& app, const MapWindow& window, MapView& view);
};

class MapDrawing {
public:
    MapDrawing();
    ~MapDrawing();
    MapDrawing(const MapDrawing&) = delete;
    MapDrawing& operator=(const MapDrawing&) = delete;

    // ---- State read by the window's view and repaint ----
    int16_t AreaMode = 0;            // 1 prefecture, 2 medical-care area, 3 municipality; 0 none yet
    std::array<bool, 48> KenDraw{};  // prefectures whose boxes make the view; [0] the whole country
    QString RangeFile;               // the legend file of the map shown (its method label)
    QString RangeTitle;
    std::vector<LegendClass> classes;
    std::vector<DrawEntry> entries;  // the drawing list
    int32_t DrawCount() const { return static_cast<int32_t>(entries.size()); }

    // The whole drawing road of the control text.
    DrawOutcome Draw(const DrawInputs& in);

    // The repaint after the canvas was cleared: PaintAreas; DrawKenOutline
    // unless AreaMode is 1; DrawLegend when RangeFile is not empty. Nothing
    // when the drawing list is empty.
    void Paint(platform::PictureSurface& surface, const PaintSettings& settings);
    void PaintAreas(platform::PictureSurface& surface, const PaintSettings& settings);
    void DrawKenOutline(platform::PictureSurface& surface, const PaintSettings& settings);
    void DrawLegend(platform::PictureSurface& surface, const PaintSettings& settings);

    // The labels of the last PaintAreas, in the order printed.
    const std::vector<MapLabel>& Labels() const { return labels_; }
    // The merged-area outline pieces of the last municipality-level Draw.
    const std::vector<OutlinePiece>& OutlinePieces() const { return pieces_; }
    // The target prefectures copied by the last Draw.
    const QString& TargetPrefectures() const { return objKen_; }

    // Single steps of the road, for the window and for tests.
    void GetRange(const QString& dataPath, int32_t windowNumber, std::vector<DrawMessage>& messages);
    void LoadDrawObject(const QString& dataPath, const QString& workFileName);
    // Reads the coordinate files the next Paint reads (the drawing list's,
    // and the prefecture outlines unless AreaMode is 1) and reports the
    // records it will pass over, one message per file.
    void CheckLibrary(std::vector<DrawMessage>& messages);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    std::vector<MapLabel> labels_;
    std::vector<OutlinePiece> pieces_;
    QString objKen_;
    QString dataPath_;
};

// Empty when the drawing may write the work file named by DrawObject
// (`drawObject`, the value as the control text writes it; the file is
// <dataPath>\<its name without folder>) and its companion <...>tmp;
// otherwise the message that refuses it, naming the file as `drawObject`
// does: the name is the count, coordinate, merger or result file of the
// control text or a work copy of one, an engine's file, a working, settings
// or default file of the data root, the merged-outline file, or the
// companion would replace an existing file.
QString WorkFileConflict(const DrawInputs& in, const QString& drawObject);

// The class rule: the first class in table order with used = 1 and
// lower <= v < upper (single precision); -1 when none holds v.
int ClassOf(const std::vector<LegendClass>& classes, float v);

// The legend's method label from the legend file's name ("..._SMR.rng" -> "ＳＭＲ").
QString MethodLabel(const QString& rangeFile);

// Gives the surface the user scale (map units, y up) that shows the view on
// it, for the surface's own size; false, the scale unchanged, while the view
// is empty.
bool ScaleToView(platform::PictureSurface& surface, const MapView& view);

// Shows the messages of a Draw in order through the message service.
void ShowDrawMessages(const std::vector<DrawMessage>& messages);

}  // namespace velatra
