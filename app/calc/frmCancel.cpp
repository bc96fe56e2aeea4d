/*
 * Shows the progress of one preparation stage and turns a click of Cancel, the close box or Esc
 * into a cancel request written through the pointer it was given. CancelWindowProgress drives it:
 * report first processes pending events, then stores the rounded per mille in doing and sets
 * flgDo, and the dialog's 100 ms timer copies that value to the bar. closeByStage marks the close
 * as the stage's own before closing, so reject leaves the request alone. open closes any earlier
 * window first, so one progress object holds at most one window.
 */
#include "frmCancel.h"

#include "AppState.h"

#include "platform/numtext.h"
#include "platform/picture_surface.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace velatra {

namespace {

// Integer division, so a size that is not a whole number of pixels rounds down.
int Px(int twips)
{
    return twips / platform::kTwipsPerPixel;
}

// The main window (the application state's window), when it is a window.
QWidget* MainWindowWidget()
{
    // Yields null when MainForm is unset or is not among the top-level widgets; the dialog then
    // has no parent.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (MainForm && dynamic_cast<AppState*>(w) == MainForm) return w;
    return nullptr;
}

}  // namespace

frmCancel::frmCancel(bool* cancelRequest, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , cancelRequest_(cancelRequest)
{
    setWindowTitle(QStringLiteral("中断"));
    setFixedSize(Px(8760), Px(615));
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setGeometry(Px(7560), Px(120), Px(1095), Px(375));
    prb1 = new QProgressBar(this);
    prb1->setGeometry(Px(120), Px(120), Px(7335), Px(375));
    // The range matches the per mille values that report passes in.
    prb1->setRange(0, 1000);
    prb1->setValue(0);
    prb1->setTextVisible(false);
    prb1->setVisible(true);
    cmdCancel->setFocus();
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Tmr = new QTimer(this);
    Tmr->setInterval(100);
    connect(Tmr, &QTimer::timeout, this, [this] { Tmr_Timer(); });
    Tmr->start();
    // Centred on the window in use.
    if (const QWidget* owner = QApplication::activeWindow()) {
        // Falls back to the primary screen's free area only when no window of the application is
        // active.
        move(owner->frameGeometry().center() - rect().center());
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void frmCancel::Tmr_Timer()
{
    // After ShowRunAlive the maximum is 0, so every positive value is ignored. A value above 1000
    // leaves flgDo set and the bar unchanged.
    if (flgDo && doing <= prb1->maximum()) {
        prb1->setValue(doing);
        flgDo = false;
    }
}

void frmCancel::ShowRunAlive()
{
    // A 0..0 range makes the bar show a busy indicator with no value.
    prb1->setRange(0, 0);
}

void frmCancel::cmdCancel_Click()
{
    *cancelRequest_ = true;
    // The request is set first; close then reaches reject through QDialog's close event, which
    // sets it again.
    close();
}

void frmCancel::closeByStage()
{
    // The flag must be set before close, or reject, reached through the close event, would record
    // a Cancel at every stage end.
    closingByStage_ = true;
    Tmr->stop();
    close();
}

// The close box and Esc come here (QDialog's close event rejects).
void frmCancel::reject()
{
    if (!closingByStage_) *cancelRequest_ = true;
    QDialog::reject();
}

void CancelWindowProgress::open(const QString& caption)
{
    // Any window of an earlier stage is closed and deleted, so each stage starts on a fresh bar at
    // 0.
    close();
    window_ = new frmCancel(cancelRequest_, MainWindowWidget());
    window_->setWindowTitle(caption);
    window_->show();
    // Paints at once, because the stage may not return to the event loop until its first report.
    window_->repaint();
}

void CancelWindowProgress::openWhileEngineRuns(const QString& caption)
{
    open(caption);
    window_->ShowRunAlive();
}

void CancelWindowProgress::setCaption(const QString& caption)
{
    if (!window_) {
        // A caption with no window open opens one.
        open(caption);
        return;
    }
    window_->setWindowTitle(caption);
}

void CancelWindowProgress::report(double perMille)
{
    // Events are processed even when no window is open, so clicks and timer ticks keep being
    // handled during a long stage.
    QCoreApplication::processEvents();
    if (!window_) return;
    // Half-even rounding maps 12.5 to 12 and 13.5 to 14. Values up to 1000 fit int16_t.
    window_->doing = static_cast<int16_t>(platform::num::roundHalfEven(perMille));
    window_->flgDo = true;
}

void CancelWindowProgress::close()
{
    if (!window_) return;
    window_->closeByStage();
    // QPointer becomes null once the window is deleted, so a later close or report does nothing.
    delete window_.data();
}

}  // namespace velatra
