#include "frmDocument.h"

#include "AppState.h"
#include "CalcEntry.h"
#include "Common.h"
#include "ConfirmedLegend.h"
#include "CoordLibrary.h"
#include "HintLine.h"
#include "Links.h"
#include "OwnResult.h"
#include "WorkingFiles.h"
#include "platform/fs.h"
#include "platform/numtext.h"
#include "platform/picture_surface.h"
#include "platform/text.h"
#include "platform/ui.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTimer>

#include <utility>
#include <vector>

namespace velatra {

namespace fs = velatra::platform::fs;
namespace ui = velatra::platform::ui;
using velatra::platform::kTwipsPerPixel;

namespace {

// The window whose panel, calculation or drawing is under way; the other
// windows' ticks leave their requests standing meanwhile.
frmDocument* busyWindow = nullptr;
// The number of the window that showed the panel last: its tick serves the
// panel's requests.
int32_t panelOwner = 0;
// Repaint requests of the main window taken so far; every window serves each once.
uint64_t repaintRequests = 0;
// The windows alive now.
std::vector<frmDocument*>& liveWindows()
{
    static std::vector<frmDocument*> windows;
    return windows;
}

class BusyScope {
public:
    explicit BusyScope(frmDocument* window)
        : previous_(busyWindow)
    {
        busyWindow = window;
    }
    ~BusyScope() { busyWindow = previous_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    frmDocument* previous_;
};

bool Exists(const QString& path)
{
    return fs::FileExists(path);
}

}  // namespace

frmDocument::frmDocument(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    picView = new platform::PictureSurface(this);
    picView->setFontName(QStringLiteral("ＭＳ ゴシック"));
    picView->setFontSize(9);
    picView->setMouseTracking(true);
    picView->installEventFilter(this);
    Timer1 = new QTimer(this);
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &frmDocument::Timer1_Timer);
    repaintsSeen_ = repaintRequests;
    liveWindows().push_back(this);
}

frmDocument::~frmDocument()
{
    std::erase(liveWindows(), this);
    if (busyWindow == this) busyWindow = nullptr;
    if (panelOwner == ID) panelOwner = 0;
}

bool frmDocument::LoadTextHolder(const QString& path)
{
    return ReadIntoHolder(path, QString());
}

bool frmDocument::ReadIntoHolder(const QString& path, const QString& procedure)
{
    const auto read = velatra::platform::text::readAll(path);
    if (!read.ok()) {
        if (!procedure.isEmpty()) ShowCritical(ReadFailureMessage(read.status, path, read.error, procedure));
        return false;
    }
    rtfText = read.text;
    return true;
}

QImage frmDocument::PictureImage() const
{
    return picView->image();
}

double frmDocument::CanvasWidth() const
{
    return static_cast<double>(picView->width()) * kTwipsPerPixel;
}

double frmDocument::CanvasHeight() const
{
    return static_cast<double>(picView->height()) * kTwipsPerPixel;
}

void frmDocument::Form_Load()
{
    SetHintLine(QStringLiteral("計算結果の地図を表示するウィンドウです"));
    DataPath = DataRoot();
    fs::ChDrive(DataPath);
    fs::ChDir(DataPath);
    picView->setBackColor(platform::packBgr(MainForm->BColCanvasRed, MainForm->BColCanvasGre, MainForm->BColCanvasBlu));
    FlgSave = false;
    CoordPath = DataPath + QStringLiteral("\\SysData\\Coord\\");
    GetMaxMin();
    View.LegendX = 10;
    View.LegendY = 10;
    loaded_ = true;
    Form_Resize();

    FileMaster = MainForm->FldVLT + QStringLiteral("NoName.vlt");
    // A new window starts from the analysis of the window numbered one below,
    // also when that window has been closed meanwhile.
    const QString previous = WorkingControlPath(DataPath, ID - 1);
    if (MainForm->flgNewWindow && Exists(previous)) fs::CopyFile(previous, FileMaster);
    setWindowTitle(QString::number(ID) + QStringLiteral(":") + FileMaster);

    if (!Exists(FileMaster)) {
        const QString defaultControl = DataPath + QStringLiteral("\\default.vlt");
        const QString defaultData = DataPath + QStringLiteral("\\default.dat");
        if (Exists(defaultControl)) fs::CopyFile(defaultControl, FileMaster);
        if (Exists(defaultData)) fs::CopyFile(defaultData, MainForm->FldVLT + QStringLiteral("NoName.dat"));
    } else {
        LoadTextHolder(FileMaster);
    }
    Timer1->start();
}

void frmDocument::Form_Activate()
{
    DataPath = DataRoot();
}

void frmDocument::GetMaxMin()
{
    const QString path = DataPath + QStringLiteral("\\SysData\\coord\\") + kMaxMinFileName;
    const MaxMinFile file = readMaxMin(path);
    if (!file.ok()) {
        ShowCritical(ReadFailureMessage(file.status, path, file.error, QStringLiteral("GetMaxMin")));
        return;
    }
    View.SetBoxes(file.boxes);
}

void frmDocument::Form_Resize()
{
    if (!loaded_) return;
    // The canvas sits 5 twips in from every side; a window smaller than that
    // border keeps the canvas as it is.
    const int border = velatra::platform::num::roundHalfEven(5.0 / kTwipsPerPixel);
    const int width = velatra::platform::num::roundHalfEven(
        (static_cast<double>(QWidget::width()) * kTwipsPerPixel - 10.0) / kTwipsPerPixel);
    const int height = velatra::platform::num::roundHalfEven(
        (static_cast<double>(QWidget::height()) * kTwipsPerPixel - 10.0) / kTwipsPerPixel);
    if (width > 0 && height > 0) picView->setGeometry(border, border, width, height);
    picView->Cls();
    // The default brush.
    picView->setFillColor(platform::packBgr(0, 102, 0));
    picView->setFillStyle(0);
    picView->setForeColor(platform::packBgr(0, 0, 0));
    if (!FileMaster.isEmpty()) Redraw();
}

void frmDocument::Timer1_Timer()
{
    if (inTick_ || unloaded_ || !MainForm) return;
    // Another window's panel, calculation or drawing is under way: leave every
    // request standing until it ends.
    if (busyWindow && busyWindow != this) return;
    inTick_ = true;
    ControlPanelRequests& panel = AppLinks().controlPanel.requests;
    const QString id = QString::number(ID);
    const QString workingControl = WorkingControlPath(DataPath, ID);

    // 1. Reset to the installation state.
    if (FlgInst) {
        FlgInst = false;
        const QString templateFile = DataPath + QStringLiteral("\\NoName.vlt");
        // The template is read before anything changes: one that is missing
        // or cannot be decoded is reported, and the reset changes nothing
        // (the holder's old text would name the old analysis's legend).
        if (ReadIntoHolder(templateFile, QStringLiteral("Timer1_Timer"))) {
            fs::CopyFile(templateFile, workingControl);
            QString legendName;
            if (rtfText.contains(QStringLiteral("RangeFile")))
                legendName = GetTagValue(rtfText, QStringLiteral("RangeFile"));
            const QString legend = MainForm->FldRng + legendName;
            if (!legendName.isEmpty() && Exists(legend)) fs::DeleteFile(legend);
            if (!legendName.isEmpty()) {
                const QString cache = LegendCachePath(DataPath, ID, AbsoluteName(legendName, MainForm->FldRng));
                if (Exists(cache)) fs::DeleteFile(cache);
            }
            // The analysis starts anew: no legend of it has been confirmed.
            ForgetConfirmedLegend(*MainForm, ID);
            CallLink(AppLinks().controlPanel.unload);
            FlgShowCtrlPanel = true;
        }
    }

    // 2. Undo.
    if (FlgUndo) {
        FlgUndo = false;
        RestoreUndoCopies(MainForm, DataPath, ID);
        CallLink(AppLinks().controlPanel.unload);
        FlgShowCtrlPanel = true;
    }

    // 3. The control panel, again as long as a calculation answers "異常".
    if (FlgShowCtrlPanel) {
        FlgShowCtrlPanel = false;
        MainForm->ActiveID = ID;
        panelOwner = ID;
        BusyScope busy(this);
        QString result;
        do {
            result.clear();
            CallLink(AppLinks().controlPanel.showModal);
            ServeRecalculation(result);
        } while (result == CalcFailed());
    }

    // 4. A recalculation request still standing: once, without the panel.
    if (panel.flgReCalc && ServesPanelRequests()) {
        BusyScope busy(this);
        QString result;
        ServeRecalculation(result);
    }

    // 5. A drawing request of the panel: an OK after legend edits only. No
    // calculation comes first, so the result file is drawn only while it
    // still holds what this window's last successful calculation wrote;
    // otherwise the map, legend and caption stay as they are.
    if (panel.flgDraw && ServesPanelRequests()) {
        panel.flgDraw = false;
        BusyScope busy(this);
        if (HoldsOwnResult(*MainForm, MainForm->ActiveID, DrawnResultFile(rtfText, MainForm->FldOut))) Draw();
    }

    // 6. Save the working files onto the user's files.
    if (FlgSave) {
        FlgSave = false;
        QString error;
        FileMaster = AbsoluteName(FileMaster, MainForm->FldVLT);
        if (Exists(workingControl) && !fs::CopyOntoUserFile(workingControl, FileMaster, &error))
            ShowCritical(error + ErrorSuffix(QStringLiteral("Timer1_Timer")));
        // Once the window has drawn, the legend file that the saved analysis
        // names gets the legend last confirmed for it, whatever the working
        // legend has held since.
        if (!RangeFile.isEmpty()) {
            RangeFile = AbsoluteName(RangeFile, MainForm->FldRng);
            const std::optional<LegendToWrite> legend = LegendToSave();
            if (legend && !fs::WriteOntoUserFile(legend->file, legend->bytes, &error))
                ShowCritical(error + ErrorSuffix(QStringLiteral("Timer1_Timer")));
        }
    }

    // 7. A repaint request of the main window, served once by every window.
    if (MainForm->flgReDraw) {
        MainForm->flgReDraw = false;
        ++repaintRequests;
    }
    if (repaintsSeen_ != repaintRequests) {
        repaintsSeen_ = repaintRequests;
        if (AppLinks().mainWindow.optionsCanvasColour)
            picView->setBackColor(static_cast<uint32_t>(AppLinks().mainWindow.optionsCanvasColour()));
        Redraw();
    }

    inTick_ = false;
    if (closePending_) QTimer::singleShot(0, this, &frmDocument::CloseFrame);
}

void frmDocument::ServeRecalculation(QString& result)
{
    ControlPanelRequests& panel = AppLinks().controlPanel.requests;
    if (!panel.flgReCalc) return;
    panel.flgReCalc = false;
    Calc(result);
    if (result == CalcSucceeded() && panel.flgDraw) {
        panel.flgDraw = false;
        // A result that its own drawing could not draw is never drawn later
        // without a calculation: the map and caption shown are an earlier one's.
        if (!Draw()) {
            MainForm->ownResults.erase(MainForm->ActiveID);
            MainForm->calculatedWindows.erase(MainForm->ActiveID);
        }
    }
}

bool frmDocument::ServesPanelRequests() const
{
    if (panelOwner == 0 || panelOwner == ID) return true;
    // The window that showed the panel is gone: any window serves what it left.
    for (const frmDocument* window : liveWindows())
        if (window->ID == panelOwner && !window->unloaded_) return false;
    return true;
}

void frmDocument::Calc(QString& result)
{
    // The caption of an earlier result waits no longer: only the map of the
    // result this calculation completes may take a caption.
    resultCaption_.clear();
    velatra::Calc({DataPath, FileMaster, rtfText, CalcMode, MergerTmp,
                   [this](const QString& caption) { resultCaption_ = caption; }},
                  result);
}

bool frmDocument::Draw()
{
    const DrawOutcome outcome = Drawing.Draw(DrawInputs::ForWindow(*this, MergerTmp));
    ShowDrawMessages(outcome.messages);
    if (outcome.rangeFile) RangeFile = *outcome.rangeFile;
    // Nothing new drawn: the map, its view, legend and caption stay, and the
    // caption of the result that was not drawn is dropped.
    if (!outcome.loaded) {
        resultCaption_.clear();
        return false;
    }
    if (outcome.drawAreaGiven) {
        View.KenDraw = Drawing.KenDraw;
        View.SetMapExtent(MainForm->DrawYohaku, CanvasWidth(), CanvasHeight());
    }
    if (!resultCaption_.isEmpty()) setWindowTitle(std::exchange(resultCaption_, QString()));
    Form_Resize();
    return true;
}

void frmDocument::Redraw()
{
    if (FileMaster.isEmpty() || Drawing.DrawCount() == 0) return;
    picView->Cls();
    // The painters draw in map units: the canvas takes the view's user scale.
    ScaleToView(*picView, View);
    Drawing.Paint(*picView, PaintSettings::ForWindow(*MainForm, *this, View));
}

void frmDocument::Form_Unload()
{
    savePending_ = !OfferToSave(QStringLiteral("Form_Unload"));
    // Something the user chose to save was not written: the window stays
    // open with its working copies.
    if (savePending_) return;

    // 3. This window's copies beside the user's files. An empty folder would
    // name the current folder, the data root, whose working files stay.
    const QString id = QString::number(ID);
    if (!MainForm->FldVLT.isEmpty()) fs::DeleteFiles(MainForm->FldVLT + QStringLiteral("*.???$") + id);
    if (!MainForm->FldDat.isEmpty()) fs::DeleteFiles(MainForm->FldDat + QStringLiteral("*.???$") + id);

    if (panelOwner == ID) panelOwner = 0;
}

bool frmDocument::OfferToSave(const QString& procedure)
{
    const auto ask = [](const QString& question) {
        return ui::msgBox(question, ui::Buttons::YesNo, ui::Icon::Information) == ui::Answer::Yes;
    };
    // Yes to a question saves, or says why it could not, as the Save command
    // does; a file that could not be written stops no other file's question.
    bool allSaved = true;
    const auto saved = [&](bool written, const QString& error) {
        if (written) return;
        ShowCritical(error + ErrorSuffix(procedure));
        allSaved = false;
    };
    const QString heldText = rtfText;

    // 1. The control file. A name without a folder is the control-file
    // folder's, not the current folder's, also for the test of its existence.
    // A user's file that cannot be read is reported and counts as changed, so
    // the confirmed analysis is still offered; one that is missing is not
    // asked about.
    if (!FileMaster.isEmpty()) FileMaster = AbsoluteName(FileMaster, MainForm->FldVLT);
    const QString working = WorkingControlPath(DataPath, ID);
    if (!FileMaster.isEmpty() && Exists(FileMaster)) {
        const bool userRead = ReadIntoHolder(FileMaster, procedure);
        const QString user = rtfText;
        if (Exists(working) && ReadIntoHolder(working, procedure) && (!userRead || rtfText != user) &&
            ask(QStringLiteral("計算制御情報が変更されています。保存しますか？"))) {
            QString error;
            saved(fs::CopyOntoUserFile(working, FileMaster, &error), error);
        }
    }

    // 2. The legend last confirmed for the legend file that the analysis
    // names, compared with that file. A legend file that is missing, or that
    // cannot be read (reported), counts as changed.
    if (!RangeFile.isEmpty()) {
        RangeFile = AbsoluteName(RangeFile, MainForm->FldRng);
        const std::optional<LegendToWrite> legend = LegendToSave();
        const std::optional<QString> confirmed = legend ? velatra::platform::text::decode(legend->bytes) : std::nullopt;
        if (confirmed) {
            const bool userRead = Exists(legend->file) && ReadIntoHolder(legend->file, procedure);
            if ((!userRead || rtfText != *confirmed) &&
                ask(QStringLiteral("作図凡例情報が変更されています。保存しますか？"))) {
                QString error;
                saved(fs::WriteOntoUserFile(legend->file, legend->bytes, &error), error);
            }
        }
    }
    rtfText = heldText;
    return allSaved;
}

std::optional<frmDocument::LegendToWrite> frmDocument::LegendToSave() const
{
    const auto control = velatra::platform::text::readAll(WorkingControlPath(DataPath, ID));
    if (!control.ok()) return std::nullopt;
    const QString named = NamedLegendFile(control.text, MainForm->FldRng);
    std::optional<QByteArray> bytes = ConfirmedLegendFor(*MainForm, ID, named);
    if (!bytes) return std::nullopt;
    return LegendToWrite{named, std::move(*bytes)};
}

void frmDocument::CloseFrame()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

bool frmDocument::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(event);
}

void frmDocument::closeEvent(QCloseEvent* event)
{
    // Closed under its own running tick (a close box pressed during a
    // calculation): the close waits until the tick has ended.
    if (inTick_) {
        closePending_ = true;
        event->ignore();
        return;
    }
    if (!unloaded_) {
        unloaded_ = true;
        Timer1->stop();
        Form_Unload();
        if (savePending_) {
            unloaded_ = false;
            Timer1->start();
            event->ignore();
            return;
        }
    }
    event->accept();
}

void frmDocument::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

bool frmDocument::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != picView) return QWidget::eventFilter(watched, event);
    const auto position = [](QEvent* e) {
        const QPointF p = static_cast<QMouseEvent*>(e)->position();
        return QPointF(p.x() * kTwipsPerPixel, p.y() * kTwipsPerPixel);
    };
    switch (event->type()) {
    case QEvent::MouseMove:
        View.PanMode = CallLink(AppLinks().mainWindow.mapAdjustMode);
        picView->setCursor(View.PanMode ? Qt::SizeAllCursor : Qt::ArrowCursor);
        break;
    case QEvent::MouseButtonPress: {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        const int16_t code = button == Qt::LeftButton     ? 1
                             : button == Qt::RightButton  ? 2
                             : button == Qt::MiddleButton ? 4
                                                          : 0;
        const QPointF p = position(event);
        View.MouseDown(code, static_cast<float>(p.x()), static_cast<float>(p.y()));
        break;
    }
    case QEvent::MouseButtonRelease: {
        const QPointF p = position(event);
        if (View.MouseUp(static_cast<float>(p.x()), static_cast<float>(p.y())) != MapView::Dragged::Nothing) {
            picView->Cls();
            Redraw();
        }
        // The click that follows the release; a double click is one click
        // followed by the double click, whose own release clicks nothing.
        const bool click = !doubleClicked_;
        doubleClicked_ = false;
        if (click && MainForm && View.Click(MainForm->DrawMulti)) {
            picView->Cls();
            Redraw();
        }
        break;
    }
    case QEvent::MouseButtonDblClick: doubleClicked_ = true; break;
    default: break;
    }
    return false;
}

}  // namespace velatra
