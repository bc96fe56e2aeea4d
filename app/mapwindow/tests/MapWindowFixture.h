// A data root of its own, a plain application state and empty links for the
// map window's tests; map windows made and loaded as NewDocWindow does.
#pragma once

#include "AppState.h"
#include "Links.h"
#include "frmDocument.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "platform/ui.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace velatra {

inline QString u(const char* text)
{
    return QString::fromUtf8(text);
}

class MapWindowTest : public ::testing::Test {
public:
    static void write(const QString& path, const QString& content)
    {
        ASSERT_EQ(velatra::platform::text::writeAll(path, content), velatra::platform::text::Status::Ok)
            << path.toStdString();
    }

protected:
    void SetUp() override
    {
        previous_ = MainForm;
        MainForm = &state;
        AppLinks() = Links{};
        std::filesystem::remove_all(velatra::platform::fs::toHost(u("C:\\Velatra")));
        for (const char* folder : {"C:\\Velatra", "C:\\Velatra\\Data", "C:\\Velatra\\Data\\Source",
                                   "C:\\Velatra\\SysData", "C:\\Velatra\\SysData\\coord"})
            velatra::platform::fs::MkDir(u(folder));
        write(u("C:\\Velatra\\SysData\\coord\\MaxMin.dat"),
              u("0,18583,732,30624,5108\r\n1,18583,13522,30624,25681\r\n"));
        state.FldVLT = state.FldDat = state.FldOut = state.FldRng = u("C:\\Velatra\\Data\\Source\\");
        state.DrawMulti = 1.1f;
        state.DrawYohaku = 0.1f;
    }

    void TearDown() override
    {
        for (QPointer<frmDocument>& window : windows_) delete window.data();
        AppLinks() = Links{};
        MainForm = previous_;
    }

    // A new map window numbered `id`, loaded as NewDocWindow loads it; its
    // timer is stopped so that the test runs the ticks itself.
    frmDocument* open(int32_t id)
    {
        auto* window = new frmDocument;
        window->ID = id;
        state.ActiveID = id;
        state.flgNewWindow = true;
        window->resize(400, 300);
        window->Form_Load();
        window->Timer1->stop();
        windows_.append(window);
        return window;
    }

    static QString read(const QString& path) { return velatra::platform::text::readAll(path).text; }
    static bool exists(const QString& path) { return velatra::platform::fs::FileExists(path); }

    // Closes a window as its close box does and lets its deletion run.
    static void close(frmDocument* window)
    {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    AppState state;

private:
    AppState* previous_ = nullptr;
    QList<QPointer<frmDocument>> windows_;
};

// The control panel as the map window sees it: a modal window shown through
// the modal-window seam; OK asks for a calculation, Cancel clears both requests.
inline void InstallPanel(int* shown, int32_t* activeIdSeen = nullptr)
{
    AppLinks().controlPanel.showModal = [shown, activeIdSeen] {
        ++*shown;
        if (activeIdSeen) *activeIdSeen = MainForm->ActiveID;
        QDialog panel;
        panel.setWindowTitle(u("制御パネル"));
        const int answer = velatra::platform::ui::execDialog(panel);
        ControlPanelRequests& requests = AppLinks().controlPanel.requests;
        if (answer == QDialog::Accepted) {
            requests.flgReCalc = true;
        } else {
            requests.flgReCalc = false;
            requests.flgDraw = false;
        }
    };
}

}  // namespace velatra
