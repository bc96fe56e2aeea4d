// Painting the drawing list: area rings (fill pass, hatch pass), lakes,
// merged-area outlines, labels, prefecture outlines and the legend.
#include "MapPainter.h"

#include "AnalysisMethods.h"
#include "Common.h"
#include "DrawWorkFile.h"
#include "MapView.h"
#include "Polygon.h"
#include "platform/numtext.h"
#include "platform/picture_surface.h"

#include <algorithm>
#include <cstdlib>

namespace velatra {

using platform::packBgr;
using platform::PictureSurface;
using platform::ScaleMode;
using platform::num::roundHalfEven;

// Memoized by path: the first call reads and parses the file, and later calls return the stored
// entry until Draw clears the cache. A failed read is stored too, with ok false and no blocks, so
// it is not retried. The skipped record numbers are kept either way for CheckLibrary.
const CachedCoordFile& MapDrawing::Impl::areaFile(const QString& path)
{
    auto it = areaFiles.find(path);
    if (it != areaFiles.end()) return it->second;
    CachedCoordFile cached;
    const CoordFile file = readCoordFile(path);
    cached.ok = file.ok();
    if (cached.ok) cached.blocks = coordBlocks(file);
    cached.skipped = file.skipped;
    return areaFiles.emplace(path, std::move(cached)).first->second;
}

// Memoized like areaFile. Points are gathered into the current ring and moved into `rings` at each
// ring-end record. Points after the last ring end form no ring. The bounding box starts inverted,
// so a file without points never passes the view test in DrawKenOutline.
const CachedOutline& MapDrawing::Impl::outline(const QString& path)
{
    auto it = outlines.find(path);
    if (it != outlines.end()) return it->second;
    CachedOutline cached;
    const CoordFile file = readOutlineFile(path);
    cached.ok = file.ok();
    cached.skipped = file.skipped;
    cached.xMin = cached.yMin = INT32_MAX;
    cached.xMax = cached.yMax = INT32_MIN;
    CoordRing ring;
    for (const CoordRecord& r : file.records) {
        if (r.kind == CoordRecord::Kind::Point) {
            // Signs are dropped: rings and bounding box both use absolute coordinates.
            const int32_t x = std::abs(r.x), y = std::abs(r.y);
            ring.push_back({x, y, r.node(), r.number});
            cached.xMin = std::min(cached.xMin, x), cached.xMax = std::max(cached.xMax, x);
            cached.yMin = std::min(cached.yMin, y), cached.yMax = std::max(cached.yMax, y);
        } else if (r.kind == CoordRecord::Kind::RingEnd) {
            cached.rings.push_back(std::move(ring));
            ring.clear();
        }
    }
    return outlines.emplace(path, std::move(cached)).first->second;
}

namespace {

// The pattern chooses the fill style, and the colours are packed as BGR. The second colour is the
// surface's fore colour, which the polygon outlines and hatch lines use.
void SetBrush(PictureSurface& s, int fr, int fg, int fb, int style, int lr, int lg, int lb)
{
    s.setFillStyle(FillStyleOfPattern(style));
    s.setFillColor(packBgr(fr, fg, fb));
    s.setForeColor(packBgr(lr, lg, lb));
}

// The surface's user scale, put back after text and boxes in twips.
struct SavedScale {
    explicit SavedScale(PictureSurface& s)
        : surface(s)
        , mode(s.scaleMode())
        , left(s.scaleLeft())
        , top(s.scaleTop())
        , width(s.scaleWidth())
        , height(s.scaleHeight())
    {
    }
    ~SavedScale()
    {
        if (mode == ScaleMode::User) {
            surface.Scale(left, top, left + width, top + height);
        } else {
            surface.setScaleMode(mode);
        }
    }
    PictureSurface& surface;
    ScaleMode mode;
    float left, top, width, height;
};

// Merger texts hold the code in characters 2-6 and the name from character 7 on, which PaintAreas
// cuts out for labels.
bool startsWithMerger(const QString& text)
{
    return text.startsWith(QStringLiteral("合併"));
}

}  // namespace

namespace {

// The coordinate file of a drawing-list entry: <pp>k.dat for a prefecture, else <pp>.dat.
QString areaFileKey(const QString& code)
{
    // For example, "01" gives "01k" (the prefecture file) and "01101" gives "01" (the municipality
    // file).
    return code.left(2) + (code.size() == 2 ? QStringLiteral("k") : QString());
}

}  // namespace

// Reads through the same cache PaintAreas and DrawKenOutline use, so the files are parsed once per
// Draw. `seen` keeps one message per file. Entries whose code reads as 0 are passed over, as
// PaintAreas passes them over.
void MapDrawing::CheckLibrary(std::vector<DrawMessage>& messages)
{
    if (entries.empty()) return;
    const QString folder = coordPath(dataPath_);
    const QString what = QStringLiteral("は座標の値が大きすぎるため、読み飛ばします");
    QStringList seen;
    for (const DrawEntry& e : entries) {
        if (platform::num::Val(e.code) == 0) continue;
        const QString path = folder + areaFileKey(e.code) + QStringLiteral(".dat");
        if (seen.contains(path)) continue;
        seen.append(path);
        const CachedCoordFile& file = impl_->areaFile(path);
        if (!file.skipped.empty())
            messages.push_back({LibraryLineMessage(path, file.skipped, what, QStringLiteral("PaintAreas")),
                                platform::ui::Icon::Critical});
    }
    // At prefecture level Paint draws no prefecture outlines, so their files are not checked.
    if (AreaMode == 1) return;
    for (int pp = 1; pp <= 47; ++pp) {
        const QString path = folder + outlineFileName(pp);
        const CachedOutline& outline = impl_->outline(path);
        if (!outline.skipped.empty())
            messages.push_back({LibraryLineMessage(path, outline.skipped, what, QStringLiteral("DrawKenOutline")),
                                platform::ui::Icon::Critical});
    }
}

void MapDrawing::Paint(PictureSurface& surface, const PaintSettings& settings)
{
    if (entries.empty()) return;
    PaintAreas(surface, settings);
    if (AreaMode != 1) DrawKenOutline(surface, settings);
    if (!RangeFile.isEmpty()) DrawLegend(surface, settings);
}

void MapDrawing::PaintAreas(PictureSurface& surface, const PaintSettings& st)
{
    polygon pg;
    pg.Device(&surface);
    if (entries.empty()) return;
    BusyPointer busy;
    labels_.clear();
    const QString coordFolder = coordPath(dataPath_);
    const bool prefectureLevel = AreaMode == 1;
    // At prefecture level the area boundaries are the prefecture borders, so they take the
    // target-prefecture colour.
    const int boundaryRed = prefectureLevel ? st.BColMKenRed : st.BColAreaRed;
    const int boundaryGreen = prefectureLevel ? st.BColMKenGre : st.BColAreaGre;
    const int boundaryBlue = prefectureLevel ? st.BColMKenBlu : st.BColAreaBlu;
    const double twips = PictureSurface::kTwipsPerPixel;

    auto codeOf = [&](size_t k) -> const QString& { return entries[k].code; };
    auto fileKey = [&](size_t k) { return areaFileKey(codeOf(k)); };

    size_t k = 0;
    while (k < entries.size()) {
        // An entry whose code reads as 0 names no area; the others still paint.
        if (platform::num::Val(codeOf(k)) == 0) {
            ++k;
            continue;
        }
        // One pass over the file for the run of entries of one prefecture in
        // ascending order (the lakes, sorted last, start a run of their own).
        const QString key = fileKey(k);
        // A run ends at a new file key or at a code lower than its predecessor. For example, lake
        // 25002 sorted after area 25201 starts a new run.
        size_t end = k + 1;
        while (end < entries.size() && fileKey(end) == key && !(codeOf(end) < codeOf(end - 1))) ++end;
        const CachedCoordFile& file = impl_->areaFile(coordFolder + key + QStringLiteral(".dat"));

        // Entries and blocks both stand in ascending code order: walk them
        // together and paint a block with the entry whose code it bears.
        size_t j = k;
        for (const CoordBlock& block : file.blocks) {
            while (j < end && codeOf(j) < block.code.left(codeOf(j).size())) ++j;
            if (j == end) break;
            const DrawEntry& e = entries[j];
            // A block that no entry names is not painted.
            if (e.code != block.code.left(e.code.size())) continue;

            // Lakes take the settings' lake colour instead of the entry's fill.
            const bool lake = e.text == QStringLiteral("湖沼");
            int points = 0;
            double sumX = 0, sumY = 0;
            // Each ring is painted twice: a solid fill (style 0), then the hatch in |pattern| with
            // the boundary colour. A negative pattern only marks the class for name labels.
            for (const CoordRing& ring : block.rings) {
                for (const CoordPoint& p : ring) {
                    ++points;
                    pg.Point(static_cast<float>(p.x), static_cast<float>(p.y));
                    // Positions are summed as canvas twips (pixel times twips per pixel), rounded
                    // half-even at each step. The sums and `points` carry over from ring to ring
                    // of a block until a label resets them.
                    sumX = roundHalfEven(sumX + surface.toPixelX(p.x) * twips);
                    sumY = roundHalfEven(sumY + surface.toPixelY(p.y) * twips);
                }
                if (lake) {
                    SetBrush(surface, st.BColLakeRed, st.BColLakeGre, st.BColLakeBlu, 0, 0, 0, 0);
                } else {
                    SetBrush(surface, e.fillRed, e.fillGreen, e.fillBlue, 0, 0, 0, 0);
                }
                pg.Draw1();
                SetBrush(surface, e.hatchRed, e.hatchGreen, e.hatchBlue, std::abs(e.pattern), boundaryRed,
                         boundaryGreen, boundaryBlue);
                pg.Draw();

                // Labels: rule A with either switch and more than 30 points;
                // rule B for a class that prints names, 11 points or more.
                const bool anySwitch = st.FlgDrawCtv || st.FlgDrawCtvCode;
                // Rule A: either switch is on and more than 30 points are gathered. Rule B applies
                // only with both switches off, a negative pattern and 11 or more points. For
                // example, 20 points with pattern -3 and no switches give a name-only label.
                const bool ruleA = anySwitch && points > 30;
                const bool ruleB = !ruleA && e.pattern < 0 && !anySwitch && points >= 11;
                if (!ruleA && !ruleB) continue;
                QString codePart, namePart;
                if (ruleA && st.FlgDrawCtvCode)
                    codePart = startsWithMerger(e.text) ? e.text.mid(2, 5) : QString::number(block.code.toInt());
                if (ruleB || st.FlgDrawCtv)
                    namePart = startsWithMerger(e.text) ? e.text.mid(7) : StripPrefName(block.name);
                MapLabel label;
                // The text colour is the fill's complement, so fill (255, 0, 0) gives a (0, 255,
                // 255) label.
                label.red = static_cast<int16_t>(255 - e.fillRed);
                label.green = static_cast<int16_t>(255 - e.fillGreen);
                label.blue = static_cast<int16_t>(255 - e.fillBlue);
                label.x = roundHalfEven(sumX / points);
                label.y = roundHalfEven(sumY / points);
                label.text = codePart + namePart;
                labels_.push_back(label);
                points = 0;
                sumX = sumY = 0;
            }
        }
        k = end;
    }

    // Merged-area outlines: the shared pieces in the area's fill colour.
    if (st.mergersOn) {
        for (const OutlinePiece& piece : pieces_) {
            const uint32_t colour = packBgr(piece.red, piece.green, piece.blue);
            for (size_t i = 1; i < piece.points.size(); ++i)
                surface.Line(piece.points[i - 1].x(), piece.points[i - 1].y(), piece.points[i].x(), piece.points[i].y(),
                             colour);
        }
    }

    // Labels, centred on their positions, in canvas twips.
    SavedScale saved(surface);
    surface.setScaleMode(ScaleMode::Twips);
    // The font size in points times 20 gives the text height in twips.
    const int32_t h = roundHalfEven(surface.fontSize() * 20);
    SetBrush(surface, 0, 0, 0, 1, 255, 255, 255);
    for (const MapLabel& label : labels_) {
        SetBrush(surface, 0, 0, 0, 1, label.red, label.green, label.blue);
        // The label is centred on the assumption that each byte is h/2 wide. For example, 4 bytes
        // with h = 180 start 180 twips left of the label's x.
        surface.setCurrentX(label.x - static_cast<double>(LenAnsi(label.text)) * h / 4);
        surface.setCurrentY(label.y - static_cast<double>(h) / 2);
        surface.Print(label.text);
    }
}

// The view is fitted to the surface's pixel size converted to twips. When ScaleFor fails, the
// surface keeps its scale.
bool ScaleToView(PictureSurface& surface, const MapView& view)
{
    const QSize size = surface.pixelSize();
    MapView::UserScale scale;
    if (!view.ScaleFor(static_cast<double>(size.width()) * PictureSurface::kTwipsPerPixel,
                       static_cast<double>(size.height()) * PictureSurface::kTwipsPerPixel, scale))
        return false;
    surface.Scale(static_cast<float>(scale.x1), static_cast<float>(scale.y1), static_cast<float>(scale.x2),
                  static_cast<float>(scale.y2));
    return true;
}

void MapDrawing::DrawKenOutline(PictureSurface& surface, const PaintSettings& st)
{
    // A view that the drawing could not compute (a margin of -100 % at the
    // time) is computed now from its prefectures, and the outlines go where
    // it puts them.
    if (st.view && st.view->MapW == 0 && st.view->MapH == 0) {
        st.view->KenDraw = KenDraw;
        const QSize size = surface.pixelSize();
        if (st.view->SetMapExtent(st.DrawYohaku, static_cast<double>(size.width()) * PictureSurface::kTwipsPerPixel,
                                  static_cast<double>(size.height()) * PictureSurface::kTwipsPerPixel))
            ScaleToView(surface, *st.view);
    }
    BusyPointer busy;
    polygon pg;
    pg.Device(&surface);
    const QString folder = coordPath(dataPath_);
    // The view in map units, to skip prefectures wholly outside it.
    const double viewLeft = surface.scaleLeft();
    const double viewRight = viewLeft + surface.scaleWidth();
    const double viewTop = surface.scaleTop();
    const double viewBottom = viewTop + surface.scaleHeight();
    // With y up, the scale height may be negative, so the edges are ordered before the overlap
    // test.
    const double xLo = std::min(viewLeft, viewRight), xHi = std::max(viewLeft, viewRight);
    const double yLo = std::min(viewTop, viewBottom), yHi = std::max(viewTop, viewBottom);

    auto drawPrefecture = [&](int pp, int r, int g, int b) {
        const CachedOutline& o = impl_->outline(folder + outlineFileName(pp));
        if (!o.ok || o.rings.empty()) return;
        // Prefectures whose bounding box lies wholly outside the view are skipped.
        if (o.xMax < xLo || o.xMin > xHi || o.yMax < yLo || o.yMin > yHi) return;
        for (const CoordRing& ring : o.rings) {
            for (const CoordPoint& p : ring) pg.Point(static_cast<float>(p.x), static_cast<float>(p.y));
            SetBrush(surface, 0, 0, 0, 1, r, g, b);
            pg.Draw();
        }
    };
    // Plain substring search for the two-digit code: prefecture 7 is a target when objKen_
    // contains "07".
    auto target = [&](int pp) { return objKen_.contains(QStringLiteral("%1").arg(pp, 2, 10, QChar('0'))); };

    // Other prefectures are drawn only when the view has width. The targets follow, so their
    // colour lies over shared borders.
    const bool viewHasWidth = st.view ? st.view->MapW != 0 : surface.scaleWidth() != 0;
    if (viewHasWidth) {
        for (int pp = 1; pp <= 47; ++pp)
            if (!target(pp)) drawPrefecture(pp, st.BColSKenRed, st.BColSKenGre, st.BColSKenBlu);
    }
    for (int pp = 1; pp <= 47; ++pp)
        if (target(pp)) drawPrefecture(pp, st.BColMKenRed, st.BColMKenGre, st.BColMKenBlu);
}

QString MethodLabel(const QString& rangeFile)
{
    if (rangeFile.size() < 7) return QString();
    // The three letters before the four-character extension: "x_SMR.rng" gives "SMR", which is
    // looked up in the method table. An unknown code prints an empty line.
    const AnalysisMethod* m = AnalysisMethodOfLetters(QStringView(rangeFile).mid(rangeFile.size() - 7, 3));
    return m ? QString::fromUtf8(m->label) : QString();
}

// Layout in twips from (LegendX, LegendY): title, method label 200 below, then one 200-high row
// for each used class. Each row has a 300-wide swatch and the class name at x + 350.
void MapDrawing::DrawLegend(PictureSurface& surface, const PaintSettings& st)
{
    SavedScale saved(surface);
    surface.setScaleMode(ScaleMode::Twips);
    const double x = st.LegendX, y0 = st.LegendY;
    surface.setForeColor(packBgr(0, 0, 0));
    surface.setCurrentX(x + 350);
    surface.setCurrentY(y0);
    surface.Print(RangeTitle);
    surface.setCurrentX(x + 350);
    surface.setCurrentY(y0 + 200);
    surface.Print(MethodLabel(RangeFile));
    int k = 0;
    for (const LegendClass& c : classes) {
        if (c.used != 1) continue;
        ++k;
        // Rows count used classes only: the second used class stands at y0 + 600.
        const double y = y0 + 200 + 200.0 * k;
        // The swatch gets a solid fill box, then a hatch box over it in |pattern|, matching the
        // two passes of the areas.
        SetBrush(surface, c.fillRed, c.fillGreen, c.fillBlue, 0, 0, 0, 0);
        surface.Line(x, y, x + 300, y + 200, 1u, platform::LineKind::Box);
        SetBrush(surface, c.hatchRed, c.hatchGreen, c.hatchBlue, std::abs(c.pattern), 0, 0, 0);
        surface.Line(x, y, x + 300, y + 200, 2u, platform::LineKind::Box);
        surface.setCurrentX(x + 350);
        surface.setCurrentY(y);
        surface.Print(c.name);
    }
}

}  // namespace velatra
