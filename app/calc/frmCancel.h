// The progress and cancel window of the calculation's preparation stages: a
// progress bar in per mille and a Cancel button (its close box acts as
// Cancel). Modeless; each stage opens a fresh one with its own caption.
// While an engine runs, the bar moves without a value (ShowRunAlive) and
// Cancel ends the engine.
#pragma once

#include "CalcRun.h"

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <memory>

class QProgressBar;
class QPushButton;
class QTimer;

namespace velatra {

class frmCancel : public QDialog {
public:
    // Cancel sets *cancelRequest (the run's flgCancel).
    explicit frmCancel(bool* cancelRequest, QWidget* parent = nullptr);

    int16_t doing = 0;   // the progress value the stage last computed
    bool flgDo = false;  // a new value of doing waits to be shown

    QProgressBar* prb1 = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTimer* Tmr = nullptr;

    void Tmr_Timer();
    // The bar shows only that the run is alive: it moves without a value.
    void ShowRunAlive();
    void cmdCancel_Click();
    // The stage ends: closes without a cancel request.
    void closeByStage();

protected:
    void reject() override;  // the close box and Esc: Cancel

private:
    bool* cancelRequest_;
    bool closingByStage_ = false;
};

// The stages' progress through a fresh frmCancel per stage. The window is
// owned by the main window when there is one, so it stays above it while the
// user works in other windows during the run.
class CancelWindowProgress : public CalcProgress {
public:
    explicit CancelWindowProgress(bool* cancelRequest)
        : cancelRequest_(cancelRequest)
    {
    }
    ~CancelWindowProgress() override { close(); }
    void open(const QString& caption) override;
    void setCaption(const QString& caption) override;
    void report(double perMille) override;
    void close() override;
    void openWhileEngineRuns(const QString& caption) override;
    frmCancel* window() const { return window_.data(); }

private:
    bool* cancelRequest_;
    QPointer<frmCancel> window_;
};

}  // namespace velatra
