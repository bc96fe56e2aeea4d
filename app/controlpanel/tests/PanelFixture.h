// A data root with the template, the default legends and small count data
// files, a plain application state, and a fresh control panel for each test.
#pragma once

#include "AppState.h"
#include "Links.h"
#include "OwnResult.h"
#include "frmCtrlPanel.h"
#include "platform/fs.h"
#include "platform/scripted_responder.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

#include <ostream>

// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace velatra {

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        namespace fs = velatra::platform::fs;
        QDir(host("C:\\Velatra")).removeRecursively();
        QDir(host("C:\\Other")).removeRecursively();
        fs::MkDir("C:\\Velatra");
        fs::MkDir("C:\\Velatra\\Data");
        fs::MkDir("C:\\Velatra\\Data\\Source");
        fs::MkDir("C:\\Other");
        for (const char* name :
             {"default_SMR.RNG", "default_EBR.RNG", "default_WXL.RNG", "default_BRK.RNG", "NoName.vlt"}) {
            fs::CopyFile(fs::fromHost(std::string(VELATRA_SOURCE_DIR) + "/installers/defaults/" + name),
                         QStringLiteral("C:\\Velatra\\") + QLatin1String(name));
        }
        put("C:\\Velatra\\Data\\Source\\kenA.dat", {"13101,5,2.5", "13102,3,1.5"});
        put("C:\\Velatra\\Data\\Source\\iryo.dat", {"1301,5,2.5"});
        put("C:\\Velatra\\Data\\Source\\pref.dat", {"code obs exp", "13 5 2.5"});
        put("C:\\Velatra\\Data\\Source\\NoName.dat", {"13101,5,2.5"});
        state.FldVLT = "C:\\Velatra\\Data\\Source\\";
        state.DataPath = "C:\\Velatra";
        state.ActiveID = 1;
        state.ChatLevel = 1;
        MainForm = &state;
        // Window 1 shows the map of the analysis it holds (quietControl()).
        calculated("C:\\Velatra\\Data\\Source\\iryo.SMR");
        AppLinks().controlPanel.requests = {};
        panel = std::make_unique<frmCtrlPanel>();
    }

    void TearDown() override
    {
        panel.reset();
        MainForm = nullptr;
    }

    static QString host(const QString& winPath)
    {
        return QString::fromStdString(velatra::platform::fs::toHost(winPath).string());
    }

    static void put(const QString& winPath, const QStringList& lines)
    {
        ASSERT_EQ(velatra::platform::text::writeLines(winPath, lines), velatra::platform::text::Status::Ok);
    }

    static QByteArray bytes(const QString& winPath)
    {
        QFile file(host(winPath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QStringList lines(const QString& winPath) { return velatra::platform::text::readLines(winPath).lines; }

    static bool exists(const QString& winPath) { return velatra::platform::fs::FileExists(winPath); }

    // Window 1's analysis has been calculated successfully, into `resultFile`,
    // which still holds what that calculation wrote.
    void calculated(const QString& resultFile)
    {
        put(resultFile, {" /*", " */", "  1  1301  5  2.5  200.0"});
        state.calculatedWindows = {1};
        state.ownResults[1] = StampOf(resultFile);
    }

    // A working control file of window 1 the panel reads.
    static void working(const QStringList& lines) { put("C:\\Velatra\\tmp.vlt$1", lines); }

    static bool& flgReCalc() { return AppLinks().controlPanel.requests.flgReCalc; }
    static bool& flgDraw() { return AppLinks().controlPanel.requests.flgDraw; }

    AppState state;
    std::unique_ptr<frmCtrlPanel> panel;
};

// A control file of municipality data: every key, mergers ticked.
inline QStringList fullControl()
{
    return {
        "CalcData<3,C:\\Velatra\\Data\\Source\\kenA.dat,C:\\Velatra\\Data\\Source\\kenA.WXL,2,123,999>",
        "DrawObject<DrawObj.dat>",
        "DrawArea<13,14>",
        "DrawData<C:\\Velatra\\Data\\Source\\kenA.WXL,2,0,5,0,2>",
        "RangeFile<C:\\Velatra\\Data\\Source\\kenA_WXL.rng>",
        "GeoFile<C:\\Velatra\\geo.dat>",
        "MergerFile<1,C:\\Velatra\\Merger.dat>",
    };
}

// Medical-area data, no merger line, the panel's own coordinate name: reading
// it marks no input, so only the user's edits and the window's calculation decide.
inline QStringList quietControl()
{
    const QString src = "C:\\Velatra\\Data\\Source\\";
    return {"CalcData<1," + src + "iryo.dat," + src + "iryo.SMR,1,5,9>", "DrawArea<13>",
            "RangeFile<" + src + "iryo_SMR.rng>", "GeoFile<GEO.DAT>"};
}

}  // namespace velatra
