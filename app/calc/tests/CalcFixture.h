// The hand-worked calculation fixture of tests/data (fix.dat, fixgeo.dat,
// fixmerger.dat; expected files in tests/data/expected): its files, the
// request that names them, and a test whose sandbox data root holds the real
// engines and the fixture, with the warm-up draws fixed.
#pragma once

#include "CalcRequest.h"
#include "EngineFiles.h"
#include "tests/support/CalcSandbox.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velatra::test {

// A file of tests/data.
inline QByteArray Fixture(const QString& name)
{
    QFile f(QStringLiteral(VELATRA_SOURCE_DIR "/app/calc/tests/data/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no fixture " + name.toLatin1() + ">");
}

// The calculation of method cSEL on the fixture, its result in fOUT.
inline CalcRequest FixtureRequest(int cSEL, const QString& fOUT)
{
    CalcRequest r;
    r.fDAT = "C:\\Velatra\\Data\\Source\\fix.dat";
    r.fGEO = "C:\\Velatra\\Data\\Source\\fixgeo.dat";
    r.fGEOtmp = "C:\\Velatra\\geo.dattmp";
    r.fMER = "C:\\Velatra\\Data\\Source\\fixmerger.dat";
    r.fMERtmp = "C:\\Velatra\\merger.dattmp";
    r.fOUT = fOUT;
    r.fDMP = "C:\\Velatra\\meridexk.dmp";
    r.cSEL = static_cast<int16_t>(cSEL);
    r.AreaMode = 3;
    r.init_val = 12345;
    r.nloop = 99;
    return r;
}

class FixtureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        box.copyEngines();
        for (const char* name : {"fix.dat", "fixgeo.dat", "fixmerger.dat"})
            box.write(QStringLiteral("Data/Source/") + QLatin1String(name), Fixture(QLatin1String(name)));
        SetWarmUpDrawsForTesting([] { return 4567; });
    }
    void TearDown() override { SetWarmUpDrawsForTesting({}); }

    CalcSandbox box;
};

// The fixture with an earlier result in fix.out and its copy in tmp.out$1,
// for the runs that must leave both as they were.
class EarlierResultTest : public FixtureTest {
protected:
    void SetUp() override
    {
        FixtureTest::SetUp();
        box.write("Data/Source/fix.out", "earlier result\r\n");
        box.write("tmp.out$1", "earlier copy\r\n");
    }

    void expectUntouched()
    {
        EXPECT_EQ(box.read("Data/Source/fix.out"), "earlier result\r\n");
        EXPECT_EQ(box.read("tmp.out$1"), "earlier copy\r\n");
        EXPECT_EQ(box.resultFile, "");
    }
};

}  // namespace velatra::test
