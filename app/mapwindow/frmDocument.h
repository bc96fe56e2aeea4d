// The map window: one analysis, its working files under the window's number,
// and the map drawn from its result. Its 10 ms tick is the application's
// main loop: it serves the window's requests (reset, undo, control panel,
// save) and the shared ones (the panel's recalculation and drawing, the main
// window's repaint) and from there runs the panel, the calculation entry and
// the drawing.
//
// The tick keeps running inside modal windows, message boxes and the wait
// for an engine, so:
// - a tick never re-enters its own window;
// - while one window's panel, calculation or drawing is under way, the other
//   windows' ticks leave every request standing until it ends;
// - the panel's requests are served by the window that showed the panel last;
// - a repaint request of the main window is served once by every window;
// - a close asked for while the window's own tick runs waits until the tick
//   ends; the window is never destroyed under its own running code.
#pragma once

#include "MapDrawing.h"
#include "MapView.h"
#include "MapWindow.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

class QTimer;

namespace velatra {

namespace platform {
class PictureSurface;
}

class frmDocument : public QWidget, public MapWindow {
    Q_OBJECT

public:
    explicit frmDocument(QWidget* parent = nullptr);
    ~frmDocument() override;

    // Loads a text file into the text holder; false when it cannot be read.
    bool LoadTextHolder(const QString& path);

    // Controls.
    platform::PictureSurface* picView = nullptr;  // the map canvas (twips, y down)
    QTimer* Timer1 = nullptr;                     // 10 ms, for the window's whole life

    // Private state of the window, kept plain for the drawing and for tests.
    int16_t CalcMode = 0;  // method code of the last calculation entry
    QString CoordPath;     // the coordinate library folder, with its backslash
    QString RangeFile;     // legend file of the map; set by the drawing
    QString MergerTmp;     // merger work file named by the last calculation entry
    MapView View;          // boxes, KenDraw, the view, the legend position, the mouse state
    MapDrawing Drawing;    // the drawing list, the area level, the legend classes

    // MapWindow
    QWidget* widget() override { return this; }
    QImage PictureImage() const override;
    void Form_Load() override;
    // The closing; a save that the user asked for and that failed is
    // reported and leaves savePending_ set: the window then stays open.
    void Form_Unload() override;
    bool OfferToSave(const QString& procedure) override;

    void Form_Activate();
    void Timer1_Timer();
    // The calculation entry for window ActiveID; result "正常" or "異常".
    void Calc(QString& result);
    // Builds the drawing list from the control text and repaints the map; a
    // map drawn after a completed calculation gives the window that
    // calculation's caption. A drawing that writes no new work file keeps
    // the map, view, legend and caption, drops the caption waiting for a
    // map, and answers false.
    bool Draw();
    // Repaints the map from the drawing list the window holds.
    void Redraw();
    void GetMaxMin();
    void Form_Resize();

    // The canvas's inner size in canvas units (twips).
    double CanvasWidth() const;
    double CanvasHeight() const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Loads a file into the text holder. A file that cannot be read (missing,
    // not code page 932) leaves the holder's text as it was and, with a
    // procedure named, is reported as that procedure's. LoadTextHolder is the
    // silent form.
    bool ReadIntoHolder(const QString& path, const QString& procedure);
    void ServeRecalculation(QString& result);
    bool ServesPanelRequests() const;
    // The legend file that the working control file names and the legend
    // last confirmed for it; nullopt when none is (no legend to save).
    struct LegendToWrite {
        QString file;
        QByteArray bytes;
    };
    std::optional<LegendToWrite> LegendToSave() const;
    void CloseFrame();

    bool loaded_ = false;
    bool inTick_ = false;
    bool closePending_ = false;
    bool savePending_ = false;  // a save asked for at closing failed: stay open
    bool unloaded_ = false;
    bool doubleClicked_ = false;  // the release that ends a double click is no click
    // The caption of the last completed calculation's result; the window
    // takes it only with the map drawn from that result, so its caption
    // always names the map shown. A later calculation, or a drawing that
    // draws nothing, drops it.
    QString resultCaption_;
    uint64_t repaintsSeen_ = 0;
};

}  // namespace velatra
